// A picture's own colours and coverage, recovered from two renderings of it:
// one over black and one over white. Act.dl draws onto what the target
// holds, so wherever the picture covers a pixel by a the two renderings
// differ by (1 - a) x 255, and the rendering over black is the colour times
// a. A shadow cast on the background comes out as half-clear black, as an
// icon's shadow should.
#pragma once

#include "imaging/image.h"

namespace canvora::tools {

// colour (24-bit) and alpha (8-bit, 255 opaque) from the renderings over
// black and over white, which must be 24-bit and of one size. Raises -1 when
// memory fails; false, with the outputs untouched, for pictures that do not match.
bool RecoverAlpha(const Image& overBlack, const Image& overWhite, Image& colour, Image& alpha);

}  // namespace canvora::tools
