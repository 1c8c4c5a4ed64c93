#include "imgio/imgio_operations.h"

#include <vector>

#include "imgio/file_access.h"
#include "imgio/image_codec.h"

namespace canvora::imgio {

namespace {
// The file and its codec, chosen by the file's own signature.
int LoadFile(const char* path, const ImgioLimits& limits, std::vector<std::uint8_t>& bytes,
             const ImageCodec*& codec) {
    // No picture we accept is stored in more than twice its unpacked size.
    const auto maxFileBytes = static_cast<std::uint64_t>(limits.maxImageBytes) * 2;
    if (int result = ReadWholeFile(path, maxFileBytes, bytes)) return result;
    codec = CodecFor(FormatOfBytes(bytes));
    return codec ? kImgioOk : kImgioUnknownFormat;
}
}  // namespace

int TypeOfFile(const char* path) { return FormatOfName(path) != ImageFormat::Unknown ? 1 : 0; }

int ReadInfo(const char* path, ImgioRequest* request, const ImgioLimits& limits) {
    if (!path || !request || !request->image) return kImgioBadRequest;
    std::vector<std::uint8_t> bytes;
    const ImageCodec* codec = nullptr;
    if (int result = LoadFile(path, limits, bytes, codec)) return result;
    DecodedFrame frame;
    if (int result = codec->decode(bytes, limits, frame, nullptr)) return result;
    request->image->width = frame.width;
    request->image->height = frame.height;
    request->image->bitsPerPixel = frame.bitsPerPixel;
    return kImgioOk;
}

int ReadPicture(const char* path, ImgioRequest* request, const ImgioLimits& limits) {
    if (!path || !request || !request->image) return kImgioBadRequest;
    std::vector<std::uint8_t> bytes;
    const ImageCodec* codec = nullptr;
    if (int result = LoadFile(path, limits, bytes, codec)) return result;
    ReadSink sink(*request);
    DecodedFrame frame;
    return codec->decode(bytes, limits, frame, &sink);
}

int WritePicture(const char* path, ImgioRequest* request) {
    if (!path || !request) return kImgioBadRequest;
    const ImageCodec* codec = CodecFor(FormatOfName(path));
    if (!codec) return kImgioUnsupported;
    WriteSource source(*request);
    if (int result = source.Begin()) return result;
    return WriteReplacing(path, [&](const std::string& tempPath) {
        return codec->encode(source, tempPath, request->option);
    });
}

}  // namespace canvora::imgio
