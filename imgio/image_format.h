// The file formats of the library, told apart by file name (for writing and
// for the type test) and by the file's first bytes (for reading, so a file
// with a misleading extension still reads).
#pragma once

#include <cstdint>
#include <span>

namespace canvora::imgio {

enum class ImageFormat { Unknown, Bmp, Png, Jpeg, Tiff };

// By extension, without regard to case: .bmp .dib .jpg .jpeg .jpe .png .tif .tiff.
ImageFormat FormatOfName(const char* path);
// By signature: "BM", the PNG signature, FF D8 FF, "II*\0" or "MM\0*".
ImageFormat FormatOfBytes(std::span<const std::uint8_t> bytes);

}  // namespace canvora::imgio
