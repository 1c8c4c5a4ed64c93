// Running sums along the lines of a picture that does not change while it is
// stamped, over a band of rows that moves down with the stamping grid: one
// line of a footprint is then summed from two entries instead of pixel by
// pixel. The colour sums, the sum of squares and the number of pixels
// outside a focus range are packed into two 64-bit words a pixel
// and kept modulo 2^64: a line of at most kMaxSamples pixels fills none of
// its fields, so the difference of two entries is its exact sums.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/planes/image_plane.h"

namespace canvora::engine1 {

class LineSums {
public:
    static constexpr int kMaxSamples = 4096;

    struct Totals {
        std::uint32_t blue = 0, green = 0, red = 0, squares = 0, outside = 0;
    };

    // Lines along rows (rowLines) or down columns of source (24-bit) and its
    // focus plane (8-bit, the same size); a focus value below minFocus or
    // above maxFocus counts as outside (none does for the range 0..255). bandRows: how many rows (row lines)
    // or entries (column lines) the band must hold at once (rounded up to a
    // power of two).
    LineSums(const engine::ImagePlane& source, const engine::ImagePlane& focus, bool rowLines, int bandRows,
             int minFocus, int maxFocus);

    // Row lines: rows below end are ready. Column lines: entries up to end
    // (the sums of the rows above it) are ready. Moves forward only; the
    // band then holds the last bandRows of them.
    void BuildTo(int end);
    // Positions low..high (at most kMaxSamples of them) of line across, the
    // line's rows or entries within the band.
    Totals Line(int across, int low, int high) const;

private:
    // Field widths: each holds kMaxSamples of its largest value.
    static constexpr int kColourBits = 21;   // 4096 x 255
    static constexpr int kOutsideShift = 32;
    static_assert(std::uint64_t{kMaxSamples} * 255 < (std::uint64_t{1} << kColourBits));
    static_assert(std::uint64_t{kMaxSamples} * 3 * 255 * 255 < (std::uint64_t{1} << kOutsideShift));
    static_assert(std::uint64_t{kMaxSamples} < (std::uint64_t{1} << (64 - kOutsideShift)));
    static constexpr std::uint64_t kColourMask = (std::uint64_t{1} << kColourBits) - 1;

    struct Entry {
        std::uint64_t colours = 0, rest = 0;
    };
    Entry* Slot(int index) { return entries_.data() + static_cast<std::size_t>(index & (band_ - 1)) * stride_; }
    const Entry* Slot(int index) const {
        return entries_.data() + static_cast<std::size_t>(index & (band_ - 1)) * stride_;
    }
    template <bool kRanged>
    [[gnu::always_inline]] Entry Packed(const std::uint8_t* pixel, int focus) const;
    template <bool kRanged>
    void BuildRows(int end);

    engine::ImagePlane source_, focus_;
    bool rowLines_;
    int band_;  // a power of two
    std::size_t stride_;
    int minFocus_, maxFocus_;
    int built_ = 0;
    std::vector<Entry> entries_;
};

template <bool kRanged>
inline LineSums::Entry LineSums::Packed(const std::uint8_t* pixel, int focus) const {
    const std::uint64_t b = pixel[0], g = pixel[1], r = pixel[2];
    std::uint64_t rest = b * b + g * g + r * r;
    if constexpr (kRanged) rest |= std::uint64_t{focus < minFocus_ || focus > maxFocus_} << kOutsideShift;
    return {b | g << kColourBits | r << (2 * kColourBits), rest};
}

inline LineSums::Totals LineSums::Line(int across, int low, int high) const {
    Entry first, last;
    if (rowLines_) {
        const Entry* row = Slot(across);
        first = row[low];
        last = row[high + 1];
    } else {
        first = Slot(low)[across];
        last = Slot(high + 1)[across];
    }
    const std::uint64_t colours = last.colours - first.colours, rest = last.rest - first.rest;
    Totals t;
    t.blue = static_cast<std::uint32_t>(colours & kColourMask);
    t.green = static_cast<std::uint32_t>((colours >> kColourBits) & kColourMask);
    t.red = static_cast<std::uint32_t>(colours >> (2 * kColourBits));
    t.squares = static_cast<std::uint32_t>(rest);
    t.outside = static_cast<std::uint32_t>(rest >> kOutsideShift);
    return t;
}

}  // namespace canvora::engine1
