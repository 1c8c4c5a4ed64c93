// Grid strokes: a jittered grid of stroke positions over the canvas, each
// filtered and then stamped with the brush lines bent by the wave tables.
// A position's draws from the pass's generator come in a fixed order:
// the probability, the jitter across and along, the wave start, the
// peripheral chance (with its curve), one per line that may be dropped, the
// noise draw (NoiseF), and the colour jitter of R, G and B (RandRGB).
#include <algorithm>
#include <array>
#include <cstdlib>

#include "engine/random/rand521.h"
#include "engine/strokes/stroke_wave.h"
#include "engine2/strokes/stroke_lines.h"
#include "engine2/strokes/stroke_renderer.h"

namespace canvora::engine2 {
namespace {

// One way through the grid: start, end and step of a coordinate.
struct GridAxis {
    int start, end;
    int step;
    std::int64_t Count() const { return std::abs(std::int64_t{end} - start) / step + 1; }
    std::int64_t At(std::int64_t i) const { return start + (end >= start ? i : -i) * step; }
};

// The scan order of a direction: 1 left to right and upward in stored rows,
// 2 right to left and downward, 3 right to left and upward, any other value
// from column 0 to the right and downward.
std::array<GridAxis, 2> GridAxes(int direction, int w, int h, int halfX, int halfY, int gridX, int gridY) {
    switch (direction) {
        case 1: return {GridAxis{-halfX, w + halfX, gridX}, GridAxis{-halfY, h + halfY, gridY}};
        case 2: return {GridAxis{w + halfX, -halfX, gridX}, GridAxis{h + halfY, -halfY, gridY}};
        case 3: return {GridAxis{w + halfX, -halfX, gridX}, GridAxis{-halfY, h + halfY, gridY}};
        default: return {GridAxis{0, w + halfX, gridX}, GridAxis{h + halfY, -halfY, gridY}};
    }
}

}  // namespace

// A grid position that passed its draws: where the stroke's centre lies
// (along and across the lines), where it starts in the wave tables, the
// drop threshold at its focus, its region (-1 without regions) and its place
// in the grid (for the dither and the jitter pattern).
struct StrokeRenderer::GridStroke {
    std::int64_t row = 0, column = 0;
    std::int64_t centreAlong = 0, centreAcross = 0;
    std::int64_t waveStart = 0;
    int threshold = 0;
    int region = -1;
};

// Where line k of a grid stroke lies with dropped lines (and their sideways
// shift) before it: its canvas line, its start and the part on the canvas.
struct StrokeRenderer::GridLine {
    std::int64_t along = 0, start = 0;
    int first = 0, end = 0;
};

void StrokeRenderer::PaintGrid(const StrokeCanvas& c) {
    engine::Rand521 random(static_cast<std::uint32_t>(context_->ImageID) + 7u);
    const auto [xs, ys] = GridAxes(fixed_.direction, width_, height_, extentX_ / 2, extentY_ / 2, gridX_, gridY_);
    const std::int64_t columns = xs.Count(), rows = ys.Count();
    for (std::int64_t r = 0; r < rows; ++r) {
        for (std::int64_t col = 0; col < columns; ++col) {
            GridStroke stroke;
            stroke.row = r;
            stroke.column = col;
            if (!PlaceGridStroke(c, random, xs.At(col), ys.At(r), stroke)) continue;
            Footprint sum;
            if (!SumGridFootprint(c, random, stroke, sum)) continue;
            StrokeInk ink;
            if (!InkOfGridStroke(random, stroke, sum, ink)) continue;
            StampGridStroke(c, stroke, ink);
        }
        if (context_->Cancelled()) return;
    }
}

bool StrokeRenderer::PlaceGridStroke(const StrokeCanvas& c, engine::Rand521& random, std::int64_t x, std::int64_t y,
                                     GridStroke& stroke) const {
    if (random.Next() > prob32_) return false;
    const std::int64_t jx = random.Bits(24);
    const std::int64_t jy = random.Bits(24);
    // 64 bits: 65535 x 6L passes 32 bits for brushes above 5461 lines.
    stroke.waveStart = std::int64_t{random.Bits(16)} * 6 * lines_ / 65536;
    const std::int64_t jitterX = jitterX_, jitterY = jitterY_;
    const std::int64_t xu = x + jitterX * jx / 512 - jitterX / 4;
    const std::int64_t yu = y + jitterY * jy / 512 - jitterY / 4;
    if (fixedCurves_.peripheralProb) {
        const std::int64_t w = width_, h = height_;
        const std::int64_t k = std::min<std::int64_t>(255, std::abs(yu - h / 2) * 256 / h + std::abs(xu - w / 2) * 256 / w);
        if (random.Bits(24) > (*fixedCurves_.peripheralProb)[static_cast<std::size_t>(k)]) return false;
    }
    stroke.centreAlong = vertical_ ? yu : xu;
    stroke.centreAcross = vertical_ ? xu : yu;
    const std::int64_t centre = c.Level(std::clamp<std::int64_t>(stroke.centreAlong, 0, c.alongSize - 1),
                                        std::clamp<std::int64_t>(stroke.centreAcross, 0, c.acrossSize - 1));
    stroke.threshold = skip_[c.focus[centre]];
    stroke.region = fixed_.maskMode != 0 ? c.index[centre] : -1;
    return true;
}

bool StrokeRenderer::PlaceGridLine(const StrokeCanvas& c, const GridStroke& stroke, std::int64_t k,
                                   std::int64_t dropped, std::int64_t shift, GridLine& line) const {
    line.along = stroke.centreAlong + alongOffset_ + k - dropped;
    const int length = lineLength_[static_cast<std::size_t>(k)];
    if (line.along < 0 || line.along >= c.alongSize || length == 0) return false;
    line.start = stroke.centreAcross + lineStart_[static_cast<std::size_t>(k)] +
                 wave_[static_cast<std::size_t>(stroke.waveStart + k)] - shift;
    return ClipLine(line.start, length, c.acrossSize, line.first, line.end);
}

bool StrokeRenderer::SumGridFootprint(const StrokeCanvas& c, engine::Rand521& random, const GridStroke& stroke,
                                      Footprint& sum) {
    std::int64_t dropped = 0, shift = 0;
    for (std::int64_t k = 0; k < lines_; ++k) {
        std::uint8_t& drop = dropped_[static_cast<std::size_t>(k)];
        drop = 0;
        // A line after a dropped one always stays, and line 0 always does.
        if (k >= 1 && !dropped_[static_cast<std::size_t>(k - 1)] &&
            static_cast<int>(random.Bits(16)) < stroke.threshold) {
            drop = 1;
            ++dropped;
            shift += fixed_.skipVec;
            continue;
        }
        GridLine line;
        if (!PlaceGridLine(c, stroke, k, dropped, shift, line)) continue;
        if (!SumGridLine(c, line.along, line.start, line.first, line.end, stroke.region, fixed_.minF, fixed_.maxF, sum))
            return false;
    }
    return sum.count > 0;
}

bool StrokeRenderer::InkOfGridStroke(engine::Rand521& random, const GridStroke& stroke, const Footprint& sum,
                                     StrokeInk& ink) const {
    const StrokePass& p = fixed_;
    ink.red = static_cast<int>(sum.red / sum.count);
    ink.green = static_cast<int>(sum.green / sum.count);
    ink.blue = static_cast<int>(sum.blue / sum.count);
    const int lum = ink.red + ink.green + ink.blue + engine::kStrokeDither[stroke.row & 3][stroke.column & 3] / p.ditherDiv;
    if (lum < lumLow_ || lum > lumHigh_) return false;
    // Drawn for every stroke that gets this far, so the sequence stays the same.
    if (p.noiseF > 0) static_cast<void>(random.Signed(p.noiseF));
    const std::int64_t meanSquares =
        std::int64_t{ink.red} * ink.red + std::int64_t{ink.green} * ink.green + std::int64_t{ink.blue} * ink.blue;
    const std::int64_t variance = (sum.squares - sum.count * meanSquares) / sum.count;
    if (variance > maxVar_[sum.largestFocus] || variance < minVar_[sum.smallestFocus]) return false;
    AdjustColor(ink, static_cast<int>((stroke.row & 1) * 2 + (stroke.column & 1)));
    if (p.randRGB > 0) {
        ink.red += random.Signed(p.randRGB);
        ink.green += random.Signed(p.randRGB);
        ink.blue += random.Signed(p.randRGB);
    }
    ink.texture = fixedCurves_.texture;
    ink.escape = stroke.region == p.escapeIndex ? p.escWight : 256;
    return true;
}

void StrokeRenderer::StampGridStroke(const StrokeCanvas& c, const GridStroke& stroke, const StrokeInk& ink) {
    // Grid strokes with a region paint only its index.
    std::array<std::uint8_t, 256> inRegion{};
    const bool masked = !paintEverywhere_ && stroke.region >= 0;
    if (masked) inRegion[static_cast<std::size_t>(stroke.region)] = 1;
    ++paintedStrokes_;
    std::int64_t dropped = 0, shift = 0;
    for (std::int64_t k = 0; k < lines_; ++k) {
        if (dropped_[static_cast<std::size_t>(k)]) {
            ++dropped;
            shift += fixed_.skipVec;
            continue;
        }
        GridLine place;
        if (!PlaceGridLine(c, stroke, k, dropped, shift, place)) continue;
        stampedPixels_ += place.end - place.first;
        const auto wave = static_cast<std::size_t>(stroke.waveStart + k);
        const StampedLine line{stamp_.data() + 2 * lineOffset_[static_cast<std::size_t>(k)],
                               lineLength_[static_cast<std::size_t>(k)],
                               place.along,
                               place.start,
                               place.first,
                               place.end,
                               wave_[wave] < 0,
                               waveFraction_[wave]};
        StampLine(c, line, antiAlias_, masked ? inRegion.data() : nullptr, ink,
                  [](int stampWeight) { return stampWeight; });
    }
}

}  // namespace canvora::engine2
