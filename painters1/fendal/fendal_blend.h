// Fendal's Blend: the canvas reduced to 64 colours, the palette merged to
// fewer colours the less a pixel is in focus (four focus levels), the labels
// cleaned by a mode filter more often in the background, and every patch
// pulled toward its mean colour by its focus (region_blender.h).
#pragma once

#include <array>

#include "engine1/expert_base1.h"

namespace canvora::painters1 {

// The colours each focus level keeps at the Touch slider (level 0 the
// background), and the mode filter's passes.
std::array<int, 4> FendalColourCounts(int touch);
int FendalFilterPasses(int touch);
// The focus level of a focus value: 0 up to 9, 1 up to 49, 2 up to 199, else 3.
int FendalFocusLevel(int focus);

// The step: 1 done, 0 cancelled.
int FendalBlend(engine1::ExpertBase1& painter, int target);

}  // namespace canvora::painters1
