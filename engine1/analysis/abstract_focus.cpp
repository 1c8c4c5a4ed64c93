/*
 * Rates how much each part of a picture is in focus on a small copy, then enlarges the rating to
 * canvas size. The constructor makes the copy and two byte planes; BuildLabels turns its colours
 * into palette indices and fills the distance table, from which MakeFocus derives the values in
 * focus_. User, Smooth, Correct and Ellipse rework those values, so their order changes the
 * result, and MakeFocus comes first because it overwrites the plane. The canvas and its focus
 * plane are borrowed and must outlive the object's use of them.
 */
#include "engine1/analysis/abstract_focus.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/color/color_models.h"
#include "engine/curves/byte_table.h"
#include "engine/planes/image_plane.h"
#include "engine/planes/label_mode_filter.h"
#include "engine/planes/superellipse.h"
#include "engine1/analysis/focus_regions.h"
#include "engine1/quantizer/low_quantizer.h"
#include "imaging/image.h"
#include "imaging/scale/image_scale.h"
#include "records/focus_spot.h"
#include "support/ka_failure.h"

namespace canvora::engine1 {

using engine::PlaneOf;

namespace {

bool Usable(const Image* image, int bits) { return image && image->valid && image->bitsPerPixel == bits; }

// Raises instead of returning null, so callers use the result unchecked.
std::unique_ptr<Image> NewImage(int width, int height, int bits) {
    auto image = std::make_unique<Image>(VMEM_VIRTUAL);
    if (!image->Create(width, height, bits)) support::RaiseFailure(support::kOutOfMemory);
    return image;
}

// Images this object made itself at sizes the kernels take: a refusal is a
// fault of this code.
void Require(int drawn) {
    if (!drawn) support::RaiseFailure(support::kUnknownFailure);
}

}  // namespace

AbstractFocus::AbstractFocus(Image* canvas, Image* focusPlane, const Image* analysis)
    : canvas_(canvas), focusPlane_(focusPlane) {
    if (!Usable(canvas, 24) || !Usable(focusPlane, 8)) support::RaiseFailure(support::kBadParameters);
    canvasWidth_ = canvas->width;
    canvasHeight_ = canvas->height;
    const std::int64_t w = canvasWidth_, h = canvasHeight_;
    // The longer side becomes 200 and the other keeps the proportion: 800 x 600 gives 200 x 150.
    // The products are 64-bit.
    if (h < w) {
        width_ = kThumbnailSide;
        height_ = static_cast<int>(h * kThumbnailSide / w);
    } else {
        height_ = kThumbnailSide;
        width_ = static_cast<int>(w * kThumbnailSide / h);
    }
    // A long strip gives up its proportions here: 4000 x 100 would give 200 x 5 and becomes 200 x
    // 16. The later halving and division by half a side rely on sides that are not tiny.
    width_ = std::max(width_, kLeastThumbnailSide);
    height_ = std::max(height_, kLeastThumbnailSide);
    thumbnail_ = NewImage(width_, height_, 24);
    labels_ = NewImage(width_, height_, 8);
    focus_ = NewImage(width_, height_, 8);
    // Without an analysis picture the canvas stands in: the hosts hand a
    // skill-1 painter the picture being painted as its analysis picture.
    const Image* source = Usable(analysis, 24) ? analysis : canvas;
    Require(IMAGE_Scale(thumbnail_.get(), source, nullptr, nullptr, IMAGE_SCALE_BICUBIC | IMAGE_SCALE_MASKED,
                        BOUND_CLAMP));
}

AbstractFocus::~AbstractFocus() = default;

void AbstractFocus::AddColor(int hue, int saturation, int lightness) {
    if (count_ >= kMaxColors) return;
    imaging::ColorHcl c{0, 0, 0, hue, saturation, lightness};
    engine::HlsToRgb(&c);
    // Ties in the nearest-entry search go to the first entry, so a repeated colour would never be
    // chosen and would only take up room.
    for (int i = 0; i < count_; ++i) {
        const LowColor& e = palette_[static_cast<std::size_t>(i)];
        if (e.red == c.red && e.green == c.green && e.blue == c.blue) return;
    }
    LowColor& entry = palette_[static_cast<std::size_t>(count_++)];
    entry = LowColor{};
    entry.red = static_cast<std::uint8_t>(c.red);
    entry.green = static_cast<std::uint8_t>(c.green);
    entry.blue = static_cast<std::uint8_t>(c.blue);
    // A grey's hue follows its lightness, as the greys of the HCL model do.
    int storedHue = hue;
    if (saturation < 5) {
        // Lightness 128 gives hue 232; lightness 200 gives 268, which wraps to 16 on the circle of
        // 252 steps.
        storedHue = lightness / 2 + 168;
        if (storedHue > 251) storedHue -= 252;
    }
    entry.hue = static_cast<std::uint8_t>(storedHue);
    entry.chroma = static_cast<std::uint8_t>(saturation);
    entry.lightness = static_cast<std::uint8_t>(lightness);
}

// The contrast curve is written back into the thumbnail, so the quantizer and the nearest-entry
// search both see curved colours, and a further call curves them again. The palette must be
// complete before labelling, and the distance table is filled last for the final count_.
void AbstractFocus::BuildLabels() {
    const engine::ImagePlane picture = PlaneOf(thumbnail_.get());
    const engine::ByteTable contrast = engine::LogisticTable(0.02, 0.5, -0.02, 1.02);
    for (int y = 0; y < height_; ++y) {
        std::uint8_t* row = picture.Row(y);
        for (int i = 0; i < 3 * width_; ++i) row[i] = contrast[row[i]];
    }

    count_ = 0;
    {
        LowQuantizer quantizer(thumbnail_.get(), labels_.get());
        quantizer.SetCurve(0.02, 0, 0, 1.0);
        quantizer.Quantize(kQuantizedColors, 0);
        // At most 64 here plus 7 greys and 5 x 36 hues make 251, so the ring stays within
        // kMaxColors and each label fits a byte.
        count_ = std::min(quantizer.Count(), kQuantizedColors);
        std::copy(quantizer.Palette(), quantizer.Palette() + count_, palette_.begin());
    }
    // The fixed ring: greys, then per lightness 24 full hues and 12 half
    // saturated ones (the hue circle has 252 steps).
    for (int l : {0, 32, 64, 128, 192, 224, 255}) AddColor(0, 0, l);
    for (int l : {224, 192, 128, 64, 32}) {
        // The product is truncated, so the hues run 0, 10, 21, 31 and on to 241.
        for (int k = 0; k < 24; ++k) AddColor(static_cast<int>(10.5 * k), 255, l);
        for (int k = 0; k < 12; ++k) AddColor(21 * k, 128, l);
    }

    // Nearest entry by 16 dG^2 + 4 dR^2 + dB^2, the first on a tie.
    const engine::ImagePlane labels = PlaneOf(labels_.get());
    const CentralArea centre = CentralArea::Of(width_, height_);
    for (int y = 0; y < height_; ++y) {
        const std::uint8_t* p = picture.Row(y);
        std::uint8_t* out = labels.Row(y);
        for (int x = 0; x < width_; ++x, p += 3) {
            int best = 0;
            // Negative means no entry tried yet, so entry 0 is taken first.
            int bestDistance = -1;
            for (int i = 0; i < count_; ++i) {
                const LowColor& e = palette_[static_cast<std::size_t>(i)];
                // Pixels are stored blue, green, red.
                const int dr = p[2] - e.red, dg = p[1] - e.green, db = p[0] - e.blue;
                const int d = 16 * dg * dg + 4 * dr * dr + db * db;
                if (bestDistance < 0 || d < bestDistance) {
                    bestDistance = d;
                    best = i;
                }
            }
            out[x] = static_cast<std::uint8_t>(best);
            LowColor& e = palette_[static_cast<std::size_t>(best)];
            // Counted before the mode pass below, so the totals describe the nearest matches, not
            // the final labels.
            ++e.total;
            if (centre.Contains(x, y)) ++e.inside;
            else ++e.outside;
        }
    }
    engine::LabelModePasses(labels, 1);

    for (int i = 0; i < count_; ++i)
        for (int j = 0; j < count_; ++j) {
            const LowColor& a = palette_[static_cast<std::size_t>(i)];
            const LowColor& b = palette_[static_cast<std::size_t>(j)];
            const int dr = 2 * (a.red - b.red), dg = 4 * (a.green - b.green), db = a.blue - b.blue;
            // The same channel weights as the search, squared from 4, 2 and 1. Black against white
            // gives a root of 1168 and so exactly 255.
            int d = static_cast<int>(std::sqrt(static_cast<double>(dg * dg + db * db + dr * dr))) * 255 / 1168;
            d = std::min(d, 255);
            // Close colours can truncate to 0: a blue difference of 1 gives 255 / 1168. Raising
            // that to 1 keeps 0 for an entry against itself.
            if (d == 0 && i != j) d = 1;
            distance_[static_cast<std::size_t>(i) * 256 + static_cast<std::size_t>(j)] = static_cast<std::uint8_t>(d);
        }
}

int AbstractFocus::MakeFocus(int low, int high) {
    BuildLabels();
    const engine::ImagePlane labels = PlaneOf(labels_.get());
    const engine::ImagePlane focus = PlaneOf(focus_.get());
    FocusRegions regions(labels, focus);
    regions.MarkOuterBand(engine::SuperellipseWeights(width_), engine::SuperellipseWeights(height_), 0.9);
    const int lowest = regions.ValueRegions([&](int c, int n, int o) {
        // The value o shrinks with the colour distance: at distance 0 it passes unchanged, at 255
        // a value of 200 becomes 769 x 200 / 1024 = 150.
        return ((1024 - distance_[static_cast<std::size_t>(c) * 256 + static_cast<std::size_t>(n)]) * o) >> 10;
    });
    // The cap keeps the range from starting above the background value.
    if (regions.Equalise(std::min(lowest, static_cast<int>(kFocusBackground)), low, high, nullptr)) return 1;
    // The region values left unspread would read as nearly all in focus
    // (the background's is 253): a painter that goes on finds nothing in focus.
    for (int y = 0; y < height_; ++y) std::memset(focus.Row(y), 0, static_cast<std::size_t>(width_));
    return 0;
}

int AbstractFocus::User(const FocusSpot* spots, int count, int cap) {
    if (!spots || count < 1) return 1;
    // The records measured on the canvas, moved to thumbnail pixels.
    std::vector<FocusSpot> scaled(spots, spots + std::min(count, kMaxFocusSpots));
    const std::int64_t w = width_, h = height_, cw = canvasWidth_, ch = canvasHeight_;
    for (FocusSpot& s : scaled) {
        // On an 800 pixel wide canvas with a 200 pixel thumbnail, 401 becomes 100. The first term
        // is an integer division, so it is 0 unless the thumbnail is at least twice as wide as the
        // canvas.
        s.centreX = static_cast<int>(w / (2 * cw) + s.centreX * w / cw);
        s.centreY = static_cast<int>(h / (2 * ch) + s.centreY * h / ch);
        s.length = static_cast<int>(s.length * w / cw);
        s.width = static_cast<int>(s.width * h / ch);
    }
    RaiseFocusEllipses(PlaneOf(focus_.get()), scaled.data(), static_cast<int>(scaled.size()), cap);
    return 1;
}

void AbstractFocus::Smooth(int factor, Image* target) {
    if (factor < 1) return;
    Image* into = target ? target : focus_.get();
    // An unusable target is passed over silently, leaving everything as it was.
    if (!Usable(into, 8)) return;
    // The small plane is complete before into is written, which lets into be focus_ itself. With a
    // side of 200, factor 10 gives 20, while factor 30 would give 6 and is held at 8.
    const std::unique_ptr<Image> small = NewImage(std::max(width_ / factor, 8), std::max(height_ / factor, 8), 8);
    Require(IMAGE_ScaleMasked(small.get(), nullptr, focus_.get(), nullptr, nullptr, nullptr));
    Require(IMAGE_ScaleBicubic(into, small.get(), nullptr, nullptr, BOUND_CLAMP));
}

// The table is indexed by a whole byte, so it needs 256 entries.
void AbstractFocus::Correct(const std::uint8_t* table) {
    if (!table) return;
    const engine::ImagePlane focus = PlaneOf(focus_.get());
    for (int y = 0; y < height_; ++y) {
        std::uint8_t* row = focus.Row(y);
        for (int x = 0; x < width_; ++x) row[x] = table[row[x]];
    }
}

void AbstractFocus::Ellipse(const std::uint8_t* table, int amount) {
    if (!table) return;
    const engine::ImagePlane focus = PlaneOf(focus_.get());
    // Integer halves put the centre on a whole pixel: a width of 25 gives 12.
    const double cx = width_ / 2, cy = height_ / 2;
    for (int y = 0; y < height_; ++y) {
        std::uint8_t* row = focus.Row(y);
        const double v = (y - cy) / cy;
        for (int x = 0; x < width_; ++x) {
            const double u = (x - cx) / cx;
            const double r = std::sqrt(v * v + u * u);
            // Leaving out r >= 1 also keeps the index 256 r within 0..255.
            if (r >= 1) continue;
            // An amount of 50 with a table value of 128 adds 6400 / 255 = 25; a negative amount
            // lowers the focus.
            const int bonus = amount * table[static_cast<int>(256 * r)] / 255;
            row[x] = static_cast<std::uint8_t>(std::clamp(row[x] + bonus, 0, 255));
        }
    }
}

int AbstractFocus::CopyIntoRealFocus() {
    // The result goes back to the caller instead of through Require, so a refused enlargement
    // raises nothing here.
    return IMAGE_ScaleBicubic(focusPlane_, focus_.get(), nullptr, nullptr, BOUND_CLAMP);
}

}  // namespace canvora::engine1
