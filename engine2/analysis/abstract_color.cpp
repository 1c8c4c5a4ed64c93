// The colour summary of the analysis: low-colour counts, dominant colours,
// histograms and the statistics of subject and background.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/palette/clustering.h"
#include "engine/planes/image_plane.h"
#include "engine2/analysis/abstract.h"
#include "imaging/color/color_hcl.h"
#include "support/little_endian.h"

namespace canvora::engine2 {

using engine::ImagePlane;
using engine::PlaneOf;

namespace {

// Running mean and squared deviations of R, G and B (Welford).
struct RunningColor {
    std::int64_t count = 0;
    double mean[3] = {0, 0, 0};
    double squares[3] = {0, 0, 0};

    void Add(const int value[3]) {
        ++count;
        for (int c = 0; c < 3; ++c) {
            const double delta = value[c] - mean[c];
            mean[c] += delta / double(count);
            squares[c] += delta * (value[c] - mean[c]);
        }
    }
    // count, mean R G B, variance R G B, varG + varR / 4 + varB / 16.
    void Store(std::int32_t* out) const {
        if (count == 0) return;
        out[0] = static_cast<std::int32_t>(count);
        int variance[3];
        for (int c = 0; c < 3; ++c) {
            out[1 + c] = static_cast<std::int32_t>(mean[c]);
            variance[c] = static_cast<int>(squares[c] / double(count));
            out[4 + c] = variance[c];
        }
        out[7] = variance[1] + variance[0] / 4 + variance[2] / 16;
    }
};

}  // namespace

void Abstract::CountLowColors() {
    for (auto& e : lowColors_) e.pixelCount = e.subjectCount = e.backgroundCount = 0;
    const ImagePlane low = PlaneOf(lowMap_.get());
    const ImagePlane focus = PlaneOf(focusMap_.get());
    for (int y = 0; y < height_; ++y) {
        const std::uint8_t* l = low.Row(y);
        const std::uint8_t* f = focus.Row(y);
        for (int x = 0; x < width_; ++x) {
            LowColor& e = lowColors_[l[x]];
            ++e.pixelCount;
            if (f[x] >= kSubjectFocus) ++e.subjectCount;
            else ++e.backgroundCount;
        }
    }
}

void Abstract::AnalyzeColor() {
    context_->SetTag("AnalyzeColor / Abstract");
    CountLowColors();
    SaveColorCounts();
    std::fill(summary_.begin() + summary::kHueHistogram, summary_.begin() + summary::kSubjectStatistics, 0);
    std::fill(summary_.begin() + summary::kSubjectStatistics, summary_.end(), 0);

    // Dominant colours: the most used chromatic colour above a tenth of the
    // picture, else entry 0 (black).
    const std::int64_t least = std::int64_t{width_} * height_ / 10;
    auto dominant = [&](int LowColor::*count, int at, int greyHue) {
        int best = -1;
        for (int c = 0; c < colorCount_; ++c) {
            const LowColor& e = lowColors_[c];
            if (e.chroma > 15 && e.*count > least && (best < 0 || e.*count > lowColors_[best].*count)) best = c;
        }
        const LowColor& e = lowColors_[best < 0 ? 0 : best];
        canvora::imaging::ColorHcl hcl{e.red, e.green, e.blue, 0, 0, 0};
        canvora::imaging::RgbToHcl(&hcl);
        const std::int32_t words[6] = {hcl.red, hcl.green, hcl.blue, hcl.chroma < 16 ? greyHue : hcl.hue,
                                       hcl.chroma, hcl.lightness};
        std::copy(std::begin(words), std::end(words), summary_.begin() + at);
    };
    dominant(&LowColor::pixelCount, summary::kDominant, 21);
    dominant(&LowColor::subjectCount, summary::kSubjectDominant, 21);
    dominant(&LowColor::backgroundCount, summary::kBackgroundDominant, 147);

    RunningColor subject, background;
    const ImagePlane image = PlaneOf(analysisImage_);
    const ImagePlane focus = PlaneOf(focusMap_.get());
    for (int y = 0; y < height_; ++y) {
        const std::uint8_t* p = image.Row(y);
        const std::uint8_t* f = focus.Row(y);
        for (int x = 0; x < width_; ++x, p += 3) {
            canvora::imaging::ColorHcl hcl{p[2], p[1], p[0], 0, 0, 0};
            canvora::imaging::RgbToHcl(&hcl);
            ++summary_[summary::kHueHistogram + hcl.hue];
            ++summary_[summary::kChromaHistogram + hcl.chroma];
            ++summary_[summary::kLightnessHistogram + hcl.lightness];
            const int rgb[3] = {p[2], p[1], p[0]};
            (f[x] >= kSubjectFocus ? subject : background).Add(rgb);
        }
    }
    subject.Store(summary_.data() + summary::kSubjectStatistics);
    background.Store(summary_.data() + summary::kBackgroundStatistics);
}

// The counts of this object's low colours follow the focus map as it was
// before the focus post-processing, which the cache keeps only in its later
// form: so they ride in the palette store after the palette record, where
// the store has room (subject and background count per colour).
std::int64_t Abstract::ColorCountsOffset() const {
    const std::int32_t dimension = support::ReadWord32(paletteBytes_);
    const std::int32_t count = support::ReadWord32(paletteBytes_ + 4);
    if (count != colorCount_ || dimension != 3) return -1;
    const std::int64_t offset = engine::Clustering::RecordBytes(dimension, count);
    return offset + std::int64_t{count} * 8 <= kPaletteStoreBytes ? offset : -1;
}

void Abstract::SaveColorCounts() {
    const std::int64_t offset = ColorCountsOffset();
    if (offset < 0) return;
    for (int c = 0; c < colorCount_; ++c) {
        support::WriteWord32(paletteBytes_ + offset + 8 * c, lowColors_[c].subjectCount);
        support::WriteWord32(paletteBytes_ + offset + 8 * c + 4, lowColors_[c].backgroundCount);
    }
}

void Abstract::RestoreColorCounts() {
    const std::int64_t offset = ColorCountsOffset();
    if (offset < 0) {
        CountLowColors();
        return;
    }
    for (auto& e : lowColors_) e.pixelCount = e.subjectCount = e.backgroundCount = 0;
    for (int c = 0; c < colorCount_; ++c) {
        LowColor& e = lowColors_[c];
        // Counts from outside: never negative, and their sum must not wrap.
        e.subjectCount = std::max(0, support::ReadWord32(paletteBytes_ + offset + 8 * c));
        e.backgroundCount = std::max(0, support::ReadWord32(paletteBytes_ + offset + 8 * c + 4));
        e.pixelCount = static_cast<int>(
            std::min<std::int64_t>(std::int64_t{e.subjectCount} + e.backgroundCount, INT32_MAX));
    }
}

}  // namespace canvora::engine2
