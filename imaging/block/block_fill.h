// How the rows of a block buffer are filled: 2n + 1 rows around a centre
// row, each widened by n pixels on both sides, with rows and columns outside
// the picture taken by the border mode. Image::LoadBlock fills the buffer in
// the image's block store with it; kernels that split their rows across
// threads fill a BlockWindow each.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

struct BlockShape {
    int n;            // rows above and below the centre, pixels left and right
    int mode;         // BOUND_CLAMP, BOUND_MIRROR or BOUND_WRAP
    int width;        // of the picture, in pixels
    int height;       // of the picture, in rows
    int pixelBytes;   // bytes per pixel (ux)
    std::int64_t rowStride;  // bytes per buffer row (uy)
};

// Bytes of one buffer row for a picture of this width and depth:
// (((2n + width) x bits + 31) / 32) x 4.
std::int64_t BlockRowBytes(int n, int width, int bitsPerPixel);

// The picture's stored row b (0..height-1), pixels 0..width-1; null or a
// raised failure stops the fill.
using BlockRowSource = std::function<const std::uint8_t*(int b)>;

// Fills the buffer whose centre row's pixel 0 is origin for centre row
// centre. previous is the centre of the buffer's current contents (-1: none);
// rows of the previous window are taken over as they were, not fetched
// again. Raises what fetchRow raises; std::bad_alloc near the edges.
void FillBlock(std::uint8_t* origin, const BlockShape& shape, int centre, int previous,
               const BlockRowSource& fetchRow);

// A block buffer of its own, outside any Image, with the same contents the
// image's buffer would hold.
class BlockWindow {
public:
    BlockWindow(int n, int mode, int width, int height, int bitsPerPixel);
    // Fills the window for centre (nothing to do when it already holds it);
    // returns pixel 0 of the centre row.
    const std::uint8_t* Load(int centre, const BlockRowSource& fetchRow);
    std::int64_t RowStride() const { return shape_.rowStride; }

private:
    BlockShape shape_;
    std::vector<std::uint8_t> bytes_;
    std::uint8_t* origin_;
    int centre_ = -1;
};
