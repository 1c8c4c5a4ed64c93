// The module Zolan.ka1: its one Zolan painter object and Entry.
#include "engine/frame/painter_module.h"
#include "painters1/zolan/zolan_expert1.h"

CANVORA_PAINTER_MODULE(canvora::painters1::ZolanExpert1)
