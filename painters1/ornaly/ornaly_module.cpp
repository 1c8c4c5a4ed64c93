// The module Ornaly.ka1: its one Ornaly painter object and Entry.
#include "engine/frame/painter_module.h"
#include "painters1/ornaly/ornaly_expert1.h"

CANVORA_PAINTER_MODULE(canvora::painters1::OrnalyExpert1)
