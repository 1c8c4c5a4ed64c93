// Grid strokes: a jittered grid of stroke positions over the canvas, each
// filtered and then stamped with the brush lines bent by the wave tables.
#include <algorithm>
#include <array>
#include <cstdlib>

#include "engine/random/rand521.h"
#include "engine2/strokes/stroke_lines.h"
#include "engine2/strokes/stroke_renderer.h"

namespace canvora::engine2 {
namespace {

// The lightness dither by (grid row & 3, grid column & 3), in units of R + G + B.
constexpr int kDither[4][4] = {
    {-382, 26, -280, 128},
    {230, -178, 332, -76},
    {-230, 178, -332, 76},
    {382, -26, 280, -128},
};

// One way through the grid: start, end and step of a coordinate.
struct GridAxis {
    int start, end;
    int step;
    std::int64_t Count() const { return std::abs(std::int64_t{end} - start) / step + 1; }
    std::int64_t At(std::int64_t i) const { return start + (end >= start ? i : -i) * step; }
};

}  // namespace

void StrokeRenderer::PaintGrid(const StrokeCanvas& c) {
    const StrokePass& p = fixed_;
    const StrokeCurves& curves = fixedCurves_;
    engine::Rand521 random(static_cast<std::uint32_t>(context_->ImageID) + 7u);
    const int w = width_, h = height_;
    const int halfX = extentX_ / 2, halfY = extentY_ / 2;
    GridAxis xs{0, w + halfX, gridX_}, ys{h + halfY, -halfY, gridY_};
    if (p.direction == 1) {
        xs = {-halfX, w + halfX, gridX_};
        ys = {-halfY, h + halfY, gridY_};
    } else if (p.direction == 2) {
        xs = {w + halfX, -halfX, gridX_};
        ys = {h + halfY, -halfY, gridY_};
    } else if (p.direction == 3) {
        xs = {w + halfX, -halfX, gridX_};
        ys = {-halfY, h + halfY, gridY_};
    }
    const std::int64_t columns = xs.Count(), rows = ys.Count();
    const std::int64_t lines = lines_;
    const std::int64_t jitterX = jitterX_, jitterY = jitterY_;
    const std::uint8_t* stamp = stamp_.data();
    // Grid strokes with a region paint only its index.
    std::array<std::uint8_t, 256> inRegion{};

    for (std::int64_t r = 0; r < rows; ++r) {
        const std::int64_t y = ys.At(r);
        for (std::int64_t col = 0; col < columns; ++col) {
            const std::int64_t x = xs.At(col);
            if (random.Next() > prob32_) continue;
            const std::int64_t jx = random.Bits(24);
            const std::int64_t jy = random.Bits(24);
            // 64 bits: 65535 x 6L passes 32 bits for brushes above 5461 lines.
            const std::int64_t w0 = std::int64_t{random.Bits(16)} * 6 * lines / 65536;
            const std::int64_t xu = x + jitterX * jx / 512 - jitterX / 4;
            const std::int64_t yu = y + jitterY * jy / 512 - jitterY / 4;
            if (curves.peripheralProb) {
                const std::int64_t k =
                    std::min<std::int64_t>(255, std::abs(yu - h / 2) * 256 / h + std::abs(xu - w / 2) * 256 / w);
                if (random.Bits(24) > (*curves.peripheralProb)[static_cast<std::size_t>(k)]) continue;
            }
            const std::int64_t centreAlong = vertical_ ? yu : xu;
            const std::int64_t centreAcross = vertical_ ? xu : yu;
            const std::int64_t centre = c.Level(std::clamp<std::int64_t>(centreAlong, 0, c.alongSize - 1),
                                                std::clamp<std::int64_t>(centreAcross, 0, c.acrossSize - 1));
            const int threshold = skip_[c.focus[centre]];
            const int region = p.maskMode != 0 ? c.index[centre] : -1;

            // Where line k lies, with the lines dropped before it: its row
            // (column), its start and the part on the canvas; false when
            // nothing of it is.
            std::int64_t dropped = 0, shift = 0, along = 0, s = 0;
            int first = 0, end = 0;
            auto place = [&](std::int64_t k) {
                along = centreAlong + alongOffset_ + k - dropped;
                const int length = lineLength_[k];
                if (along < 0 || along >= c.alongSize || length == 0) return false;
                s = centreAcross + lineStart_[k] + wave_[w0 + k] - shift;
                return ClipLine(s, length, c.acrossSize, first, end);
            };

            // The footprint: which lines stay, and the colour under them.
            Footprint sum;
            bool inFocus = true;
            for (std::int64_t k = 0; k < lines && inFocus; ++k) {
                dropped_[k] = 0;
                // A line after a dropped one always stays, and line 0 always does.
                if (k >= 1 && !dropped_[k - 1] && static_cast<int>(random.Bits(16)) < threshold) {
                    dropped_[k] = 1;
                    ++dropped;
                    shift += p.skipVec;
                    continue;
                }
                if (place(k)) inFocus = SumGridLine(c, along, s, first, end, region, p.minF, p.maxF, sum);
            }
            if (!inFocus || sum.count == 0) continue;

            StrokeInk ink;
            ink.red = static_cast<int>(sum.red / sum.count);
            ink.green = static_cast<int>(sum.green / sum.count);
            ink.blue = static_cast<int>(sum.blue / sum.count);
            const int lum = ink.red + ink.green + ink.blue + kDither[r & 3][col & 3] / p.ditherDiv;
            if (lum < lumLow_ || lum > lumHigh_) continue;
            // Drawn for every stroke that gets this far, so the sequence stays the same.
            if (p.noiseF > 0) static_cast<void>(random.Signed(p.noiseF));
            const std::int64_t meanSquares =
                std::int64_t{ink.red} * ink.red + std::int64_t{ink.green} * ink.green + std::int64_t{ink.blue} * ink.blue;
            const std::int64_t variance = (sum.squares - sum.count * meanSquares) / sum.count;
            if (variance > maxVar_[sum.largestFocus] || variance < minVar_[sum.smallestFocus]) continue;
            AdjustColor(ink, static_cast<int>((r & 1) * 2 + (col & 1)));
            if (p.randRGB > 0) {
                ink.red += random.Signed(p.randRGB);
                ink.green += random.Signed(p.randRGB);
                ink.blue += random.Signed(p.randRGB);
            }
            ink.texture = curves.texture;
            ink.escape = region == p.escapeIndex ? p.escWight : 256;
            const bool masked = !paintEverywhere_ && region >= 0;
            if (masked) inRegion[static_cast<std::size_t>(region)] = 1;
            const std::uint8_t* allowed = masked ? inRegion.data() : nullptr;

            ++paintedStrokes_;
            dropped = 0;
            shift = 0;
            for (std::int64_t k = 0; k < lines; ++k) {
                if (dropped_[k]) {
                    ++dropped;
                    shift += p.skipVec;
                    continue;
                }
                if (!place(k)) continue;
                stampedPixels_ += end - first;
                const StampedLine line{stamp + 2 * lineOffset_[k], lineLength_[k], along, s, first, end,
                                       wave_[w0 + k] < 0, waveFraction_[w0 + k]};
                StampLine(c, line, antiAlias_, allowed, ink, [](int stampWeight) { return stampWeight; });
            }
            if (masked) inRegion[static_cast<std::size_t>(region)] = 0;
        }
        if (context_->Cancelled()) return;
    }
}

}  // namespace canvora::engine2
