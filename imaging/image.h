// The one picture type of the whole system: a packed device-independent bitmap
// (40-byte header, palette of B, G, R, 0 entries, pixel rows) kept in a Vmem
// block, with the numbers derived from its header.
//
// Shared rules of the image library:
// - Rows are stored bottom-up: stored row 0 is the bottom row as displayed.
//   Row arguments count in storage order unless a function says otherwise.
// - 24-bit pixels are bytes B, G, R; 32-bit B, G, R, unused; every row is
//   padded to a multiple of 4 bytes.
// - The owner creates and frees an Image; receivers never free it. Objects
//   cross module boundaries by pointer, so the field order is a contract.
// - In memory modes 2 and 3 a pointer from one accessor is valid only until
//   the next accessor of the same image maps another part; Release ends each
//   access sequence (ImageAccess in image_access.h does it for a scope).
//   Mapping moves only the view window, so a const Image can be read: its
//   accessors hand out const bytes.
// - Failures to get memory raise the integer code -1 (KaFailure); an invalid
//   image makes every whole-image operation return 0 without effect.
// - An Image is used by one thread at a time.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "imaging/bitmap_header.h"
#include "imaging/vmem.h"
#include "platform/resource_table.h"

struct ImageSize {
    int cx;
    int cy;
};

// Progress callback of GetRow: called with the percent; its result is unused.
using ImageProgress = int (*)(int percent);

class Image {
public:
    // Largest packed bitmap an Image holds; larger sizes are refused as out of memory.
    static constexpr std::int64_t kMaxDibBytes = 0x7FFF0000;

    explicit Image(int mode = VMEM_VIRTUAL);
    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    // Frees the pixels and the block buffer; every number becomes 0. Returns 0.
    int Clear();
    ImageSize GetSize() const { return {width, height}; }
    // A new black image (grey palette for 1, 4, 8 bits), dpi 100. Returns valid
    // (0 for a width or height below 1); raises -1 when memory fails and -2
    // for an unknown depth.
    [[nodiscard]] int Create(int width, int height, int bitsPerPixel);
    // Makes this image a copy of source (re-created, in this image's own mode,
    // when size, depth or palette differ). The dpi field is kept.
    void Copy(const Image* source);
    // Derives every number from the header in the store. Returns valid.
    int ReadHeader();
    // 1-, 4-, 8- and 32-bit images become 24-bit: 1. Others: 0.
    int ConvertTo24();
    // Loads a packed bitmap (no file header) from outside, such as a clipboard
    // bitmap or a scanner transfer, and converts it to 24 bits. A malformed
    // bitmap is refused (0) and leaves the image as it was.
    int FromGlobal(const void* data, std::size_t bytes);
    // A copy of the whole packed bitmap (for the clipboard); empty when the
    // image is not valid.
    std::vector<std::uint8_t> ToGlobal() const;
    // Loads a packed-bitmap resource; convert != 0 makes it 24-bit. 1 when loaded.
    int FromResource(std::span<const unsigned char> resource, int convert);
    // Finds bitmap resource name ("BITMAP") through lookup (null: the calling
    // module's own resources) and loads it; a missing one leaves the image as
    // it was. Defined in image_resource.cpp, so only programs that load
    // bitmaps need a resource table.
    int LoadBitmapResource(canvora::platform::ResourceLookup lookup, const char* name, int convert);

    // Access to the bytes; each records the view state. Raise -1 when the
    // store refuses to map the part.
    BitmapInfoHeader* GetHeader();
    const BitmapInfoHeader* GetHeader() const;
    std::uint8_t* GetPalette();
    const std::uint8_t* GetPalette() const;
    std::uint8_t* GetBits();
    // Pixel x of stored row y; the row is cached until another part is mapped.
    std::uint8_t* GetRow(int y, int x = 0);
    const std::uint8_t* GetRow(int y, int x = 0) const;
    // The whole bitmap (header, palette, pixels) mapped at once.
    std::uint8_t* MapDIB();
    const std::uint8_t* MapDIB() const;
    std::uint8_t* GetInfo() { return MapDIB(); }
    std::uint8_t* MapBits();
    const std::uint8_t* MapBits() const;
    std::uint8_t* MapPixel(int x, int y);
    // Ends an access sequence and closes the store's window.
    void Release() const;

    // Sets the dpi field and both pixels-per-metre fields of the header.
    void SetDpi(int dpi);

    // Every pixel of a 24-bit image gets (r, g, b). Returns 1, or 0 for other depths.
    int Fill(int r, int g, int b);
    // Every byte of an 8-bit image (or pixel of a 16-bit one) becomes v.
    int FillValue(int v);

    // Exchanges pixels and numbers with other (same layout contract): the way
    // an operation builds its result beside the picture and then takes it.
    void SwapContents(Image& other) noexcept;

    // Row block buffer (border modes 0 clamp, 1 mirror, 2 wrap). InitBlock
    // returns null, and makes no buffer, for an invalid image and for 1- and
    // 4-bit images (a pixel must be whole bytes to be addressed); it raises
    // -1 when the buffer's memory cannot be had.
    std::uint8_t* InitBlock(int n, int borderMode);
    void FreeBlock();
    std::uint8_t* LoadBlock(int centreRow);

    // Fields, in layout order.
    int valid = 0;
    int reserved = 0;
    int storageMode;
    // The mapping state (store window, view state, row cache, last progress
    // report) changes while a const image is read.
    mutable Vmem pixels;
    std::int64_t dibBytes = 0;
    int paletteBytes = 0;
    std::int64_t pixelBytes = 0;
    int width = 0;
    int height = 0;
    int rowBytes = 0;
    int bytesPerPixel = 0;
    int bitsPerPixel = 0;
    int paletteCount = 0;
    int dpi = 0;
    mutable int viewState = 0;  // 0 none, 1 header, 2 palette, 3 pixels, 4 one row, 5 whole bitmap
    mutable int cachedRow = -1;
    mutable std::uint8_t* cachedRowPointer = nullptr;
    ImageProgress progressCallback = nullptr;
    mutable int progressLast = 0;
    int progressStart = 0;
    int progressEnd = 100;
    int progressStep = 10;
    int progressEnabled = 1;
    Vmem block;
    int NumBlockNeighbor = 0;
    int ModeBlockBound = 0;
    int ux = 0;
    int uy = 0;
    int cy = -1;
    std::uint8_t* blockBase = nullptr;
    std::uint8_t* BlockOrigin = nullptr;

private:
    // Allocates an empty store for the layout in the numbers; raises -1.
    void AllocateStore();
    // The store mapped for [offset, offset + length); raises -1 when refused.
    std::uint8_t* MapOrRaise(std::uint64_t offset, std::uint64_t length) const;
    std::uint8_t* MapWholeOrRaise() const;
    // Sets the derived numbers from width, height, bits and palette count;
    // false (numbers cleared) when the sizes are out of range.
    bool DeriveLayout(int w, int h, int bits, int colours);
    void ClearNumbers();
};
