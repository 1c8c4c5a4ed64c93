// The module Kelvo.ka1: its one Kelvo painter object and Entry.
#include "engine/frame/painter_module.h"
#include "painters1/kelvo/kelvo_expert1.h"

CANVORA_PAINTER_MODULE(canvora::painters1::KelvoExpert1)
