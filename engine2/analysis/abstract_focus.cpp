// The focus map of the analysis: regions of the low map valued from the
// picture border inward, so regions like their surroundings count as
// background and regions that stand out as subject.
#include <algorithm>
#include <cstdlib>

#include "engine/analysis/border_inward_regions.h"
#include "engine/curves/byte_table.h"
#include "engine/planes/image_plane.h"
#include "engine2/analysis/abstract.h"
#include "imaging/color/color_hcl.h"

namespace canvora::engine2 {
namespace {

using engine::ImagePlane;
using engine::PlaneOf;

// First capacities (and growth steps) of the flood's stores, for the
// largest analysis picture.
constexpr int kFirstSeeds = 16000;
constexpr int kFirstSpans = 32000;

// The skill-2 rule of the border-inward valuing: a valued neighbour passes on
// its value in proportion to how alike the colours are, and a region takes
// the mean of what its contacts pass on; one touching the picture's borders
// takes the largest of their border weights for its colour.
struct FocusRule {
    const std::uint8_t* distance;  // distanceCount x distanceCount, or null
    int distanceCount;
    const std::array<std::array<int, 256>, 4>& borderWeights;
    const LowColor* colors;

    int Lift(int colour, int neighbour, int value) const {
        const int d = colour < distanceCount && neighbour < distanceCount ? distance[colour * distanceCount + neighbour]
                                                                          : 255;
        return ((256 - d) * value) >> 8;
    }
    int Settle(const engine::RegionContacts& region) const {
        const int c = region.label;
        int value = 0;
        if (region.borders) {
            for (int b = 0; b < 4; ++b)
                if (region.borders & (1 << b)) value = std::max(value, borderWeights[b][c]);
            return value;
        }
        value = region.contacts ? static_cast<int>(region.liftSum / region.contacts) : 0;
        // Greens, cyans, blues and purples lean toward the background.
        const LowColor& e = colors[c];
        if (e.chroma > 10 && e.hue > 84 && e.hue < 210) value += (253 - value) * std::min<int>(e.chroma, 60) / 64;
        return value;
    }
};

}  // namespace

int Abstract::MakeFocus() {
    context_->SetTag("MakeFocus / Abstract");
    const ImagePlane focus = PlaneOf(focusMap_.get());
    focusMap_->FillValue(engine::kRegionUnvisited);

    context_->SetTag("MakeFocus Spiral Scan / Abstract");
    {
        engine::BorderInwardRegions regions(PlaneOf(lowMap_.get()), focus, kFirstSeeds, kFirstSpans);
        FocusRule rule{distanceTable_, distanceTable_ ? distanceCount_ : 0, borderWeights_, lowColors_.data()};
        regions.ValueAll(rule);
        // At most the analysis picture's pixels per value.
        for (int v = 0; v < 256; ++v) valueHistogram_[v] = static_cast<int>(regions.Counts()[v]);
    }

    context_->SetTag("MakeFocus TransHistgram / Abstract");
    // High region values (background) become low focus and the reverse, with
    // the values spread so both ends of the range are used.
    unsigned char target[256];
    for (int j = 0; j < 256; ++j) target[j] = static_cast<unsigned char>(std::min(255, 2 * std::abs(j - 128)));
    engine::ByteTable match;
    match.MatchHistogram(valueHistogram_.data(), target);
    for (int y = 0; y < height_; ++y) {
        std::uint8_t* row = focus.Row(y);
        for (int x = 0; x < width_; ++x) row[x] = static_cast<std::uint8_t>(std::min(245, 255 - match[row[x]]));
    }
    return 1;
}

void Abstract::CorrectByColor() {
    context_->SetTag("CorrectByColor / Abstract");
    const ImagePlane image = PlaneOf(analysisImage_);
    const ImagePlane focus = PlaneOf(focusMap_.get());
    for (int y = 0; y < height_; ++y) {
        const std::uint8_t* p = image.Row(y);
        std::uint8_t* f = focus.Row(y);
        for (int x = 0; x < width_; ++x, p += 3) {
            canvora::imaging::ColorHcl c{p[2], p[1], p[0], 0, 0, 0};
            canvora::imaging::RgbToHcl(&c);
            // Skin tones lean toward the subject.
            if (c.hue <= 35 && c.chroma >= 2 && c.chroma <= 160 && c.lightness >= 70)
                f[x] = static_cast<std::uint8_t>(std::min(255, f[x] + 10));
        }
    }
}

}  // namespace canvora::engine2
