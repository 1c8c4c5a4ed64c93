// The colour mapping of a skill-1 run: every pixel of a 24-bit source is
// recoloured through the painter's colour map (engine/color/color_map.h) in
// the HCM model (hue 0..251, chroma max - min, mid lightness).
//
// Histogram samples the source on a grid of about 100 x 100 points and builds
// the lightness and chroma tables that move both toward the map's targets
// with strength (shift + offset) / 8; Apply then looks every pixel up in the
// map's 252-hue colour table. Pixels too dark, too light or too grey for a
// hue of their own take a hue from their lightness instead (the map's "light
// hue" band, 168..251 and 0..43).
//
// The loaded map stays as read: the shifts a Histogram derives are held
// apart, so a second Run on one mapper paints the same picture.
#pragma once

#include <array>
#include <cstdint>

#include "engine/color/color_map.h"
#include "engine/color/map_color_table.h"
#include "platform/resource_table.h"

class Image;

namespace canvora::engine1 {

class ColorMapper {
public:
    using Table = std::array<std::uint8_t, 256>;

    ColorMapper() = default;
    virtual ~ColorMapper() = default;
    ColorMapper(const ColorMapper&) = delete;
    ColorMapper& operator=(const ColorMapper&) = delete;

    // Reads the resource of type "CMP" with that name through lookup. 0 when
    // it is missing or shorter than the bytes the mapping reads (the map is
    // then left as it was).
    int Load(platform::ResourceLookup lookup, const char* name);
    // Uses map in place of a resource.
    void SetMap(const engine::ColorMap& map) { map_ = map; }

    // Source and target: 24-bit images of one size (they may be the same
    // image). 1 and valid; 0 (not valid) for anything else.
    int Init(Image* source, Image* target, double lightOffset, double chromaOffset);
    bool Valid() const { return valid_; }

    // Histogram, then Apply when it succeeds. 1 when the target was painted.
    int Run();
    // The lightness and chroma tables from the source; 0 when not valid.
    int Histogram();
    // Paints the target from the source; 1, or 0 when not valid.
    virtual int Apply();

    // An 8-bit plane of the source's size and a table of 256 weights: the
    // target then lies between source and mapped colour by
    // table[plane pixel] / 256. Both are kept by pointer; either null: no blend.
    void SetBlend(Image* plane, const std::uint8_t* table);

    // The shifts (0..8) and tables the last Histogram made.
    int LightShift() const { return lightShift_; }
    int ChromaShift() const { return chromaShift_; }
    const Table& LightTable() const { return lightTable_; }
    const Table& ChromaTable() const { return chromaTable_; }

    // The hue index of a pixel: its own hue, or the light hue when its mid
    // lightness lies outside the map's dark and light limits or its chroma
    // below the map's grey limit.
    int HueIndex(int hue, int chroma, int lightness) const;

protected:
    engine::ColorMap map_ = engine::NeutralColorMap();
    Image* source_ = nullptr;
    Image* target_ = nullptr;
    int width_ = 0, height_ = 0;
    bool valid_ = false;

private:
    // One of the two tables: trunc(shift + offset) within 0..8, the table
    // built when above 0 (else the identity).
    static int ShiftTable(Table* table, int shift, double offset, const int* histogram,
                          const std::array<std::uint8_t, 256>& target);

    double lightOffset_ = 0, chromaOffset_ = 0;
    int lightShift_ = 0, chromaShift_ = 0;
    Table lightTable_{}, chromaTable_{};
    Image* blendPlane_ = nullptr;
    const std::uint8_t* blendTable_ = nullptr;
};

}  // namespace canvora::engine1
