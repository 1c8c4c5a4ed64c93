/*
 * Darkens and deepens the canvas along region borders, on the side whose palette colour is darker.
 * DrawBorderLines first gives each pixel a mark from labels, palette and focus, then spreads the
 * marks with the pen from PenCells into a second buffer, and last applies that buffer to the
 * canvas in HCL. The two buffers stay apart so that the pen widens original marks only, not ones
 * it has already spread.
 */
#include "painters1/ulvane/border_lines.h"

#include <algorithm>
#include <cmath>

#include "imaging/color/color_hcl.h"

namespace canvora::painters1 {

namespace {

// Sixteen steps each way give 16 x 16 = 256 samples in a fully covered cell, which is kFullCell.
constexpr double kSubSample = 1.0 / 16;
constexpr int kFullCell = 256;
// Lines never darken a pixel below this lightness.
constexpr int kDarkest = 32;

}  // namespace

// The side is odd, so the pen has a middle cell: width 1 gives 1, width 2 gives 3 and width 6
// gives 7.
std::vector<int> PenCells(double width, int* n) {
    const int size = 1 + 2 * static_cast<int>(std::ceil((width - 1) / 2));
    std::vector<int> cells(std::size_t(size) * std::size_t(size), 0);
    const double centre = size / 2.0, half = width / 2;
    for (double sy = -half; sy < half; sy += kSubSample) {
        const int row = std::clamp(static_cast<int>(sy + centre), 0, size - 1);
        // Half the disc's chord at this height; the max keeps rounding at the rim from giving sqrt
        // a negative number.
        const double h = std::sqrt(std::max(0.0, half * half - sy * sy));
        for (double sx = -h; sx < h; sx += kSubSample) {
            const int column = std::clamp(static_cast<int>(sx + centre), 0, size - 1);
            ++cells[std::size_t(row) * std::size_t(size) + std::size_t(column)];
        }
    }
    // With 256 as the ceiling, (cell * m) >> 8 can't exceed the mark m, so the result fits a byte.
    for (int& c : cells) c = std::min(c, kFullCell);
    *n = size;
    return cells;
}

void DrawBorderLines(const engine::ImagePlane& canvas, const engine::ImagePlane& labels,
                     const engine::ImagePlane& focus, const engine1::LowColor* palette, const std::uint8_t* strong,
                     const std::uint8_t* fail, double penWidth) {
    const int w = canvas.width, h = canvas.height;
    const auto at = [w](int x, int y) { return std::size_t(y) * std::size_t(w) + std::size_t(x); };
    std::vector<std::uint8_t> marks(std::size_t(w) * std::size_t(h), 0), lines(marks.size(), 0);
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* label = labels.Row(y);
        for (int x = 0; x < w; ++x) {
            const int own = label[x], light = palette[own].lightness;
            int step = 0;
            const auto weigh = [&](int nx, int ny) {
                const int other = labels.Row(ny)[nx];
                // The step only rises from 0, so a darker neighbour adds nothing and the mark
                // falls on the darker side alone.
                if (other != own) step = std::max(step, palette[other].lightness - light);
            };
            if (x + 1 < w) weigh(x + 1, y);
            if (y > 0) weigh(x, y - 1);
            if (x > 0) weigh(x - 1, y);
            if (y + 1 < h) weigh(x, y + 1);
            // With own lightness 90, neighbours at 130 and 110 and a fail of 10, the step is 40 -
            // 10 = 30 and the mark strong[30]. The result can be negative, hence the test before
            // indexing.
            step -= fail[focus.Row(y)[x]];
            marks[at(x, y)] = step >= 1 ? strong[std::min(step, 255)] : 0;
        }
    }
    int n = 0;
    const std::vector<int> pen = PenCells(penWidth, &n);
    const int r = n / 2;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int m = marks[at(x, y)];
            if (m == 0) continue;
            for (int dy = -r; dy <= r; ++dy) {
                if (y + dy < 0 || y + dy >= h) continue;
                for (int dx = -r; dx <= r; ++dx) {
                    if (x + dx < 0 || x + dx >= w) continue;
                    std::uint8_t& line = lines[at(x + dx, y + dy)];
                    const int cell = pen[std::size_t(dy + r) * std::size_t(n) + std::size_t(dx + r)];
                    // Overlapping pens keep the strongest value instead of adding up, so a line
                    // does not grow darker where marks lie close.
                    line = static_cast<std::uint8_t>(std::max<int>(line, (cell * m) >> 8));
                }
            }
        }
    for (int y = 0; y < h; ++y) {
        std::uint8_t* p = canvas.Row(y);
        for (int x = 0; x < w; ++x, p += 3) {
            const int c = lines[at(x, y)];
            if (c == 0) continue;
            imaging::ColorHcl colour{p[2], p[1], p[0], 0, 0, 0};
            imaging::RgbToHcl(&colour);
            // Lightness 100 less a line of 80 stops at 32, while a pixel already at 20 stays at 20
            // instead of being lifted to the floor. Chroma rises in both cases.
            if (colour.lightness > kDarkest) colour.lightness = std::max(colour.lightness - c, kDarkest);
            colour.chroma = std::min(colour.chroma + c, 255);
            imaging::HclToRgb(&colour);
            p[0] = static_cast<std::uint8_t>(colour.blue), p[1] = static_cast<std::uint8_t>(colour.green),
            p[2] = static_cast<std::uint8_t>(colour.red);
        }
    }
}

}  // namespace canvora::painters1
