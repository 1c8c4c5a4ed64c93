/*
 * Checks LineContrast byte for byte against a slow reference that sums every line afresh. Both
 * rewrite their map in place, so the reference goes row by row from the left and its line means
 * take in results already written for earlier pixels. The test runs the two on equal copies of
 * generated maps, with the same half lengths and biases.
 */
#include "engine2/analysis/line_contrast.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <vector>

namespace canvora::engine2 {
namespace {

// The contrast as its definition reads: every line walked position by
// position over the map as it is being rewritten.
void PlainLineContrast(std::vector<std::uint8_t>& map, int w, int h, const std::vector<std::uint8_t>& half,
                       const std::vector<std::uint8_t>& bias) {
    // Directions d and d + 2 are perpendicular, so pair 0 compares horizontal with vertical and
    // pair 1 compares the two diagonals.
    constexpr int kDirections[4][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}};
    auto mean = [&](int x, int y, int direction, int n) {
        int sum = 0, count = 0;
        for (int k = -n; k <= n; ++k) {
            const int px = x + k * kDirections[direction][0], py = y + k * kDirections[direction][1];
            // Positions off the map are left out of both sum and count, so a line cut by the
            // border averages what remains of it.
            if (px < 0 || py < 0 || px >= w || py >= h) continue;
            sum += map[static_cast<std::size_t>(py) * w + px];
            ++count;
        }
        return count ? sum / count : 0;
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * w + x;
            int best = 0;
            for (int pair = 0; pair < 2; ++pair) {
                const int along = mean(x, y, pair, half[i]), across = mean(x, y, pair + 2, half[i]);
                // With means 100 and 140, value 50 and bias 30 this gives 40 + 50 - 30 = 60; the
                // larger result of the two pairs wins.
                best = std::max(best, std::clamp(std::abs(across - along) + map[i] - bias[i], 0, 255));
            }
            map[i] = static_cast<std::uint8_t>(best);
        }
}

TEST(LineContrastTest, GivesItsDefinitionsValues) {
    // Maps of every shape from a line to a square, with lines longer than
    // the map, smooth and noisy values, biases that clamp both ways.
    std::mt19937 random(11);
    const int sizes[][2] = {{1, 1}, {1, 9}, {9, 1}, {2, 3}, {17, 5}, {5, 17}, {40, 31}, {64, 64}, {7, 120}};
    for (const auto& size : sizes) {
        const int w = size[0], h = size[1];
        const std::size_t n = static_cast<std::size_t>(w) * h;
        for (int kind = 0; kind < 3; ++kind) {
            std::vector<std::uint8_t> map(n), half(n), bias(n);
            for (std::size_t i = 0; i < n; ++i) {
                const int x = static_cast<int>(i % w), y = static_cast<int>(i / w);
                map[i] = static_cast<std::uint8_t>(kind == 0 ? random() : kind == 1 ? (x * 7 + y * 3) % 256
                                                                                    : (x > w / 2 ? 230 : 20));
                // Half lengths run from 1 to 24, so a line spans up to 49 positions.
                half[i] = static_cast<std::uint8_t>(1 + random() % 24);
                bias[i] = static_cast<std::uint8_t>(random() % (kind == 2 ? 256 : 40));
            }
            std::vector<std::uint8_t> expected = map;
            PlainLineContrast(expected, w, h, half, bias);
            const engine::ImagePlane plane{map.data(), w, h, w, 1};
            LineContrast(plane, half.data(), bias.data());
            EXPECT_EQ(map, expected) << w << " x " << h << " kind " << kind;
        }
    }
}

}  // namespace
}  // namespace canvora::engine2
