/*
 * Holds a picture as one packed bitmap: header, palette of four-byte entries, then pixel rows
 * padded to four bytes. For a new picture DeriveLayout works out the sizes before AllocateStore
 * reserves the bytes; a loaded one goes into the store first and ReadHeader derives the sizes from
 * it. The accessors map parts of the store and note the latest kind of view in viewState, which
 * GetRow checks before reusing its cached pointer. Release ends the mappings and that state.
 * Failed allocations and mappings are raised, while a missing store gives null.
 */
#include "imaging/image.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "imaging/image_access.h"
#include "support/ka_failure.h"

using canvora::support::kBadParameters;
using canvora::support::kOutOfMemory;
using canvora::support::RaiseFailure;
using canvora::imaging::ImageAccess;

namespace {
int DefaultPaletteCount(int bits) {
    switch (bits) {
        case 1: return 2;
        case 4: return 16;
        case 8: return 256;
        default: return 0;
    }
}
bool KnownDepth(int bits) {
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}
}  // namespace

Image::Image(int mode) : storageMode(mode), pixels(mode), block(VMEM_VIRTUAL) { Clear(); }

Image::~Image() { Clear(); }

// Resets the description only and frees nothing. Clearing viewState and the cached row matters as
// well: GetRow would otherwise hand out a pointer into a store that is gone.
void Image::ClearNumbers() {
    valid = 0;
    viewState = 0;
    width = height = rowBytes = bytesPerPixel = 0;
    dibBytes = 0;
    paletteBytes = 0;
    pixelBytes = 0;
    paletteCount = bitsPerPixel = dpi = 0;
    cachedRow = -1;
    cachedRowPointer = nullptr;
}

int Image::Clear() {
    pixels.Clear();
    FreeBlock();
    ClearNumbers();
    return 0;
}

// Tests everything before the first assignment, so a false return leaves the image's fields as
// they were. Zero or negative sizes count as no pixels but are stored as given.
bool Image::DeriveLayout(int w, int h, int bits, int colours) {
    if (!KnownDepth(bits) || colours < 0 || colours > 256) return false;
    const std::int64_t rows = std::max(h, 0);
    // Five pixels of 24 bits are 120 bits; (120 + 31) / 32 is 4, so the row takes 16 bytes.
    const std::int64_t row = (std::int64_t{std::max(w, 0)} * bits + 31) / 32 * 4;
    const std::int64_t pixelTotal = row * rows;
    const std::int64_t total = kBitmapHeaderBytes + std::int64_t{colours} * 4 + pixelTotal;
    if (total > kMaxDibBytes) return false;
    width = w;
    height = h;
    bitsPerPixel = bits;
    paletteCount = colours;
    rowBytes = static_cast<int>(row);
    pixelBytes = pixelTotal;
    paletteBytes = colours * 4;
    bytesPerPixel = std::max(bits / 8, 1);
    dibBytes = total;
    return true;
}

// DeriveLayout must have run, since dibBytes, rowBytes and paletteBytes are read here. If memory
// fails, the numbers are cleared so that they do not describe a store that does not exist.
void Image::AllocateStore() {
    if (pixels.Alloc(static_cast<std::uint64_t>(dibBytes)) != 0) {
        ClearNumbers();
        canvora::support::RaiseFailure(canvora::support::kOutOfMemory);
    }
    pixels.SetLayout(rowBytes, kBitmapHeaderBytes + paletteBytes);
}

std::uint8_t* Image::MapOrRaise(std::uint64_t offset, std::uint64_t length) const {
    std::uint8_t* p = pixels.MapRange(offset, length);
    if (!p) canvora::support::RaiseFailure(canvora::support::kOutOfMemory);
    return p;
}

std::uint8_t* Image::MapWholeOrRaise() const {
    std::uint8_t* p = pixels.Map();
    if (!p) canvora::support::RaiseFailure(canvora::support::kOutOfMemory);
    return p;
}

// The old contents are gone even when the request is refused. A zero or negative size still gets a
// store and a header, but the image stays invalid and 0 is returned.
int Image::Create(int w, int h, int bits) {
    Clear();
    if (!KnownDepth(bits)) canvora::support::RaiseFailure(canvora::support::kBadParameters);
    if (!DeriveLayout(w, h, bits, DefaultPaletteCount(bits))) canvora::support::RaiseFailure(canvora::support::kOutOfMemory);
    dpi = 100;
    AllocateStore();
    ImageAccess self(this);
    std::uint8_t* head = MapOrRaise(0, kBitmapHeaderBytes + paletteBytes);
    const BitmapInfoHeader header = NewBitmapHeader(w, h, static_cast<std::uint16_t>(bits));
    std::memcpy(head, &header, sizeof header);
    std::uint8_t* palette = head + kBitmapHeaderBytes;
    for (int i = 0; i < paletteCount; ++i) {
        // The ramp starts at black and stops short of white in small palettes: with 16 entries the
        // last is 15 x 256 / 16 = 240, with 2 entries it is 128.
        auto grey = static_cast<std::uint8_t>(i * 256 / paletteCount);
        palette[4 * i + 0] = palette[4 * i + 1] = palette[4 * i + 2] = grey;
        palette[4 * i + 3] = 0;
    }
    valid = (w > 0 && h > 0) ? 1 : 0;
    return valid;
}

// Copying from null or from itself does nothing, while an invalid source empties this image. A
// store of the same layout is reused.
void Image::Copy(const Image* source) {
    if (!source || source == this) return;
    if (!source->valid || !source->pixels.HasBlock()) {
        Clear();
        return;
    }
    if (width != source->width || height != source->height || bitsPerPixel != source->bitsPerPixel ||
        paletteCount != source->paletteCount || !pixels.HasBlock()) {
        // Re-create with the source's palette count too, so the copied header
        // always matches the palette that follows it.
        const int keptDpi = dpi;
        Clear();
        if (!DeriveLayout(source->width, source->height, source->bitsPerPixel, source->paletteCount))
            canvora::support::RaiseFailure(canvora::support::kOutOfMemory);
        AllocateStore();
        dpi = keptDpi ? keptDpi : 100;
        valid = 1;
    }
    ImageAccess from(source);
    ImageAccess to(this);
    std::memcpy(to.Header(), from.Header(), kBitmapHeaderBytes);
    if (paletteBytes) std::memcpy(to.Palette(), from.Palette(), paletteBytes);
    for (int y = 0; y < height; ++y) std::memcpy(to.Row(y), from.Row(y), rowBytes);
}

// valid stays 0 until the header has passed the checks, so an early return leaves the image marked
// unusable. dibBytes must already hold the size of the store.
int Image::ReadHeader() {
    valid = 0;
    if (!pixels.HasBlock() || dibBytes < kBitmapHeaderBytes) return 0;
    BitmapInfoHeader h;
    std::memcpy(&h, MapOrRaise(0, kBitmapHeaderBytes), sizeof h);
    // The cap at 257 keeps a huge count from turning negative as an int, and DeriveLayout then
    // refuses it because it is above 256.
    int colours = static_cast<int>(std::min<std::uint32_t>(h.biClrUsed, 257));
    if (colours == 0) colours = DefaultPaletteCount(h.biBitCount);
    const std::int64_t keptDib = dibBytes;
    // DeriveLayout has just replaced dibBytes with the size the header calls for, so this compares
    // the need with the bytes really held.
    if (!DeriveLayout(h.biWidth, h.biHeight, h.biBitCount, colours) || dibBytes > keptDib) {
        // The header describes more than the block holds: never read past it.
        ClearNumbers();
        dibBytes = keptDib;
        return 0;
    }
    dibBytes = keptDib;
    // Converts pixels per metre to pixels per inch and drops the fraction: 2835 gives 72, 3937
    // gives 99.
    dpi = static_cast<int>(h.biXPelsPerMeter * 0.0254);
    pixels.SetLayout(rowBytes, kBitmapHeaderBytes + paletteBytes);
    valid = (width > 0 && height > 0) ? 1 : 0;
    return valid;
}

// The result is built in a second image and swapped in at the end, so a failure on the way leaves
// this one with its old pixels. The return value 0 means nothing was converted, which includes a
// picture that already has 24 bits.
int Image::ConvertTo24() {
    if (!valid || bitsPerPixel == 24) return 0;
    // Room for 256 entries of four bytes, zeroed so that a pixel index beyond a short palette
    // comes out black.
    std::uint8_t table[1024] = {};
    const int keptDpi = dpi;
    BitmapInfoHeader kept;
    Image converted(storageMode);
    {
        ImageAccess from(this);
        if (paletteBytes) std::memcpy(table, from.Palette(), std::min(paletteBytes, 1024));
        std::memcpy(&kept, from.Header(), sizeof kept);
        // Width and height are those of a valid image: only memory can fail.
        if (!converted.Create(width, height, 24)) canvora::support::RaiseFailure(canvora::support::kOutOfMemory);
        ImageAccess to(&converted);
        const int bits = bitsPerPixel;
        const int perByte = bits < 8 ? 8 / bits : 1;
        const int mask = bits < 8 ? (1 << bits) - 1 : 0xFF;
        for (int y = 0; y < height; ++y) {
            const std::uint8_t* in = from.Row(y);
            std::uint8_t* out = to.Row(y);
            if (bits == 32) {
                for (int x = 0; x < width; ++x) std::memcpy(out + 3 * x, in + 4 * x, 3);
            } else if (bits <= 8) {
                for (int x = 0; x < width; ++x) {
                    // The leftmost pixel sits in the highest bits. At 4 bits the shift is 4 for
                    // even x and 0 for odd x, so the byte 0xA3 holds index 10 and then 3.
                    const int shift = bits * (perByte - 1 - x % perByte);
                    const int index = (in[x / perByte] >> shift) & mask;
                    std::memcpy(out + 3 * x, table + 4 * index, 3);
                }
            }
            // 16-bit pixels have no defined colour here: they stay black.
        }
    }
    // The old pixels move into converted and go away with it when the function ends. The accessors
    // above must be out of scope by now, as they were opened on the contents being exchanged.
    SwapContents(converted);
    // Keep the picture's resolution through the conversion.
    dpi = keptDpi;
    ImageAccess self(this);
    BitmapInfoHeader* header = self.Header();
    header->biXPelsPerMeter = kept.biXPelsPerMeter;
    header->biYPelsPerMeter = kept.biYPelsPerMeter;
    return 1;
}

// The block buffer with ux, uy and cy is not exchanged. After a swap with a picture of another
// layout, InitBlock has to be called again before LoadBlock will work.
void Image::SwapContents(Image& other) noexcept {
    pixels.Swap(other.pixels);
    std::swap(storageMode, other.storageMode);
    std::swap(valid, other.valid);
    std::swap(dibBytes, other.dibBytes);
    std::swap(paletteBytes, other.paletteBytes);
    std::swap(pixelBytes, other.pixelBytes);
    std::swap(width, other.width);
    std::swap(height, other.height);
    std::swap(rowBytes, other.rowBytes);
    std::swap(bytesPerPixel, other.bytesPerPixel);
    std::swap(bitsPerPixel, other.bitsPerPixel);
    std::swap(paletteCount, other.paletteCount);
    std::swap(dpi, other.dpi);
    // Cached pointers refer to the store each image had before, so both must look up their rows
    // anew.
    viewState = other.viewState = 0;
    cachedRow = other.cachedRow = -1;
    cachedRowPointer = other.cachedRowPointer = nullptr;
}

int Image::FromGlobal(const void* data, std::size_t bytes) {
    if (!data) return 0;
    return FromResource({static_cast<const unsigned char*>(data), bytes}, 1);
}

std::vector<std::uint8_t> Image::ToGlobal() const {
    std::vector<std::uint8_t> out;
    if (!valid) return out;
    ImageAccess self(this);
    const std::uint8_t* all = MapDIB();
    // The length is added up from the parts instead of taken from dibBytes, which after loading
    // may count extra bytes behind the pixels.
    if (all) out.assign(all, all + kBitmapHeaderBytes + paletteBytes + pixelBytes);
    return out;
}

int Image::FromResource(std::span<const unsigned char> resource, int convert) {
    // This comes before Clear, so a refused resource leaves the present picture untouched.
    if (resource.empty() || CheckPackedBitmap(resource.data(), resource.size())) return 0;
    Clear();
    // ReadHeader uses this as its upper limit, so it has to be set before that call.
    dibBytes = static_cast<std::int64_t>(resource.size());
    if (pixels.Alloc(resource.size()) != 0) {
        ClearNumbers();
        canvora::support::RaiseFailure(canvora::support::kOutOfMemory);
    }
    ImageAccess self(this);
    std::memcpy(MapWholeOrRaise(), resource.data(), resource.size());
    ReadHeader();
    if (convert) ConvertTo24();
    return valid;
}

// The non-const accessors hand out the same bytes writable: they belong to
// this image, which is not const there.
BitmapInfoHeader* Image::GetHeader() { return const_cast<BitmapInfoHeader*>(std::as_const(*this).GetHeader()); }

const BitmapInfoHeader* Image::GetHeader() const {
    if (!pixels.HasBlock()) return nullptr;
    // Changing viewState also switches off the shortcut in GetRow, which trusts its cached pointer
    // only while a row was the last thing viewed.
    viewState = 1;
    return reinterpret_cast<const BitmapInfoHeader*>(MapOrRaise(0, kBitmapHeaderBytes));
}

std::uint8_t* Image::GetPalette() { return const_cast<std::uint8_t*>(std::as_const(*this).GetPalette()); }

const std::uint8_t* Image::GetPalette() const {
    if (!pixels.HasBlock()) return nullptr;
    viewState = 2;
    // A picture without a palette has paletteBytes 0; at least one byte is requested so the
    // mapping is not empty.
    return MapOrRaise(kBitmapHeaderBytes, std::max(paletteBytes, 1));
}

std::uint8_t* Image::GetBits() {
    if (!pixels.HasBlock()) return nullptr;
    viewState = 3;
    return MapOrRaise(kBitmapHeaderBytes + paletteBytes, std::max<std::int64_t>(pixelBytes, 1));
}

std::uint8_t* Image::GetRow(int y, int x) { return const_cast<std::uint8_t*>(std::as_const(*this).GetRow(y, x)); }

// Asking for the same row again returns the cached pointer without mapping or reporting progress.
// A row outside the picture gives null, but x is not checked and must be valid.
const std::uint8_t* Image::GetRow(int y, int x) const {
    if (viewState == 4 && y == cachedRow) return cachedRowPointer + std::int64_t{x} * bytesPerPixel;
    if (y < 0 || y >= height || !pixels.HasBlock()) return nullptr;
    if (progressCallback && progressEnabled) {
        // With a range of 0 to 100 and 50 rows, row 24 gives 100 x 25 / 50 = 50. The first and
        // last rows report whatever the step, and row 0 thereby also restarts progressLast for a
        // new pass.
        const int value = progressStart + (progressEnd - progressStart) * (y + 1) / height;
        if (value >= progressLast + progressStep || y == 0 || y == height - 1) {
            progressCallback(value);
            progressLast = value;
        }
    }
    const std::uint64_t offset =
        static_cast<std::uint64_t>(pixels.rowOffset) + std::uint64_t(y) * std::uint64_t(rowBytes);
    cachedRowPointer = MapOrRaise(offset, rowBytes);
    cachedRow = y;
    viewState = 4;
    return cachedRowPointer + std::int64_t{x} * bytesPerPixel;
}

std::uint8_t* Image::MapDIB() { return const_cast<std::uint8_t*>(std::as_const(*this).MapDIB()); }

const std::uint8_t* Image::MapDIB() const {
    if (!pixels.HasBlock()) return nullptr;
    viewState = 5;
    return MapWholeOrRaise();
}

std::uint8_t* Image::MapBits() { return const_cast<std::uint8_t*>(std::as_const(*this).MapBits()); }

const std::uint8_t* Image::MapBits() const {
    const std::uint8_t* all = MapDIB();
    return all ? all + kBitmapHeaderBytes + paletteBytes : nullptr;
}

// Neither x nor y is checked, unlike the row in GetRow. The pointer comes from a mapping of the
// whole store, so the caller can step from it into other rows.
std::uint8_t* Image::MapPixel(int x, int y) {
    std::uint8_t* bits = MapBits();
    if (!bits) return nullptr;
    return bits + std::int64_t{y} * rowBytes + std::int64_t{x} * bytesPerPixel;
}

void Image::Release() const {
    pixels.Unmap();
    // Progress returns to 0 only if something was viewed since the last release, so a second
    // Release in a row stays silent.
    if (viewState != 0) {
        viewState = 0;
        if (progressCallback && progressEnabled) progressCallback(0);
    }
}

int Image::Fill(int r, int g, int b) {
    if (!valid || bitsPerPixel != 24) return 0;
    ImageAccess self(this);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = self.Row(y);
        // Equal channels make all the bytes of a row the same, so one memset does it, padding
        // included. Other colours are written per pixel in the order blue, green, red.
        if (r == g && g == b) {
            std::memset(row, r & 0xFF, rowBytes);
            continue;
        }
        for (int x = 0; x < width; ++x) {
            row[3 * x + 0] = static_cast<std::uint8_t>(b);
            row[3 * x + 1] = static_cast<std::uint8_t>(g);
            row[3 * x + 2] = static_cast<std::uint8_t>(r);
        }
    }
    return 1;
}

// Only the low bits of v are used: 300 fills an 8-bit picture with 44, but is stored whole at 16
// bits. Other depths return 0 and change nothing.
int Image::FillValue(int v) {
    if (!valid || (bitsPerPixel != 8 && bitsPerPixel != 16)) return 0;
    ImageAccess self(this);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = self.Row(y);
        if (bitsPerPixel == 8) {
            std::memset(row, v & 0xFF, rowBytes);
        } else {
            const auto value = static_cast<std::uint16_t>(v);
            for (int x = 0; x < width; ++x) std::memcpy(row + 2 * x, &value, 2);
        }
    }
    return 1;
}

// The null blockBase makes LoadBlock refuse until InitBlock has run again. InitBlock itself calls
// this before it sets its new values, which would otherwise be wiped here.
void Image::FreeBlock() {
    block.Clear();
    blockBase = nullptr;
    BlockOrigin = nullptr;
    NumBlockNeighbor = 0;
    ux = uy = 0;
    cy = -1;
}
