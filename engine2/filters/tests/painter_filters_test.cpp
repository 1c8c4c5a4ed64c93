/*
 * Checks the blur, sharpen, edge-preserving smoothing, gradation and HCM table filters against
 * numbers worked by hand or against slow, literal versions of the same formulas. A test paints a
 * picture through a Painter, works out what it expects, calls the filter and compares the
 * resulting bytes. Where a filter works in place, the expected values are taken first, because the
 * call overwrites its own source. The filters return 1 when they did the work and 0 when they
 * refuse, and the refusal tests rely on that. Colour pixels are stored as blue, green, red, so
 * conversions to ColorHcl read byte 2 first.
 */
#include "engine2/filters/painter_filters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "engine/color/color_models.h"
#include "imaging/image.h"
#include "imaging/image_access.h"
#include "imaging/scale/image_rect.h"
#include "imaging/testing/test_pictures.h"

using canvora::imaging::testing::CreatePicture;
using canvora::imaging::testing::PixelBytes;

namespace canvora::engine2 {
namespace {

using Painter = std::function<void(int x, int y, std::uint8_t* pixel)>;

// A picture owned by the test; Image itself does not move.
std::unique_ptr<Image> Make(int w, int h, int bits, const Painter& paint) {
    auto image = std::make_unique<Image>();
    imaging::testing::MakePicture(*image, w, h, bits, paint);
    return image;
}

Painter Constant(int v) {
    // The value is captured by copy because the painter is called after Constant has returned.
    return [v](int, int, std::uint8_t* p) { p[0] = p[1] = p[2] = static_cast<std::uint8_t>(v); };
}

// The eight weights add up to the divisor, 4 * 100 + 4 * 78 = 712, so a constant value v gives v *
// 712 / 712 and survives any number of passes without rounding loss.
TEST(PainterFiltersTest, BlurKeepsAConstantPictureInEveryDepth) {
    for (int bits : {8, 24}) {
        Image image;
        CreatePicture(image, 9, 7, bits);
        // Filling rowBytes rather than the width sets each channel of each pixel, so one loop
        // serves both depths.
        for (int y = 0; y < 7; ++y) std::memset(image.GetRow(y), 77, image.rowBytes);
        const auto before = PixelBytes(image);
        ASSERT_EQ(IMAGE_Blur(&image, 3, nullptr), 1) << bits;
        EXPECT_EQ(PixelBytes(image), before) << bits;
    }
    Image wide;
    CreatePicture(wide, 5, 5, 16);
    wide.FillValue(40000);
    ASSERT_EQ(IMAGE_Blur(&wide, 1, nullptr), 1);
    std::uint16_t v;
    // memcpy reads the two bytes of the centre pixel without assuming that the row pointer is
    // aligned for a 16-bit value.
    std::memcpy(&v, wide.GetRow(2, 2), 2);
    EXPECT_EQ(v, 40000) << "16-bit values are blurred as whole values";
}

TEST(PainterFiltersTest, BlurOfAnyPictureIsTheWeightedMeanOfEachPass) {
    // Every value in every depth of bytes, edges clamped: against the mean
    // worked out plainly, pass after pass.
    for (int bits : {8, 24}) {
        const int w = 37, h = 23, channels = bits / 8;
        std::uint32_t seed = 12345;
        auto image = Make(w, h, bits, [&](int, int, std::uint8_t* p) {
            for (int c = 0; c < channels; ++c) {
                // A fixed seed and unsigned wrap-around make the noise the same on every run.
                // About a quarter of the values become 255, so large sums occur: eight neighbours
                // of 255 weigh 255 * 712 = 181560, which does not fit in 16 bits.
                seed = seed * 1103515245u + 12345u;
                p[c] = static_cast<std::uint8_t>((seed >> 16) % 4 == 0 ? 255 : (seed >> 8));
            }
        });
        // The reference starts from the bytes actually in the picture, one int per channel value,
        // so it does not depend on the order in which the painter was called. It must be filled
        // before the blur overwrites them.
        std::vector<int> values(static_cast<std::size_t>(w * h * channels));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w * channels; ++x) values[y * w * channels + x] = image->GetRow(y)[x];
        for (int pass = 0; pass < 3; ++pass) {
            std::vector<int> next(values.size());
            // Clamping repeats the border pixel outwards. At (0, 0) the left, upper and upper-left
            // neighbours are all the pixel itself, so a border pixel does count towards its own
            // result, while an inner one does not. The lambda holds values by reference and
            // therefore sees each finished pass.
            auto at = [&](int x, int y, int c) {
                x = std::clamp(x, 0, w - 1);
                y = std::clamp(y, 0, h - 1);
                return values[(y * w + x) * channels + c];
            };
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    for (int c = 0; c < channels; ++c) {
                        const int sides = at(x - 1, y, c) + at(x + 1, y, c) + at(x, y - 1, c) + at(x, y + 1, c);
                        const int corners =
                            at(x - 1, y - 1, c) + at(x + 1, y - 1, c) + at(x - 1, y + 1, c) + at(x + 1, y + 1, c);
                        // The division drops the fraction in each pass, so three passes cannot be
                        // merged into one wider kernel without changing bytes. No clamp is needed,
                        // since the weights sum to 712 and the mean cannot exceed the largest
                        // neighbour.
                        next[(y * w + x) * channels + c] = (sides * 100 + corners * 78) / 712;
                    }
            // The new values take over only after the whole pass; writing them earlier would let
            // later pixels read neighbours that are already blurred.
            values = next;
        }
        ASSERT_EQ(IMAGE_Blur(image.get(), 3, nullptr), 1);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w * channels; ++x)
                ASSERT_EQ(image->GetRow(y)[x], values[y * w * channels + x]) << bits << " bits at " << x << "," << y;
    }
}

TEST(PainterFiltersTest, BlurSpreadsABrightPixelToItsNeighboursAndRemovesIt) {
    auto image = Make(5, 5, 8, [](int x, int y, std::uint8_t* p) { *p = (x == 2 && y == 2) ? 255 : 0; });
    ASSERT_EQ(IMAGE_Blur(image.get(), 1, nullptr), 1);
    // The centre has no weight of its own, so the bright pixel becomes the mean of its eight black
    // neighbours.
    EXPECT_EQ(image->GetRow(2)[2], 0);
    // A side neighbour gets 25500 / 712 = 35 and a diagonal one 19890 / 712 = 27, both cut down
    // rather than rounded. Pixel (0, 0) does not touch the bright one and stays 0.
    EXPECT_EQ(image->GetRow(2)[1], 255 * 100 / 712);
    EXPECT_EQ(image->GetRow(3)[2], 255 * 100 / 712);
    EXPECT_EQ(image->GetRow(1)[1], 255 * 78 / 712);
    EXPECT_EQ(image->GetRow(3)[3], 255 * 78 / 712);
    EXPECT_EQ(image->GetRow(0)[0], 0);
}

TEST(PainterFiltersTest, BlurChangesOnlyItsRectangleAndEachPassSeesTheLast) {
    auto image = Make(6, 6, 8, [](int x, int y, std::uint8_t* p) { *p = (x == 2 && y == 2) ? 255 : 0; });
    // Right and bottom are exclusive, so this rectangle holds exactly one pixel. Its neighbours
    // lie outside and are still read, but they must not be written.
    const ImageRect rect{2, 2, 3, 3};  // the bright pixel alone
    ASSERT_EQ(IMAGE_Blur(image.get(), 1, &rect), 1);
    EXPECT_EQ(image->GetRow(2)[2], 0);
    EXPECT_EQ(image->GetRow(2)[1], 0) << "outside the rectangle";

    // Two passes over one row: the second must read the first's results.
    auto row = Make(5, 1, 8, [](int x, int, std::uint8_t* p) { *p = x == 2 ? 200 : 0; });
    // With a height of one, clamping makes the rows above and below the same row. The first pass
    // turns 0, 0, 200, 0, 0 into 0, 71, 56, 71, 0: the centre is 400 * 100 / 712, its neighbour
    // (200 * 100 + 400 * 78) / 712. A second pass that read the original row again would end at
    // these numbers too, so the result is compared with two separate calls.
    ASSERT_EQ(IMAGE_Blur(row.get(), 2, nullptr), 1);
    auto once = Make(5, 1, 8, [](int x, int, std::uint8_t* p) { *p = x == 2 ? 200 : 0; });
    ASSERT_EQ(IMAGE_Blur(once.get(), 1, nullptr), 1);
    ASSERT_EQ(IMAGE_Blur(once.get(), 1, nullptr), 1);
    EXPECT_EQ(PixelBytes(*row), PixelBytes(*once));
}

TEST(PainterFiltersTest, BlurFollowsItsFormulaWithClampedBordersInEveryDepth) {
    // A noisy picture, two passes over a rectangle that touches two borders,
    // against the formula worked out value by value.
    for (int bits : {8, 16, 24}) {
        // A 16-bit pixel counts as one value, while the other depths have one value per byte; the
        // index (y * w + x) * values + k then works for all three.
        const int w = 13, h = 9, values = bits == 16 ? 1 : bits / 8;
        std::vector<int> expected(std::size_t(w) * h * values);
        unsigned seed = 7;
        for (int& v : expected) {
            seed = seed * 1103515245u + 12345u;
            // The shift happens while the seed is still unsigned, so the int is never negative and
            // the remainder stays within 0..65535 or 0..255.
            v = bits == 16 ? int(seed >> 8) % 65536 : int(seed >> 16) % 256;
        }
        Image image;
        CreatePicture(image, w, h, bits);
        // Writes one value of the reference into the picture. At 16 bits k is always 0 and the
        // whole pixel is copied at once.
        auto put = [&](int x, int y, int k, int v) {
            std::uint8_t* p = image.GetRow(y, x);
            if (bits == 16) {
                const std::uint16_t u = static_cast<std::uint16_t>(v);
                std::memcpy(p, &u, 2);
            } else {
                p[k] = static_cast<std::uint8_t>(v);
            }
        };
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int k = 0; k < values; ++k) put(x, y, k, expected[(std::size_t(y) * w + x) * values + k]);
        // The rectangle touches the left and bottom borders of the 13 x 9 picture and stops short
        // of the other two. Both kinds of edge are thus covered: clamped ones, and ones where the
        // neighbours are real pixels outside the rectangle.
        const ImageRect rect{0, 2, 9, 9};
        for (int pass = 0; pass < 2; ++pass) {
            // Each pass reads a snapshot of the previous one. Pixels outside the rectangle are
            // never written to expected, so they keep their first value as neighbours in both
            // passes.
            const std::vector<int> before = expected;
            auto at = [&](int x, int y, int k) {
                // Coordinates are clamped to the picture and not to the rectangle. At x = 8 the
                // right neighbour is therefore the untouched pixel at x = 9.
                x = std::clamp(x, 0, w - 1), y = std::clamp(y, 0, h - 1);
                return before[(std::size_t(y) * w + x) * values + k];
            };
            for (int y = rect.top; y < rect.bottom; ++y)
                for (int x = rect.left; x < rect.right; ++x)
                    for (int k = 0; k < values; ++k) {
                        const int sides = at(x - 1, y, k) + at(x + 1, y, k) + at(x, y - 1, k) + at(x, y + 1, k);
                        const int corners =
                            at(x - 1, y - 1, k) + at(x + 1, y - 1, k) + at(x - 1, y + 1, k) + at(x + 1, y + 1, k);
                        expected[(std::size_t(y) * w + x) * values + k] = (sides * 100 + corners * 78) / 712;
                    }
        }
        ASSERT_EQ(IMAGE_Blur(&image, 2, &rect), 1);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int k = 0; k < values; ++k) {
                    const std::uint8_t* p = image.GetRow(y, x);
                    // For byte depths the value is p[k]; at 16 bits it is replaced by the full
                    // two-byte value. The loop covers the whole picture, so a write outside the
                    // rectangle also fails.
                    std::uint16_t u = p[k];
                    if (bits == 16) std::memcpy(&u, p, 2);
                    ASSERT_EQ(u, expected[(std::size_t(y) * w + x) * values + k]) << bits << " bits at " << x << "," << y;
                }
    }
}

TEST(PainterFiltersTest, BlurRefusesWhatItCannotDo) {
    auto image = Make(4, 4, 24, Constant(9));
    // The 24-bit picture itself is acceptable, so the pass count of 0 is the only ground for
    // refusal here. The next two calls isolate a null image and a depth of 32 in the same way.
    EXPECT_EQ(IMAGE_Blur(image.get(), 0, nullptr), 0);
    EXPECT_EQ(IMAGE_Blur(nullptr, 1, nullptr), 0);
    Image deep;
    CreatePicture(deep, 4, 4, 32);
    EXPECT_EQ(IMAGE_Blur(&deep, 1, nullptr), 0);
}

TEST(PainterFiltersTest, SharpenFollowsTheStrengthTable) {
    // The centre is 100 and its surroundings are 80, a difference of 20. Strength 8 adds all of it
    // (120), 7 adds half (110), 6 a quarter (105), and 0 and 1 add nothing. Strength 9 gives the
    // same as 8.
    const struct {
        int strength;
        int expected;
    } cases[] = {{7, 110}, {8, 120}, {9, 120}, {1, 100}, {0, 100}, {6, 105}};
    for (const auto& c : cases) {
        // The picture is painted anew for each strength because the in-place call at the end of
        // the loop changes it.
        auto image =
            Make(3, 3, 24, [](int x, int y, std::uint8_t* p) { p[0] = p[1] = p[2] = (x == 1 && y == 1) ? 100 : 80; });
        Image out;
        CreatePicture(out, 3, 3, 24);
        ASSERT_EQ(IMAGE_Sharpen(&out, image.get(), c.strength, nullptr), 1);
        // Offset 3 * 1 + 2 is the third byte of the centre pixel.
        EXPECT_EQ(out.GetRow(1)[3 * 1 + 2], c.expected) << "strength " << c.strength;
        // In place gives the same.
        ASSERT_EQ(IMAGE_Sharpen(image.get(), image.get(), c.strength, nullptr), 1);
        EXPECT_EQ(PixelBytes(*image), PixelBytes(out));
    }
}

TEST(PainterFiltersTest, SharpenClampsAndKeepsAConstantPicture) {
    auto image =
        Make(3, 3, 24, [](int x, int y, std::uint8_t* p) { p[0] = p[1] = p[2] = (x == 1 && y == 1) ? 250 : 10; });
    ASSERT_EQ(IMAGE_Sharpen(image.get(), image.get(), 8, nullptr), 1);
    EXPECT_EQ(image->GetRow(1)[3], 255);
    EXPECT_EQ(image->GetRow(0)[0], 0) << "10 - (60 - 10) below 0";
    // In a flat picture nothing differs from its surroundings, so there is no difference to add,
    // even at full strength and at the borders.
    auto flat = Make(7, 5, 24, Constant(123));
    const auto before = PixelBytes(*flat);
    ASSERT_EQ(IMAGE_Sharpen(flat.get(), flat.get(), 8, nullptr), 1);
    EXPECT_EQ(PixelBytes(*flat), before);
}

TEST(PainterFiltersTest, SmoothEdgePreservingKeepsAVerticalEdge) {
    // A pixel next to the edge has one neighbourhood reaching away from it that holds a single
    // colour. Its spread is 0 and its mean is exactly the pixel's own value, so neither column 5
    // nor column 6 may change.
    auto image = Make(12, 8, 24, [](int x, int, std::uint8_t* p) { p[0] = p[1] = p[2] = x < 6 ? 0 : 255; });
    const auto before = PixelBytes(*image);
    ASSERT_EQ(IMAGE_SmoothEdgePreserving(image.get(), image.get(), nullptr), 1);
    EXPECT_EQ(PixelBytes(*image), before) << "each side takes a shape on its own side";
}

TEST(PainterFiltersTest, SmoothEdgePreservingFlattensNoiseInsideAnArea) {
    // A one-pixel speck: every shape around a neighbour that avoids it wins.
    auto image = Make(9, 9, 24, [](int x, int y, std::uint8_t* p) { p[0] = p[1] = p[2] = (x == 4 && y == 4) ? 90 : 50; });
    Image out;
    CreatePicture(out, 9, 9, 24);
    ASSERT_EQ(IMAGE_SmoothEdgePreserving(&out, image.get(), nullptr), 1);
    EXPECT_EQ(out.GetRow(4)[3 * 3], 50) << "the left neighbour picks the shape away from the speck";
    // Every neighbourhood includes the pixel itself, so the speck cannot avoid its own value and
    // gets (90 + 7 * 50) / 8 = 55 whichever direction wins.
    EXPECT_EQ(out.GetRow(4)[3 * 4], 55) << "the speck itself: 90 plus seven 50s, / 8";
    // One column fewer than the source is enough for a refusal; the depth is the same.
    Image other;
    CreatePicture(other, 8, 9, 24);
    EXPECT_EQ(IMAGE_SmoothEdgePreserving(&other, image.get(), nullptr), 0);
}

// The filter as its definition reads: for each pixel of the rectangle, the
// four one-sided neighbourhoods of eight pixels of the source (edges
// clamped), the mean of the one whose colours spread least (the first on a tie).
std::vector<std::uint8_t> PlainSmoothEdgePreserving(const Image& source, const Image& target, ImageRect r) {
    struct Offset {
        int row, column;
    };
    // The shapes point right, down, left and up, in that order. Each lists seven offsets as row
    // then column; the pixel itself is the eighth member and is added separately. The order
    // matters, because a tie goes to the earlier shape.
    constexpr Offset kShapes[4][7] = {
        {{-1, 1}, {-1, 2}, {0, 1}, {0, 2}, {0, 3}, {1, 1}, {1, 2}},
        {{1, 1}, {2, 1}, {1, 0}, {2, 0}, {3, 0}, {1, -1}, {2, -1}},
        {{1, -1}, {1, -2}, {0, -1}, {0, -2}, {0, -3}, {-1, -1}, {-1, -2}},
        {{-1, -1}, {-2, -1}, {-1, 0}, {-2, 0}, {-3, 0}, {-1, 1}, {-2, 1}},
    };
    const int w = source.width, h = source.height;
    auto at = [&](int x, int y) {
        // The cast is there only to call GetRow; the returned bytes are read and never written.
        // The factor 3 ties this reference to 24-bit pictures.
        return const_cast<Image&>(source).GetRow(std::clamp(y, 0, h - 1)) + 3 * std::clamp(x, 0, w - 1);
    };
    Image copy;
    // Starting from the target keeps its bytes outside the rectangle. Writing the results here
    // also leaves the source as it was, so passing one picture as both source and target gives the
    // in-place answer.
    copy.Copy(&target);
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            std::int64_t bestSpread = 0;
            int best[3] = {0, 0, 0};
            for (int s = 0; s < 4; ++s) {
                int sum[3] = {at(x, y)[0], at(x, y)[1], at(x, y)[2]};
                std::int64_t squares = sum[0] * sum[0] + sum[1] * sum[1] + sum[2] * sum[2];
                for (const Offset& o : kShapes[s])
                    for (int ch = 0; ch < 3; ++ch) {
                        const int v = at(x + o.column, y + o.row)[ch];
                        sum[ch] += v;
                        squares += v * v;
                    }
                const int mean[3] = {sum[0] / 8, sum[1] / 8, sum[2] / 8};
                // The spread is the mean square minus the squared mean, summed over the channels.
                // The means are already cut to integers, and that cut is part of the definition
                // because it can decide which shape wins. For one 90 and seven 50s in all
                // channels: squares 3 * 25600, mean 55, so (76800 - 72600) / 8 = 525.
                const std::int64_t spread = (squares - 8 * std::int64_t{mean[0] * mean[0] + mean[1] * mean[1] +
                                                                        mean[2] * mean[2]}) / 8;
                // The first shape must be taken unconditionally, since bestSpread starts at 0 and
                // no spread could be smaller. The strict comparison then keeps the earlier shape
                // on a tie.
                if (s == 0 || spread < bestSpread) {
                    bestSpread = spread;
                    std::copy(mean, mean + 3, best);
                }
            }
            for (int ch = 0; ch < 3; ++ch) copy.GetRow(y)[3 * x + ch] = static_cast<std::uint8_t>(best[ch]);
        }
    return PixelBytes(copy);
}

TEST(PainterFiltersTest, SmoothEdgePreservingGivesItsDefinitionsBytes) {
    // Noise with areas and edges, whole and in part, into another picture and
    // in place (which reads the source as it was).
    auto picture = [](int x, int y, std::uint8_t* p) {
        // The unsigned factors make the products wrap in a defined way. Each channel takes other
        // bits of the hash, so the three carry different noise on top of the steps at x = 13 and y
        // = 10.
        const unsigned hash = (x * 73856093u) ^ (y * 19349663u);
        for (int ch = 0; ch < 3; ++ch)
            p[ch] = static_cast<std::uint8_t>((x < 13 ? 40 : 200) + (y > 9 ? 30 : 0) + (hash >> (8 * ch)) % 41);
    };
    // The whole picture, an inner part, and the first and last pixel alone. For the two single
    // pixels most offsets fall outside the picture and are clamped.
    for (const ImageRect r : {ImageRect{0, 0, 31, 23}, ImageRect{2, 5, 29, 20}, ImageRect{0, 0, 1, 1},
                              ImageRect{30, 22, 31, 23}}) {
        auto source = Make(31, 23, 24, picture);
        Image target;
        CreatePicture(target, 31, 23, 24);
        const auto expected = PlainSmoothEdgePreserving(*source, target, r);
        ASSERT_EQ(IMAGE_SmoothEdgePreserving(&target, source.get(), &r), 1);
        EXPECT_EQ(PixelBytes(target), expected) << r.left << "," << r.top;
        // This must run after the call into target, which leaves the source alone, and before the
        // in-place call, which replaces the pixels it reads.
        const auto inPlace = PlainSmoothEdgePreserving(*source, *source, r);
        ASSERT_EQ(IMAGE_SmoothEdgePreserving(source.get(), source.get(), &r), 1);
        EXPECT_EQ(PixelBytes(*source), inPlace) << r.left << "," << r.top << " in place";
    }
}

// The gradation read plainly: each line (rows, then the smoothed columns)
// becomes the cubic through its block means, one value at a time.
std::vector<std::uint8_t> PlainGradate(const Image& source, int count) {
    const int w = source.width, h = source.height, b = source.bytesPerPixel;
    // One line per row and channel, found at y * b + ch, so that smoothing never mixes channels.
    std::vector<std::vector<int>> v(std::size_t(h) * b, std::vector<int>(w));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int ch = 0; ch < b; ++ch) v[std::size_t(y) * b + ch][x] = source.GetRow(y, x)[ch];
    auto smooth = [count](std::vector<int> line) {
        // Rounds up, so a shorter last block still counts: 41 values in blocks of 16 give 3
        // blocks, the last with 9 values. Each block is divided by its own length below.
        const int n = static_cast<int>(line.size()), blocks = (n + count - 1) / count;
        std::vector<int> p(blocks + 3);
        for (int g = 0; g < blocks; ++g) {
            const int first = g * count, last = std::min(n, first + count);
            int sum = 0;
            for (int i = first; i < last; ++i) sum += line[i];
            p[g + 1] = sum / (last - first);
        }
        // The mean of block g sits at p[g + 1]. Repeating the first mean once and the last one
        // twice gives each block four means to read; for the last block, g = blocks - 1, the
        // furthest index g + 3 is blocks + 2, the end of the array.
        p[0] = p[1];
        p[blocks + 1] = p[blocks + 2] = p[blocks];
        for (int i = 0; i < n; ++i) {
            const int g = i / count, k = i % count;
            // Within a block e runs from 1/3 to just under 2/3, the middle third of a cubic Bézier
            // curve whose control points are the four means.
            const double e = 1.0 / 3.0 + double(k) / (3.0 * count), f = 1.0 - e;
            // The weights are scaled to 256 and cut to integers, and the fourth takes whatever is
            // left. At k = 0 they are 75, 113, 56 and 12. Because they always add up to 256, a
            // constant line comes back unchanged.
            const int a = int(256 * f * f * f), bw = int(768 * e * f * f), c = int(768 * e * e * f);
            line[i] = (p[g] * a + p[g + 1] * bw + p[g + 2] * c + p[g + 3] * (256 - a - bw - c)) / 256;
        }
        return line;
    };
    // Rows come first and are cut to integers before the columns are read from them. Swapping the
    // two directions could change the rounding and so the bytes.
    for (auto& row : v) row = smooth(row);
    std::vector<std::uint8_t> out(std::size_t(w) * h * b);
    for (int x = 0; x < w; ++x)
        for (int ch = 0; ch < b; ++ch) {
            std::vector<int> column(h);
            for (int y = 0; y < h; ++y) column[y] = v[std::size_t(y) * b + ch][x];
            column = smooth(column);
            for (int y = 0; y < h; ++y) out[(std::size_t(y) * w + x) * b + ch] = static_cast<std::uint8_t>(column[y]);
        }
    return out;
}

TEST(PainterFiltersTest, GradateFollowsThePlainReadingOfItsCurve) {
    auto picture = [](int x, int y, std::uint8_t* p) {
        p[0] = static_cast<std::uint8_t>((x * 37 + y * 11) % 251);
        p[1] = static_cast<std::uint8_t>((x * x + 3 * y * y) % 256);
        p[2] = static_cast<std::uint8_t>(x * y % 7 == 0 ? 250 : 5);
    };
    for (int bits : {8, 24})
        for (int count : {2, 3, 7, 16, 64}) {
            auto source = Make(41, 29, bits, picture);
            const auto expected = PlainGradate(*source, count);
            Image out;
            CreatePicture(out, 41, 29, bits);
            ASSERT_EQ(IMAGE_Gradate(&out, source.get(), count), 1);
            EXPECT_EQ(PixelBytes(out), expected) << bits << " bits, blocks of " << count;
            ASSERT_EQ(IMAGE_Gradate(source.get(), source.get(), count), 1);
            EXPECT_EQ(PixelBytes(*source), expected) << bits << " bits, blocks of " << count << ", in place";
        }
}

TEST(PainterFiltersTest, GradateClampsItsBlockSize) {
    auto picture = [](int x, int y, std::uint8_t* p) { *p = static_cast<std::uint8_t>((x * 37 + y * 11) % 251); };
    // Each run paints a fresh picture, since the filter works in place and a second call would
    // otherwise start from smoothed pixels.
    auto run = [&](int count) {
        auto image = Make(40, 30, 8, picture);
        EXPECT_EQ(IMAGE_Gradate(image.get(), image.get(), count), 1);
        return PixelBytes(*image);
    };
    EXPECT_EQ(run(1), run(2));
    EXPECT_EQ(run(1000), run(256));
    // A block wider than the picture reduces each line to its mean and the whole picture to one
    // value, while blocks of 2 keep much of the pattern.
    EXPECT_NE(run(2), run(256));
}

TEST(PainterFiltersTest, GradateOfAPictureNarrowerThanTheBlockGivesEachRowItsMean) {
    // Every row reads 0, 100: one block per row, mean 50; then the columns
    // (all 50) stay 50.
    auto image = Make(2, 5, 8, [](int x, int, std::uint8_t* p) { *p = x ? 100 : 0; });
    Image out;
    CreatePicture(out, 2, 5, 8);
    ASSERT_EQ(IMAGE_Gradate(&out, image.get(), 16), 1);
    for (auto v : PixelBytes(out)) EXPECT_EQ(v, 50);
}

TEST(PainterFiltersTest, GradateKeepsAConstantPictureAndRefusesMismatches) {
    auto image = Make(33, 17, 24, Constant(201));
    const auto before = PixelBytes(*image);
    ASSERT_EQ(IMAGE_Gradate(image.get(), image.get(), 8), 1);
    EXPECT_EQ(PixelBytes(*image), before);
    Image other;
    // Same size but 8 bits instead of 24, so the depth alone causes the refusal.
    CreatePicture(other, 33, 17, 8);
    EXPECT_EQ(IMAGE_Gradate(&other, image.get(), 8), 0);
    EXPECT_EQ(IMAGE_Gradate(nullptr, image.get(), 8), 0);
}

TEST(PainterFiltersTest, GradateHueKeepsChromaAndMidLightnessOfEachPixel) {
    auto image = Make(24, 16, 24, [](int x, int y, std::uint8_t* p) {
        p[0] = static_cast<std::uint8_t>(40 + 5 * y);
        p[1] = static_cast<std::uint8_t>(60 + 3 * x);
        p[2] = static_cast<std::uint8_t>(200 - 4 * x);
    });
    Image out;
    CreatePicture(out, 24, 16, 24);
    ASSERT_EQ(IMAGE_GradateHue(&out, image.get(), 8), 1);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 24; ++x) {
            const std::uint8_t* a = image->GetRow(y, x);
            // The first three fields take red, green and blue; RgbToHcm fills in the zeros that
            // follow from them.
            imaging::ColorHcl before{a[2], a[1], a[0], 0, 0, 0};
            engine::RgbToHcm(&before);
            const std::uint8_t* b = out.GetRow(y, x);
            imaging::ColorHcl after{b[2], b[1], b[0], 0, 0, 0};
            engine::RgbToHcm(&after);
            // The hue is what the filter changes, so it is not compared. The tolerances allow for
            // integer rounding on the way to HCM and back.
            EXPECT_NEAR(after.chroma, before.chroma, 3) << x << "," << y;
            EXPECT_NEAR(after.lightness, before.lightness, 2) << x << "," << y;
        }
}

TEST(PainterFiltersTest, GradateHueOfAConstantPictureStaysConstant) {
    auto image = Make(20, 20, 24, [](int, int, std::uint8_t* p) {
        p[0] = 30;
        p[1] = 120;
        p[2] = 210;
    });
    ASSERT_EQ(IMAGE_GradateHue(image.get(), image.get(), 6), 1);
    const auto pixels = PixelBytes(*image);
    // i % 3 selects the same channel of the first pixel, so all pixels must match it exactly. Only
    // the distance from the original colour gets a tolerance, for the rounding of the conversion.
    for (std::size_t i = 3; i < pixels.size(); ++i) EXPECT_EQ(pixels[i], pixels[i % 3]);
    EXPECT_NEAR(pixels[2], 210, 6);
    EXPECT_NEAR(pixels[0], 30, 6);
}

TEST(PainterFiltersTest, ApplyHcmSendsEachPixelThroughTheGivenTablesOnlyInItsRectangle) {
    auto image = Make(6, 4, 24, [](int x, int y, std::uint8_t* p) {
        p[0] = static_cast<std::uint8_t>(20 + 30 * x), p[1] = static_cast<std::uint8_t>(90 + 20 * y), p[2] = 200;
    });
    const auto before = PixelBytes(*image);
    std::array<std::uint8_t, 256> lighter{}, grey{};
    for (int i = 0; i < 256; ++i) lighter[i] = static_cast<std::uint8_t>(std::min(i + 20, 255));
    const ImageRect rect{2, 1, 100, 3};  // clamped to columns 2..5, rows 1..2
    // The tables are passed as lightness, chroma, hue. The null hue table leaves the hue alone,
    // which has no effect here because the chroma table maps everything to 0.
    ASSERT_EQ(IMAGE_ApplyHcm(image.get(), lighter.data(), grey.data(), nullptr, &rect), 1);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) {
            const std::uint8_t* p = image->GetRow(y, x);
            // The saved bytes have no gaps between rows, so pixel (2, 1) starts at 1 * 18 + 6 =
            // 24.
            const std::uint8_t* b = before.data() + (std::size_t(y) * image->width * 3 + 3 * x);
            imaging::ColorHcl c{b[2], b[1], b[0], 0, 0, 0};
            engine::RgbToHcm(&c);
            const bool inside = x >= 2 && y >= 1 && y < 3;
            if (inside) {
                EXPECT_EQ(p[0], p[1]) << "chroma 0: a grey";
                EXPECT_EQ(p[1], p[2]);
                // Without chroma the three channels all equal the lightness, so the expected grey
                // is the old lightness after the table, capped at 255.
                EXPECT_EQ(p[0], std::min(c.lightness + 20, 255)) << x << "," << y;
            } else {
                EXPECT_TRUE(std::equal(p, p + 3, b)) << x << "," << y << " outside the rectangle";
            }
        }
}

TEST(PainterFiltersTest, ApplyHcmGivesRepeatedColoursWhatEachWouldGetAlone) {
    // Runs of one colour across rows and row ends, broken by a single other one.
    auto image = Make(7, 5, 24, [](int x, int y, std::uint8_t* p) {
        // Runs of four pixels in reading order. Seven columns are no multiple of four, so run 1
        // covers the last three pixels of the first row and the first of the second. The odd pixel
        // at (3, 2) is number 17 and splits run 4, after which the old colour returns.
        const int run = (y * 7 + x) / 4;
        p[0] = static_cast<std::uint8_t>(40 + 37 * run % 200), p[1] = static_cast<std::uint8_t>(200 - 23 * run % 150);
        p[2] = static_cast<std::uint8_t>(x == 3 && y == 2 ? 9 : 120);
    });
    std::array<std::uint8_t, 256> light{}, chroma{}, hue{};
    for (int i = 0; i < 256; ++i) {
        light[i] = static_cast<std::uint8_t>(255 - i);
        chroma[i] = static_cast<std::uint8_t>(std::min(2 * i, 255));
        // The remainder keeps each hue below 252: 230 becomes 270 - 252 = 18.
        hue[i] = static_cast<std::uint8_t>((i + 40) % 252);
    }
    std::vector<std::uint8_t> expected = PixelBytes(*image);
    // The reference converts each pixel independently, so a result carried over from an earlier
    // pixel of another colour would show up as a difference.
    for (std::size_t i = 0; i < expected.size(); i += 3) {
        imaging::ColorHcl c{expected[i + 2], expected[i + 1], expected[i], 0, 0, 0};
        engine::RgbToHcm(&c);
        c.hue = hue[c.hue], c.chroma = chroma[c.chroma], c.lightness = light[c.lightness];
        engine::HcmToRgb(&c);
        expected[i] = static_cast<std::uint8_t>(c.blue), expected[i + 1] = static_cast<std::uint8_t>(c.green);
        expected[i + 2] = static_cast<std::uint8_t>(c.red);
    }
    ASSERT_EQ(IMAGE_ApplyHcm(image.get(), light.data(), chroma.data(), hue.data(), nullptr), 1);
    EXPECT_EQ(PixelBytes(*image), expected);
}

TEST(PainterFiltersTest, ApplyHcmWithoutTablesKeepsTheRoundTripAndRefusesOtherDepths) {
    auto image = Make(5, 3, 24, [](int x, int y, std::uint8_t* p) {
        p[0] = static_cast<std::uint8_t>(x * 50), p[1] = static_cast<std::uint8_t>(y * 90), p[2] = 128;
    });
    auto expected = PixelBytes(*image);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            std::uint8_t* b = expected.data() + (std::size_t(y) * image->width * 3 + 3 * x);
            imaging::ColorHcl c{b[2], b[1], b[0], 0, 0, 0};
            engine::RgbToHcm(&c);
            // Even with no tables the colours go to HCM and back, and integer rounding may shift
            // them. The expected bytes are therefore those of the round trip and not the original
            // ones.
            engine::HcmToRgb(&c);
            b[0] = static_cast<std::uint8_t>(c.blue), b[1] = static_cast<std::uint8_t>(c.green),
            b[2] = static_cast<std::uint8_t>(c.red);
        }
    ASSERT_EQ(IMAGE_ApplyHcm(image.get(), nullptr, nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(PixelBytes(*image), expected);

    auto grey = Make(5, 3, 8, Constant(90));
    std::array<std::uint8_t, 256> zero{};
    // All three tables are given, so the refusal comes from the depth. The value checked next
    // shows that nothing was written before the filter gave up.
    EXPECT_EQ(IMAGE_ApplyHcm(grey.get(), zero.data(), zero.data(), zero.data(), nullptr), 0);
    EXPECT_EQ(grey->GetRow(1, 2)[0], 90) << "an 8-bit image is left as it is";
    EXPECT_EQ(IMAGE_ApplyHcm(nullptr, zero.data(), nullptr, nullptr, nullptr), 0);
}

}  // namespace
}  // namespace canvora::engine2
