// The module Mirthe.ka1: its one Mirthe painter object and Entry.
#include "engine/frame/painter_module.h"
#include "painters1/mirthe/mirthe_expert1.h"

CANVORA_PAINTER_MODULE(canvora::painters1::MirtheExpert1)
