// The module Jembre.ka1: its one Jembre painter object and Entry.
#include "engine/frame/painter_module.h"
#include "painters1/jembre/jembre_expert1.h"

CANVORA_PAINTER_MODULE(canvora::painters1::JembreExpert1)
