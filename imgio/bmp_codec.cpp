// Our own BMP codec: uncompressed 1, 4, 8, 24 and 32-bit rows (32-bit with
// plain bit fields too); run-length and 16-bit files are refused.
#include <algorithm>
#include <cstring>
#include <span>
#include <vector>

#include "imgio/file_access.h"
#include "imgio/image_codec.h"
#include "imgio/pixel_rows.h"

namespace canvora::imgio {

namespace {
constexpr std::uint32_t kFileHeaderBytes = 14;
constexpr std::uint32_t kCoreHeaderBytes = 12;
constexpr std::uint32_t kInfoHeaderBytes = 40;
constexpr std::uint32_t kV5HeaderBytes = 124;
constexpr std::uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6;
constexpr std::int32_t kPelsPerMetre = 3937;  // 100 dpi, as a new Image has
// The longest header, its colour masks and a full palette: all a BMP file
// says about itself before its rows.
constexpr std::size_t kHeadBytes = kFileHeaderBytes + kV5HeaderBytes + 16 + 256 * 4;

// Assembles the value byte by byte, lowest first, so neither host byte order nor alignment
// matters.
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
std::uint32_t U32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
           std::uint32_t{p[3]} << 24;
}
void Put16(std::uint8_t* p, std::uint32_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}
void Put32(std::uint8_t* p, std::uint32_t v) {
    Put16(p, v);
    Put16(p + 2, v >> 16);
}

// Everything the header says, with sizes already checked against the file.
struct BmpLayout {
    // 64-bit, so a height of -2147483648 can be negated and the size products are formed without
    // 32-bit overflow.
    std::int64_t width = 0;
    std::int64_t height = 0;
    bool topDown = false;
    int bits = 0;
    bool alpha = false;  // 32-bit with an alpha mask
    // Stays 0 for 24 and 32-bit files, which skip the palette step.
    int paletteCount = 0;
    std::uint8_t palette[256][4] = {};
    std::uint64_t pixelOffset = 0;
    std::int64_t rowBytes = 0;
};

// head holds the first min(size, kHeadBytes) bytes of a file of size bytes.
int ParseHeader(std::span<const std::uint8_t> head, std::uint64_t size, const ImgioLimits& limits,
                BmpLayout& layout) {
    const std::uint8_t* data = head.data();
    // The 18 bytes cover the file header and the length field of the header after it, both read
    // before the next size check.
    if (size < kFileHeaderBytes + 4 || data[0] != 'B' || data[1] != 'M') return kImgioCorrupt;
    layout.pixelOffset = U32(data + 10);
    const std::uint32_t headerBytes = U32(data + kFileHeaderBytes);
    // The upper bound also keeps the header, and a full palette after it, inside the head buffer.
    if (headerBytes != kCoreHeaderBytes && (headerBytes < kInfoHeaderBytes || headerBytes > kV5HeaderBytes))
        return kImgioUnsupported;
    if (size < kFileHeaderBytes + std::uint64_t{headerBytes}) return kImgioCorrupt;
    const std::uint8_t* h = data + kFileHeaderBytes;
    std::uint32_t compression = kRgb, coloursUsed = 0;
    int planes;
    if (headerBytes == kCoreHeaderBytes) {
        layout.width = U16(h + 4);
        layout.height = U16(h + 6);
        planes = U16(h + 8);
        layout.bits = U16(h + 10);
    } else {
        // Read as signed: a negative height marks rows stored top first, while a negative width
        // stays negative and is refused by CheckFrameSize.
        layout.width = static_cast<std::int32_t>(U32(h + 4));
        layout.height = static_cast<std::int32_t>(U32(h + 8));
        planes = U16(h + 12);
        layout.bits = U16(h + 14);
        compression = U32(h + 16);
        coloursUsed = U32(h + 32);
    }
    if (planes != 1) return kImgioCorrupt;
    if (layout.height < 0) {
        layout.topDown = true;
        layout.height = -layout.height;
    }
    switch (layout.bits) {
        case 1: case 4: case 8: case 24: case 32: break;
        case 16: return kImgioUnsupported;
        default: return kImgioCorrupt;
    }
    if (compression == kRle8 || compression == kRle4) return kImgioUnsupported;
    std::uint64_t paletteStart = kFileHeaderBytes + std::uint64_t{headerBytes};
    if (compression == kBitFields || compression == kAlphaBitFields) {
        if (layout.bits != 32) return kImgioUnsupported;
        // Masks follow a 40-byte header, or sit inside a longer one.
        const std::uint64_t maskCount = compression == kAlphaBitFields ? 4 : 3;
        const std::uint8_t* masks = h + kInfoHeaderBytes;
        // Only here do the masks push the palette back: three masks move its start from 54 to 66.
        if (headerBytes == kInfoHeaderBytes) paletteStart += maskCount * 4;
        // Must precede the mask reads. The second test covers headers longer than 40 bytes but too
        // short to contain every mask.
        if (paletteStart > size || kFileHeaderBytes + kInfoHeaderBytes + maskCount * 4 > size)
            return kImgioCorrupt;
        // This layout puts B, G, R in the first three bytes of each pixel, which lets DecodeBmp
        // copy them without shifting.
        if (U32(masks) != 0xFF0000 || U32(masks + 4) != 0xFF00 || U32(masks + 8) != 0xFF)
            return kImgioUnsupported;
        // 56 is the 40-byte header plus four masks of 4 bytes, the shortest header that contains
        // an alpha mask itself.
        const bool hasAlphaMask = maskCount == 4 || headerBytes >= 56;
        layout.alpha = hasAlphaMask && U32(masks + 12) == 0xFF000000u;
    } else if (compression != kRgb) {
        return kImgioUnsupported;
    } else if (layout.bits == 32 && headerBytes >= 56) {
        layout.alpha = U32(h + 52) == 0xFF000000u;
    }

    // Judged at the depth handed out, not the file's: 1-bit input counts as 8 bits and 32-bit
    // input as 24. It comes before the row arithmetic, which needs positive, capped sides.
    if (int result = CheckFrameSize(layout.width, layout.height, layout.bits <= 8 ? 8 : 24, limits))
        return result;
    // Rows are padded to 4 bytes: 5 pixels of 24 bits are 120 bits, giving 151 / 32 = 4 words, or
    // 16 bytes.
    layout.rowBytes = PackedRowBytes(layout.width, layout.bits);
    const std::uint64_t pixelBytes = static_cast<std::uint64_t>(layout.rowBytes * layout.height);
    // The offset is compared with the size before the subtraction, which is unsigned and would
    // otherwise wrap to a huge number.
    if (layout.pixelOffset < paletteStart || layout.pixelOffset > size ||
        pixelBytes > size - layout.pixelOffset)
        return kImgioCorrupt;

    if (layout.bits <= 8) {
        const std::uint32_t most = 1u << layout.bits;
        // Zero or an excessive count means a full palette: a 4-bit file that says 0 or 300 gets 16
        // entries.
        layout.paletteCount = static_cast<int>(coloursUsed == 0 || coloursUsed > most ? most : coloursUsed);
        const std::uint64_t entryBytes = headerBytes == kCoreHeaderBytes ? 3 : 4;
        // The palette must end before the rows begin. As the offset lies within the file, this
        // also keeps the copies below inside the bytes that were read.
        if (paletteStart + entryBytes * layout.paletteCount > layout.pixelOffset) return kImgioCorrupt;
        // Three bytes are copied whether entries are 3 or 4 bytes apart, so the fourth byte of
        // each entry stays 0.
        for (int i = 0; i < layout.paletteCount; ++i)
            std::memcpy(layout.palette[i], data + paletteStart + entryBytes * i, 3);
    }
    return kImgioOk;
}
}  // namespace

int DecodeBmp(FileBytes& file, const ImgioLimits& limits, DecodedFrame& frame, ReadSink* sink) {
    std::uint8_t head[kHeadBytes];
    const std::size_t headBytes = static_cast<std::size_t>(std::min<std::uint64_t>(file.Size(), kHeadBytes));
    if (!file.ReadExactly(0, head, headBytes)) return kImgioCorrupt;
    BmpLayout layout;
    if (int result = ParseHeader({head, headBytes}, file.Size(), limits, layout)) return result;
    frame.width = static_cast<int>(layout.width);
    frame.height = static_cast<int>(layout.height);
    frame.bitsPerPixel = layout.bits <= 8 ? 8 : 24;
    frame.hasAlpha = layout.alpha;
    // Without a sink the caller wants only the frame's description, and no row is read.
    if (!sink) return kImgioOk;
    if (int result = sink->Begin(frame)) return result;
    if (layout.bits <= 8) sink->SetPalette(layout.palette, layout.paletteCount);

    const int width = frame.width;
    // One file row is reused throughout, so the codec itself never holds the whole picture.
    std::vector<std::uint8_t> row(static_cast<std::size_t>(layout.rowBytes));
    const std::uint8_t* in = row.data();
    for (int r = 0; r < frame.height; ++r) {
        if (!file.ReadExactly(layout.pixelOffset + static_cast<std::uint64_t>(layout.rowBytes) * r, row.data(),
                              row.size()))
            return kImgioCorrupt;
        // The sink counts rows from the bottom, as a bottom-up file does. In a top-down file of 3
        // rows, r = 0 goes to stored row 2.
        const int stored = layout.topDown ? frame.height - 1 - r : r;
        std::uint8_t* out = sink->Row(stored);
        if (!out) return kImgioOutOfMemory;
        if (layout.bits <= 8) {
            UnpackIndices(in, layout.bits, width, out);
        } else if (layout.bits == 24) {
            std::memcpy(out, in, static_cast<std::size_t>(width) * 3);
        } else {
            for (int x = 0; x < width; ++x) std::memcpy(out + 3 * x, in + 4 * x, 3);
            // The alpha plane is filled only if the sink supplies a row and the header declared an
            // alpha mask; otherwise the fourth byte is dropped.
            if (std::uint8_t* alpha = sink->AlphaRow(stored); alpha && layout.alpha)
                for (int x = 0; x < width; ++x) alpha[x] = in[4 * x + 3];
        }
        sink->RowsDone(r + 1);
    }
    return kImgioOk;
}

int EncodeBmp(WriteSource& source, const std::string& path, int /*option*/) {
    const int width = source.Width();
    const int height = source.Height();
    const int bits = source.Indexed() ? 8 : 24;
    const int colours = source.Indexed() ? source.PaletteCount() : 0;
    const std::int64_t rowBytes = PackedRowBytes(width, bits);
    // With 256 colours the rows start at 14 + 40 + 1024 = 1078; a 24-bit picture has no palette
    // and starts at 54.
    const std::uint32_t offset = kFileHeaderBytes + kInfoHeaderBytes + 4u * colours;

    // The remaining bytes start as zero, so fields not set below, compression among them, read as
    // 0, which is kRgb.
    std::uint8_t header[kFileHeaderBytes + kInfoHeaderBytes] = {'B', 'M'};
    Put32(header + 2, static_cast<std::uint32_t>(offset + rowBytes * height));
    Put32(header + 10, offset);
    std::uint8_t* info = header + kFileHeaderBytes;
    Put32(info, kInfoHeaderBytes);
    Put32(info + 4, static_cast<std::uint32_t>(width));
    // Written positive, which declares bottom-up rows and must agree with the loop order below.
    Put32(info + 8, static_cast<std::uint32_t>(height));
    Put16(info + 12, 1);
    Put16(info + 14, static_cast<std::uint32_t>(bits));
    Put32(info + 20, static_cast<std::uint32_t>(rowBytes * height));
    Put32(info + 24, kPelsPerMetre);
    Put32(info + 28, kPelsPerMetre);
    Put32(info + 32, static_cast<std::uint32_t>(colours));

    OutputFile out(path);
    out.Write(header, sizeof header);
    for (int i = 0; i < colours; ++i) {
        const std::uint8_t entry[4] = {source.Palette()[i][0], source.Palette()[i][1],
                                       source.Palette()[i][2], 0};
        out.Write(entry, 4);
    }
    // Zero-filled once, and the loop overwrites only the used bytes, so padding is written as
    // zeros: 5 pixels of 24 bits use 15 of 16 bytes.
    std::vector<std::uint8_t> row(static_cast<std::size_t>(rowBytes), 0);
    const std::size_t used = static_cast<std::size_t>(width) * (bits / 8);
    // i counts from the top of the picture while done counts the rows finished, so progress rises
    // as i falls.
    for (int i = height - 1, done = 1; i >= 0; --i, ++done) {  // bottom row first
        const std::uint8_t* in = source.RowFromTop(i);
        if (!in) return kImgioOutOfMemory;
        std::memcpy(row.data(), in, used);
        if (!out.Write(row.data(), row.size())) return kImgioCannotWrite;
        source.RowsDone(done);
    }
    // A failure reported only on closing still makes the whole encode fail.
    return out.Close() ? kImgioOk : kImgioCannotWrite;
}

}  // namespace canvora::imgio
