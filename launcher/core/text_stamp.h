// Stamping a text onto a picture, without fonts or windows: the text's
// rectangle fitted into the target, the size its mask is drawn at (bounded,
// so a huge target never asks for gigabytes), and what becomes of a drawn
// mask: its bounding box, the shadow and its blur, the emboss, the area
// reduction to the fitted size and the blend onto the target. Images here
// are plain buffers, rows top-down; colours R, G, B.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "launcher/core/view_layout.h"

namespace canvora::launcher {

// The bar edits at most this many characters of it.
inline constexpr int kMaxTextBarCharacters = 256;
// The mask is drawn at twice the fitted size, but never larger than this.
inline constexpr std::int64_t kMaxTextMaskPixels = std::int64_t{1} << 24;
inline constexpr int kTextMeasureHeight = 100;
inline constexpr int kTextBlurPasses = 6;

// A message cut to the settings' kMaxTextMessage bytes without splitting a
// UTF-8 character.
std::string CutTextMessage(const std::string& message);

struct TextSize {
    int width = 0;
    int height = 0;
    bool operator==(const TextSize&) const = default;
};
// The largest rectangle of the text's proportions (textWidth : textHeight,
// measured at kTextMeasureHeight) inside a target; empty when the text or
// the target is.
TextSize FitText(int textWidth, int textHeight, int targetWidth, int targetHeight);
// The pixel height of the font the mask is drawn with: twice the height at
// which the text is as wide as the fitted width, at least 4, and small
// enough that the mask (about twice the text each way) stays within
// kMaxTextMaskPixels. The reduction then enlarges what was drawn smaller.
int TextDrawingHeight(int fittedWidth, int textWidth, int textHeight);

// A drawn text: 1 where the text is, rows top-down.
struct TextMask {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bits;
    bool At(int x, int y) const { return bits[static_cast<std::size_t>(y) * width + x] != 0; }
};
// The set pixels' bounds (right and bottom exclusive); nothing when none.
std::optional<LayoutRect> MaskBounds(const TextMask& mask);

struct TextStyle {
    std::uint8_t red = 0, green = 0, blue = 0;
    int shadow = 0;  // percent of the text's smaller side, 0 none
    bool emboss = false;
    int opacity = 255;
};

// A colour layer (R, G, B) and an opacity layer of one size, rows top-down.
struct TextLayers {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> colour;
    std::vector<std::uint8_t> opacity;
};

// The shadow (shifted by its offset, black, blurred) and the text over it,
// in a work area of the bounding box grown by twice the shadow's offset.
// Empty layers when the work area is not larger than 1 either way.
TextLayers BuildTextLayers(const TextMask& mask, const LayoutRect& bounds, const TextStyle& style);
// One pass of the shadow's blur, in place: each interior pixel, bottom row
// first, left to right, becomes the sum of its 8 neighbours / 8.
void BlurOpacity(std::vector<std::uint8_t>& opacity, int width, int height);
// The layers reduced (or, below their size, enlarged) to width x height by
// area averaging: opacity the mean, colour the opacity-weighted mean.
TextLayers ReduceTextLayers(const TextLayers& work, int width, int height);

// The layers laid onto an R, G, B target (rows top-down, stride bytes
// apart) with their bottom-left corner on the target's.
void BlendTextLayers(const TextLayers& layers, std::uint8_t* target, int width, int height, std::ptrdiff_t stride);

// A text overlay renders again when its size changed, when its corner moved
// since the view's last rendering, or when forced.
struct TextCorner {
    int left = -1, top = -1;
    bool operator==(const TextCorner&) const = default;
};
bool TextOverlayNeedsRender(bool sizeChanged, TextCorner& last, TextCorner corner, bool force);

}  // namespace canvora::launcher
