// The current material of the process: the record GetMaterialData hands out
// and the tile store its pixels live in. Not thread-safe by itself; the
// exports serialise access.
#pragma once

#include <memory>

#include "platform/resource_table.h"
#include "records/material_data.h"

class Image;
class Vmemory;

namespace canvora::base {

class MaterialStore {
public:
    MaterialStore();
    ~MaterialStore();
    MaterialStore(const MaterialStore&) = delete;
    MaterialStore& operator=(const MaterialStore&) = delete;

    // Selects material (clamped to the table) for an output of outputWidth x
    // outputHeight: fills the record from its row and resamples its height map,
    // found through lookup, to the tile size. A material without texture, or
    // whose bitmap is missing or not 8-bit, gets tile size 0 and no pixels;
    // the previous tile is never left reachable. Raises -1 when the tile
    // cannot be stored.
    const MaterialData& Select(int material, int outputWidth, int outputHeight, int size, int scale,
                               platform::ResourceLookup lookup);

    // Selects as Select does and paints the material into target. A target that
    // is not a valid 24-bit picture is refused before anything changes: 0.
    int Paint(int material, int outputWidth, int outputHeight, int size, int scale, platform::ResourceLookup lookup,
              Image* target, int seed, int shift, int border);

    const MaterialData& Current() const { return record_; }

private:
    MaterialData record_{};
    std::unique_ptr<Vmemory> tiles_;  // made on the first textured selection, then kept
};

}  // namespace canvora::base
