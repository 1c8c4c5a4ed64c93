// The identifier of a picture that scripts carry as ImageID and the painter
// engines use to seed their random generators.
#pragma once

class Image;

namespace canvora::base {

// (height << 16) + (width & 0xFFFF), XORed with every second pixel of every
// second stored row (B + 256 G + 65536 R), wrapping in 32 bits. 0 for a null
// image or one that is not a valid 24-bit picture. Reads rows through GetRow,
// which moves the image's view; the pixels are not changed.
int ComputeImageId(const Image* image);

}  // namespace canvora::base
