#include "engine2/analysis/line_contrast.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <vector>

namespace canvora::engine2 {

using engine::ImagePlane;

namespace {

// Running sums of the map along the columns and the two diagonals, on a
// grid padded by one row below and one column on each side (zeros): entry
// (r, c) holds the value at row r - 1, column c - 1 plus the entry one step
// back along its line. Only the last rows are kept, in a ring: the lines
// reach `reach` rows each way, so a pixel reads rows no further apart than
// reach + 1, and whole maps of the picture's size would be fresh memory the
// system clears first.
class LineSums {
public:
    LineSums(int width, int reach)
        : stride_(static_cast<std::size_t>(width) + 2),
          mask_(std::bit_ceil(static_cast<std::size_t>(reach) + 2) - 1),
          column_(stride_ * (mask_ + 1)),
          rising_(column_.size()),
          falling_(column_.size()) {}

    // Adds row y of values (its entries stand on those of the rows below).
    void AddRow(int y, const std::uint8_t* values, int width) {
        const std::size_t r = Index(y + 1, 0), below = Index(y, 0);
        for (int x = 0; x < width; ++x) {
            const int c = x + 1;
            column_[r + c] = values[x] + column_[below + c];
            rising_[r + c] = values[x] + rising_[below + c - 1];
            falling_[r + c] = values[x] + falling_[below + c + 1];
        }
    }
    // Sums of the positions k = a..b (a <= b + 1) of the lines through (x, y):
    // (x, y + k), (x + k, y + k), (x - k, y + k).
    int Column(int x, int y, int a, int b) const { return column_[Index(y + b + 1, x + 1)] - column_[Index(y + a, x + 1)]; }
    int Rising(int x, int y, int a, int b) const {
        return rising_[Index(y + b + 1, x + b + 1)] - rising_[Index(y + a, x + a)];
    }
    int Falling(int x, int y, int a, int b) const {
        return falling_[Index(y + b + 1, x - b + 1)] - falling_[Index(y + a, x - a + 2)];
    }

private:
    std::size_t Index(int r, int c) const {
        return (static_cast<std::size_t>(r) & mask_) * stride_ + static_cast<std::size_t>(c);
    }

    std::size_t stride_, mask_;
    std::vector<int> column_, rising_, falling_;
};

}  // namespace

void LineContrast(const ImagePlane& map, const std::uint8_t* half, const std::uint8_t* bias) {
    const int w = map.width, h = map.height;
    if (!map || w < 1 || h < 1) return;
    // Each line splits at the pixel: the part before it (rows below; to the
    // left in the row) is rewritten already, the rest is not. Old sums cover
    // the map as it was, new sums the rows rewritten so far.
    const std::size_t pixels = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    const int reach = *std::max_element(half, half + pixels);
    LineSums before(w, reach), after(w, reach);
    // The old sums run ahead of the rewriting by the reach: rows up to y + reach + 1.
    int oldRows = 0;
    std::vector<int> oldRow(static_cast<std::size_t>(w) + 1), newRow(static_cast<std::size_t>(w) + 1);
    for (int y = 0; y < h; ++y) {
        for (; oldRows < h && oldRows <= y + reach; ++oldRows) before.AddRow(oldRows, map.Row(oldRows), w);
        std::uint8_t* row = map.Row(y);
        for (int x = 0; x < w; ++x) oldRow[x + 1] = oldRow[x] + row[x];
        const std::uint8_t* halves = half + static_cast<std::size_t>(y) * w;
        const std::uint8_t* biases = bias + static_cast<std::size_t>(y) * w;
        for (int x = 0; x < w; ++x) {
            const int n = halves[x];
            const int own = row[x];
            // The positions k of each line on the map: -down..up.
            const int left = std::min(n, x), right = std::min(n, w - 1 - x);
            const int down = std::min(n, y), up = std::min(n, h - 1 - y);
            const int rowSum = newRow[x] - newRow[x - left] + oldRow[x + right + 1] - oldRow[x];
            const int columnSum = after.Column(x, y, -down, -1) + before.Column(x, y, 0, up);
            const int risingDown = std::min(left, down), risingUp = std::min(right, up);
            const int risingSum = after.Rising(x, y, -risingDown, -1) + before.Rising(x, y, 0, risingUp);
            const int fallingDown = std::min(right, down), fallingUp = std::min(left, up);
            const int fallingSum = after.Falling(x, y, -fallingDown, -1) + before.Falling(x, y, 0, fallingUp);
            const int rowMean = rowSum / (left + right + 1), columnMean = columnSum / (down + up + 1);
            const int risingMean = risingSum / (risingDown + risingUp + 1);
            const int fallingMean = fallingSum / (fallingDown + fallingUp + 1);
            const int b = biases[x];
            const int first = std::clamp(std::abs(columnMean - rowMean) + own - b, 0, 255);
            const int second = std::clamp(std::abs(fallingMean - risingMean) + own - b, 0, 255);
            const int value = std::max(first, second);
            row[x] = static_cast<std::uint8_t>(value);
            newRow[x + 1] = newRow[x] + value;
        }
        after.AddRow(y, row, w);
    }
}

}  // namespace canvora::engine2
