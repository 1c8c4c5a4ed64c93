// Not built yet: a brush pass paints nothing and only moves the percent to
// its target.
#include "engine2/strokes/stroke_expert.h"

namespace canvora::engine2 {

int StrokeExpert::Brush(int target, const char* /*name*/) {
    percent = target;
    return 1;
}

void StrokeExpert::Stroke() {}

}  // namespace canvora::engine2
