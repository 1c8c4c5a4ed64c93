// The brush engine's set-up: the images, the settings and the brush mask.
#include "engine1/strokes/brush_engine.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "engine/profile/truncated_value.h"
#include "engine/strokes/stroke_wave.h"
#include "imaging/image.h"
#include "imaging/image_access.h"
#include "imaging/scale/image_scale.h"
#include "support/debug_message.h"

namespace canvora::engine1 {

namespace {

constexpr int kScaleFlags = IMAGE_SCALE_BICUBIC | IMAGE_SCALE_MASKED;
// On the scale of SetMaxVariance this equals a table entry of 20, since 3 * 20 * 20 = 1200.
constexpr int kDefaultMaxVariance = 1200;

int Whole(double v) { return engine::TruncatedValue(v, INT_MAX); }

}  // namespace

// The canvas sets the size, and the other three images have to match it at their own depths. The
// defaults come first so that the settings are filled in even when an image is refused; the planes
// are taken only once all four fit. The images stay the caller's.
BrushEngine::BrushEngine(Image* canvas, Image* work, Image* focusPlane, Image* labelPlane) {
    Defaults();
    if (!canvas || !canvas->valid) return;
    width_ = canvas->width;
    height_ = canvas->height;
    valid_ = engine::Fits(canvas, 24, width_, height_) && engine::Fits(work, 24, width_, height_) &&
             engine::Fits(focusPlane, 8, width_, height_) && engine::Fits(labelPlane, 8, width_, height_);
    if (!valid_) return;
    canvas_ = engine::PlaneOf(canvas);
    work_ = engine::PlaneOf(work);
    workImage_ = work;
    focus_ = engine::PlaneOf(focusPlane);
    labels_ = engine::PlaneOf(labelPlane);
}

BrushEngine::~BrushEngine() = default;

void BrushEngine::Defaults() {
    sampleCanvas_ = true;
    probability_ = 0xFFFFFFFFu;
    stepX_ = stepY_ = 10;
    randX_ = randY_ = 0;
    minF_ = 0;
    maxF_ = 255;
    // The same bounds that SetHueRange(0, 255) gives: 0 * 6 - 382 and 255 * 6 - 382.
    minL_ = -382;
    maxL_ = 1148;
    randRGB_ = randH_ = randC_ = randLU_ = randLD_ = 0;
    addH_ = addC_ = addL_ = 0;
    maxVariance_.fill(kDefaultMaxVariance);
    minVariance_.fill(0);
    // Has to follow both fills, as it reads the two tables.
    VarianceBounds();
    antiAlias_ = false;
}

// Returns the engine to having no brush. With lines_ at 0, SetWave does nothing until another
// brush is loaded.
void BrushEngine::FreeBrush() {
    maskPixels_ = 0;
    brushWidth_ = brushHeight_ = 0;
    lines_ = 0;
    centreOffset_ = 0;
    tall_ = false;
    flatTexture_ = true;
    // Swapping with an empty vector gives the storage back, which clear() would not do.
    for (auto* v : {&lineStart_, &lineCount_, &lineMask_, &waveOffset_}) std::vector<int>().swap(*v);
    for (auto* v : {&mask_, &waveWeight_}) std::vector<std::uint8_t>().swap(*v);
}

// Scales the bitmap and turns it into a list of samples: red becomes the weight and green the
// texture, centred on 128. With wight 1, red 200 weighs 100; with texPow 0.5, green 200 gives 36 +
// 128 = 164. The old brush is dropped first, so a failed load leaves none. Steps, random offsets
// and the wave depend on the brush and are to be set after this call.
int BrushEngine::LoadBrush(platform::ResourceLookup module, const char* name, double wight, double scale,
                           double texPow) {
    FreeBrush();
    Image bitmap;
    if (!name || !bitmap.LoadBitmapResource(module, name, 1) || !bitmap.valid || bitmap.width < 1 ||
        bitmap.height < 1 || bitmap.bitsPerPixel != 24) {
        canvora::support::DebugMessage("Load Brush from RC : %s Hins=%d", name ? name : "", module ? 1 : 0);
        return 0;
    }
    if (!std::isfinite(wight) || !std::isfinite(scale) || !std::isfinite(texPow)) return 0;
    const double scaledWidth = std::trunc(bitmap.width * scale);
    const double scaledHeight = std::trunc(bitmap.height * scale);
    // Compared while still doubles, because converting a value too large for int is undefined.
    if (scaledWidth > kMaxBrushSide || scaledHeight > kMaxBrushSide) return 0;
    // A tiny scale still yields a brush: 30 pixels at 0.05 truncate to 1 and are raised to 2.
    const int w = std::max(2, static_cast<int>(scaledWidth));
    const int h = std::max(2, static_cast<int>(scaledHeight));
    Image scaled;
    if (!scaled.Create(w, h, 24) || !IMAGE_Scale(&scaled, &bitmap, nullptr, nullptr, kScaleFlags, BOUND_CLAMP))
        return 0;

    StartMask(w, h);
    const imaging::ImageAccess access(&scaled);
    const int along = tall_ ? w : h;
    for (int line = 0; line < lines_; ++line)
        for (int j = 0; j < along; ++j) {
            const std::uint8_t* p = access.Row(tall_ ? line : j, tall_ ? j : line);
            // Held before it is made whole: a weight above 127 would not fit
            // the stroke arithmetic's signed byte.
            const int weight = Whole(std::min(wight * 0.5 * p[2], double{kHeaviestWeight}));
            // Samples this light are not stored, so they count neither towards the brush's size
            // nor its centre.
            if (weight < kLightestWeight) continue;
            KeepSample(line, j, weight, std::clamp(Whole(texPow * (p[1] - 128)) + 128, 0, 255));
        }
    FinishMask();
    return 1;
}

void BrushEngine::StartMask(int width, int height) {
    // Lines run across the shorter side: a 20 x 50 brush has 50 rows of 20 samples, a 50 x 20
    // brush 50 columns of 20.
    tall_ = width < height;
    lines_ = tall_ ? height : width;
    const int along = tall_ ? width : height;
    const auto lines = static_cast<std::size_t>(lines_);
    lineStart_.assign(lines, along);
    lineCount_.assign(lines, 0);
    lineMask_.assign(lines, 0);
    // The mask holds every sample of the scaled brush: one scaled for a print
    // size keeps its pass.
    mask_.reserve(2 * static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    lineSum_ = alongSum_ = 0;
    // Starting the extremes reversed lets the first kept sample set all four.
    lowX_ = lowY_ = INT_MAX;
    highX_ = highY_ = INT_MIN;
}

// Expects the samples line by line with j rising, because a line's start and its place in the mask
// are noted at its first sample only.
void BrushEngine::KeepSample(int line, int j, int weight, int texture) {
    const auto l = static_cast<std::size_t>(line);
    if (lineCount_[l] == 0) {
        lineStart_[l] = j;
        // Counted in samples; as each takes two bytes, the byte position in mask_ is twice this.
        lineMask_[l] = maskPixels_;
    }
    mask_.push_back(static_cast<std::uint8_t>(weight));
    mask_.push_back(static_cast<std::uint8_t>(texture));
    ++lineCount_[l];
    ++maskPixels_;
    lineSum_ += line;
    alongSum_ += j;
    const int x = tall_ ? j : line, y = tall_ ? line : j;
    lowX_ = std::min(lowX_, x);
    highX_ = std::max(highX_, x);
    lowY_ = std::min(lowY_, y);
    highY_ = std::max(highY_, y);
}

void BrushEngine::FinishMask() {
    // A brush with no stored pixel keeps no mean position: nothing to divide.
    if (maskPixels_ > 0) {
        centreOffset_ = -static_cast<int>(lineSum_ / maskPixels_);
        const int meanAlong = static_cast<int>(alongSum_ / maskPixels_);
        for (int& start : lineStart_) start -= meanAlong;
        // The size spans the kept samples rather than the bitmap: columns 3 to 12 make a width of
        // 10.
        brushWidth_ = highX_ - lowX_ + 1;
        brushHeight_ = highY_ - lowY_ + 1;
    }
    flatTexture_ = true;
    // Texture bytes sit at the odd positions, after each weight. A texPow of 0 makes them all 128,
    // and an empty mask counts as flat too.
    for (std::size_t i = 1; i < mask_.size(); i += 2) flatTexture_ = flatTexture_ && mask_[i] == 128;
    waveOffset_.assign(7 * static_cast<std::size_t>(lines_), 0);
    waveWeight_.assign(7 * static_cast<std::size_t>(lines_), 0);
}

// Maps 0..1 onto the whole 32-bit range, so 1 gives the default 0xFFFFFFFF. NaN is replaced first
// because clamp would let it through to the conversion.
void BrushEngine::SetProb(double p) {
    if (std::isnan(p)) p = 0;
    probability_ = static_cast<std::uint32_t>(std::trunc(std::clamp(p, 0.0, 1.0) * 4294967295.0));
}

// Steps are fractions of the brush size: a 40 pixel width at 0.25 steps by 10. The minimum of 1
// keeps the step from becoming zero, also with no brush loaded.
void BrushEngine::SetStep(double sx, double sy) {
    stepX_ = std::max(1, Whole(brushWidth_ * sx));
    stepY_ = std::max(1, Whole(brushHeight_ * sy));
}

// Takes fractions of the current step, so it belongs after SetStep; a later SetStep does not
// rescale these values.
void BrushEngine::SetRand(double rx, double ry) {
    randX_ = Whole(stepX_ * rx);
    randY_ = Whole(stepY_ * ry);
}

void BrushEngine::SetFocusRange(int minF, int maxF) {
    minF_ = minF;
    maxF_ = maxF;
}

void BrushEngine::SetHueRange(int low, int high) {
    // Worked out in 64 bits and then clamped, since six times a large int would overflow. A bound
    // of 100 becomes 218.
    minL_ = static_cast<int>(std::clamp(std::int64_t{low} * 6 - 382, std::int64_t{INT_MIN}, std::int64_t{INT_MAX}));
    maxL_ = static_cast<int>(std::clamp(std::int64_t{high} * 6 - 382, std::int64_t{INT_MIN}, std::int64_t{INT_MAX}));
}

void BrushEngine::SetExtra(int hue, int chroma, int lightness) {
    addH_ = hue;
    addC_ = chroma;
    addL_ = lightness;
}

// Reads 256 entries and stores three times the square of each, at most 195075 for 255. A null
// table leaves the current one in force.
void BrushEngine::SetMaxVariance(const std::uint8_t* table) {
    if (!table) return;
    for (std::size_t i = 0; i < 256; ++i) maxVariance_[i] = 3 * table[i] * table[i];
    VarianceBounds();
}

void BrushEngine::SetMinVariance(const std::uint8_t* table) {
    if (!table) return;
    for (std::size_t i = 0; i < 256; ++i) minVariance_[i] = 3 * table[i] * table[i];
    VarianceBounds();
}

// Keeps the least and greatest entry of both tables; whatever changes a table has to call this
// afterwards, or the bounds go stale.
void BrushEngine::VarianceBounds() {
    const auto [leastMax, mostMax] = std::minmax_element(maxVariance_.begin(), maxVariance_.end());
    const auto [leastMin, mostMin] = std::minmax_element(minVariance_.begin(), minVariance_.end());
    leastMaxVariance_ = *leastMax;
    mostMaxVariance_ = *mostMax;
    leastMinVariance_ = *leastMin;
    mostMinVariance_ = *mostMin;
}

// Needs a loaded brush, and the next LoadBrush clears the wave again. The amplitude is a fraction
// of the brush's extent along its lines: the width when lines are rows, otherwise the height.
void BrushEngine::SetWave(double amplitude, double frequency) {
    if (lines_ <= 0) return;
    engine::BuildStrokeWave(lines_, (tall_ ? brushWidth_ : brushHeight_) * amplitude, frequency,
                            engine::WaveShape::kStepped, waveOffset_, waveWeight_);
}

// The sign is dropped. INT_MIN has no positive counterpart in int, so it becomes INT_MAX instead
// of overflowing in abs.
void BrushEngine::SetRandRGB(int v) { randRGB_ = v == INT_MIN ? INT_MAX : std::abs(v); }

void BrushEngine::SetRandHCL(int h, int c, int lu, int ld) {
    auto magnitude = [](int v) { return v == INT_MIN ? INT_MAX : std::abs(v); };
    randH_ = magnitude(h);
    randC_ = magnitude(c);
    randLU_ = magnitude(lu);
    randLD_ = magnitude(ld);
}

}  // namespace canvora::engine1
