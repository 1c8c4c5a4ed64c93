// The codecs of the library, one per file format. A decoder reads the header
// into frame (checking every size against limits and against the file's
// length before it allocates) and, when sink is given, reads the pixels and
// writes them through it; it returns kImgioOk or an ImgioResult. An encoder writes source to the file at path (a new, empty
// file) with the format's option (the JPEG quality).
#pragma once

#include <string>

#include "imgio/decoded_frame.h"
#include "imgio/file_bytes.h"
#include "imgio/image_format.h"
#include "imgio/read_sink.h"
#include "imgio/write_source.h"

namespace canvora::imgio {

using DecodeFunction = int (*)(FileBytes& file, const ImgioLimits& limits, DecodedFrame& frame,
                               ReadSink* sink);
using EncodeFunction = int (*)(WriteSource& source, const std::string& path, int option);

struct ImageCodec {
    DecodeFunction decode;
    EncodeFunction encode;
};

// The codec of a format, or null for ImageFormat::Unknown.
const ImageCodec* CodecFor(ImageFormat format);

// BMP: 1, 4, 8, 24 and 32-bit uncompressed rows; writes 8 and 24 bits.
int DecodeBmp(FileBytes& file, const ImgioLimits& limits, DecodedFrame& frame, ReadSink* sink);
int EncodeBmp(WriteSource& source, const std::string& path, int option);
// PNG through libpng: every colour type and depth (16-bit channels become 8).
int DecodePng(FileBytes& file, const ImgioLimits& limits, DecodedFrame& frame, ReadSink* sink);
int EncodePng(WriteSource& source, const std::string& path, int option);
// JPEG through libjpeg-turbo: grey, colour and CMYK; writes at quality option.
int DecodeJpeg(FileBytes& file, const ImgioLimits& limits, DecodedFrame& frame, ReadSink* sink);
int EncodeJpeg(WriteSource& source, const std::string& path, int option);
// TIFF through libtiff: grey, palette and RGB(A) in contiguous strips.
int DecodeTiff(FileBytes& file, const ImgioLimits& limits, DecodedFrame& frame, ReadSink* sink);
int EncodeTiff(WriteSource& source, const std::string& path, int option);

}  // namespace canvora::imgio
