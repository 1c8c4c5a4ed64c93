/*
 * Maps a file format to its pair of decode and encode functions. The tables are static constants,
 * so the returned pointer stays valid for the whole run and callers must not free it.
 */
#include "imgio/image_codec.h"

namespace canvora::imgio {

const ImageCodec* CodecFor(ImageFormat format) {
    static constexpr ImageCodec kBmp{DecodeBmp, EncodeBmp};
    static constexpr ImageCodec kPng{DecodePng, EncodePng};
    static constexpr ImageCodec kJpeg{DecodeJpeg, EncodeJpeg};
    static constexpr ImageCodec kTiff{DecodeTiff, EncodeTiff};
    switch (format) {
        case ImageFormat::Bmp: return &kBmp;
        case ImageFormat::Png: return &kPng;
        case ImageFormat::Jpeg: return &kJpeg;
        case ImageFormat::Tiff: return &kTiff;
        case ImageFormat::Unknown: break;
    }
    return nullptr;
}

}  // namespace canvora::imgio
