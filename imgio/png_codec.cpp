// PNG through libpng. libpng reports errors by longjmp: each setjmp lives in
// a function that holds no C++ object with a destructor, and every buffer
// that must survive the jump belongs to a struct owned by the caller.
#include <png.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "imgio/file_access.h"
#include "imgio/image_codec.h"

namespace canvora::imgio {

namespace {
// Metadata chunks (profiles, text) beyond this are refused, not allocated.
constexpr png_alloc_size_t kMaxChunkBytes = 16 << 20;

// The file as libpng reads it: strictly in order. Each chunk's header (its
// length and type) is checked here, before libpng sees it, because libpng
// sizes its buffers by the declared length and only warns at its own limit.
struct PngInput {
    FileBytes* file;
    std::uint64_t position = 0;
    std::uint64_t nextChunk = 8;  // offset of the next chunk header, after the signature
    std::uint8_t header[8] = {};
    int result = kImgioCorrupt;   // why the read stopped, when it stops
};

std::uint64_t ChunkLength(const std::uint8_t header[8]) {
    return std::uint64_t{header[0]} << 24 | std::uint64_t{header[1]} << 16 | std::uint64_t{header[2]} << 8 |
           header[3];
}

// A chunk's 8 header bytes, once all of them have been read.
int CheckChunk(const PngInput& input) {
    const std::uint64_t length = ChunkLength(input.header);
    const std::uint64_t left = input.file->Size() - input.nextChunk;
    if (length > 0x7FFFFFFF || length + 12 > left) return kImgioCorrupt;  // longer than the file
    const bool ancillary = (input.header[4] & 0x20) != 0;
    if (ancillary && length > kMaxChunkBytes) return kImgioTooLarge;
    return kImgioOk;
}

void ReadInput(png_structp png, png_bytep out, std::size_t bytes) {
    auto* input = static_cast<PngInput*>(png_get_io_ptr(png));
    if (!input->file->ReadExactly(input->position, out, bytes)) png_error(png, "truncated");
    const std::uint64_t from = input->position;
    input->position += bytes;
    // Collect the header bytes that this read delivered; check a complete header.
    while (input->nextChunk < input->position) {
        const std::uint64_t end = input->nextChunk + 8;
        for (std::uint64_t at = std::max(from, input->nextChunk); at < std::min(end, input->position); ++at)
            input->header[at - input->nextChunk] = out[at - from];
        if (input->position < end) break;
        if ((input->result = CheckChunk(*input)) != kImgioOk) png_error(png, "chunk");
        input->result = kImgioCorrupt;
        input->nextChunk += 12 + ChunkLength(input->header);
    }
}

[[noreturn]] void OnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnWarning(png_structp, png_const_charp) {}

struct PngReading {
    png_structp png = nullptr;
    png_infop info = nullptr;
    PngInput input{};
    std::vector<std::uint8_t> pixels;  // one row, or every row of an interlaced file
    ~PngReading() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

// Copies one decoded row (channels bytes a pixel, B, G, R order) into the sink.
int EmitRow(ReadSink& sink, int y, const std::uint8_t* in, int width, int channels,
            bool palette) {
    std::uint8_t* out = sink.RowFromTop(y);
    if (!out) return kImgioOutOfMemory;
    const int colour = channels >= 3 ? 3 : 1;
    if (channels == colour) {
        std::memcpy(out, in, static_cast<std::size_t>(width) * colour);
    } else {
        for (int x = 0; x < width; ++x) std::memcpy(out + colour * x, in + channels * x, colour);
    }
    if (std::uint8_t* alpha = sink.AlphaRowFromTop(y)) {
        if (channels > colour) {
            for (int x = 0; x < width; ++x) alpha[x] = in[channels * x + colour];
        } else if (palette) {
            const std::uint8_t* table = sink.AlphaTable();
            for (int x = 0; x < width; ++x) alpha[x] = table[in[x]];
        }
    }
    sink.RowsDone(y + 1);
    return kImgioOk;
}

int ReadSteps(PngReading& r, const ImgioLimits& limits, DecodedFrame& frame, ReadSink* sink) {
    png_structp png = r.png;
    png_infop info = r.info;
    if (setjmp(png_jmpbuf(png))) return r.input.result;
    // libpng's own side limit (a million) stays: our smaller cap is checked
    // below, so an oversized header is reported as too large, not as corrupt.
    png_set_chunk_malloc_max(png, kMaxChunkBytes);
    png_read_info(png, info);

    png_uint_32 width = 0, height = 0;
    int depth = 0, colourType = 0, interlace = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colourType, &interlace, nullptr, nullptr);
    const bool transparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    const bool palette = colourType == PNG_COLOR_TYPE_PALETTE;
    frame.width = static_cast<int>(width);
    frame.height = static_cast<int>(height);
    frame.bitsPerPixel = (colourType & PNG_COLOR_MASK_COLOR) && !palette ? 24 : 8;
    frame.hasAlpha = (colourType & PNG_COLOR_MASK_ALPHA) || transparency;
    if (int result = CheckFrameSize(width, height, frame.bitsPerPixel, limits)) return result;
    if (!sink) return kImgioOk;
    if (int result = sink->Begin(frame)) return result;

    if (depth == 16) png_set_scale_16(png);
    if (palette) {
        png_colorp entries = nullptr;
        int count = 0;
        if (!png_get_PLTE(png, info, &entries, &count)) return kImgioCorrupt;
        std::uint8_t table[256][4] = {};
        for (int i = 0; i < count && i < 256; ++i) {
            table[i][0] = entries[i].blue;
            table[i][1] = entries[i].green;
            table[i][2] = entries[i].red;
        }
        sink->SetPalette(table, count);
        png_bytep alpha = nullptr;
        int alphaCount = 0;
        if (transparency && png_get_tRNS(png, info, &alpha, &alphaCount, nullptr))
            sink->SetAlphaTable(alpha, alphaCount);
        png_set_packing(png);
    } else {
        if (!(colourType & PNG_COLOR_MASK_COLOR)) {
            sink->SetGreyPalette();
            png_set_expand_gray_1_2_4_to_8(png);
        }
        if (transparency) png_set_tRNS_to_alpha(png);
        png_set_bgr(png);
    }
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const int channels = png_get_channels(png, info);
    const std::size_t rowBytes = png_get_rowbytes(png, info);
    if (png_get_bit_depth(png, info) != 8 || rowBytes != std::size_t{width} * channels)
        return kImgioCorrupt;

    if (passes == 1) {
        r.pixels.resize(rowBytes);
        for (png_uint_32 y = 0; y < height; ++y) {
            png_read_row(png, r.pixels.data(), nullptr);
            if (int result = EmitRow(*sink, static_cast<int>(y), r.pixels.data(), frame.width,
                                     channels, palette))
                return result;
        }
    } else {
        // Interlaced rows arrive in passes: decode the whole picture first.
        const std::uint64_t total = std::uint64_t{rowBytes} * height;
        if (total > static_cast<std::uint64_t>(limits.maxImageBytes)) return kImgioTooLarge;
        r.pixels.resize(total);
        for (int pass = 0; pass < passes; ++pass)
            for (png_uint_32 y = 0; y < height; ++y)
                png_read_row(png, r.pixels.data() + rowBytes * y, nullptr);
        for (png_uint_32 y = 0; y < height; ++y)
            if (int result = EmitRow(*sink, static_cast<int>(y), r.pixels.data() + rowBytes * y,
                                     frame.width, channels, palette))
                return result;
    }
    png_read_end(png, nullptr);  // a file cut before its end chunk is corrupt
    return kImgioOk;
}

struct PngWriting {
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::vector<std::uint8_t> row;
    ~PngWriting() { png_destroy_write_struct(&png, info ? &info : nullptr); }
};

// The row as libpng takes it for the chosen colour type (B, G, R order).
const std::uint8_t* ComposeRow(WriteSource& source, int i, int colourType,
                               std::vector<std::uint8_t>& row) {
    const std::uint8_t* in =
        colourType == PNG_COLOR_TYPE_RGB_ALPHA ? source.ColourRowFromTop(i) : source.RowFromTop(i);
    if (!in) return nullptr;
    const std::uint8_t* alpha = source.AlphaRowFromTop(i);
    const int width = source.Width();
    switch (colourType) {
        case PNG_COLOR_TYPE_GRAY_ALPHA:
            for (int x = 0; x < width; ++x) {
                row[2 * x] = in[x];
                row[2 * x + 1] = alpha[x];
            }
            return row.data();
        case PNG_COLOR_TYPE_RGB_ALPHA:
            for (int x = 0; x < width; ++x) {
                std::memcpy(&row[4 * x], in + 3 * x, 3);
                row[4 * x + 3] = alpha[x];
            }
            return row.data();
        default:
            return in;
    }
}

int WriteSteps(PngWriting& w, WriteSource& source, FILE* file) {
    png_structp png = w.png;
    png_infop info = w.info;
    if (setjmp(png_jmpbuf(png))) return kImgioCannotWrite;
    png_init_io(png, file);

    const bool alpha = source.HasAlphaPlane();
    int colourType;
    if (source.Grey())
        colourType = alpha ? PNG_COLOR_TYPE_GRAY_ALPHA : PNG_COLOR_TYPE_GRAY;
    else if (alpha)
        colourType = PNG_COLOR_TYPE_RGB_ALPHA;
    else
        colourType = source.Indexed() ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB;
    const auto width = static_cast<png_uint_32>(source.Width());
    png_set_IHDR(png, info, width, static_cast<png_uint_32>(source.Height()), 8, colourType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (colourType == PNG_COLOR_TYPE_PALETTE) {
        png_color entries[256];
        const int count = source.PaletteCount();
        for (int i = 0; i < count; ++i)
            entries[i] = png_color{source.Palette()[i][2], source.Palette()[i][1], source.Palette()[i][0]};
        png_set_PLTE(png, info, entries, count);
        if (source.HasAlphaTable()) {
            int used = count;  // trailing opaque entries need no tRNS entry
            while (used > 0 && source.AlphaTable()[used - 1] == 255) --used;
            if (used > 0)
                png_set_tRNS(png, info, const_cast<png_bytep>(source.AlphaTable()), used, nullptr);
        }
    }
    png_write_info(png, info);
    if (colourType & PNG_COLOR_MASK_COLOR) png_set_bgr(png);
    w.row.resize(std::size_t{width} * 4);
    for (int i = 0; i < source.Height(); ++i) {
        const std::uint8_t* row = ComposeRow(source, i, colourType, w.row);
        if (!row) return kImgioOutOfMemory;
        png_write_row(png, const_cast<png_bytep>(row));
        source.RowsDone(i + 1);
    }
    png_write_end(png, nullptr);
    return kImgioOk;
}
}  // namespace

int DecodePng(FileBytes& file, const ImgioLimits& limits, DecodedFrame& frame, ReadSink* sink) {
    png_byte signature[8];
    if (!file.ReadExactly(0, signature, 8) || png_sig_cmp(signature, 0, 8) != 0) return kImgioCorrupt;
    PngReading r;
    r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
    if (!r.png) return kImgioOutOfMemory;
    r.info = png_create_info_struct(r.png);
    if (!r.info) return kImgioOutOfMemory;
    r.input.file = &file;
    png_set_read_fn(r.png, &r.input, ReadInput);
    return ReadSteps(r, limits, frame, sink);
}

int EncodePng(WriteSource& source, const std::string& path, int /*option*/) {
    OutputFile out(path);
    if (!out.Stream()) return kImgioCannotWrite;
    PngWriting w;
    w.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
    if (!w.png) return kImgioOutOfMemory;
    w.info = png_create_info_struct(w.png);
    if (!w.info) return kImgioOutOfMemory;
    const int result = WriteSteps(w, source, out.Stream());
    if (result != kImgioOk) return result;
    return out.Close() ? kImgioOk : kImgioCannotWrite;
}

}  // namespace canvora::imgio
