// The module Brisa.ka1: its one Brisa painter object and Entry.
#include "engine/frame/painter_module.h"
#include "painters1/brisa/brisa_expert1.h"

CANVORA_PAINTER_MODULE(canvora::painters1::BrisaExpert1)
