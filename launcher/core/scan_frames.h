// A scan's frames as the scanner library delivers them, turned into one
// 24-bit packed bitmap (the form a new document takes): the check of each
// frame's announced parameters, the unpacking of 1-, 8- and 16-bit lines,
// and the merge of a three-pass scan's red, green and blue frames. The
// parameters come from outside; what they do not describe soundly is a
// failed transfer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/sane_library.h"

namespace canvora::launcher {

// The library's frame formats.
enum ScanFormat { kScanGray = 0, kScanRgb = 1, kScanRed = 2, kScanGreen = 3, kScanBlue = 4 };

// Why the frame cannot be taken; empty when it can: a known format, depth
// 1, 8 or 16, 1..kMaxPictureSide pixels per line, 1..kMaxPictureSide lines
// or -1 (read to the end), and bytes per line at least what the pixels need.
std::string CheckScanFrame(const platform::SaneFrame& frame);

// Bytes a line's pixels need (without the padding a device may add).
std::int64_t ScanLineBytes(const platform::SaneFrame& frame);

// One checked line into a row of width blue, green, red pixels: a grey
// line sets all three (a 1-bit grey 1 is black), an RGB line each, a red,
// green or blue line its own channel (a 1-bit 1 is full). 1-bit colour
// holds 8 pixels in 3 bytes: their red bits, green bits, blue bits. 16-bit
// samples are in the machine's order; their high byte is kept.
void UnpackScanLine(const platform::SaneFrame& frame, const std::uint8_t* line, std::uint8_t* bgr);

// Collects the frames of one scan, line by line, and makes the bitmap.
class ScanAssembly {
public:
    // Starts the next frame; false (with Error()) when its parameters are
    // refused or do not fit the frames before it.
    bool BeginFrame(const platform::SaneFrame& frame);
    // Bytes as they arrive; lines beyond an announced count are dropped.
    // False when the picture would grow past the limits.
    bool Add(std::span<const std::uint8_t> bytes);
    // The frame's end; false when it came short of its announced lines.
    bool EndFrame();
    // Whether every frame the picture needs has arrived.
    bool Complete() const;
    // The 24-bit packed bitmap (bottom-up rows) at the scan's resolution
    // (100 dpi when the device did not say), taken; empty unless complete.
    std::vector<std::uint8_t> TakeBitmap(int dpi = 0);
    const std::string& Error() const { return error_; }
    int Width() const { return width_; }
    int Lines() const { return lines_; }

private:
    bool Fail(std::string why);
    bool AddLine();

    platform::SaneFrame frame_{};
    bool inFrame_ = false;
    int width_ = 0;
    int lines_ = 0;          // lines of the picture so far (or announced)
    int frameLines_ = 0;     // lines of this frame so far
    int channelsDone_ = 0;   // a bit per grey/RGB (7) or red (1), green (2), blue (4)
    int channel_ = 0;        // this frame's bits
    std::int64_t lineBytes_ = 0;
    std::vector<std::uint8_t> line_;
    std::size_t lineFill_ = 0;
    std::int64_t skip_ = 0;  // padding still to drop after the line
    std::vector<std::uint8_t> rows_;  // top-down rows, each padded to 4 bytes
    std::string error_;
};

}  // namespace canvora::launcher
