// The text form of a painter's colour map (engine/color/color_map.h), read
// by compile_colormap and written by generate_neutral_colormap. The format is
// documented at the top of compile_colormap.cpp.
#pragma once

#include <string>
#include <string_view>

#include "engine/color/color_map.h"

namespace canvora::tools {

// Parses text into out, starting from the neutral map (so an empty text is
// the neutral map). On the first error returns false with error set to
// "line N: what is wrong" and out untouched.
bool ParseColorMapText(std::string_view text, engine::ColorMap* out, std::string* error);

// The text of a map: every setting, both histograms as knots and every
// colour of every group, after the comment lines of header (each line of
// header gets "// " in front). Parsing it gives the map back, except the
// bytes the engine does not read (they compile to zero).
std::string ColorMapText(const engine::ColorMap& map, std::string_view header);

}  // namespace canvora::tools
