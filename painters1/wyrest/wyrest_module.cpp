// The module Wyrest.ka1: its one Wyrest painter object and Entry.
#include "engine/frame/painter_module.h"
#include "painters1/wyrest/wyrest_expert1.h"

CANVORA_PAINTER_MODULE(canvora::painters1::WyrestExpert1)
