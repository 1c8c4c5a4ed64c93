// The palette quantiser shared by the image-file binding (pictures written
// with a palette), the launcher and act: a 24-bit picture becomes an 8-bit
// picture of palette indices with at most N colours.
//
// Colours are not clustered in RGB. Each pixel goes into an opponent-colour
// cube of 32 x 32 x 32 cells (x and y: hue and chroma as a point on the
// chroma plane, z: lightness; the HCL model of imaging/color), the cube is
// split eight ways recursively with the colour budget handed out in
// proportion to the pixel counts, and every cell that receives budget at the
// finest level becomes one palette entry, coloured from the cell's centre.
// Pixels are then mapped through a table from 5-bit-per-channel RGB cells to
// the nearest entry, so the search runs 32768 times, never per pixel.
//
// The caller owns both pictures; the quantiser keeps no state between
// requests beyond its tables. Rows are walked in storage order.
#pragma once

#include <cstdint>
#include <memory>

#include "imaging/image.h"

namespace canvora::imaging {

inline constexpr int kQuantizerMaxColors = 256;
inline constexpr int kQuantizerCells = 32;  // cells per side of the colour cube

// One request: filled by the caller, completed by the quantiser.
struct ColorQuantizerRequest {
    Image* source = nullptr;  // 24-bit picture to reduce
    Image* index = nullptr;   // 8-bit picture of the same size, made by the caller
    // In: colours wanted (clamped to 1..256). Out: palette entries made.
    int count = 0;
    // Every channel value v is counted as (255 - mask) / 2 + (v & mask); 253
    // (what the image-file binding asks) counts 1 + (v & 253). 0 means 255:
    // a zero mask would fold every picture onto one grey.
    int mask = 253;
    // Carried for act's own members; the quantising members do not read them.
    int minColors = 0;
    int maxColors = 0;
    int spread = 0;
    // Out, per palette entry: index pixels using it, colour, its hue, chroma
    // and lightness, and its cell of the cube.
    int usage[kQuantizerMaxColors] = {};
    std::uint8_t red[kQuantizerMaxColors] = {};
    std::uint8_t green[kQuantizerMaxColors] = {};
    std::uint8_t blue[kQuantizerMaxColors] = {};
    std::uint8_t hue[kQuantizerMaxColors] = {};
    std::uint8_t chroma[kQuantizerMaxColors] = {};
    std::uint8_t lightness[kQuantizerMaxColors] = {};
    std::uint8_t cellX[kQuantizerMaxColors] = {};
    std::uint8_t cellY[kQuantizerMaxColors] = {};
    std::uint8_t cellZ[kQuantizerMaxColors] = {};
};

class ColorQuantizer {
public:
    ColorQuantizer();
    ~ColorQuantizer();
    ColorQuantizer(const ColorQuantizer&) = delete;
    ColorQuantizer& operator=(const ColorQuantizer&) = delete;

    // Takes the request's pictures and their measures. 1 when the source is a
    // valid 24-bit picture and the index picture an 8-bit one of its size;
    // otherwise 0, and Quantize does nothing until a good request is attached.
    int Attach(ColorQuantizerRequest* request);

    // The whole reduction: Histogram, SplitBox over the cube, BuildTable,
    // MapPixels. With paletteFlag the index picture's 256 colour slots get
    // the palette (slots above the count repeat the last entry). edgeFlag
    // counts, on pictures of at least 100 x 100, only pixels whose four
    // neighbours are all within a squared RGB distance below 768 (flat areas
    // choose the palette; edges take what is nearest). 1 when done, 0 when
    // nothing usable is attached.
    int Quantize(int paletteFlag, int edgeFlag);
    // The launcher's entry: Quantize without the edge rule.
    int Run(int writePalette) { return Quantize(writePalette, 0); }

    // The steps, for act's own quantiser members.
    // Clears and fills the histogram; returns the number of pixels counted.
    // Pixels on the picture's border are left out when the picture has an
    // inside (3 x 3 and up); smaller pictures count every pixel.
    std::int64_t Histogram(int edgeFlag);
    // Hands budget out over the cube at (x, y, z) of the given size holding
    // total pixels; cells at the finest level become palette entries.
    void SplitBox(int x, int y, int z, int size, std::int64_t total, int budget);
    // The table from RGB cells (R >> 3, G >> 3, B >> 3) to the nearest entry.
    void BuildTable();
    // Writes every pixel's index through the table and counts the usage.
    void MapPixels();

    // The histogram cell count at (x, y, z), for tests and act's members.
    std::int64_t HistogramAt(int x, int y, int z) const;
    int EntryCount() const { return entries_; }

protected:
    // The 32 x 32 x 32 cells (x major, then y, then z), for act's sharpening.
    std::int64_t* HistogramCells() { return histogram_.get(); }

private:
    void AddEntry(int x, int y, int z);
    void WritePalette();

    ColorQuantizerRequest* request_ = nullptr;
    int entries_ = 0;
    const Image* source_ = nullptr;
    Image* index_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    int sourceRowBytes_ = 0;
    int indexRowBytes_ = 0;
    // 32 x 32 x 32 counts, x major, then y, then z; 64-bit so that no picture
    // an Image can hold overflows a cell or a box sum.
    std::unique_ptr<std::int64_t[]> histogram_;
    // Palette index of each RGB cell, (R >> 3) * 1024 + (G >> 3) * 32 + (B >> 3).
    std::unique_ptr<std::uint8_t[]> table_;
};

}  // namespace canvora::imaging
