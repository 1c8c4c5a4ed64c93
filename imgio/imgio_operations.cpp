/*
 * Reading trusts a file's leading bytes to pick its codec, while writing, and the quick type
 * check, go by the name's extension. Each read opens the file, finds the codec and runs the same
 * decode call; what differs is whether a sink is passed to receive pixels. Failures pass up as
 * nonzero result codes.
 */
#include "imgio/imgio_operations.h"

#include <memory>

#include "imgio/file_access.h"
#include "imgio/file_bytes.h"
#include "imgio/image_codec.h"

namespace canvora::imgio {

namespace {
// The file and its codec, chosen by the file's own signature.
int OpenPicture(const char* path, std::unique_ptr<InputFile>& file, const ImageCodec*& codec) {
    if (int result = InputFile::Open(path, file)) return result;
    // A file shorter than 8 bytes is matched on just the bytes that were read, since got goes
    // along as the length.
    std::uint8_t signature[8] = {};
    const std::size_t got = file->Read(0, signature, sizeof signature);
    codec = CodecFor(FormatOfBytes({signature, got}));
    return codec ? kImgioOk : kImgioUnknownFormat;
}
}  // namespace

int TypeOfFile(const char* path) { return FormatOfName(path) != ImageFormat::Unknown ? 1 : 0; }

int ReadInfo(const char* path, ImgioRequest* request, const ImgioLimits& limits) {
    if (!path || !request || !request->image) return kImgioBadRequest;
    std::unique_ptr<InputFile> file;
    const ImageCodec* codec = nullptr;
    if (int result = OpenPicture(path, file, codec)) return result;
    DecodedFrame frame;
    // With a null sink the JPEG and PNG decoders return after the header and size check, before
    // decoding rows.
    if (int result = codec->decode(*file, limits, frame, nullptr)) return result;
    request->image->width = frame.width;
    request->image->height = frame.height;
    request->image->bitsPerPixel = frame.bitsPerPixel;
    return kImgioOk;
}

int ReadPicture(const char* path, ImgioRequest* request, const ImgioLimits& limits) {
    if (!path || !request || !request->image) return kImgioBadRequest;
    std::unique_ptr<InputFile> file;
    const ImageCodec* codec = nullptr;
    if (int result = OpenPicture(path, file, codec)) return result;
    ReadSink sink(*request);
    DecodedFrame frame;
    return codec->decode(*file, limits, frame, &sink);
}

int WritePicture(const char* path, ImgioRequest* request) {
    if (!path || !request) return kImgioBadRequest;
    const ImageCodec* codec = CodecFor(FormatOfName(path));
    // An unknown extension ends here, before the request is examined further or anything is
    // written.
    if (!codec) return kImgioUnsupported;
    WriteSource source(*request);
    if (int result = source.Begin()) return result;
    return WriteReplacing(path, [&](const std::string& tempPath) {
        return codec->encode(source, tempPath, request->option);
    });
}

}  // namespace canvora::imgio
