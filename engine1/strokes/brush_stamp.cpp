// The stamping painters' passes: the pen stamped over the whole picture,
// the sheet it is stamped on, and the detail laid back from the canvas.
#include <algorithm>
#include <cstring>

#include "engine/random/random_seed.h"
#include "engine1/strokes/brush_engine.h"
#include "engine1/strokes/brush_stroke.h"
#include "imaging/image.h"

namespace canvora::engine1 {

int BrushEngine::Stamp() {
    if (!valid_ || maskPixels_ <= 0) return 0;
    const engine::ImagePlane& source = sampleCanvas_ ? canvas_ : work_;
    OnGrid([&](Stroke& stroke) {
        Span span;
        for (int line = 0; line < lines_; ++line)
            // A footprint pixel outside the focus range skips the stamp: the
            // rest of it is not read.
            if (LineSpan(stroke, line, span) && !SumLine<false>(stroke, source, span.across, span.low, span.high))
                return;
        if (stroke.count == 0 || !Admits(stroke)) return;
        Colour(stroke);
        Paint(stroke, 1);
    });
    return 1;
}

void BrushEngine::SetStampColor(int r, int g, int b) {
    if (valid_) workImage_->Fill(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255));
}

void BrushEngine::CopyPlane() {
    if (valid_) engine::CopyRows(canvas_, work_, width_, height_);
}

void BrushEngine::CopyWork() {
    if (valid_) engine::CopyRows(work_, canvas_, width_, height_);
}

int BrushEngine::DetailBlend(const std::uint8_t* threshold, const std::uint8_t* weight,
                             const std::uint8_t* correction) {
    if (!valid_ || !threshold || !weight) return 0;
    EdgeBlend(threshold, weight, correction, nullptr);
    CopyPlane();
    return 1;
}

}  // namespace canvora::engine1
