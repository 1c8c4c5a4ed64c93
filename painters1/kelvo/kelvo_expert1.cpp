#include "painters1/kelvo/kelvo_expert1.h"

namespace canvora::painters1 {

// The colour mapping with the paper pulled in by focus, then the canvas
// sharpened by focus (the filter's focus-steered sharpening, a seam until
// the input filters carry it).
int KelvoExpert1::Color(int target) {
    return ColourStep(*this, target, kKelvoColour, [] { return StepNotBuilt("Color's sharpening by focus"); });
}

}  // namespace canvora::painters1
