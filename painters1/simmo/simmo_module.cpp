// The module Simmo.ka1: its one Simmo painter object and Entry.
#include "engine/frame/painter_module.h"
#include "painters1/simmo/simmo_expert1.h"

CANVORA_PAINTER_MODULE(canvora::painters1::SimmoExpert1)
