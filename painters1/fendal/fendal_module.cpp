// The module Fendal.ka1: its one Fendal painter object and Entry.
#include "engine/frame/painter_module.h"
#include "painters1/fendal/fendal_expert1.h"

CANVORA_PAINTER_MODULE(canvora::painters1::FendalExpert1)
