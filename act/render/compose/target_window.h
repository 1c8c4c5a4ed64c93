// Pixels kept for part of a target: a layer of a rendering holds only the box
// its shapes and shadows can reach, not the whole target. Pixels outside the
// box read as zero; growing keeps the pixels held and zeroes the new ones.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>

#include "act/render/compose/pixel_box.h"

namespace canvora::act {

template <typename Pixel>
class TargetWindow {
    // Zeroed by the allocator: a large block comes as fresh pages, already
    // zero, rather than written over once more.
    static_assert(std::is_trivially_copyable_v<Pixel> && std::is_trivially_default_constructible_v<Pixel>);

public:
    TargetWindow() = default;
    TargetWindow(TargetWindow&&) noexcept = default;
    TargetWindow& operator=(TargetWindow&&) noexcept = default;
    TargetWindow(const TargetWindow& other)
        : box_(other.box_), stride_(other.stride_), count_(other.count_), pixels_(Allocate(other.count_)) {
        if (count_ != 0) std::memcpy(pixels_.get(), other.pixels_.get(), count_ * sizeof(Pixel));
    }
    TargetWindow& operator=(const TargetWindow& other) {
        if (this != &other) *this = TargetWindow(other);
        return *this;
    }

    const PixelBox& Box() const { return box_; }
    bool Held() const { return !box_.Empty(); }
    std::size_t Bytes() const { return count_ * sizeof(Pixel); }

    // Grows the window to hold box as well (nothing when it does already).
    void Reserve(const PixelBox& box) {
        if (box_.Contains(box)) return;
        PixelBox grown = box_;
        grown.Unite(box);
        const int width = grown.right - grown.left + 1;
        const std::size_t count = static_cast<std::size_t>(grown.Area());
        Pixels pixels = Allocate(count);
        for (int y = box_.top; !box_.Empty() && y <= box_.bottom; ++y)
            std::memcpy(&pixels[Index(grown, width, box_.left, y)], RowAt(y, box_.left),
                        sizeof(Pixel) * (box_.right - box_.left + 1));
        pixels_ = std::move(pixels);
        count_ = count;
        box_ = grown;
        stride_ = width;
    }

    // Pixel (x, y), which must lie in the box.
    Pixel* RowAt(int y, int x) { return &pixels_[Index(box_, stride_, x, y)]; }
    const Pixel* RowAt(int y, int x) const { return &pixels_[Index(box_, stride_, x, y)]; }
    // Pixel (x, y), or null outside the box.
    Pixel* At(int x, int y) { return box_.Contains(x, y) ? RowAt(y, x) : nullptr; }
    const Pixel* At(int x, int y) const { return box_.Contains(x, y) ? RowAt(y, x) : nullptr; }

private:
    static std::size_t Index(const PixelBox& box, int stride, int x, int y) {
        return static_cast<std::size_t>(y - box.top) * stride + (x - box.left);
    }

    struct Free {
        void operator()(Pixel* pixels) const { std::free(pixels); }
    };
    using Pixels = std::unique_ptr<Pixel[], Free>;

    // count zeroed pixels.
    static Pixels Allocate(std::size_t count) {
        if (count == 0) return nullptr;
        Pixels pixels(static_cast<Pixel*>(std::calloc(count, sizeof(Pixel))));
        if (!pixels) throw std::bad_alloc();
        return pixels;
    }

    PixelBox box_;
    int stride_ = 0;
    std::size_t count_ = 0;
    Pixels pixels_;
};

}  // namespace canvora::act
