/*
 * Checks IMAGE_Sharpen byte for byte against a plain per-channel evaluation of the formula, on one
 * generated picture, over several strengths and rectangles. Each combination runs twice, once into
 * a black picture and once onto a copy of the source. One expected array serves both comparisons:
 * it is compared with the in-place result first and then blackened outside the rectangle for the
 * other.
 */
#include "engine/filters/sharpen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "imaging/image.h"
#include "imaging/testing/test_pictures.h"

namespace canvora::engine {
namespace {

using imaging::testing::BusyByte;
using imaging::testing::ByteAt;
using imaging::testing::NewPicture;
using imaging::testing::PixelBytes;

// The sharpening written out as it is defined, edges repeated.
std::vector<std::uint8_t> SharpenByDefinition(const Image& source, int strength, const ImageRect& r) {
    // Starting from the source's bytes leaves everything outside r as it was, which is what an
    // in-place run must show.
    std::vector<std::uint8_t> out = PixelBytes(source);
    const int w = source.width, h = source.height;
    const int shift = std::clamp(8 - strength, 0, 7);
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            for (int k = 0; k < 3; ++k) {
                int sum = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        if (dx || dy)
                            sum += ByteAt(source, std::clamp(x + dx, 0, w - 1), std::clamp(y + dy, 0, h - 1), k);
                const int c = ByteAt(source, x, y, k);
                // The array holds rows of w * 3 bytes without padding. With c = 100, sum = 720 and
                // strength 7 (shift 1) the byte becomes 100 + (10 >> 1) = 105.
                out[(static_cast<std::size_t>(y) * w + x) * 3 + k] =
                    static_cast<std::uint8_t>(std::clamp(c + ((c - sum / 8) >> shift), 0, 255));
            }
    return out;
}

TEST(SharpenTest, MatchesItsDefinitionWholeInPartAndInPlace) {
    // 53 pixels: rows of whole runs of 16 bytes and a tail.
    auto source = NewPicture(53, 9, 24, [](int x, int y, std::uint8_t* p) {
        for (int k = 0; k < 3; ++k) p[k] = BusyByte(x, y, k);
    });
    // Strengths 0 and 1 both end at shift 7, and 8 and 12 both at shift 0, so the two ends of the
    // clamp are covered.
    for (int strength : {1, 5, 7, 8, 0, 12}) {
        // The rows written are 159, 153 and 99 bytes long, leaving tails of 15, 9 and 3 bytes
        // after the runs of 16.
        for (const ImageRect& r : {ImageRect{0, 0, 53, 9}, ImageRect{1, 1, 52, 8}, ImageRect{7, 2, 40, 5}}) {
            auto out = NewPicture(53, 9, 24, [](int, int, std::uint8_t* p) { p[0] = p[1] = p[2] = 0; });
            auto inPlace = NewPicture(53, 9, 24, [&](int x, int y, std::uint8_t* p) {
                for (int k = 0; k < 3; ++k) p[k] = ByteAt(*source, x, y, k);
            });
            std::vector<std::uint8_t> expected = SharpenByDefinition(*source, strength, r);
            ASSERT_EQ(IMAGE_Sharpen(out.get(), source.get(), strength, &r), 1);
            ASSERT_EQ(IMAGE_Sharpen(inPlace.get(), inPlace.get(), strength, &r), 1);
            EXPECT_EQ(PixelBytes(*inPlace), expected) << strength << " in place";
            // Outside the rectangle the destination keeps its black.
            for (int y = 0; y < 9; ++y)
                for (int x = 0; x < 53; ++x)
                    if (x < r.left || x >= r.right || y < r.top || y >= r.bottom)
                        for (int k = 0; k < 3; ++k) expected[(static_cast<std::size_t>(y) * 53 + x) * 3 + k] = 0;
            EXPECT_EQ(PixelBytes(*out), expected) << strength << " rect " << r.left << "," << r.top;
        }
    }
}

}  // namespace
}  // namespace canvora::engine
