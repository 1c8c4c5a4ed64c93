// Assimilate: regions that are small, or weakly bounded along a long common
// border, are repainted with the nearest colour among their neighbours.
#include <algorithm>

#include "engine/planes/image_plane.h"
#include "engine/planes/scanline_flood.h"
#include "engine2/palette/low_palette.h"
#include "support/debug_message.h"

namespace canvora::engine2 {

using engine::FloodFrom;
using engine::FloodSpan;
using engine::ImagePlane;
using engine::PlaneOf;

namespace {

// Bit 7 shares the byte with the colour number, so this works only while colour numbers stay below
// 128; Assimilate refuses larger palettes for that reason.
constexpr std::uint8_t kMark = 0x80;

// low + (high - low) x g / 256: a limit at mean focus g - 1.
std::int64_t AtFocus(int low, int high, int g) { return low + (std::int64_t{high} - low) * g / 256; }

}  // namespace

// The unmarked pixels of colour b; neighbours of other colours are contacts.
struct LowPalette::Region {
    LowPalette& owner;
    const ImagePlane& index;
    const ImagePlane& focus;
    const ImagePlane& edge;
    int b;
    std::int64_t focusSum = 0;
    std::int64_t pixels = 0;

    // Compares the whole byte, so a pixel stops being inside as soon as Mark has set bit 7.
    bool Inside(int x, int y) const { return index.Row(y)[x] == b; }
    void Mark(int x, int y) const { index.Row(y)[x] |= kMark; }
    void Meet(int x, int y) {
        // Drops the mark, so that a neighbour handled earlier in this pass still counts under its
        // colour.
        const int n = index.Row(y)[x] & 0x7F;
        if (n == b) return;
        ++owner.contacts_[n];
        if (edge) {
            // The edge plane may have another size than the index: with widths 100 and 400, x =
            // 250 reads edge column 62.
            const int ex = static_cast<int>(std::int64_t{x} * edge.width / index.width);
            const int ey = static_cast<int>(std::int64_t{y} * edge.height / index.height);
            owner.edgeSums_[n] += edge.Row(ey)[ex];
        }
        ++owner.totalContacts_;
    }
    // Both ends are inclusive. Without a focus plane focusSum stays 0, which GrowDown treats as
    // mean focus 0.
    bool Span(int x0, int x1, int y) {
        if (focus) {
            const std::uint8_t* f = focus.Row(y);
            for (int x = x0; x <= x1; ++x) focusSum += f[x];
        }
        pixels += x1 - x0 + 1;
        return true;
    }
};

// Floods one region, which marks it, then decides whether to repaint it. On false the region keeps
// its colour and its marks, so the pass does not flood it again.
bool LowPalette::GrowDown(int x, int y, int b) {
    const ImagePlane index = PlaneOf(index_);
    const ImagePlane focusPlane = PlaneOf(focus_);
    const ImagePlane focus =
        focusPlane && focusPlane.width == index.width && focusPlane.height == index.height ? focusPlane : ImagePlane{};
    const ImagePlane edge = PlaneOf(edge_);
    contacts_.fill(0);
    edgeSums_.fill(0);
    totalContacts_ = 0;
    Region region{*this, index, focus, edge, b};
    FloodFrom(*floodStore_, index.width, index.height, x, y, region);

    const std::int64_t s = region.pixels;
    if (s == 0 || totalContacts_ == 0) return false;
    const int g = static_cast<int>(region.focusSum / s) + 1;
    const MergeParams& p = limits_;
    if (s >= AtFocus(p.leastSpace, p.largestSpace, g)) return false;
    std::int64_t length = AtFocus(p.lengthLow, p.lengthHigh, g);
    std::int64_t edgeLimit = AtFocus(p.edgeLow, p.edgeHigh, g);
    std::int64_t difference = AtFocus(p.differenceLow, p.differenceHigh, g);
    // Regions far smaller than the smallest allowed relax their limits toward
    // fixed values, the more the smaller they are.
    const std::int64_t tiny = p.leastPixels;
    // With g 56 and tiny 5, v is 39; a region of 10 pixels then lifts a length limit of 0 to 38.
    // At g 256 v is 0, and since s is at least 1 the division by v is never reached.
    const std::int64_t v = (256 - g) * tiny * 10 / 256;
    if (s < v) {
        auto relax = [&](std::int64_t& limit, std::int64_t value) {
            if (limit < value) limit = s * (limit - value) / v + value;
        };
        relax(length, 50);
        relax(edgeLimit, 100);
        relax(difference, 64);
    }
    int winner = -1;
    int winnerDistance = 256;
    for (int n = 0; n < 128; ++n) {
        const std::int64_t c = contacts_[n];
        if (c == 0) continue;
        // Below tiny any neighbour qualifies. Otherwise its share of the contacts must exceed 1 /
        // length (with length 4 and 20 contacts, more than 5) and its mean edge must stay below
        // edgeLimit. Multiplying by c avoids rounding.
        if (!(s < tiny || (totalContacts_ < length * c && edgeSums_[n] < edgeLimit * c))) continue;
        const int d = Distance(b, n);
        // Strict comparison: at equal distance the lower colour number wins.
        if (d < winnerDistance) {
            winnerDistance = d;
            winner = n;
        }
    }
    if (winner < 0 || (s > tiny && winnerDistance > difference)) return false;
    // The new colour is marked too, so the repainted region is not flooded again before the next
    // pass.
    const auto paint = static_cast<std::uint8_t>(winner | kMark);
    for (const FloodSpan& span : floodStore_->Spans()) {
        std::uint8_t* row = index.Row(span.y);
        std::fill(row + span.x0, row + span.x1 + 1, paint);
    }
    return true;
}

// Returns 1 only if the last allowed pass still repainted something; 0 covers a settled picture, a
// cancel, a refusal and zero loops.
int LowPalette::Assimilate(const MergeParams& params) {
    if (!distanceTable_) {
        canvora::support::DebugMessage("Assimilate err, DistanceTbl is not ready.");
        return 0;
    }
    if (numberOfLow_ >= 128) {
        canvora::support::DebugMessage("Assimilate err, NumberOfLow:%d", numberOfLow_);
        return 0;
    }
    const ImagePlane index = PlaneOf(index_);
    if (!index) return 0;
    limits_ = params;
    const int whole = static_cast<int>(std::min<std::int64_t>(std::int64_t{index.width} * index.height, INT32_MAX));
    if (limits_.leastSpace <= 0) limits_.leastSpace = whole;
    if (limits_.largestSpace <= 0) limits_.largestSpace = whole;
    floodStore_ = std::make_unique<engine::FloodStore>(2000, 20000);
    int changed = 0;
    for (int pass = 0; pass < params.loops; ++pass) {
        changed = 0;
        bool cancelled = false;
        for (int y = 0; y < index.height && !cancelled; ++y) {
            for (int x = 0; x < index.width; ++x) {
                const int v = index.Row(y)[x];
                if (!(v & kMark) && GrowDown(x, y, v)) changed = 1;
            }
            cancelled = context_->Cancelled();
        }
        // Runs before the cancel test, so a cancelled run also gives back plain colour numbers;
        // repaints already made stay.
        ClearMarks();
        if (cancelled) {
            changed = 0;
            break;
        }
        if (!changed) break;
    }
    floodStore_.reset();
    return changed;
}

}  // namespace canvora::engine2
