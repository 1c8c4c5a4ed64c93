// The program folder of main's tests (hostprogram/ in the test folder): the
// real Base.dl, the test build of Main.dll with its scripted dialog, and the
// painters of its *.kai files: Alpha (the test painters of both engines, the
// first inverting the picture), Slow (holds its run until stopped), Shorty (an
// identification text of 40 bytes), Ghost (no module) and NoEntry (a module
// without Entry).
#pragma once

#include <string>

#include "imaging/image.h"

namespace canvora::tests {

inline const std::string kHostProgram = CANVORA_HOST_PROGRAM;

// Catalogue indices of the test painters (their IDs are 1..5).
enum HostPainter : int { kAlpha = 0, kSlow = 1, kShorty = 2, kGhost = 3, kNoEntry = 4 };

// A 24-bit picture of width x height whose pixel (x, y), counted from the
// top, is (x * 7, y * 5, 100) in red, green, blue (each modulo 256).
inline void MakeTestPicture(Image& picture, int width, int height) {
    if (!picture.Create(width, height, 24)) return;
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = picture.GetRow(height - 1 - y);
        for (int x = 0; x < width; ++x) {
            row[3 * x] = 100;
            row[3 * x + 1] = static_cast<std::uint8_t>(y * 5);
            row[3 * x + 2] = static_cast<std::uint8_t>(x * 7);
        }
    }
    picture.Release();
}

}  // namespace canvora::tests
