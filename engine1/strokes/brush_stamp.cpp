// The stamping painters' passes: the pen stamped over the whole picture,
// the sheet it is stamped on, and the detail laid back from the canvas.
#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

#include "engine/random/random_seed.h"
#include "engine1/strokes/brush_engine.h"
#include "engine1/strokes/brush_stroke.h"
#include "engine1/strokes/line_sums.h"
#include "imaging/image.h"

namespace canvora::engine1 {

int BrushEngine::Stamp() {
    if (!valid_ || maskPixels_ <= 0) return 0;
    if (!StampFromSums()) StampPlain();
    return 1;
}

void BrushEngine::StampPlain() {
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
}

bool BrushEngine::StampFromSums() {
    static_assert(LineSums::kMaxSamples >= kMaxBrushSide, "a footprint line holds at most one brush side");
    // The work image is what the stamps change: it is read pixel by pixel.
    if (!sampleCanvas_ || canvas_.bits == work_.bits) return false;
    // Rough instructions a picture pixel: the sums cost a build of every
    // pixel and a look-up of each footprint line, the plain walk every
    // footprint pixel. A sparse grid or short lines keep the walk.
    const double stamps = probability_ / 4294967295.0 / (double(stepX_) * stepY_);
    const double plainCost = stamps * (18.0 * maskPixels_ + 12.0 * lines_);
    const double sumsCost = 30 + stamps * 25.0 * lines_;
    if (sumsCost > 0.6 * plainCost) return false;
    // The band holds every row a grid row's stamps reach, jittered by at
    // most 255 x randY / 512: down, or up for a negative randY.
    const std::int64_t jitter = std::int64_t{255} * std::abs(randY_) / 512;
    std::int64_t reachLow = 0, reachHigh = 0;
    AlongReach(reachLow, reachHigh);
    const std::int64_t rows = tall_ ? jitter + lines_ + 1 : jitter + (reachHigh - reachLow) + 3;
    // Running sums take 16 bytes an entry: held to 4 bytes a picture pixel,
    // or 1 MB for a small picture, and never above 256 MB (a print-size
    // picture with a tall brush keeps the walk, which gives the same bytes).
    if (rows > height_ + 3) return false;
    const auto band = static_cast<std::int64_t>(std::bit_ceil(static_cast<std::uint64_t>(rows)));
    const std::int64_t entries = band * (std::int64_t{width_} + 1);
    if (entries > std::max<std::int64_t>(std::int64_t{width_} * height_ / 4, 1 << 16) || entries > (std::int64_t{1} << 24))
        return false;
    LineSums sums(canvas_, focus_, tall_, static_cast<int>(band), minF_, maxF_);
    OnGrid([&](Stroke& stroke) {
        // Row lines need the footprint's rows; column lines the entries up
        // to the row past its lowest pixel.
        const std::int64_t end =
            tall_ ? stroke.y + centreOffset_ + lines_ : stroke.y + reachHigh + 1;
        sums.BuildTo(static_cast<int>(std::clamp<std::int64_t>(end, 0, height_)));
        Span span;
        for (int line = 0; line < lines_; ++line) {
            if (!LineSpan(stroke, line, span)) continue;
            const LineSums::Totals t = sums.Line(span.across, span.low, span.high);
            // A footprint pixel outside the focus range skips the stamp.
            if (t.outside > 0) return;
            stroke.red += t.red;
            stroke.green += t.green;
            stroke.blue += t.blue;
            stroke.squares += t.squares;
            stroke.count += span.high - span.low + 1;
        }
        // The focus sum is left out: only the label strokes' noise reads it.
        stroke.largestKnown = false;
        if (stroke.count == 0 || !Admits(stroke)) return;
        Colour(stroke);
        Paint(stroke, 1);
    });
    return true;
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
