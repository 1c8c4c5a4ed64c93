// The analysis cache: the summary, the three maps with their palettes and the
// palette store, in this order, without gaps or header.
#include <cstring>

#include "engine2/analysis/abstract.h"
#include "support/little_endian.h"
#include "engine2/filters/painter_filters.h"
#include "engine/palette/clustering.h"
#include "engine2/palette/low_palette.h"
#include "imaging/image_access.h"
#include "imaging/scale/image_scale.h"
#include "support/debug_message.h"
#include "support/ka_failure.h"

namespace canvora::engine2 {

// The analysis's images are checked when it is made: a refused image
// operation is a fault of the engine and ends the run.
using support::Require;

std::int64_t Abstract::CacheBytes() const {
    const std::int64_t map = std::int64_t{mapRowBytes_} * height_ + kMapPaletteBytes;
    return kSummaryBytes + 3 * map + kPaletteStoreBytes;
}

int Abstract::Cache(std::uint8_t* buffer, std::int64_t length, int save) {
    context_->SetTag("Cache / Abstract");
    if (!buffer) return 0;
    context_->SetTag(save ? "Make Cache / Abstract" : "Load Cache / Abstract");
    if (length < CacheBytes()) {
        canvora::support::DebugMessage("out of buffer / Cache Abstract");
        return 0;
    }
    const std::int64_t pixelBytes = std::int64_t{mapRowBytes_} * height_;
    Image* maps[3] = {lowMap_.get(), focusMap_.get(), edgeMap_.get()};
    const std::int64_t storeAt = CacheBytes() - kPaletteStoreBytes;

    if (save) {
        std::uint8_t* out = buffer;
        for (int i = 0; i < summary::kWords; ++i) support::WriteWord32(out + 4 * i, summary_[i]);
        out += kSummaryBytes;
        for (Image* map : maps) {
            const imaging::ImageAccess access(map);
            std::memcpy(out, access.Bits(), pixelBytes);
            out += pixelBytes;
            std::memcpy(out, access.Palette(), kMapPaletteBytes);
            out += kMapPaletteBytes;
        }
        std::memcpy(out, paletteBytes_, kPaletteStoreBytes);
        return 1;
    }

    // A buffer written for another analysis size, or whose palette record is
    // damaged, is refused before anything changes.
    const std::int32_t sizes[4] = {width_, height_, mapRowBytes_, imageRowBytes_};
    for (int i = 0; i < 4; ++i) {
        if (support::ReadWord32(buffer + 4 * i) != sizes[i]) {
            canvora::support::DebugMessage("other size / Cache Abstract");
            return 0;
        }
    }
    LowPalette palette(context_, PalettePlanes());
    if (!palette.LoadCache(buffer + storeAt, kPaletteStoreBytes)) return 0;

    const std::uint8_t* in = buffer;
    for (int i = 0; i < summary::kWords; ++i) summary_[i] = support::ReadWord32(in + 4 * i);
    in += kSummaryBytes;
    for (Image* map : maps) {
        const imaging::ImageAccess access(map);
        std::memcpy(access.Bits(), in, pixelBytes);
        in += pixelBytes;
        std::memcpy(access.Palette(), in, kMapPaletteBytes);
        in += kMapPaletteBytes;
    }
    std::memcpy(paletteBytes_, in, kPaletteStoreBytes);
    // The context's low colours come back with the standard palette, so a
    // cached run paints exactly like the run that made the cache.
    TakeLowColors();
    RestoreColorCounts();
    // The working copy is the unsmoothed picture Create keeps for sampling;
    // a phase that does not refill it would otherwise sample an empty one.
    Require(IMAGE_CopyRect(workingCopy_.get(), analysisImage_, nullptr, nullptr));
    Require(IMAGE_Sharpen(analysisImage_, workingCopy_.get(), 7, nullptr));
    return 1;
}

}  // namespace canvora::engine2
