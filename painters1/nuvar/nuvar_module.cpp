// The module Nuvar.ka1: its one Nuvar painter object and Entry.
#include "engine/frame/painter_module.h"
#include "painters1/nuvar/nuvar_expert1.h"

CANVORA_PAINTER_MODULE(canvora::painters1::NuvarExpert1)
