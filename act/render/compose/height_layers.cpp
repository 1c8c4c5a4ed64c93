#include "act/render/compose/height_layers.h"

#include <algorithm>
#include <vector>

#include "act/render/compose/pixel_blend.h"
#include "imaging/image.h"

namespace canvora::act {

namespace {

int SofteningPasses(int bevel) { return bevel == 1 ? 0 : bevel == 3 ? HeightLayers::kMaxSofteningPasses : 2; }

// Each shadow byte of box becomes the mean of its eight neighbours, pixel by
// pixel in row order, so a pixel reads the neighbours this pass replaced
// already. The box keeps one pixel off the target's edges. The rows above
// and below are settled for the whole row (the one below is replaced, the
// one above not yet): their column pairs are summed first.
//
// A shadow's box may be largely unshadowed: a pixel whose neighbours and own
// byte are all zero stays zero, so each row is walked only from its first
// shadowed neighbourhood to its last, and on while what the walk carries
// rightward (the pixel just replaced) is not zero yet.
struct ShadowByte {
    std::uint8_t& operator()(LayerPixel& p) const { return p.shadow; }
    std::uint8_t operator()(const LayerPixel& p) const { return p.shadow; }
};
struct GroundByte {
    std::uint8_t& operator()(std::uint8_t& s) const { return s; }
    std::uint8_t operator()(const std::uint8_t& s) const { return s; }
};

template <typename Pixel, typename ShadowOf>
void SoftenShadows(TargetWindow<Pixel>& window, const PixelBox& box, int passes, ShadowOf shadowOf) {
    const int n = box.right - box.left + 1;
    std::vector<int> columns(static_cast<std::size_t>(n) + 2);
    for (int pass = 0; pass < passes; ++pass)
        for (int y = box.top; y <= box.bottom; ++y) {
            const Pixel* below = window.RowAt(y - 1, box.left - 1);
            const Pixel* above = window.RowAt(y + 1, box.left - 1);
            Pixel* row = window.RowAt(y, box.left - 1);
            for (int i = 0; i <= n + 1; ++i) columns[i] = shadowOf(below[i]) + shadowOf(above[i]);
            // The first and last column holding any shadow, above, below or in the row.
            const auto shadowed = [&](int i) { return (columns[i] | shadowOf(row[i])) != 0; };
            int first = 0, last = n + 1;
            while (first <= n + 1 && !shadowed(first)) ++first;
            if (first > n + 1) continue;
            while (!shadowed(last)) --last;
            // The pixel just replaced is carried in a register: the walk is
            // one add and shift per pixel after the row's other sums.
            const int start = std::max(first - 1, 1);
            int carried = shadowOf(row[start - 1]);
            for (int i = start; i <= n && (i <= last + 1 || carried != 0); ++i) {
                carried = (columns[i - 1] + columns[i] + columns[i + 1] + shadowOf(row[i + 1]) + carried) >> 3;
                shadowOf(row[i]) = static_cast<std::uint8_t>(carried);
            }
        }
}

}  // namespace

HeightLayers::HeightLayers(int width, int height, int count, const std::array<int, kMaxLayers>& bases)
    : width_(width), height_(height), count_(std::clamp(count, 1, kMaxLayers)) {
    for (int k = 0; k < kMaxLayers; ++k) layers_[k].base = bases[k];
}

namespace {

template <typename Pixel>
void ReserveWithMargin(TargetWindow<Pixel>& window, PixelBox box, const PixelBox& plan, const PixelBox& target) {
    if (!window.Held()) box.Unite(plan);
    window.Reserve(box.Widened(HeightLayers::kMaxSofteningPasses + 1).ClippedTo(target));
}

}  // namespace

void HeightLayers::ReserveLayer(int k, const PixelBox& box) {
    ReserveWithMargin(layers_[k].pixels, box, planned_[k], Target());
}

void HeightLayers::ReserveGround(const PixelBox& box) { ReserveWithMargin(ground_, box, plannedGround_, Target()); }

std::size_t HeightLayers::Bytes() const {
    std::size_t bytes = ground_.Bytes();
    for (const HeightLayer& layer : layers_) bytes += layer.pixels.Bytes();
    return bytes;
}

void HeightLayers::ApplyShadows(int bevel, Image& target) {
    const int passes = SofteningPasses(bevel);
    const PixelBox inner{1, 1, width_ - 2, height_ - 2};
    auto softened = [&](PixelBox& box, auto& window, auto shadowOf) {
        if (box.Empty()) return false;
        box = box.Widened(passes).ClippedTo(inner);
        if (box.Empty()) return false;
        // Whatever the softening reads must be held (it reads zero elsewhere).
        window.Reserve(box.Widened(1));
        SoftenShadows(window, box, passes, shadowOf);
        return true;
    };
    // The top layer receives no shadow from above: its shadow bytes are the
    // background's.
    for (int k = 0; k + 1 < count_; ++k) {
        HeightLayer& layer = layers_[k];
        if (!softened(layer.shadowBox, layer.pixels, ShadowByte{})) continue;
        for (int y = layer.shadowBox.top; y <= layer.shadowBox.bottom; ++y) {
            LayerPixel* p = layer.pixels.RowAt(y, layer.shadowBox.left);
            // Darkening by 0 keeps a byte: no branch on whether a pixel is shadowed.
            for (int x = layer.shadowBox.left; x <= layer.shadowBox.right; ++x, ++p) {
                const int shadow = p->height == 0 ? 0 : p->shadow;
                p->blue = Darken(p->blue, shadow);
                p->green = Darken(p->green, shadow);
                p->red = Darken(p->red, shadow);
            }
        }
    }
    if (!softened(groundBox_, ground_, GroundByte{})) return;
    for (int y = groundBox_.top; y <= groundBox_.bottom; ++y) {
        const std::uint8_t* s = ground_.RowAt(y, groundBox_.left);
        std::uint8_t* pixel = target.GetRow(y, groundBox_.left);
        // The ground's box is mostly unshadowed; shadows lie in runs, so
        // passing an unshadowed pixel costs little.
        for (int x = groundBox_.left; x <= groundBox_.right; ++x, ++s, pixel += 3) {
            if (*s == 0) continue;
            for (int c = 0; c < 3; ++c) pixel[c] = Darken(pixel[c], *s);
        }
    }
}

void HeightLayers::Composite(Image& target) const {
    for (int k = 0; k < count_; ++k) {
        const HeightLayer& layer = layers_[k];
        if (!layer.drawn || !layer.pixels.Held()) continue;
        const PixelBox& box = layer.pixels.Box();
        for (int y = box.top; y <= box.bottom; ++y) {
            const LayerPixel* p = layer.pixels.RowAt(y, box.left);
            std::uint8_t* pixel = target.GetRow(y, box.left);
            for (int x = box.left; x <= box.right; ++x, ++p, pixel += 3) {
                if (p->coverage == 0) continue;
                // Full coverage blends to the layer's colour itself.
                if (p->coverage == 255) {
                    pixel[0] = p->blue;
                    pixel[1] = p->green;
                    pixel[2] = p->red;
                    continue;
                }
                pixel[0] = Blend(pixel[0], p->blue, p->coverage);
                pixel[1] = Blend(pixel[1], p->green, p->coverage);
                pixel[2] = Blend(pixel[2], p->red, p->coverage);
            }
        }
    }
}

}  // namespace canvora::act
