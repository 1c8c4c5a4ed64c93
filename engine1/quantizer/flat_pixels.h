// Which pixels of a picture lie off its edges: the low quantizer counts the
// colours of flat areas only. A pixel is flat when it is nearer than the
// edge distance (squared RGB distance 768) to each of its four neighbours,
// and its left and right, and its lower and upper neighbours are as near to
// each other.
#pragma once

#include <cstdint>
#include <vector>

namespace canvora::engine1 {

// The plain test of the pixel at p (B, G, R) among its neighbours.
bool FlatPixel(const std::uint8_t* p, const std::uint8_t* left, const std::uint8_t* right, const std::uint8_t* down,
               const std::uint8_t* up);

// The test for every inner pixel of a row, many at a time.
class FlatRows {
public:
    explicit FlatRows(int width);
    // flags[x] for x in 1 .. width - 2 of the row at (24-bit rows before and
    // after it: the rows below and above), 1 when flat, else 0; the
    // same answers as FlatPixel.
    void Mark(const std::uint8_t* before, const std::uint8_t* at, const std::uint8_t* after, std::uint8_t* flags);

private:
    int width_;
    // Each row split into its channels: [row][channel][x].
    std::vector<std::uint8_t> planes_;
};

}  // namespace canvora::engine1
