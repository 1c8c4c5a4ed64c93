// act's tone-curve tables are the engine's (engine/curves/byte_table.h):
// the same shapes from the same curve records. Where act's own build let a
// value leave the byte range (a constant above 255 wrapped, the power and
// bell curves were not limited), the engine's tables limit every entry to
// 0..255, which is what act gets.
#pragma once

#include "engine/curves/byte_table.h"
#include "engine/curves/curve_table.h"

namespace canvora::act {

using engine::ByteTable;
using engine::CurveTable;

}  // namespace canvora::act
