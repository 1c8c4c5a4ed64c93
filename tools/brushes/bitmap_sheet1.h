// The skill-1 brush bitmaps as the brush engine loads them, for review: each
// module of the program folder that carries a set is opened, and every bitmap
// of the set is loaded through the module's own table (LoadBrush or LoadPen,
// as its passes load it) at scale 1 and at the largest scale its passes
// reach, then laid on paper from the engine's mask: weight as ink, texture
// moving the ink's lightness. One PNG per set.
#pragma once

#include <string>

namespace canvora::tools {

// 0 when every sheet was written; 1 with a message on stderr otherwise.
int WriteBitmapSheets1(const std::string& programFolder, const std::string& outputFolder);

}  // namespace canvora::tools
