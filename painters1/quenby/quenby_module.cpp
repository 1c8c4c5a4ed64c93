// The module Quenby.ka1: its one Quenby painter object and Entry.
#include "engine/frame/painter_module.h"
#include "painters1/quenby/quenby_expert1.h"

CANVORA_PAINTER_MODULE(canvora::painters1::QuenbyExpert1)
