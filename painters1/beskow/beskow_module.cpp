// The module Beskow.ka1: its one Beskow painter object and Entry.
#include "engine/frame/painter_module.h"
#include "painters1/beskow/beskow_expert1.h"

CANVORA_PAINTER_MODULE(canvora::painters1::BeskowExpert1)
