// Pixels kept for part of a target: a layer of a rendering holds only the box
// its shapes and shadows can reach, not the whole target. Pixels outside the
// box read as zero; growing keeps the pixels held and zeroes the new ones.
#pragma once

#include <cstddef>
#include <cstring>
#include <vector>

#include "act/render/compose/pixel_box.h"

namespace canvora::act {

template <typename Pixel>
class TargetWindow {
public:
    const PixelBox& Box() const { return box_; }
    bool Held() const { return !box_.Empty(); }
    std::size_t Bytes() const { return pixels_.size() * sizeof(Pixel); }

    // Grows the window to hold box as well (nothing when it does already).
    void Reserve(const PixelBox& box) {
        if (box_.Contains(box)) return;
        PixelBox grown = box_;
        grown.Unite(box);
        const int width = grown.right - grown.left + 1;
        std::vector<Pixel> pixels(static_cast<std::size_t>(grown.Area()));
        for (int y = box_.top; !box_.Empty() && y <= box_.bottom; ++y)
            std::memcpy(&pixels[Index(grown, width, box_.left, y)], RowAt(y, box_.left),
                        sizeof(Pixel) * (box_.right - box_.left + 1));
        pixels_.swap(pixels);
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

    PixelBox box_;
    int stride_ = 0;
    std::vector<Pixel> pixels_;
};

}  // namespace canvora::act
