// TIFF through libtiff: 1 to 8-bit grey and palette, 8 and 16-bit grey and
// RGB with an optional alpha sample, stored in contiguous strips. libtiff's
// messages go to per-file handlers that keep them quiet; its results decide.
#include <tiffio.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "imgio/image_codec.h"
#include "imgio/pixel_rows.h"

namespace canvora::imgio {

namespace {
// No codec of the library unpacks more than this many bytes from one (LZW,
// the most, about 2700).
constexpr std::uint64_t kMostExpansion = 4096;
// Strips of about this size: fewer, longer runs for the compressor than
// libtiff's default of 8 KiB, still small next to the picture.
constexpr std::int64_t kStripBytes = 256 << 10;

// The file as libtiff reads it, at the offsets its directory names.
struct TiffInput {
    FileBytes* file;
    std::uint64_t position = 0;
    // A read ran past the end: the file is cut short. libtiff recovers from
    // some of these (a palette file without its colour map reads as grey),
    // so we notice them ourselves.
    bool cutShort = false;
};

tmsize_t ReadInput(thandle_t handle, void* out, tmsize_t bytes) {
    auto* input = static_cast<TiffInput*>(handle);
    if (bytes <= 0) return 0;
    const std::size_t n = input->file->Read(input->position, out, static_cast<std::size_t>(bytes));
    if (n < static_cast<std::size_t>(bytes)) input->cutShort = true;
    input->position += n;
    return static_cast<tmsize_t>(n);
}

tmsize_t WriteNothing(thandle_t, void*, tmsize_t) { return 0; }

toff_t SeekInput(thandle_t handle, toff_t offset, int whence) {
    auto* input = static_cast<TiffInput*>(handle);
    std::uint64_t base = 0;
    if (whence == SEEK_CUR) base = input->position;
    else if (whence == SEEK_END) base = input->file->Size();
    else if (whence != SEEK_SET) return static_cast<toff_t>(-1);
    if (offset > UINT64_MAX / 2 || base + offset > UINT64_MAX / 2) return static_cast<toff_t>(-1);
    input->position = base + offset;
    return input->position;
}

int CloseInput(thandle_t) { return 0; }
toff_t SizeOfInput(thandle_t handle) { return static_cast<TiffInput*>(handle)->file->Size(); }
int MapNothing(thandle_t, void**, toff_t*) { return 0; }
void UnmapNothing(thandle_t, void*, toff_t) {}

int Quiet(TIFF*, void*, const char*, const char*, va_list) { return 1; }

// Open options: quiet handlers and a cap on any single allocation.
class TiffOptions {
public:
    explicit TiffOptions(std::int64_t maxAllocation) : options_(TIFFOpenOptionsAlloc()) {
        if (!options_) return;
        TIFFOpenOptionsSetErrorHandlerExtR(options_, Quiet, nullptr);
        TIFFOpenOptionsSetWarningHandlerExtR(options_, Quiet, nullptr);
        TIFFOpenOptionsSetMaxSingleMemAlloc(options_, static_cast<tmsize_t>(maxAllocation));
    }
    ~TiffOptions() {
        if (options_) TIFFOpenOptionsFree(options_);
    }
    TiffOptions(const TiffOptions&) = delete;
    TiffOptions& operator=(const TiffOptions&) = delete;
    TIFFOpenOptions* Get() const { return options_; }

private:
    TIFFOpenOptions* options_;
};

class TiffHandle {
public:
    explicit TiffHandle(TIFF* tiff) : tiff_(tiff) {}
    ~TiffHandle() {
        if (tiff_) TIFFClose(tiff_);
    }
    TiffHandle(const TiffHandle&) = delete;
    TiffHandle& operator=(const TiffHandle&) = delete;
    TIFF* Get() const { return tiff_; }

private:
    TIFF* tiff_;
};

enum class TiffKind { Grey, Palette, Rgb };

// How the samples of one file are laid out, as far as we read them.
struct TiffLayout {
    TiffKind kind = TiffKind::Grey;
    int bitsPerSample = 0;
    int samples = 0;
    bool alpha = false;             // the sample after the colour is alpha
    bool premultiplied = false;     // associated alpha
    bool minIsWhite = false;
    bool compressed = false;
};

int ReadLayout(TIFF* tiff, TiffLayout& layout) {
    std::uint16_t bits = 1, samples = 1, photometric = 0, planar = PLANARCONFIG_CONTIG;
    std::uint16_t format = SAMPLEFORMAT_UINT, compression = COMPRESSION_NONE;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_PLANARCONFIG, &planar);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLEFORMAT, &format);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_COMPRESSION, &compression);
    if (!TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &photometric))
        photometric = samples >= 3 ? PHOTOMETRIC_RGB : PHOTOMETRIC_MINISBLACK;
    if (TIFFIsTiled(tiff) || format != SAMPLEFORMAT_UINT) return kImgioUnsupported;
    // A codec libtiff was built without would only fail later, as "corrupt".
    if (!TIFFIsCODECConfigured(compression)) return kImgioUnsupported;
    layout.compressed = compression != COMPRESSION_NONE;
    if (samples > 1 && planar != PLANARCONFIG_CONTIG) return kImgioUnsupported;
    if (photometric == PHOTOMETRIC_YCBCR && compression == COMPRESSION_JPEG) {
        // Let the JPEG codec hand out RGB rows.
        if (!TIFFSetField(tiff, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB)) return kImgioUnsupported;
        photometric = PHOTOMETRIC_RGB;
    }
    int colourSamples;
    switch (photometric) {
        case PHOTOMETRIC_MINISBLACK:
        case PHOTOMETRIC_MINISWHITE:
            layout.kind = TiffKind::Grey;
            layout.minIsWhite = photometric == PHOTOMETRIC_MINISWHITE;
            colourSamples = 1;
            break;
        case PHOTOMETRIC_PALETTE:
            layout.kind = TiffKind::Palette;
            colourSamples = 1;
            break;
        case PHOTOMETRIC_RGB:
            layout.kind = TiffKind::Rgb;
            colourSamples = 3;
            break;
        default:
            return kImgioUnsupported;
    }
    if (samples < colourSamples) return kImgioCorrupt;
    // We read the colour samples and one alpha; more would only widen the rows.
    if (samples > colourSamples + 1) return kImgioUnsupported;
    const bool packed = bits == 1 || bits == 2 || bits == 4;
    if (layout.kind == TiffKind::Rgb ? (bits != 8 && bits != 16)
                                     : !(packed || bits == 8 || (bits == 16 && layout.kind == TiffKind::Grey)))
        return kImgioUnsupported;
    if (packed && samples != 1) return kImgioUnsupported;
    if (samples > colourSamples) {
        std::uint16_t extraCount = 0;
        std::uint16_t* extra = nullptr;
        if (TIFFGetField(tiff, TIFFTAG_EXTRASAMPLES, &extraCount, &extra) && extraCount > 0 && extra) {
            layout.alpha = extra[0] == EXTRASAMPLE_ASSOCALPHA || extra[0] == EXTRASAMPLE_UNASSALPHA;
            // Palette indices are no colours: there is nothing to un-premultiply.
            layout.premultiplied = extra[0] == EXTRASAMPLE_ASSOCALPHA && layout.kind != TiffKind::Palette;
        }
    }
    layout.bitsPerSample = bits;
    layout.samples = samples;
    return kImgioOk;
}

// The palette, whose 16-bit entries some writers fill with 8-bit values.
int ReadPalette(TIFF* tiff, int bits, std::uint8_t palette[256][4]) {
    std::uint16_t *red = nullptr, *green = nullptr, *blue = nullptr;
    if (!TIFFGetField(tiff, TIFFTAG_COLORMAP, &red, &green, &blue) || !red || !green || !blue)
        return kImgioCorrupt;
    const int count = 1 << bits;
    bool eightBit = true;
    for (int i = 0; i < count; ++i)
        if (red[i] > 255 || green[i] > 255 || blue[i] > 255) eightBit = false;
    const int shift = eightBit ? 0 : 8;
    for (int i = 0; i < count; ++i) {
        palette[i][0] = static_cast<std::uint8_t>(blue[i] >> shift);
        palette[i][1] = static_cast<std::uint8_t>(green[i] >> shift);
        palette[i][2] = static_cast<std::uint8_t>(red[i] >> shift);
        palette[i][3] = 0;
    }
    return kImgioOk;
}

// Sample c of pixel x of a row of 8 or 16-bit samples, reduced to 8 bits.
std::uint8_t Sample(const std::uint8_t* row, const TiffLayout& layout, int x, int c) {
    const std::size_t index = static_cast<std::size_t>(x) * layout.samples + c;
    if (layout.bitsPerSample == 8) return row[index];
    std::uint16_t wide;
    std::memcpy(&wide, row + 2 * index, 2);
    return static_cast<std::uint8_t>(wide >> 8);
}

void ConvertRow(const std::uint8_t* in, const TiffLayout& layout, int width, std::uint8_t* out,
                std::uint8_t* alpha) {
    const int bits = layout.bitsPerSample;
    if (bits < 8) {  // one sample a pixel, packed
        UnpackIndices(in, bits, width, out);
        if (layout.kind == TiffKind::Grey) {
            const int top = (1 << bits) - 1;
            for (int x = 0; x < width; ++x) out[x] = static_cast<std::uint8_t>(out[x] * 255 / top);
        }
    } else if (layout.kind == TiffKind::Rgb) {
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c) out[3 * x + c] = Sample(in, layout, x, 2 - c);
    } else {  // a grey level or a palette index: the first sample of each pixel
        for (int x = 0; x < width; ++x) out[x] = Sample(in, layout, x, 0);
    }
    if (layout.minIsWhite)
        for (int x = 0; x < width; ++x) out[x] = static_cast<std::uint8_t>(255 - out[x]);
    if (!layout.alpha) return;
    const int colour = layout.kind == TiffKind::Rgb ? 3 : 1;
    for (int x = 0; x < width; ++x) {
        const std::uint8_t a = Sample(in, layout, x, colour);
        if (alpha) alpha[x] = a;
        if (layout.premultiplied && a > 0)
            for (int c = 0; c < colour; ++c)
                out[colour * x + c] = static_cast<std::uint8_t>(std::min(255, out[colour * x + c] * 255 / a));
    }
}
}  // namespace

int DecodeTiff(FileBytes& file, const ImgioLimits& limits, DecodedFrame& frame, ReadSink* sink) {
    TiffInput input{&file};
    TiffOptions options(limits.maxImageBytes);
    if (!options.Get()) return kImgioOutOfMemory;
    TiffHandle tiff(TIFFClientOpenExt("file", "rm", &input, ReadInput, WriteNothing, SeekInput, CloseInput,
                                      SizeOfInput, MapNothing, UnmapNothing, options.Get()));
    if (!tiff.Get() || input.cutShort) return kImgioCorrupt;
    std::uint32_t width = 0, height = 0;
    if (!TIFFGetField(tiff.Get(), TIFFTAG_IMAGEWIDTH, &width) ||
        !TIFFGetField(tiff.Get(), TIFFTAG_IMAGELENGTH, &height))
        return kImgioCorrupt;
    TiffLayout layout;
    if (int result = ReadLayout(tiff.Get(), layout)) return result;
    frame.width = static_cast<int>(std::min<std::uint32_t>(width, INT32_MAX));
    frame.height = static_cast<int>(std::min<std::uint32_t>(height, INT32_MAX));
    frame.bitsPerPixel = layout.kind == TiffKind::Rgb ? 24 : 8;
    frame.hasAlpha = layout.alpha;
    if (int result = CheckFrameSize(width, height, frame.bitsPerPixel, limits)) return result;
    const std::uint64_t rowBytes =
        (std::uint64_t{width} * layout.samples * layout.bitsPerSample + 7) / 8;
    if (static_cast<std::uint64_t>(TIFFScanlineSize64(tiff.Get())) != rowBytes) return kImgioCorrupt;
    // The row buffer grows with the file's sample count, not with the frame.
    if (rowBytes > static_cast<std::uint64_t>(limits.maxImageBytes)) return kImgioTooLarge;
    // A row must come out of the file: stored whole, or packed at most kMostExpansion to one.
    if (rowBytes > file.Size() * (layout.compressed ? kMostExpansion : 1)) return kImgioCorrupt;
    if (!sink) return kImgioOk;
    if (int result = sink->Begin(frame)) return result;
    if (layout.kind == TiffKind::Palette) {
        std::uint8_t palette[256][4] = {};
        if (int result = ReadPalette(tiff.Get(), layout.bitsPerSample, palette)) return result;
        sink->SetPalette(palette, 1 << layout.bitsPerSample);
    } else if (layout.kind == TiffKind::Grey) {
        sink->SetGreyPalette();
    }

    std::vector<std::uint8_t> row(rowBytes);
    for (std::uint32_t y = 0; y < height; ++y) {
        if (TIFFReadScanline(tiff.Get(), row.data(), y, 0) < 0) return kImgioCorrupt;
        std::uint8_t* out = sink->RowFromTop(static_cast<int>(y));
        if (!out) return kImgioOutOfMemory;
        ConvertRow(row.data(), layout, frame.width, out, sink->AlphaRowFromTop(static_cast<int>(y)));
        sink->RowsDone(static_cast<int>(y) + 1);
    }
    return input.cutShort ? kImgioCorrupt : kImgioOk;
}

int EncodeTiff(WriteSource& source, const std::string& path, int /*option*/) {
    TiffOptions options(INT32_MAX);
    if (!options.Get()) return kImgioOutOfMemory;
    TiffHandle tiff(TIFFOpenExt(path.c_str(), "w", options.Get()));
    TIFF* t = tiff.Get();
    if (!t) return kImgioCannotWrite;
    const bool alpha = source.HasAlphaPlane();
    const bool grey = source.Grey();
    // A palette file cannot carry an alpha plane: such pictures go out as RGBA.
    const bool palette = source.Indexed() && !grey && !alpha;
    const int colour = grey ? 1 : (palette ? 1 : 3);
    const int samples = colour + (alpha ? 1 : 0);
    const int width = source.Width();
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, static_cast<std::uint32_t>(width));
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, static_cast<std::uint32_t>(source.Height()));
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, samples);
    TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC,
                 grey ? PHOTOMETRIC_MINISBLACK : (palette ? PHOTOMETRIC_PALETTE : PHOTOMETRIC_RGB));
    if (alpha) {
        std::uint16_t extra = EXTRASAMPLE_UNASSALPHA;
        TIFFSetField(t, TIFFTAG_EXTRASAMPLES, 1, &extra);
    }
    if (palette) {
        std::uint16_t red[256] = {}, green[256] = {}, blue[256] = {};
        for (int i = 0; i < source.PaletteCount(); ++i) {
            blue[i] = static_cast<std::uint16_t>(source.Palette()[i][0] * 257);
            green[i] = static_cast<std::uint16_t>(source.Palette()[i][1] * 257);
            red[i] = static_cast<std::uint16_t>(source.Palette()[i][2] * 257);
        }
        TIFFSetField(t, TIFFTAG_COLORMAP, red, green, blue);
    }
    // Differences between neighbours pack far better than the samples
    // themselves (not so palette indices, whose neighbours mean nothing).
    if (!palette) TIFFSetField(t, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
    const std::uint32_t rowsPerStrip = static_cast<std::uint32_t>(
        std::max<std::int64_t>(1, kStripBytes / (std::int64_t{width} * samples)));
    TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(t, rowsPerStrip));

    std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * samples);
    for (int i = 0; i < source.Height(); ++i) {
        const std::uint8_t* in = colour == 1 ? source.RowFromTop(i) : source.ColourRowFromTop(i);
        if (!in) return kImgioOutOfMemory;
        const std::uint8_t* a = source.AlphaRowFromTop(i);
        for (int x = 0; x < width; ++x) {
            std::uint8_t* out = &row[static_cast<std::size_t>(x) * samples];
            if (colour == 1) {
                out[0] = in[x];
            } else {
                const std::uint8_t* bgr = in + 3 * x;
                out[0] = bgr[2];
                out[1] = bgr[1];
                out[2] = bgr[0];
            }
            if (alpha) out[colour] = a[x];
        }
        if (TIFFWriteScanline(t, row.data(), static_cast<std::uint32_t>(i), 0) < 0)
            return kImgioCannotWrite;
        source.RowsDone(i + 1);
    }
    return TIFFFlush(t) == 1 ? kImgioOk : kImgioCannotWrite;
}

}  // namespace canvora::imgio
