// Rows of an image as a kernel reads or writes them. In memory mode 1 the
// bitmap is mapped once and rows are plain addresses, which several threads
// may use at once for disjoint rows; in modes 2 and 3 every row goes through
// Image::GetRow, so only one thread may use the image. The access sequence
// ends (and a block buffer made here is freed) when the RowAccess goes, also
// when a mapping failure raises.
#pragma once

#include <cstdint>

#include "imaging/image.h"
#include "imaging/image_access.h"

class RowAccess {
public:
    explicit RowAccess(Image* image)
        : access_(image),
          image_(image),
          bits_(image && image->storageMode == VMEM_VIRTUAL ? image->MapBits() : nullptr),
          rowBytes_(image ? image->rowBytes : 0),
          pixelBytes_(image ? image->bytesPerPixel : 0) {}

    // Pixel x of stored row y.
    std::uint8_t* Row(int y, int x) const {
        if (bits_) return bits_ + std::int64_t{y} * rowBytes_ + std::int64_t{x} * pixelBytes_;
        return image_->GetRow(y, x);
    }
    // True when rows are plain addresses (or there is no image to read).
    bool Direct() const { return bits_ != nullptr || image_ == nullptr; }
    // The image's block buffer of radius n, freed with this access.
    std::uint8_t* InitBlock(int n, int borderMode) { return access_.InitBlock(n, borderMode); }

private:
    canvora::imaging::ImageAccess<Image> access_;
    Image* image_;
    std::uint8_t* bits_;
    int rowBytes_;
    int pixelBytes_;
};
