// The bounds of a profile's real key that any finite setting may take: the
// painters' own values reach far past the sliders' ranges on purpose.
#pragma once

namespace canvora::painters1 {

inline constexpr double kWide = 1e9;

}  // namespace canvora::painters1
