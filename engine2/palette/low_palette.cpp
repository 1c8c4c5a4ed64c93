/*
 * Clusters a grid of source samples into a small palette, then gives source pixels the index of
 * their nearest palette colour. Centres come from Sample or LoadCache; both end in MakeTable,
 * which copies them to the context and, where it has room, to the index image's palette.
 * IndexImage, Measure and MeasureValid share MapPixels and need those centres first. MakeDistance
 * reads the finished table, so it comes after MakeTable.
 */
#include "engine2/palette/low_palette.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/color/color_distance.h"
#include "engine/color/recent_colours.h"
#include "engine/palette/centre_boxes.h"
#include "engine/planes/image_plane.h"
#include "engine/planes/scanline_flood.h"
#include "imaging/color/color_hcl.h"
#include "imaging/image_access.h"
#include "support/debug_message.h"
#include "support/ka_failure.h"
#include "support/little_endian.h"

namespace canvora::engine2 {

using engine::ImagePlane;
using engine::PlaneOf;

namespace {
// Bytes of a clustered colour: B, G, R.
constexpr int kColorBytes = 3;
}  // namespace

LowPalette::LowPalette(PaintContext* context, const LowPalettePlanes& planes)
    : context_(context),
      entries_(context ? context->palette : nullptr),
      numberOfLow_(context ? context->paletteCount : 0),
      colorDistance_(context ? context->colorDistance : nullptr),
      source_(planes.source),
      focus_(planes.focus),
      index_(planes.index),
      edge_(planes.edge),
      clustering_(std::make_unique<engine::Clustering>()),
      distanceStore_(std::make_unique<Vmemory>(VMEM_VIRTUAL, 1, 65536)) {
    // The initialisers read a null context as an empty palette, so the bad argument reaches this
    // check without being dereferenced.
    if (!context_ || !colorDistance_) canvora::support::RaiseFailure(canvora::support::kBadParameters);
}

LowPalette::~LowPalette() = default;

void LowPalette::Sample(int colors, int mergeRadius, int tolerance, int grid, double gain, double centre,
                        double low, double high) {
    const ImagePlane source = PlaneOf(source_);
    if (!source || source.bytesPerPixel < 3) return;
    const int n = std::clamp(colors, 3, kMaxSampledColors);
    const std::int64_t w = source.width, h = source.height;
    std::int64_t nx, ny;
    // The longer side gets grid samples and the shorter its proportion: 4000 x 3000 with grid 100
    // gives 100 x 75.
    if (w > h) {
        nx = grid;
        ny = h * grid / w;
    } else {
        ny = grid;
        nx = w * grid / h;
    }
    // At most half the pixels of a side are sampled, but never fewer than 10 positions. A picture
    // 5 wide yields columns 0, 0, 1, 1, 2 and so on, repeating pixels rather than leaving the
    // image.
    nx = std::max<std::int64_t>(std::min(nx, w / 2), 10);
    ny = std::max<std::int64_t>(std::min(ny, h / 2), 10);
    // Set before any sample is read and kept for MapPixels, which must put pixels through the
    // curve the centres were made with.
    sampleCurve_.Logistic(gain, centre, low, high);
    clustering_->Init(kColorBytes, 2, n, static_cast<int>(nx * ny), 0);
    const std::uint8_t black[3] = {0, 0, 0}, white[3] = {255, 255, 255};
    clustering_->SetFixed(0, black);
    clustering_->SetFixed(1, white);
    for (std::int64_t r = 0; r < ny; ++r) {
        const std::int64_t y = h * r / ny;
        if (y < 0 || y >= h) {
            canvora::support::DebugMessage("ty:%d", static_cast<int>(y));
            continue;
        }
        for (std::int64_t i = 0; i < nx; ++i) {
            const std::int64_t x = w * i / nx;
            if (x < 0 || x >= w) {
                canvora::support::DebugMessage("tx:%d", static_cast<int>(x));
                continue;
            }
            const std::uint8_t* p = source.Row(static_cast<int>(y)) + x * source.bytesPerPixel;
            const std::uint8_t sample[3] = {sampleCurve_[p[0]], sampleCurve_[p[1]], sampleCurve_[p[2]]};
            if (!clustering_->AddSample(sample)) {
                canvora::support::DebugMessage("Error AddSample");
                break;
            }
        }
    }
    clustering_->Exe(20, mergeRadius, tolerance);
    MakeTable();
}

void LowPalette::MakeTable() {
    const int count = clustering_->CentreCount();
    // Both counts change together: the passes here use numberOfLow_, holders of the context see
    // paletteCount.
    numberOfLow_ = context_->paletteCount = count;
    const imaging::ImageAccess index(index_);
    // Written only with room for all 256 entries, since the clearing at the end runs to the last
    // one.
    std::uint8_t* palette = index_ && index_->valid && index_->paletteCount >= kMaxLowColors ? index.Palette() : nullptr;
    for (int j = 0; j < count; ++j) {
        const std::uint8_t* c = clustering_->Centre(j);
        canvora::imaging::ColorHcl hcl{c[2], c[1], c[0], 0, 0, 0};
        canvora::imaging::RgbToHcl(&hcl);
        LowColor& e = entries_[j];
        e.red = c[2];
        e.green = c[1];
        e.blue = c[0];
        e.hue = static_cast<std::uint8_t>(hcl.hue);
        e.chroma = static_cast<std::uint8_t>(hcl.chroma);
        e.lightness = static_cast<std::uint8_t>(hcl.lightness);
        if (palette) {
            std::memcpy(palette + 4 * j, c, 3);
            palette[4 * j + 3] = 0;
        }
    }
    // Nothing of an earlier, larger palette stays behind the new one, so the
    // same centres always leave the same tables.
    std::fill(entries_ + count, entries_ + kMaxLowColors, LowColor{});
    if (palette) std::fill(palette + 4 * count, palette + 4 * kMaxLowColors, 0);
}

int LowPalette::SaveCache(std::uint8_t* buffer, std::int64_t length) { return clustering_->Save(buffer, length); }

// The checks precede Load, so a record of the wrong kind is refused while the present clustering
// and tables still stand.
int LowPalette::LoadCache(const std::uint8_t* buffer, std::int64_t length) {
    // The record may hold vectors of any length; the table reads three bytes
    // per centre and the pixel search hands three, so only a colour record fits.
    if (!buffer || length < 4 || support::ReadWord32(buffer) != kColorBytes) {
        canvora::support::DebugMessage("not a colour record / LoadCache LowPalette");
        return 0;
    }
    if (!clustering_->Load(buffer, length)) return 0;
    MakeTable();
    return 1;
}

// Entry i * n + k holds the distance from colour i to colour k. As n is the present colour count,
// a table made before the count changed is read with the wrong row length and must be made again.
// The store's 65536 bytes fit the largest case, 256 x 256.
const std::uint8_t* LowPalette::MakeDistance(double gain, double centre, double low, double high) {
    distanceTable_ = distanceStore_->Map();
    engine::ByteTable t;
    t.Logistic(gain, centre, low, high);
    const int n = numberOfLow_;
    for (int i = 0; i < n; ++i) {
        const LowColor& a = entries_[i];
        for (int k = 0; k < n; ++k) {
            const LowColor& b = entries_[k];
            // The curve can bring different colours together: if reds 250 and 255 come out equal,
            // their distance of 0 is raised to 1 below.
            int d = colorDistance_->Distance(t[a.red], t[a.green], t[a.blue], t[b.red], t[b.green], t[b.blue]);
            // Only equal colours may be 0 apart: 0 means "the same region".
            if (d == 0 && (a.red != b.red || a.green != b.green || a.blue != b.blue)) d = 1;
            distanceTable_[i * n + k] = static_cast<std::uint8_t>(d);
        }
    }
    return distanceTable_;
}

template <bool Valid>
bool LowPalette::MapPixels(bool count, const std::uint8_t* valid) {
    const ImagePlane source = PlaneOf(source_);
    const ImagePlane index = PlaneOf(index_);
    const ImagePlane focus = (count || Valid) ? PlaneOf(focus_) : ImagePlane{};
    if (!source || !index || source.width != index.width || source.height != index.height ||
        source.bytesPerPixel < 3)
        return false;
    // Without a focus map of the index's size every pixel counts as focus 0, so all fall to the
    // background and use valid[0].
    const bool withFocus = focus && focus.width == index.width && focus.height == index.height;
    // Cleared only after the size checks, so images that do not fit leave the earlier counts
    // alone.
    if (count) {
        for (int i = 0; i < kMaxLowColors; ++i)
            entries_[i].pixelCount = entries_[i].subjectCount = entries_[i].backgroundCount = 0;
    }
    // The nearest-colour answers for the colours (and allowances) already
    // met: photos repeat colours, and even the search narrowed by colour
    // boxes costs more than a look-up.
    engine::RecentColours<int> memo(16);
    // Like memo, built anew in each call, because Sample or LoadCache may have replaced the
    // centres since.
    engine::CentreBoxes boxes(*clustering_);
    for (int y = 0; y < index.height; ++y) {
        const std::uint8_t* in = source.Row(y);
        std::uint8_t* out = index.Row(y);
        const std::uint8_t* f = withFocus ? focus.Row(y) : nullptr;
        for (int x = 0; x < index.width; ++x, in += source.bytesPerPixel) {
            const std::uint8_t colour[3] = {sampleCurve_[in[0]], sampleCurve_[in[1]], sampleCurve_[in[2]]};
            const int focusValue = f ? f[x] : 0;
            const int allowed = Valid ? valid[focusValue] : 0;
            // The allowance joins the key above the colour's 24 bits, since one colour can have
            // different nearest centres under different allowances. Allowance 0 still permits one
            // centre, 255 permits 256.
            const int c = memo.Find(engine::ColourKey(colour[0], colour[1], colour[2]) | std::uint64_t(allowed) << 24, [&] {
                return Valid ? boxes.NearestValid(colour, allowed + 1) : boxes.Nearest(colour);
            });
            out[x] = static_cast<std::uint8_t>(c);
            if (count) {
                LowColor& e = entries_[c];
                ++e.pixelCount;
                if (focusValue >= kSubjectFocus) ++e.subjectCount;
                else ++e.backgroundCount;
            }
        }
        // A cancelled pass leaves the index and counts finished only up to this row.
        if (context_->Cancelled()) return false;
    }
    return true;
}

int LowPalette::IndexImage() { return MapPixels<false>(false, nullptr); }
int LowPalette::Measure() { return MapPixels<false>(true, nullptr); }
int LowPalette::MeasureValid(const std::uint8_t valid[256]) {
    if (!valid) return Measure();
    return MapPixels<true>(true, valid);
}

void LowPalette::ClearMarks() {
    const ImagePlane index = PlaneOf(index_);
    if (!index) return;
    for (int y = 0; y < index.height; ++y) {
        std::uint8_t* row = index.Row(y);
        // Drops the mark and keeps the colour: 0x85 becomes 5. An index of 130 would turn into 2,
        // so this holds only below 128 colours.
        for (int x = 0; x < index.width; ++x) row[x] &= 0x7F;
    }
}

}  // namespace canvora::engine2
