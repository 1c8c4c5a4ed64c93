#include "engine2/strokes/stroke_renderer.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/profile/section_reader.h"
#include "engine/strokes/stroke_wave.h"
#include "engine2/strokes/brush_format.h"
#include "engine2/strokes/brush_image.h"
#include "engine2/strokes/brush_keys.h"
#include "engine2/strokes/stroke_lines.h"
#include "imaging/color/color_hcl.h"
#include "imaging/image_access.h"
#include "support/debug_message.h"

namespace canvora::engine2 {

using engine::ImagePlane;
using engine::PlaneOf;

namespace {

// trunc(v) as an int; beyond the int range it saturates, not a number gives 0.
int TruncToInt(double v) {
    if (std::isnan(v)) return 0;
    return static_cast<int>(std::trunc(std::clamp(v, double{INT_MIN}, double{INT_MAX})));
}

// Hue steps around the circle.
constexpr int kHues = 252;

// A hue moved by any amount lands on the circle again. Within one turn either
// way this is what lowering by 252 above 251 and raising by 252 below 0 gives;
// farther shifts would leave hues of 252 and up, which convert to black.
std::uint8_t WrapHue(std::int64_t v) { return static_cast<std::uint8_t>(((v % kHues) + kHues) % kHues); }

std::uint8_t ClampByte(std::int64_t v) { return static_cast<std::uint8_t>(std::clamp<std::int64_t>(v, 0, 255)); }

}  // namespace

StrokePass::StrokePass() { engine::SetInitial(kBrushKeys, *this); }

StrokeRenderer::StrokeRenderer(PaintContext* context)
    : context_(context),
      focusPlane_(context->focusPlane),
      regionMap_(context->regionMap),
      width_(context->canvasWidth),
      height_(context->canvasHeight) {}

StrokeRenderer::~StrokeRenderer() = default;

void StrokeRenderer::Clear() { ReleaseBuffers(); }

void StrokeRenderer::ReleaseBuffers() {
    pixelCount_ = 0;
    lines_ = 0;
    extentX_ = extentY_ = 0;
    for (auto* v : {&stamp_, &dropped_, &waveFraction_}) std::vector<std::uint8_t>().swap(*v);
    for (auto* v : {&lineStart_, &lineLength_, &wave_}) std::vector<int>().swap(*v);
    std::vector<std::int64_t>().swap(lineOffset_);
}

int StrokeRenderer::BrushDiagonal() const {
    const int wanted = std::max(0, TruncToInt(context_->baseStrokeSize * engine::LimitedToKeys(kBrushKeys, pass).scale));
    // A brush never needs to be much larger than the canvas it is laid on
    // (four times its diagonal leaves every painting at a print size near the
    // picture's as it was): a print size far beyond the picture scales
    // strokes, not the memory they take.
    const double canvas = std::hypot(double(context_->canvasWidth), double(context_->canvasHeight));
    return std::min(wanted, std::max(1, TruncToInt(4 * canvas)));
}

int StrokeRenderer::Prepare() {
    ReleaseBuffers();
    Image brush;
    BrushImage loader;
    if (!sources.resources ||
        !loader.Load(sources.resources, sources.brushName.c_str(), &brush, BrushDiagonal())) {
        canvora::support::DebugMessage("Brush Load Error");
        return 0;
    }
    return Prepare(brush);
}

int StrokeRenderer::Prepare(const Image& brush) {
    ReleaseBuffers();
    if (!brush.valid || brush.bitsPerPixel != 24 || brush.width < 1 || brush.height < 1) return 0;
    fixed_ = engine::LimitedToKeys(kBrushKeys, pass);
    fixedCurves_ = curves;
    front_ = sources.front;
    back_ = sources.back;
    regions_ = sources.regions;

    const int w = brush.width;
    const int h = brush.height;
    vertical_ = w < h;
    lines_ = std::max(w, h);
    const int across = vertical_ ? w : h;
    const auto lines = static_cast<std::size_t>(lines_);
    stamp_.reserve(2 * static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    lineStart_.assign(lines, 0);
    lineLength_.assign(lines, 0);
    lineOffset_.assign(lines + 1, 0);
    dropped_.assign(lines, 0);

    const int wt = TruncToInt(fixed_.wight * 256);
    const int tp = TruncToInt(fixed_.texPow * 256);

    const imaging::ImageAccess access(&brush);
    std::vector<const std::uint8_t*> rows(static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) rows[static_cast<std::size_t>(y)] = access.Row(y);
    // Pixel j along line i: along a row of a vertical brush, down a column of a horizontal one.
    auto at = [&](int i, int j) {
        return vertical_ ? rows[static_cast<std::size_t>(i)] + 3 * std::int64_t{j}
                         : rows[static_cast<std::size_t>(j)] + 3 * std::int64_t{i};
    };

    std::int64_t sumX = 0, sumY = 0;
    int minX = w, maxX = -1, minY = h, maxY = -1;
    for (int i = 0; i < lines_; ++i) {
        int first = -1, last = -1;
        for (int j = 0; j < across; ++j) {
            if (at(i, j)[2] <= kBrushPaintThreshold) continue;
            if (first < 0) first = j;
            last = j;
            const int x = vertical_ ? j : i;
            const int y = vertical_ ? i : j;
            sumX += x;
            sumY += y;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
        lineOffset_[static_cast<std::size_t>(i) + 1] = lineOffset_[static_cast<std::size_t>(i)];
        if (first < 0) continue;
        lineStart_[static_cast<std::size_t>(i)] = first;
        lineLength_[static_cast<std::size_t>(i)] = last - first + 1;
        lineOffset_[static_cast<std::size_t>(i) + 1] += last - first + 1;
        for (int j = first; j <= last; ++j) {
            const std::uint8_t* p = at(i, j);
            stamp_.push_back(static_cast<std::uint8_t>(p[2] * wt / 256));
            stamp_.push_back(static_cast<std::uint8_t>(std::clamp((p[1] - 128) * tp / 256 + 128, 0, 255)));
        }
    }
    pixelCount_ = lineOffset_[lines];
    if (pixelCount_ == 0) {
        ReleaseBuffers();
        return 0;
    }

    // The centroid of the painted pixels, over the count of all stamp pixels
    // (shape values of 32 or less inside a line count there, not in the sums).
    const auto cx = static_cast<int>(sumX / pixelCount_);
    const auto cy = static_cast<int>(sumY / pixelCount_);
    alongOffset_ = vertical_ ? -cy : -cx;
    for (int& start : lineStart_) start -= vertical_ ? cx : cy;
    extentX_ = maxX - minX + 1;
    extentY_ = maxY - minY + 1;

    PrepareTables();
    wave_.assign(7 * lines, 0);
    waveFraction_.assign(7 * lines, 0);
    if (fixed_.twistMode == 0) BuildWave(fixed_.waveAmp, fixed_.waveFrq);
    return 1;
}

void StrokeRenderer::PrepareTables() {
    // The pass is limited to its keys' ranges (brush_keys.h); what is left
    // is what the values mean here.
    StrokePass& p = fixed_;
    const StrokeCurves& c = fixedCurves_;
    antiAlias_ = p.antiAlias != 0;
    paintEverywhere_ = p.maskMode == 2;
    contrastMode_ = c.contrast ? p.contrastMode : 0;
    // 0 means no limit: the whole range of focus and lightness, the whole path.
    if (p.maxF <= 0) p.maxF = 256;
    if (p.maxL <= 0) p.maxL = 256;
    if (p.twistStep <= 0) p.twistStep = 256;

    prob32_ = static_cast<std::uint32_t>(p.prob * 4294967295.0);
    gridX_ = std::max(1, TruncToInt(extentX_ * p.stepX));
    gridY_ = std::max(1, TruncToInt(extentY_ * p.stepY));
    jitterX_ = TruncToInt(gridX_ * p.randX);
    jitterY_ = TruncToInt(gridY_ * p.randY);
    lumLow_ = p.minL * 6 - 382;
    lumHigh_ = p.maxL * 6 - 382;

    // A negative shift alone does not switch the tables on.
    colorTables_ = p.randH > 0 || p.randC > 0 || p.randLU > 0 || p.randLD > 0 || p.addH > 0 || p.addC > 0 ||
                   p.addL > 0;

    const std::int64_t skipLow = TruncToInt(p.minSkip * 65536);
    const std::int64_t skipHigh = TruncToInt(p.maxSkip * 65536);
    for (int f = 0; f < 256; ++f) {
        const std::int64_t most = c.maxVariance ? (*c.maxVariance)[f] : 0;
        const std::int64_t least = c.minVariance ? (*c.minVariance)[f] : 0;
        maxVar_[f] = c.maxVariance ? 3 * most * most : INT_MAX;
        minVar_[f] = 3 * least * least;
        skip_[f] = c.skipProb ? static_cast<int>(skipLow + (*c.skipProb)[f] * (skipHigh - skipLow) / 256) : 0;
        if (!colorTables_) continue;
        hue_[f] = WrapHue(f + p.addH);
        chroma_[f] = ClampByte(f + p.addC);
        light_[f] = ClampByte(f + p.addL);
        hueUp_[f] = WrapHue(std::int64_t{f} + p.addH + p.randH);
        hueDown_[f] = WrapHue(std::int64_t{f} + p.addH - p.randH);
        lightUp_[f] = ClampByte(std::int64_t{f} + p.addL + p.randLU);
        lightDown_[f] = ClampByte(std::int64_t{f} + p.addL - p.randLD);
    }
}

void StrokeRenderer::BuildWave(double amplitude, double frequency) {
    engine::BuildStrokeWave(lines_, amplitude * (vertical_ ? extentX_ : extentY_), frequency, engine::WaveShape::kTapered,
                            wave_, waveFraction_);
}

void StrokeRenderer::AdjustColor(StrokeInk& ink, int pattern) const {
    // The colour through hue, chroma and lightness, changed there, and back.
    auto throughHcl = [&ink](auto change) {
        imaging::ColorHcl c{ink.red, ink.green, ink.blue, 0, 0, 0};
        imaging::RgbToHcl(&c);
        change(c);
        imaging::HclToRgb(&c);
        ink.red = c.red;
        ink.green = c.green;
        ink.blue = c.blue;
    };
    const LevelTable* contrast = fixedCurves_.contrast;
    if (contrastMode_ == 1) {
        ink.red = (*contrast)[ClampLevel(ink.red)];
        ink.green = (*contrast)[ClampLevel(ink.green)];
        ink.blue = (*contrast)[ClampLevel(ink.blue)];
    } else if (contrastMode_ == 2) {
        throughHcl([contrast](imaging::ColorHcl& c) { c.lightness = (*contrast)[ClampLevel(c.lightness)]; });
    }
    if (!colorTables_) return;
    // The jitter pattern picks the hue and lightness tables.
    const LevelTable* hues[] = {&hueUp_, &hue_, &hue_, &hueDown_};
    const LevelTable* lights[] = {&light_, &lightUp_, &lightDown_, &light_};
    const bool jitter = pattern >= 0 && pattern < 4;
    const LevelTable& hue = jitter ? *hues[pattern] : hue_;
    const LevelTable& light = jitter ? *lights[pattern] : light_;
    throughHcl([&](imaging::ColorHcl& c) {
        c.chroma = chroma_[ClampLevel(c.chroma)];
        c.hue = hue[ClampLevel(c.hue)];
        c.lightness = light[ClampLevel(c.lightness)];
    });
}

int StrokeRenderer::Paint() {
    paintedStrokes_ = stampedPixels_ = 0;
    if (pixelCount_ == 0) return 0;
    Image* front = front_;
    Image* back = back_;
    if (!Fits(front, 24, width_, height_) || !Fits(back, 24, width_, height_) ||
        !Fits(focusPlane_, 8, width_, height_) || !Fits(regionMap_, 8, width_, height_))
        return 1;
    const ImagePlane in = PlaneOf(front);
    const ImagePlane out = PlaneOf(back);
    const ImagePlane focus = PlaneOf(focusPlane_);
    const ImagePlane index = PlaneOf(regionMap_);
    // Lines of a vertical brush are rows: along = stored row, across = column.
    StrokeCanvas canvas;
    canvas.front = in.bits;
    canvas.back = out.bits;
    canvas.focus = focus.bits;
    canvas.index = index.bits;
    canvas.alongSize = vertical_ ? height_ : width_;
    canvas.acrossSize = vertical_ ? width_ : height_;
    canvas.alongBytes = vertical_ ? in.rowBytes : 3;
    canvas.acrossBytes = vertical_ ? 3 : in.rowBytes;
    canvas.alongPlane = vertical_ ? focus.rowBytes : 1;
    canvas.acrossPlane = vertical_ ? 1 : focus.rowBytes;
    if (fixed_.twistMode == 0)
        PaintGrid(canvas);
    else
        PaintBorders(canvas);
    return 1;
}

}  // namespace canvora::engine2
