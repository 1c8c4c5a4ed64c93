// The cluster contrast against the plain pass that reads every run pixel by
// pixel, on pictures down to one pixel wide, runs longer than the picture and
// pictures taller than the ring of column sums.
#include "painters1/common/cluster_contrast.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "engine/planes/image_plane.h"
#include "imaging/image.h"
#include "imaging/testing/test_pictures.h"

namespace canvora::painters1 {
namespace {

using Table = std::array<std::uint8_t, 256>;

// mean is truncated per channel; spread is the sum of squared distances over all three channels
// and is not divided by the run's length.
struct PlainRun {
    int mean[3];
    int spread;
};

// step is the byte distance from one pixel of the run to the next and may be negative, to walk
// left or up. n must be at least 1. Two greys of 10 and 11 give a mean of 10 and a spread of 3 x
// (0 + 1) = 3.
PlainRun PlainMeasure(const std::uint8_t* p, std::ptrdiff_t step, int n) {
    int sum[3] = {0, 0, 0};
    for (int i = 0; i < n; ++i)
        for (int k = 0; k < 3; ++k) sum[k] += p[i * step + k];
    PlainRun r{{sum[0] / n, sum[1] / n, sum[2] / n}, 0};
    for (int i = 0; i < n; ++i)
        for (int k = 0; k < 3; ++k) r.spread += (p[i * step + k] - r.mean[k]) * (p[i * step + k] - r.mean[k]);
    return r;
}

// The pass as the contrast step describes it, one run read at a time.
void PlainClusterContrast(Image* canvas, Image* work, Image* focus, const Table& runs, const Table& contrast, int k) {
    // Squaring makes k = -30 and k = 30 the same limit, 2700; at k = 0 only a run of one single
    // colour passes.
    const int w = canvas->width, h = canvas->height, limit = 3 * k * k;
    const engine::ImagePlane src = engine::PlaneOf(canvas), dst = engine::PlaneOf(work), plane = engine::PlaneOf(focus);
    const std::ptrdiff_t steps[4] = {3, -src.rowBytes, -3, src.rowBytes};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int n = runs[plane.Row(y)[x]];
            if (n < 2) continue;
            const std::uint8_t* p = src.Row(y) + 3 * x;
            // Same order as steps: right, up, left, down. Each room counts the pixel itself, so a
            // run at a border shrinks to 1 at the least and its mean never divides by zero.
            const int room[4] = {w - x, y + 1, x + 1, h - y};
            int result[3], sums[3];
            for (;;) {
                // The sums start afresh at every length, so the average used below belongs to the
                // last length tried: a run of 16 that fails throughout tries 16, 8, 4 and 2, then
                // takes the pixel itself against the means of the runs of 2.
                sums[0] = sums[1] = sums[2] = 0;
                PlainRun best{};
                for (int d = 0; d < 4; ++d) {
                    const PlainRun r = PlainMeasure(p, steps[d], std::min(n, room[d]));
                    for (int c = 0; c < 3; ++c) sums[c] += r.mean[c];
                    // On equal spreads the earlier direction stays.
                    if (d == 0 || r.spread < best.spread) best = r;
                }
                if (best.spread <= limit) {
                    std::memcpy(result, best.mean, sizeof result);
                    break;
                }
                if ((n /= 2) <= 1) {
                    for (int c = 0; c < 3; ++c) result[c] = p[c];
                    break;
                }
            }
            for (int c = 0; c < 3; ++c) {
                // Pushes the result away from the average of the four means. With the test's
                // table, 120 against 100 gives e = 20 and contrast[20] = 13, so 133; 80 against
                // 100 gives 67.
                const int e = result[c] - (sums[c] >> 2);
                const int v = e < 0 ? std::max(0, result[c] - contrast[-e]) : std::min(255, result[c] + contrast[e]);
                dst.Row(y)[3 * x + c] = static_cast<std::uint8_t>(v);
            }
        }
    // Copying back waits until the whole picture is measured, since a pixel written earlier would
    // alter the runs that cross it.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (runs[plane.Row(y)[x]] > 1) std::memcpy(src.Row(y) + 3 * x, dst.Row(y) + 3 * x, 3);
}

TEST(ClusterContrastTest, MatchesThePlainPassAtEveryBorderAndRunLength) {
    struct Size {
        int width, height;
    };
    const Size sizes[] = {{1, 1}, {1, 9}, {9, 1}, {7, 5}, {23, 17}, {60, 3}, {5, 130}};
    std::mt19937 random(11);
    auto draw = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    Table contrast{};
    for (int i = 0; i < 256; ++i) contrast[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(std::min(255, i / 2 + 3));
    for (const Size& size : sizes)
        for (const int k : {0, 6, 30, -30, 255}) {
            // Patches of one colour with a little noise, so that runs are
            // taken at their full length, halved, or not at all.
            const int base[3] = {draw(0, 255), draw(0, 255), draw(0, 255)};
            // The noise is drawn into a buffer first because paint runs for two pictures; drawing
            // inside it would give canvas and expected different pixels.
            std::vector<std::uint8_t> bytes(3 * static_cast<std::size_t>(size.width * size.height));
            for (std::size_t i = 0; i < bytes.size(); ++i) {
                const int pixel = static_cast<int>(i / 3), x = pixel % size.width, y = pixel / size.width;
                const int c = base[i % 3];
                // Patches of 4 x 3 pixels alternate between c and 255 - c.
                bytes[i] = static_cast<std::uint8_t>(std::clamp(((x / 4 + y / 3) % 2 ? c : 255 - c) + draw(-12, 12), 0, 255));
            }
            auto paint = [&](int x, int y, std::uint8_t* p) {
                std::memcpy(p, bytes.data() + 3 * static_cast<std::size_t>(y * size.width + x), 3);
            };
            auto canvas = imaging::testing::NewPicture(size.width, size.height, 24, paint);
            auto expected = imaging::testing::NewPicture(size.width, size.height, 24, paint);
            auto focus = imaging::testing::NewPicture(size.width, size.height, 8,
                                                      [&](int, int, std::uint8_t* p) { *p = static_cast<std::uint8_t>(draw(0, 5)); });
            // Focus 0..5: left alone (0, 1), then runs of 2, 3, 16 and the longest.
            Table runs{};
            const int lengths[6] = {0, 1, 2, 3, 16, 50};
            for (int f = 0; f < 6; ++f) runs[static_cast<std::size_t>(f)] = static_cast<std::uint8_t>(lengths[f]);
            // The plain pass never writes pixels with runs below 2, so both work images need the
            // same start for the comparison at the end.
            auto black = [](int, int, std::uint8_t* p) { p[0] = p[1] = p[2] = 0; };
            auto work = imaging::testing::NewPicture(size.width, size.height, 24, black);
            auto plainWork = imaging::testing::NewPicture(size.width, size.height, 24, black);
            ASSERT_EQ(ClusterContrast(canvas.get(), work.get(), focus.get(), runs.data(), contrast.data(), k), 1);
            PlainClusterContrast(expected.get(), plainWork.get(), focus.get(), runs, contrast, k);
            EXPECT_EQ(imaging::testing::PixelBytes(*canvas), imaging::testing::PixelBytes(*expected))
                << size.width << "x" << size.height << " k " << k;
            EXPECT_EQ(imaging::testing::PixelBytes(*work), imaging::testing::PixelBytes(*plainWork))
                << size.width << "x" << size.height << " k " << k;
        }
}

}  // namespace
}  // namespace canvora::painters1
