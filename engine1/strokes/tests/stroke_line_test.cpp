// The line kernel against the plain per-sample blend, over every kind of
// line it is compiled for.
#include "engine1/strokes/stroke_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace canvora::engine1 {
namespace {

// The blend a sample lays, one pixel and one channel at a time.
void PlainLine(const StrokeLine& line, const int (&colour)[3]) {
    // Samples are laid in order, and that order shows in the result: a shared part from sample k
    // changes pixel k + 1 before sample k + 1 blends over it.
    for (int k = 0; k < line.count; ++k) {
        // Only the sample's own label is tested. A skipped sample gives nothing to the next pixel
        // either, and the label of that next pixel is not looked at.
        if (line.label && line.label[k * line.labelStep] != line.wanted) continue;
        const int weight = line.mask[2 * k], texture = line.mask[2 * k + 1] - 128;
        auto lay = [&](std::uint8_t* p, int w) {
            for (int i = 0; i < 3; ++i) {
                const int target = std::clamp(colour[i] + texture, 0, 255);
                // Division truncates towards zero, which matters when darkening: from 200 to 100
                // at weight 127 the change is -12700 / 128 = -99, giving 101, where a right shift
                // would give -100.
                p[i] = static_cast<std::uint8_t>(p[i] + (target - p[i]) * w / 128);
            }
        };
        std::uint8_t* p = line.pixel + k * line.step;
        // The weight is split in 256ths: weight 100 with shared 77 leaves 179 x 100 >> 8 = 69 here
        // and passes 30 on. With shared 0 the full weight stays.
        lay(p, ((256 - line.shared) * weight) >> 8);
        if (line.shared > 0 && (k + 1 < line.count || line.lastShares)) lay(p + line.step, (line.shared * weight) >> 8);
    }
}

struct Kind {
    int count;
    std::ptrdiff_t stride;  // pixels from one sample to the next: along a row, or down a 5-pixel-wide plane
    bool labelled;
    int shared;
    bool lastShares;
};

// The kinds combine to 128 lines, each tried flat and textured in four colours.
TEST(StrokeLineTest, LaysTheSameBytesAsThePlainBlend) {
    std::mt19937 random(7);
    auto draw = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    std::vector<Kind> kinds;
    for (const int count : {1, 2, 7, 16})
        for (const std::ptrdiff_t stride : {1, 5})
            for (const bool labelled : {false, true})
                for (const int shared : {0, 1, 77, 255})
                    for (const bool lastShares : {false, true}) kinds.push_back({count, stride, labelled, shared, lastShares});
    // Colours at the ends of the byte range meet the extreme textures.
    const int colours[][3] = {{0, 128, 255}, {255, 255, 255}, {0, 0, 0}, {37, 201, 90}};
    for (const Kind& kind : kinds)
        for (const bool flat : {false, true})
            for (const auto& colour : colours) {
                // Room for the pixel after the last one.
                const std::size_t pixels = static_cast<std::size_t>(kind.stride * (kind.count + 1));
                std::vector<std::uint8_t> image(3 * pixels), labels(pixels), mask(2 * static_cast<std::size_t>(kind.count));
                for (auto& v : image) v = static_cast<std::uint8_t>(draw(0, 255));
                for (auto& v : labels) v = static_cast<std::uint8_t>(draw(3, 4));
                for (std::size_t k = 0; k < mask.size(); k += 2) {
                    mask[k] = static_cast<std::uint8_t>(draw(0, 127));
                    // A flat line must have texture 128 throughout, an offset of 0, to match what
                    // the flag tells the kernel.
                    mask[k + 1] = static_cast<std::uint8_t>(flat ? 128 : draw(0, 255));
                }
                // Forces offsets of -128 on the first sample and +127 on the last; with one sample
                // both writes hit the same byte and 255 stays.
                if (!flat) mask[1] = 0, mask.back() = 255;
                StrokeLine line;
                // The pixel step counts bytes, three to a pixel, while the label step counts
                // single bytes.
                line.step = 3 * kind.stride;
                if (kind.labelled) {
                    line.label = labels.data();
                    line.labelStep = kind.stride;
                    line.wanted = 4;
                }
                line.mask = mask.data();
                line.count = kind.count;
                line.shared = kind.shared;
                line.lastShares = kind.lastShares;
                std::vector<std::uint8_t> expected = image;
                line.pixel = expected.data();
                PlainLine(line, colour);
                line.pixel = image.data();
                LayStrokeLine(line, colour, flat);
                // The whole buffer is compared, so a write to the pixels between samples at stride
                // 5 would fail too.
                ASSERT_EQ(image, expected) << "count " << kind.count << " stride " << kind.stride << " labelled "
                                           << kind.labelled << " shared " << kind.shared << " last shares "
                                           << kind.lastShares << " flat " << flat;
            }
}

}  // namespace
}  // namespace canvora::engine1
