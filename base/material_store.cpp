#include "base/material_store.h"

#include <cstring>

#include "base/material_painting.h"
#include "base/material_table.h"
#include "base/material_tile_size.h"
#include "imaging/image.h"
#include "imaging/image_access.h"
#include "imaging/scale/image_scale.h"
#include "imaging/vmemory.h"

namespace canvora::base {
namespace {

constexpr int kTileScaleFlags = IMAGE_SCALE_BICUBIC | IMAGE_SCALE_MASKED;

}  // namespace

MaterialStore::MaterialStore() = default;
MaterialStore::~MaterialStore() = default;

const MaterialData& MaterialStore::Select(int material, int outputWidth, int outputHeight, int size, int scale,
                                          platform::ResourceLookup lookup) {
    const MaterialRow& row = MaterialAt(material);
    record_ = MaterialData{};
    record_.red = row.red;
    record_.green = row.green;
    record_.blue = row.blue;
    record_.lowLevel = row.lowLevel;
    record_.midLevel = row.midLevel;
    record_.highLevel = row.highLevel;
    record_.lengthPercent = row.lengthPercent;
    record_.noiseFalloff = row.noiseFalloff;
    record_.noiseShift = row.noiseShift;
    record_.bevelPercent = row.bevelPercent;
    // tileSize 0 and no pixels until a new tile is in place, also when something below fails.
    if (row.scalePercent < 1) return record_;

    Image bitmap(VMEM_VIRTUAL);
    if (!bitmap.LoadBitmapResource(lookup, row.bitmap, 0) || bitmap.bitsPerPixel != 8) return record_;

    const int tileSize = MaterialTileSize(row, outputWidth, outputHeight, size, scale);
    Image tile(VMEM_VIRTUAL);
    if (!tile.Create(tileSize, tileSize, 8)) return record_;
    // Wrap at the borders: the tile repeats, so its edges must meet.
    if (!IMAGE_Scale(&tile, &bitmap, nullptr, nullptr, kTileScaleFlags, BOUND_WRAP)) return record_;

    if (!tiles_) {
        // One block, as large as any tile, made once and never unmapped while
        // base is loaded: a painter may still hold the record of an earlier
        // selection (made on another thread), whose pixels may change but must
        // stay readable. Pages are only committed as tiles touch them.
        auto tiles = std::make_unique<Vmemory>(VMEM_VIRTUAL, 1);
        tiles->Alloc(kMaxTileSize * kMaxTileSize, 0);
        tiles_ = std::move(tiles);
    }
    std::uint8_t* store = tiles_->Map();
    const imaging::ImageAccess rows(&tile);
    for (int y = 0; y < tileSize; ++y) std::memcpy(store + static_cast<std::size_t>(y) * tileSize, rows.Row(y), tileSize);

    record_.tileSize = tileSize;
    record_.tilePixels = store;
    return record_;
}

int MaterialStore::Paint(int material, int outputWidth, int outputHeight, int size, int scale,
                         platform::ResourceLookup lookup, Image* target, int seed, int shift, int border) {
    if (!IsPaintableTarget(target)) return 0;
    Select(material, outputWidth, outputHeight, size, scale, lookup);
    return PaintMaterialSwatch(record_, *target, seed, shift, border);
}

}  // namespace canvora::base
