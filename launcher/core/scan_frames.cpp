/*
 * Builds a bottom-up 24-bit bitmap from scanner bytes that may arrive in pieces of any length. For
 * each frame the caller runs BeginFrame, Add as often as needed, then EndFrame; once Complete is
 * true, TakeBitmap hands over the result. Add gathers bytes into one line and passes full lines to
 * AddLine, which unpacks them into the shared row buffer. The first frame fixes the width and the
 * line count, and later colour passes fill their own channel in the same rows.
 */
#include "launcher/core/scan_frames.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "imaging/bitmap_header.h"
#include "imaging/image.h"
#include "launcher/core/batch_estimates.h"

namespace canvora::launcher {

namespace {

int Channels(const platform::SaneFrame& frame) { return frame.format == kScanRgb ? 3 : 1; }

// Rounds the row up to a multiple of 4 bytes, as a bitmap requires: 5 pixels take 15 bytes, padded
// to 16.
std::size_t RowStride(int width) { return (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3}; }

// Sample n of a line, scaled to 0..255.
std::uint8_t Sample(const platform::SaneFrame& frame, const std::uint8_t* line, std::int64_t n) {
    switch (frame.depth) {
        // The leftmost pixel is the highest bit: sample 10 is bit 0x20 of byte 1.
        case 1: return (line[n / 8] & (0x80 >> (n % 8))) ? 255 : 0;
        case 16: {
            std::uint16_t value;
            // Copied out because a 16-bit sample in a byte buffer need not be aligned.
            std::memcpy(&value, line + n * 2, 2);
            return static_cast<std::uint8_t>(value >> 8);
        }
        default: return line[n];
    }
}

}  // namespace

std::int64_t ScanLineBytes(const platform::SaneFrame& frame) {
    // 1-bit colour comes in groups of 8 pixels: a byte of red, one of green, one of blue.
    if (frame.format == kScanRgb && frame.depth == 1) return (std::int64_t{frame.pixelsPerLine} + 7) / 8 * 3;
    const std::int64_t bits = std::int64_t{frame.pixelsPerLine} * Channels(frame) * frame.depth;
    return (bits + 7) / 8;
}

std::string CheckScanFrame(const platform::SaneFrame& frame) {
    if (frame.format < kScanGray || frame.format > kScanBlue)
        return "frame format " + std::to_string(frame.format) + " is not a picture";
    if (frame.depth != 1 && frame.depth != 8 && frame.depth != 16)
        return "depth " + std::to_string(frame.depth) + " is not 1, 8 or 16";
    if (frame.pixelsPerLine < 1 || frame.pixelsPerLine > kMaxPictureSide)
        return "a line of " + std::to_string(frame.pixelsPerLine) + " pixels";
    if (frame.lines != -1 && (frame.lines < 1 || frame.lines > kMaxPictureSide))
        return std::to_string(frame.lines) + " lines";
    // Comes after the range checks, so the size is computed from sound values. It also guarantees
    // that the padding Add skips is never negative.
    if (frame.bytesPerLine < ScanLineBytes(frame))
        return std::to_string(frame.bytesPerLine) + " bytes per line, fewer than the pixels need";
    return {};
}

void UnpackScanLine(const platform::SaneFrame& frame, const std::uint8_t* line, std::uint8_t* bgr) {
    const int width = frame.pixelsPerLine;
    switch (frame.format) {
        case kScanGray:
            for (int x = 0; x < width; ++x) {
                std::uint8_t value = Sample(frame, line, x);
                // Line art: a set bit is black.
                if (frame.depth == 1) value = static_cast<std::uint8_t>(255 - value);
                bgr[x * 3] = bgr[x * 3 + 1] = bgr[x * 3 + 2] = value;
            }
            break;
        case kScanRgb:
            if (frame.depth == 1) {
                for (int x = 0; x < width; ++x) {
                    // Pixel 10 lies in the second group, at byte 3, under bit 0x20 of each of its
                    // three bytes.
                    const std::uint8_t* group = line + x / 8 * 3;
                    const int bit = 0x80 >> (x % 8);
                    bgr[x * 3 + 2] = (group[0] & bit) ? 255 : 0;
                    bgr[x * 3 + 1] = (group[1] & bit) ? 255 : 0;
                    bgr[x * 3] = (group[2] & bit) ? 255 : 0;
                }
                break;
            }
            for (int x = 0; x < width; ++x) {
                const std::int64_t n = std::int64_t{x} * 3;
                bgr[x * 3 + 2] = Sample(frame, line, n);
                bgr[x * 3 + 1] = Sample(frame, line, n + 1);
                bgr[x * 3] = Sample(frame, line, n + 2);
            }
            break;
        default: {
            // Red, green or blue: its own byte of each pixel.
            const int channel = kScanBlue - frame.format;
            for (int x = 0; x < width; ++x) bgr[x * 3 + channel] = Sample(frame, line, x);
        }
    }
}

// Closing the frame makes later Add and EndFrame calls return false until a new BeginFrame
// succeeds. Channels already finished stay marked.
bool ScanAssembly::Fail(std::string why) {
    error_ = std::move(why);
    inFrame_ = false;
    return false;
}

bool ScanAssembly::BeginFrame(const platform::SaneFrame& frame) {
    if (std::string why = CheckScanFrame(frame); !why.empty()) return Fail(why);
    const bool whole = frame.format == kScanGray || frame.format == kScanRgb;
    // Red, green and blue give bits 1, 2 and 4, which add up to the 7 that a grey or RGB frame
    // supplies alone.
    const int channel = whole ? 7 : 1 << (frame.format - kScanRed);
    // A whole frame must be the first and only one; a colour pass may come in any order but not
    // twice.
    if (whole ? channelsDone_ != 0 : (channelsDone_ & channel) != 0 || channelsDone_ == 7)
        return Fail("a frame the picture has already");
    if (channelsDone_ == 0) {
        width_ = frame.pixelsPerLine;
        lines_ = 0;
        // The header's space is set aside at the front, so TakeBitmap can fill it in without
        // moving the rows.
        rows_.assign(kBitmapHeaderBytes, 0);
        if (frame.lines > 0) {
            if (static_cast<std::int64_t>(RowStride(width_)) * frame.lines > Image::kMaxDibBytes - kBitmapHeaderBytes)
                return Fail("a picture larger than a bitmap holds");
            try {
                // Only reserves memory: rows are added as lines arrive, and lines_ counts real
                // lines, not announced ones.
                rows_.reserve(kBitmapHeaderBytes + RowStride(width_) * static_cast<std::size_t>(frame.lines));
            } catch (const std::bad_alloc&) {
                return Fail("not enough memory for the picture");
            }
        }
    } else if (frame.pixelsPerLine != width_ || (frame.lines != -1 && frame.lines != lines_)) {
        return Fail("frames of different sizes");
    }
    frame_ = frame;
    frameLines_ = 0;
    lineBytes_ = ScanLineBytes(frame);
    line_.assign(static_cast<std::size_t>(lineBytes_), 0);
    lineFill_ = 0;
    skip_ = 0;
    channel_ = channel;
    inFrame_ = true;
    error_.clear();
    return true;
}

bool ScanAssembly::Add(std::span<const std::uint8_t> bytes) {
    if (!inFrame_) return false;
    while (!bytes.empty()) {
        // Padding may be split over several calls, so what remains to skip is kept between them.
        if (skip_ > 0) {
            const std::size_t dropped = static_cast<std::size_t>(std::min<std::int64_t>(skip_, bytes.size()));
            skip_ -= static_cast<std::int64_t>(dropped);
            bytes = bytes.subspan(dropped);
            continue;
        }
        const std::size_t taken = std::min(bytes.size(), line_.size() - lineFill_);
        std::memcpy(line_.data() + lineFill_, bytes.data(), taken);
        lineFill_ += taken;
        bytes = bytes.subspan(taken);
        // A part-filled line waits in line_ for the next call. If the frame ends first, it is not
        // counted.
        if (lineFill_ < line_.size()) continue;
        lineFill_ = 0;
        // With 16 bytes per line and 15 needed, 1 byte is dropped before the next line starts.
        skip_ = frame_.bytesPerLine - lineBytes_;
        if (!AddLine()) return false;
    }
    return true;
}

bool ScanAssembly::AddLine() {
    // Lines past an announced count are read and dropped.
    if (frame_.lines > 0 && frameLines_ >= frame_.lines) return true;
    const std::size_t stride = RowStride(width_);
    const bool firstFrame = channelsDone_ == 0;
    // In the first frame this holds for each new line, so the picture grows by a row. In a later
    // pass it means more lines than the first had.
    if (frameLines_ >= lines_) {
        if (!firstFrame) return Fail("frames of different lengths");
        // Checked per line because a frame of unknown length could not be measured in BeginFrame.
        if (lines_ >= kMaxPictureSide ||
            static_cast<std::int64_t>(stride) * (lines_ + 1) > Image::kMaxDibBytes - kBitmapHeaderBytes)
            return Fail("a picture longer than the limit");
        try {
            // New bytes are zero, which sets the row padding and the channels that later passes
            // have yet to fill.
            rows_.resize(rows_.size() + stride, 0);
        } catch (const std::bad_alloc&) {
            return Fail("not enough memory for the picture");
        }
        ++lines_;
    }
    UnpackScanLine(frame_, line_.data(), rows_.data() + kBitmapHeaderBytes + stride * frameLines_);
    ++frameLines_;
    return true;
}

bool ScanAssembly::EndFrame() {
    if (!inFrame_) return false;
    inFrame_ = false;
    if (frameLines_ == 0) return Fail("a frame without lines");
    if (frame_.lines > 0 && frameLines_ < frame_.lines) return Fail("the frame ended before its last line");
    // Catches a later pass shorter than the first, which would leave the last rows without that
    // colour.
    if (frameLines_ != lines_) return Fail("frames of different lengths");
    // Marked only now, so a frame that failed does not count towards Complete.
    channelsDone_ |= channel_;
    return true;
}

bool ScanAssembly::Complete() const { return channelsDone_ == 7 && !inFrame_; }

std::vector<std::uint8_t> ScanAssembly::TakeBitmap(int dpi) {
    if (!Complete()) return {};
    // Rows arrived top-down; the bitmap stores the bottom row first.
    const std::size_t stride = RowStride(width_);
    std::uint8_t* first = rows_.data() + kBitmapHeaderBytes;
    // Swaps rows in place from both ends; with 3 lines, rows 0 and 2 change places and the middle
    // one stays.
    for (int top = 0, bottom = lines_ - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(first + stride * top, first + stride * (top + 1), first + stride * bottom);
    BitmapInfoHeader header = NewBitmapHeader(width_, lines_, 24);
    if (dpi > 0) header.biXPelsPerMeter = header.biYPelsPerMeter = PelsPerMetre(dpi);
    header.biSizeImage = static_cast<std::uint32_t>(stride * static_cast<std::size_t>(lines_));
    std::memcpy(rows_.data(), &header, sizeof header);
    // Clearing the marks makes a second call return an empty bitmap and lets the next BeginFrame
    // start a new picture.
    channelsDone_ = 0;
    width_ = lines_ = 0;
    return std::exchange(rows_, {});
}

}  // namespace canvora::launcher
