// The module Dravet.ka1: its one Dravet painter object and Entry.
#include "engine/frame/painter_module.h"
#include "painters1/dravet/dravet_expert1.h"

CANVORA_PAINTER_MODULE(canvora::painters1::DravetExpert1)
