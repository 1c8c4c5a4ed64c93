// JPEG through libjpeg-turbo. libjpeg reports errors by longjmp: each setjmp
// lives in a function that holds no C++ object with a destructor, and every
// buffer that must survive the jump belongs to a struct owned by the caller.
// Corrupt-data warnings (a truncated file among them) count as failures.
#include <cstdio>
#include <csetjmp>
#include <cstring>
#include <vector>

#include <jpeglib.h>
#include <jerror.h>

#include "imgio/file_access.h"
#include "imgio/image_codec.h"

namespace canvora::imgio {

namespace {
// A progressive file with more scans than this only burns time.
constexpr int kMaxScans = 500;
constexpr int kDefaultQuality = 90;

struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void OnError(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1);
}

void OnMessage(j_common_ptr info, int level) {
    if (level >= 0) return;  // trace output
    if (info->err->msg_code == JWRN_EXTRANEOUS_DATA) return;  // stray bytes between markers
    std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1);
}

void OnOutput(j_common_ptr) {}

void OnProgress(j_common_ptr info) {
    if (!info->is_decompressor) return;
    if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > kMaxScans)
        std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1);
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

int ReadSteps(JpegReading& r, FileBytes file, const ImgioLimits& limits, DecodedFrame& frame,
              ReadSink* sink) {
    jpeg_decompress_struct& info = r.info;
    if (setjmp(r.errors.jump)) return kImgioCorrupt;
    jpeg_create_decompress(&info);
    info.mem->max_memory_to_use = static_cast<long>(limits.maxImageBytes);
    r.progress.progress_monitor = OnProgress;
    info.progress = &r.progress;
    jpeg_mem_src(&info, file.data(), static_cast<unsigned long>(file.size()));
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
    r.row.resize(std::size_t{info.output_width} * components);
    while (info.output_scanline < info.output_height) {
        const int y = static_cast<int>(info.output_scanline);
        JSAMPROW rows[1] = {r.row.data()};
        if (jpeg_read_scanlines(&info, rows, 1) != 1) return kImgioCorrupt;
        std::uint8_t* out = sink->RowFromTop(y);
        if (!out) return kImgioOutOfMemory;
        if (components == 4)
            CmykToBgr(r.row.data(), frame.width, info.saw_Adobe_marker, out);
        else
            std::memcpy(out, r.row.data(), r.row.size());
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

int DecodeJpeg(FileBytes file, const ImgioLimits& limits, DecodedFrame& frame, ReadSink* sink) {
    JpegReading r;
    r.info.err = &r.errors.manager;
    InstallErrors(r.errors);
    return ReadSteps(r, file, limits, frame, sink);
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
