// What a decoder learns from a file's header, and the caps every decoder
// checks before it allocates anything for the pixels.
#pragma once

#include <cstdint>

namespace canvora::imgio {

// The picture as the library hands it out: 8 bits (palette or grey, always
// with a palette) or 24 bits (B, G, R), optionally with an alpha plane.
struct DecodedFrame {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;  // 8 or 24
    bool hasAlpha = false;
};

struct ImgioLimits {
    std::int64_t maxSide;        // pixels per row and rows
    std::int64_t maxImageBytes;  // the packed bitmap and any work buffer of a decoder
};

// Caps of the shipped library: what an Image can hold.
ImgioLimits DefaultImgioLimits();

// kImgioOk when a frame of this size fits the limits; sizes are 64-bit so a
// hostile header cannot overflow the check. Zero or negative sizes: corrupt.
int CheckFrameSize(std::int64_t width, std::int64_t height, int bitsPerPixel,
                   const ImgioLimits& limits);

// Bytes of one padded row of the packed bitmap.
inline std::int64_t PackedRowBytes(std::int64_t width, int bitsPerPixel) {
    return (width * bitsPerPixel + 31) / 32 * 4;
}

}  // namespace canvora::imgio
