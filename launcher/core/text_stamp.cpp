/*
 * Carries a text from its measured size to pixels blended onto a picture. FitText picks the size
 * to show and TextDrawingHeight the font height for the mask; once the mask is drawn, MaskBounds
 * finds the box that BuildTextLayers turns into a colour and an opacity layer. ReduceTextLayers
 * then averages these down to the fitted size and BlendTextLayers lays them on the target. The
 * functions keep no state between calls, and a step that has nothing to work on hands on empty
 * layers, which blend as nothing.
 */
#include "launcher/core/text_stamp.h"

#include <algorithm>
#include <cmath>

#include "launcher/core/launch_settings.h"
#include "support/cut_copy.h"

namespace canvora::launcher {

namespace {
using Wide = std::int64_t;

// The row is widened before the multiplication, so offsets into large buffers do not overflow int.
// Coordinates are not checked and must lie inside the image.
std::size_t Index(int x, int y, int width) { return static_cast<std::size_t>(y) * width + x; }
}  // namespace

std::string CutTextMessage(const std::string& message) {
    return support::CutText(message, static_cast<std::size_t>(kMaxTextMessage));
}

TextSize FitText(int g, int l, int v, int t) {
    if (g <= 1 || l <= 1 || v < 1 || t < 1) return {};
    const double ratio = static_cast<double>(g) / l;
    // A text wider in proportion than the target takes its full width, else its full height. Into
    // 100 x 100, a 200 x 50 text gives 100 x 25 and a 50 x 200 text gives 25 x 100. The other side
    // is truncated and can reach 0 for an extreme text: 1000 x 2 gives 100 x 0, which
    // ReduceTextLayers answers with empty layers.
    if (ratio >= static_cast<double>(v) / t) return {v, static_cast<int>(v / ratio)};
    return {static_cast<int>(ratio * t), t};
}

int TextDrawingHeight(int fittedWidth, int g, int l) {
    if (g < 1 || l < 1) return 4;
    // Widths are taken to grow in proportion to the font height. A text 400 wide at the measuring
    // height, fitted to 200, needs 200 * 2 * 100 / 400 = 100.
    const Wide wanted = std::max<Wide>(Wide{fittedWidth} * 2 * kTextMeasureHeight / g, 4);
    // The mask is about 2g x 2l at the measuring height, and grows with the square of the height.
    const double room = std::sqrt(static_cast<double>(kMaxTextMaskPixels) / (4.0 * g * l));
    // For a 400 x 100 text the room is sqrt(2^24 / 160000), about 10.24, so the height stops near
    // 1024 however wide the target is.
    const Wide bound = std::max<Wide>(static_cast<Wide>(kTextMeasureHeight * room), 4);
    return static_cast<int>(std::min(wanted, bound));
}

std::optional<LayoutRect> MaskBounds(const TextMask& mask) {
    // The box starts inside out, so the first set pixel fixes all four sides; if none is set it
    // stays inside out and counts as empty.
    LayoutRect box{mask.width, mask.height, 0, 0};
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x)
            if (mask.At(x, y)) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x + 1);
                box.bottom = std::max(box.bottom, y + 1);
            }
    if (box.IsEmpty()) return std::nullopt;
    return box;
}

void BlurOpacity(std::vector<std::uint8_t>& a, int width, int height) {
    // The order is part of the result: the row below and the left neighbour are already blurred
    // when a pixel reads them. The outermost rows and columns are read but not written, which
    // keeps the neighbours inside the buffer.
    for (int y = height - 2; y >= 1; --y)
        for (int x = 1; x + 1 < width; ++x) {
            const int sum = a[Index(x - 1, y - 1, width)] + a[Index(x, y - 1, width)] + a[Index(x + 1, y - 1, width)] +
                            a[Index(x - 1, y, width)] + a[Index(x + 1, y, width)] + a[Index(x - 1, y + 1, width)] +
                            a[Index(x, y + 1, width)] + a[Index(x + 1, y + 1, width)];
            // Eight neighbours of 255 sum to 2040, and 2040 >> 3 is 255, so the mean fits a byte.
            a[Index(x, y, width)] = static_cast<std::uint8_t>(sum >> 3);
        }
}

TextLayers BuildTextLayers(const TextMask& mask, const LayoutRect& box, const TextStyle& style) {
    const int o = std::clamp(style.opacity, 0, 255);
    const int tw = box.Width(), th = box.Height();
    // The shadow's offset in mask pixels. A 200 x 50 box with shadow 10 gives 50 * 10 / 100 = 5
    // and a work area of 210 x 60: the text starts at (0, 0), the shadow at (5, 5), and 5 pixels
    // stay free right and below for the blur to spread into.
    const int q = style.shadow < 1 ? 0 : static_cast<int>(Wide{std::min(tw, th)} * style.shadow / 100);
    TextLayers work;
    if (tw + 2 * q <= 1 || th + 2 * q <= 1) return work;
    work.width = tw + 2 * q;
    work.height = th + 2 * q;
    const std::size_t pixels = static_cast<std::size_t>(work.width) * work.height;
    work.colour.assign(pixels * 3, 0);
    work.opacity.assign(pixels, 0);
    if (q > 0) {
        // The shadow has four fifths of the text's opacity, 204 for 255. Its colour needs no
        // writing, as the layer starts out black.
        const auto shadowOpacity = static_cast<std::uint8_t>(o * 8 / 10);
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x)
                if (mask.At(x, y)) work.opacity[Index(x - box.left + q, y - box.top + q, work.width)] = shadowOpacity;
        // The blur must run before the text is written, or it would soften the letters too.
        for (int pass = 0; pass < kTextBlurPasses; ++pass) BlurOpacity(work.opacity, work.width, work.height);
    }
    const std::uint8_t text[3] = {style.red, style.green, style.blue};
    std::uint8_t light[3], dark[3];
    for (int k = 0; k < 3; ++k) {
        // The sums are taken in int and held to 0..255 before narrowing, so they cannot wrap: a
        // channel of 200 gives light 255 and dark 40.
        light[k] = static_cast<std::uint8_t>(std::min(text[k] + 160, 255));
        dark[k] = static_cast<std::uint8_t>(std::max(text[k] - 160, 0));
    }
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) {
            if (!mask.At(x, y)) continue;
            const int bx = x - box.left, by = y - box.top;
            const std::uint8_t* colour = text;
            if (style.emboss) {
                // Text without text two pixels up and left is lit; of the rest, text without text
                // two pixels down and right is dark. Outside the box counts as no text. A solid 6
                // x 6 block gets two light rows and columns at the top and left, two dark ones at
                // the bottom and right, and a plain 2 x 2 middle. Light is tested first, so it
                // wins in thin strokes.
                if (bx < 2 || by < 2 || !mask.At(x - 2, y - 2)) colour = light;
                else if (bx < tw - 2 && by < th - 2 && mask.At(x + 2, y + 2)) colour = text;
                else colour = dark;
            }
            const std::size_t at = Index(bx, by, work.width);
            work.opacity[at] = static_cast<std::uint8_t>(o);
            std::copy(colour, colour + 3, work.colour.begin() + static_cast<std::ptrdiff_t>(at * 3));
        }
    return work;
}

TextLayers ReduceTextLayers(const TextLayers& work, int width, int height) {
    TextLayers out;
    if (width < 1 || height < 1 || work.width < 1 || work.height < 1) return out;
    out.width = width;
    out.height = height;
    const std::size_t pixels = static_cast<std::size_t>(width) * height;
    out.colour.assign(pixels * 3, 0);
    out.opacity.assign(pixels, 0);
    const int n = work.width, p = work.height;
    const auto range = [](int i, int count, int size) {
        // Neighbouring ranges meet without gaps when reducing: 10 pixels to 4 give 0-2, 2-5, 5-7
        // and 7-10, ends exclusive. When enlarging 2 to 4, each source pixel is used twice.
        const int from = static_cast<int>(std::min<Wide>(Wide{i} * size / count, size - 1));
        const int to = static_cast<int>(std::min<Wide>(Wide{i + 1} * size / count, size));
        return std::make_pair(from, std::max(to, from + 1));  // an empty range takes the pixel at its start
    };
    // Rows count from the bottom, as the pictures are stored.
    for (int yr = 0; yr < height; ++yr) {
        const auto [rowFrom, rowTo] = range(yr, height, p);
        for (int x = 0; x < width; ++x) {
            const auto [columnFrom, columnTo] = range(x, width, n);
            Wide alpha = 0, sum[3] = {0, 0, 0};
            for (int ys = rowFrom; ys < rowTo; ++ys)
                for (int xs = columnFrom; xs < columnTo; ++xs) {
                    const std::size_t at = Index(xs, p - 1 - ys, n);
                    const int a = work.opacity[at];
                    alpha += a;
                    for (int k = 0; k < 3; ++k) sum[k] += Wide{work.colour[at * 3 + k]} * a;
                }
            const std::size_t at = Index(x, height - 1 - yr, width);
            const Wide count = Wide{rowTo - rowFrom} * (columnTo - columnFrom);
            out.opacity[at] = static_cast<std::uint8_t>(alpha / count);
            // Weighting by opacity keeps the black of clear pixels out of the colour. An opaque
            // red pixel averaged with a clear one gives opacity 127 but still red 255. With no
            // opacity at all the colour stays black, and the division by zero is avoided.
            if (alpha > 0)
                for (int k = 0; k < 3; ++k) out.colour[at * 3 + k] = static_cast<std::uint8_t>(sum[k] / alpha);
        }
    }
    return out;
}

void BlendTextLayers(const TextLayers& layers, std::uint8_t* target, int width, int height, std::ptrdiff_t stride) {
    const int w = std::min(width, layers.width), h = std::min(height, layers.height);
    for (int y = 0; y < h; ++y) {
        const int source = layers.height - h + y;  // the bottom rows meet
        // Layers 40 high on a target 100 high fill rows 60 to 99; layers 120 high lose their top
        // 20 rows instead.
        std::uint8_t* row = target + (height - h + y) * stride;
        for (int x = 0; x < w; ++x) {
            const std::size_t at = Index(x, source, layers.width);
            const int a = layers.opacity[at];
            for (int k = 0; k < 3; ++k) {
                const int t = row[x * 3 + k], r = layers.colour[at * 3 + k];
                if (a == 255) row[x * 3 + k] = static_cast<std::uint8_t>(r);
                else if (a > 0) row[x * 3 + k] = static_cast<std::uint8_t>(t + (r - t) * a / 255);
            }
        }
    }
}

bool TextOverlayNeedsRender(bool sizeChanged, TextCorner& last, TextCorner corner, bool force) {
    // The corner is remembered only here; a forced rendering without a change has nothing new to
    // store.
    if (sizeChanged || corner != last) {
        last = corner;
        return true;
    }
    return force;
}

}  // namespace canvora::launcher
