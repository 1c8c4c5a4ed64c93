// JPEG through libjpeg-turbo. libjpeg reports errors by longjmp: each setjmp
// lives in a function that holds no C++ object with a destructor, and every
// buffer that must survive the jump belongs to a struct owned by the caller.
// Corrupt-data warnings (a truncated file among them) count as failures,
// except those that cost no picture data: a JFIF version above 1, and a
// missing end marker after the last row.
#include <algorithm>
#include <cstdio>
#include <csetjmp>
#include <cstring>
#include <memory>
#include <vector>

#include <jpeglib.h>
#include <jerror.h>

#include "imgio/file_access.h"
#include "imgio/image_codec.h"

namespace canvora::imgio {

namespace {
// Every scan of a progressive file costs a pass over the whole picture, so
// the scans a file may have shrink as the picture grows: the common scripts
// use a dozen or so, and no sound file needs hundreds on a big picture.
constexpr int kMaxScans = 500;
constexpr int kMinScansAllowed = 32;
constexpr std::int64_t kScanPixelBudget = std::int64_t{32} << 22;  // 32 scans of 4 megapixels
constexpr int kDefaultQuality = 90;
constexpr std::size_t kSourceBytes = 64 << 10;

struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    int result = kImgioCorrupt;  // what a jump means
};

[[noreturn]] void OnError(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1);
}

// True for a warning that leaves the picture whole.
bool Harmless(j_common_ptr info) {
    switch (info->err->msg_code) {
        case JWRN_EXTRANEOUS_DATA:  // stray bytes between markers
        case JWRN_JFIF_MAJOR:       // a JFIF version we do not know; the data is plain JPEG
            return true;
        case JWRN_JPEG_EOF: {
            // The file ends. In a Huffman-coded file of one scan that costs
            // nothing by itself: scan data cut short shows as missing bits
            // (JWRN_HIT_MARKER, fatal). With several scans, a cut between
            // them would pass unseen, and arithmetic decoding does not report
            // missing bits at all.
            if (!info->is_decompressor) return false;
            const auto& d = *reinterpret_cast<j_decompress_ptr>(info);
            return !d.progressive_mode && !d.arith_code && d.comps_in_scan > 0 &&
                   d.comps_in_scan == d.num_components;
        }
        default:
            return false;
    }
}

void OnMessage(j_common_ptr info, int level) {
    if (level >= 0 || Harmless(info)) return;  // trace output, or a warning without damage
    std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1);
}

void OnOutput(j_common_ptr) {}

// The scans a picture of this size may have.
int ScanLimit(const jpeg_decompress_struct& info) {
    const std::int64_t pixels = std::max<std::int64_t>(std::int64_t{info.image_width} * info.image_height, 1);
    return static_cast<int>(std::clamp<std::int64_t>(kScanPixelBudget / pixels, kMinScansAllowed, kMaxScans));
}

void OnProgress(j_common_ptr info) {
    if (!info->is_decompressor) return;
    const auto& d = *reinterpret_cast<j_decompress_ptr>(info);
    if (d.input_scan_number <= ScanLimit(d)) return;
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    errors->result = kImgioUnsupported;
    std::longjmp(errors->jump, 1);
}

// The file as libjpeg reads it, a buffer at a time; past the end an end
// marker is supplied (with the warning that the file ended early).
struct JpegSource {
    jpeg_source_mgr manager;
    FileBytes* file;
    std::uint64_t position;
    std::uint8_t buffer[kSourceBytes];
};

void InitSource(j_decompress_ptr) {}
void TermSource(j_decompress_ptr) {}

boolean FillInput(j_decompress_ptr info) {
    auto* source = reinterpret_cast<JpegSource*>(info->src);
    std::size_t got = source->file->Read(source->position, source->buffer, kSourceBytes);
    source->position += got;
    if (got == 0) {
        WARNMS(info, JWRN_JPEG_EOF);
        static constexpr std::uint8_t kEnd[2] = {0xFF, JPEG_EOI};
        std::memcpy(source->buffer, kEnd, 2);
        got = 2;
    }
    source->manager.next_input_byte = source->buffer;
    source->manager.bytes_in_buffer = got;
    return TRUE;
}

void SkipInput(j_decompress_ptr info, long count) {
    auto* source = reinterpret_cast<JpegSource*>(info->src);
    if (count <= 0) return;
    const auto skip = static_cast<std::size_t>(count);
    if (skip <= source->manager.bytes_in_buffer) {
        source->manager.next_input_byte += skip;
        source->manager.bytes_in_buffer -= skip;
        return;
    }
    source->position += skip - source->manager.bytes_in_buffer;
    source->manager.bytes_in_buffer = 0;
}

void InstallErrors(JpegErrors& errors) {
    jpeg_std_error(&errors.manager);
    errors.manager.error_exit = OnError;
    errors.manager.emit_message = OnMessage;
    errors.manager.output_message = OnOutput;
}

struct JpegReading {
    jpeg_decompress_struct info{};
    JpegErrors errors{};
    jpeg_progress_mgr progress{};
    JpegSource source{};
    std::vector<std::uint8_t> row;
    ~JpegReading() { jpeg_destroy_decompress(&info); }
};

// CMYK as libjpeg returns it (inverted when an Adobe marker says so) to B, G, R.
void CmykToBgr(const std::uint8_t* in, int width, bool inverted, std::uint8_t* out) {
    for (int x = 0; x < width; ++x, in += 4, out += 3) {
        int c = in[0], m = in[1], y = in[2], k = in[3];
        if (!inverted) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        out[0] = static_cast<std::uint8_t>(y * k / 255);
        out[1] = static_cast<std::uint8_t>(m * k / 255);
        out[2] = static_cast<std::uint8_t>(c * k / 255);
    }
}

int ReadSteps(JpegReading& r, const ImgioLimits& limits, DecodedFrame& frame, ReadSink* sink) {
    jpeg_decompress_struct& info = r.info;
    if (setjmp(r.errors.jump)) return r.errors.result;
    jpeg_create_decompress(&info);
    info.mem->max_memory_to_use = static_cast<long>(limits.maxImageBytes);
    r.progress.progress_monitor = OnProgress;
    info.progress = &r.progress;
    info.src = &r.source.manager;
    jpeg_read_header(&info, TRUE);

    int components;
    switch (info.jpeg_color_space) {
        case JCS_GRAYSCALE:
            info.out_color_space = JCS_GRAYSCALE;
            components = 1;
            break;
        case JCS_CMYK:
        case JCS_YCCK:
            info.out_color_space = JCS_CMYK;
            components = 4;
            break;
        default:
            info.out_color_space = JCS_EXT_BGR;
            components = 3;
            break;
    }
    frame.width = static_cast<int>(info.image_width);
    frame.height = static_cast<int>(info.image_height);
    frame.bitsPerPixel = components == 1 ? 8 : 24;
    frame.hasAlpha = false;
    if (int result = CheckFrameSize(info.image_width, info.image_height, frame.bitsPerPixel, limits))
        return result;
    if (!sink) return kImgioOk;
    if (int result = sink->Begin(frame)) return result;
    if (components == 1) sink->SetGreyPalette();

    jpeg_start_decompress(&info);
    if (static_cast<int>(info.output_width) != frame.width ||
        static_cast<int>(info.output_height) != frame.height || info.output_components != components)
        return kImgioCorrupt;
    // Grey and B, G, R rows are decoded straight into the picture; CMYK
    // passes through a row of its own.
    if (components == 4) r.row.resize(std::size_t{info.output_width} * components);
    while (info.output_scanline < info.output_height) {
        const int y = static_cast<int>(info.output_scanline);
        std::uint8_t* out = sink->RowFromTop(y);
        if (!out) return kImgioOutOfMemory;
        JSAMPROW rows[1] = {components == 4 ? r.row.data() : out};
        if (jpeg_read_scanlines(&info, rows, 1) != 1) return kImgioCorrupt;
        if (components == 4) CmykToBgr(r.row.data(), frame.width, info.saw_Adobe_marker, out);
        sink->RowsDone(y + 1);
    }
    jpeg_finish_decompress(&info);
    return kImgioOk;
}

struct JpegWriting {
    jpeg_compress_struct info{};
    JpegErrors errors{};
    ~JpegWriting() { jpeg_destroy_compress(&info); }
};

int WriteSteps(JpegWriting& w, WriteSource& source, FILE* file, int quality) {
    jpeg_compress_struct& info = w.info;
    if (setjmp(w.errors.jump)) return kImgioCannotWrite;
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    const bool grey = source.Grey();
    info.image_width = static_cast<JDIMENSION>(source.Width());
    info.image_height = static_cast<JDIMENSION>(source.Height());
    info.input_components = grey ? 1 : 3;
    info.in_color_space = grey ? JCS_GRAYSCALE : JCS_EXT_BGR;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    for (int i = 0; i < source.Height(); ++i) {
        const std::uint8_t* in = grey ? source.RowFromTop(i) : source.ColourRowFromTop(i);
        if (!in) return kImgioOutOfMemory;
        JSAMPROW rows[1] = {const_cast<JSAMPROW>(in)};
        jpeg_write_scanlines(&info, rows, 1);
        source.RowsDone(i + 1);
    }
    jpeg_finish_compress(&info);
    return kImgioOk;
}
}  // namespace

int DecodeJpeg(FileBytes& file, const ImgioLimits& limits, DecodedFrame& frame, ReadSink* sink) {
    auto r = std::make_unique<JpegReading>();
    r->info.err = &r->errors.manager;
    InstallErrors(r->errors);
    jpeg_source_mgr& source = r->source.manager;
    source.init_source = InitSource;
    source.fill_input_buffer = FillInput;
    source.skip_input_data = SkipInput;
    source.resync_to_restart = jpeg_resync_to_restart;
    source.term_source = TermSource;
    r->source.file = &file;
    return ReadSteps(*r, limits, frame, sink);
}

int EncodeJpeg(WriteSource& source, const std::string& path, int option) {
    const int quality = option >= 1 && option <= 100 ? option : kDefaultQuality;
    OutputFile out(path);
    if (!out.Stream()) return kImgioCannotWrite;
    JpegWriting w;
    w.info.err = &w.errors.manager;
    InstallErrors(w.errors);
    const int result = WriteSteps(w, source, out.Stream(), quality);
    if (result != kImgioOk) return result;
    return out.Close() ? kImgioOk : kImgioCannotWrite;
}

}  // namespace canvora::imgio
