// The "map the parts, then release" protocol of an Image as a scope. Parts
// mapped through an access follow the Image's rules (image.h: in memory modes
// 2 and 3 a pointer lasts until the next mapping of the same image). When the
// scope ends, also through a failure, the access sequence is ended with
// Image::Release and a block buffer made through the access is freed. An
// access to a const Image hands out const bytes.
#pragma once

#include <cstdint>
#include <type_traits>

#include "imaging/image.h"

namespace canvora::imaging {

template <typename Picture>
class ImageAccess {
    static_assert(std::is_same_v<std::remove_const_t<Picture>, Image>, "an access is to an Image");
    static constexpr bool kReadOnly = std::is_const_v<Picture>;
    using Byte = std::conditional_t<kReadOnly, const std::uint8_t, std::uint8_t>;

public:
    // A null image gives an access that ends nothing (an optional mask).
    explicit ImageAccess(Picture* image) : image_(image) {}
    ~ImageAccess() {
        if (!image_) return;
        if constexpr (!kReadOnly) {
            if (ownsBlock_) image_->FreeBlock();
        }
        image_->Release();
    }
    ImageAccess(const ImageAccess&) = delete;
    ImageAccess& operator=(const ImageAccess&) = delete;

    Picture* operator->() const { return image_; }
    Picture& operator*() const { return *image_; }

    // Pixel x of stored row y.
    Byte* Row(int y, int x = 0) const { return image_->GetRow(y, x); }
    Byte* Palette() const { return image_->GetPalette(); }
    auto* Header() const { return image_->GetHeader(); }
    // Every pixel row at once, stored row 0 first.
    Byte* Bits() const { return image_->MapBits(); }

    // The image's block buffer of radius n, freed with the access.
    std::uint8_t* InitBlock(int n, int borderMode)
        requires(!kReadOnly)
    {
        ownsBlock_ = true;  // a failure inside may leave a half-made buffer
        std::uint8_t* origin = image_->InitBlock(n, borderMode);
        if (!origin) ownsBlock_ = false;  // refused before touching any buffer
        return origin;
    }

private:
    Picture* image_;
    bool ownsBlock_ = false;
};

template <typename Picture>
ImageAccess(Picture*) -> ImageAccess<Picture>;

}  // namespace canvora::imaging
