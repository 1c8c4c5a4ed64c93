// The two pictures act's benchmarks draw, made in code so the benchmarks
// need no files: a 64 x 64 toolbar button (a raised rounded frame, a domed
// face, a stroked check mark and a highlight) and a 1024 x 1024 portrait of
// about sixty records (a lit background, shoulders, face, ears, eyes, brows,
// nose, lips, a hair mass with curved strands and a necklace), every raised
// record in a height layer with an edge profile, so the edge distance is
// measured as a lit picture asks for it. Both at shift 2 with soft shadows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace canvora::bench {

// The pictures in actc's text form.
std::string ActButtonText();
std::string ActPortraitText();

// The same compiled into ACT bytes (header and body), ready to load.
std::vector<std::uint8_t> ActPictureBytes(const std::string& text);

}  // namespace canvora::bench
