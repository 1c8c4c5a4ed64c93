// A box of target pixels: columns left..right and stored rows top..bottom
// (top is the lowest stored row), both ends included; empty when left > right
// or top > bottom.
#pragma once

#include <algorithm>
#include <climits>

namespace canvora::act {

struct PixelBox {
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;

    static PixelBox Whole(int width, int height) { return {0, 0, width - 1, height - 1}; }
    bool Empty() const { return left > right || top > bottom; }
    bool Contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
    bool Contains(const PixelBox& other) const {
        return other.Empty() ||
               (!Empty() && other.left >= left && other.right <= right && other.top >= top && other.bottom <= bottom);
    }
    long long Area() const { return Empty() ? 0 : (right - (long long)left + 1) * (bottom - (long long)top + 1); }

    void Extend(int x, int y) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    void Unite(const PixelBox& other) {
        if (other.Empty()) return;
        left = std::min(left, other.left);
        right = std::max(right, other.right);
        top = std::min(top, other.top);
        bottom = std::max(bottom, other.bottom);
    }
    // Grown by n on every side (saturating), then cut to another box.
    PixelBox Widened(int n) const {
        if (Empty()) return *this;
        auto grow = [n](int v, int sign) {
            const long long grown = (long long)v + (long long)sign * n;
            return (int)std::clamp<long long>(grown, INT_MIN, INT_MAX);
        };
        return {grow(left, -1), grow(top, -1), grow(right, 1), grow(bottom, 1)};
    }
    PixelBox ClippedTo(const PixelBox& limit) const {
        PixelBox clipped{std::max(left, limit.left), std::max(top, limit.top), std::min(right, limit.right),
                         std::min(bottom, limit.bottom)};
        return clipped.Empty() ? PixelBox{} : clipped;
    }
};

}  // namespace canvora::act
