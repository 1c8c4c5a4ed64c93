// The module Harlix.ka1: its one Harlix painter object and Entry.
#include "engine/frame/painter_module.h"
#include "painters1/harlix/harlix_expert1.h"

CANVORA_PAINTER_MODULE(canvora::painters1::HarlixExpert1)
