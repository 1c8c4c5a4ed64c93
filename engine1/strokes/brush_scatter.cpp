// The brush engine's strokes on their grid, and the back pass.
#include <algorithm>
#include <cstdlib>

#include "engine/random/random_seed.h"
#include "engine/strokes/stroke_wave.h"
#include "engine1/strokes/brush_engine.h"
#include "engine1/strokes/brush_stroke.h"
#include "imaging/color/color_hcl.h"

namespace canvora::engine1 {

namespace {

constexpr int kHues = 252;

int Byte(std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, 0, 255)); }

// v moved towards colour by weight / 128.
std::uint8_t Blend(int v, int colour, int weight) { return static_cast<std::uint8_t>(v + (colour - v) * weight / 128); }

}  // namespace

void BrushEngine::FindExtent(int c) {
    rowFirst_.assign(static_cast<std::size_t>(height_), width_);
    rowLast_.assign(static_cast<std::size_t>(height_), -1);
    columnFirst_.assign(static_cast<std::size_t>(width_), height_);
    columnLast_.assign(static_cast<std::size_t>(width_), -1);
    for (int y = 0; y < height_; ++y) {
        const std::uint8_t* labels = labels_.Row(y);
        for (int x = 0; x < width_; ++x) {
            if (labels[x] != c) continue;
            const auto row = static_cast<std::size_t>(y), column = static_cast<std::size_t>(x);
            rowFirst_[row] = std::min(rowFirst_[row], x);
            rowLast_[row] = x;
            columnFirst_[column] = std::min(columnFirst_[column], y);
            columnLast_[column] = y;
        }
    }
}

bool BrushEngine::Sample(Stroke& stroke, const engine::ImagePlane& source) const {
    // Each line is read only within the label's extent across it.
    const std::vector<int>& first = tall_ ? rowFirst_ : columnFirst_;
    const std::vector<int>& last = tall_ ? rowLast_ : columnLast_;
    const auto acrossEnd = static_cast<std::int64_t>(first.size());
    for (int line = 0; line < lines_; ++line) {
        const auto l = static_cast<std::size_t>(line);
        const std::int64_t across = (tall_ ? stroke.y : stroke.x) + line + centreOffset_;
        if (across < 0 || across >= acrossEnd) continue;
        const auto a = static_cast<std::size_t>(across);
        const std::int64_t from = (tall_ ? stroke.x : stroke.y) + lineStart_[l] +
                                  waveOffset_[static_cast<std::size_t>(stroke.waveStart) + l];
        const std::int64_t low = std::max<std::int64_t>(from, first[a]);
        const std::int64_t high = std::min<std::int64_t>(from + lineCount_[l] - 1, last[a]);
        for (std::int64_t along = low; along <= high; ++along) {
            const int x = static_cast<int>(tall_ ? along : across);
            const int y = static_cast<int>(tall_ ? across : along);
            if (labels_.Row(y)[x] != stroke.label) continue;
            const std::uint8_t* p = source.Row(y) + 3 * std::int64_t{x};
            const int f = focus_.Row(y)[x];
            // The stroke is skipped: nothing further is worth reading.
            if (f < minF_ || f > maxF_) return false;
            stroke.blue += p[0];
            stroke.green += p[1];
            stroke.red += p[2];
            stroke.squares += p[0] * p[0] + p[1] * p[1] + p[2] * p[2];
            stroke.focus += f;
            stroke.largestFocus = std::max(stroke.largestFocus, f);
            ++stroke.count;
        }
    }
    return true;
}

bool BrushEngine::Admits(const Stroke& stroke) const {
    const std::int64_t meanRed = stroke.red / stroke.count, meanGreen = stroke.green / stroke.count;
    const std::int64_t meanBlue = stroke.blue / stroke.count;
    const std::int64_t lightness =
        meanRed + meanGreen + meanBlue + engine::kStrokeDither[stroke.row & 3][stroke.column & 3];
    if (lightness < minL_ || lightness > maxL_) return false;
    // 64 bits: a large brush's sum of squares passes 32.
    const std::int64_t variance =
        (stroke.squares - stroke.count * (meanRed * meanRed + meanGreen * meanGreen + meanBlue * meanBlue)) /
        stroke.count;
    const auto f = static_cast<std::size_t>(stroke.largestFocus);
    return variance <= maxVariance_[f] && variance >= minVariance_[f];
}

void BrushEngine::Colour(Stroke& stroke) const {
    int red = static_cast<int>(stroke.red / stroke.count);
    int green = static_cast<int>(stroke.green / stroke.count);
    int blue = static_cast<int>(stroke.blue / stroke.count);
    if (randH_ > 0 || randLU_ > 0 || randLD_ > 0) {
        imaging::ColorHcl c{red, green, blue, 0, 0, 0};
        imaging::RgbToHcl(&c);
        std::int64_t hue = std::int64_t{c.hue} + addH_;
        std::int64_t chroma = std::int64_t{c.chroma} + addC_;
        std::int64_t lightness = std::int64_t{c.lightness} + addL_;
        const bool oddRow = stroke.row & 1, oddColumn = stroke.column & 1;
        if (!oddRow && !oddColumn) hue += randH_;
        if (!oddRow && oddColumn) lightness += randLU_;
        if (oddRow && !oddColumn) lightness -= randLD_;
        if (oddRow && oddColumn) hue -= randH_;
        c.hue = static_cast<int>((hue % kHues + kHues) % kHues);
        c.chroma = Byte(chroma);
        c.lightness = Byte(lightness);
        imaging::HclToRgb(&c);
        red = Byte(c.red);
        green = Byte(c.green);
        blue = Byte(c.blue);
    }
    if (randRGB_ > 0) {
        red = Byte(std::int64_t{red} + engine::RandomSigned(randRGB_));
        green = Byte(std::int64_t{green} + engine::RandomSigned(randRGB_));
        blue = Byte(std::int64_t{blue} + engine::RandomSigned(randRGB_));
    }
    stroke.paintRed = red;
    stroke.paintGreen = green;
    stroke.paintBlue = blue;
}

void BrushEngine::Paint(const Stroke& stroke, int over) {
    auto lay = [&](int x, int y, int weight, int texture) {
        std::uint8_t* p = work_.Row(y) + 3 * std::int64_t{x};
        p[0] = Blend(p[0], Byte(std::int64_t{stroke.paintBlue} + texture - 128), weight);
        p[1] = Blend(p[1], Byte(std::int64_t{stroke.paintGreen} + texture - 128), weight);
        p[2] = Blend(p[2], Byte(std::int64_t{stroke.paintRed} + texture - 128), weight);
    };
    Footprint(stroke, [&](int line, int x, int y, int i) {
        if (over != 1 && labels_.Row(y)[x] != stroke.label) return;
        const int weight = mask_[2 * static_cast<std::size_t>(i)];
        const int texture = mask_[2 * static_cast<std::size_t>(i) + 1];
        if (!antiAlias_) {
            lay(x, y, weight, texture);
            return;
        }
        const int a = waveWeight_[static_cast<std::size_t>(stroke.waveStart + line)];
        lay(x, y, (256 - a) * weight / 256, texture);
        const int nextX = tall_ ? x + 1 : x;
        const int nextY = tall_ ? y : y + 1;
        if (nextX < width_ && nextY < height_) lay(nextX, nextY, a * weight / 256, texture);
    });
}

int BrushEngine::Scatter(int c, int noise, int over) {
    if (!valid_ || maskPixels_ <= 0) return 0;
    const engine::ImagePlane& source = sampleCanvas_ ? canvas_ : work_;
    // Most strokes of a label lie mostly where it is not: sampling reads
    // only within its extent.
    FindExtent(c);
    OnGrid([&](Stroke& stroke) {
        stroke.label = c;
        if (!Sample(stroke, source) || stroke.count == 0) return;
        if (noise > 0) {
            const int f = Byte(stroke.focus / stroke.count + engine::RandomSigned(noise));
            if (f < minF_ || f > maxF_) return;
        }
        if (!Admits(stroke)) return;
        Colour(stroke);
        Paint(stroke, over);
    });
    return 1;
}

void BrushEngine::EdgeBlend(const std::uint8_t* threshold, const std::uint8_t* weight,
                            const std::uint8_t* correction, const std::uint8_t* clean) {
    for (int y = 1; y + 1 < height_; ++y) {
        const std::uint8_t* rows[3] = {canvas_.Row(y - 1), canvas_.Row(y), canvas_.Row(y + 1)};
        const std::uint8_t* focus = focus_.Row(y);
        std::uint8_t* out = work_.Row(y);
        for (int x = 1; x + 1 < width_; ++x) {
            const std::uint8_t* here = rows[1] + 3 * x;
            int d = 0;
            for (const std::uint8_t* r : rows)
                for (int dx = -1; dx <= 1; ++dx) {
                    const std::uint8_t* n = r + 3 * (x + dx);
                    for (int k = 0; k < 3; ++k) d = std::max(d, std::abs(n[k] - here[k]));
                }
            const int f = focus[x];
            const int l = d - threshold[f];
            std::uint8_t* v = out + 3 * x;
            if (l < 1) {
                if (!clean) continue;
                const int k = clean[f];
                if (k == 255) continue;
                for (int i = 0; i < 3; ++i) v[i] = static_cast<std::uint8_t>(std::clamp(v[i] + 0, here[i] - k, here[i] + k));
                continue;
            }
            const int p = weight[l];
            for (int i = 0; i < 3; ++i) {
                const int ref = correction ? correction[here[i]] : here[i];
                v[i] = static_cast<std::uint8_t>(ref + (((v[i] - ref) * (255 - p)) >> 8));
            }
        }
    }
}

int BrushEngine::BrushBack(const std::uint8_t* edge, const std::uint8_t* power, const std::uint8_t* correction,
                           const std::uint8_t* clean) {
    if (!valid_ || !edge || !power || !clean) return 0;
    EdgeBlend(edge, power, correction, clean);
    CopyPlane();
    return 1;
}

}  // namespace canvora::engine1
