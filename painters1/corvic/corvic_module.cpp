// The module Corvic.ka1: its one Corvic painter object and Entry.
#include "engine/frame/painter_module.h"
#include "painters1/corvic/corvic_expert1.h"

CANVORA_PAINTER_MODULE(canvora::painters1::CorvicExpert1)
