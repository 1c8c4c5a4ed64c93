// The module Ulvane.ka1: its one Ulvane painter object and Entry.
#include "engine/frame/painter_module.h"
#include "painters1/ulvane/ulvane_expert1.h"

CANVORA_PAINTER_MODULE(canvora::painters1::UlvaneExpert1)
