#include "act/render/compose/shade_sink.h"

#include <algorithm>

#include "act/render/compose/pixel_blend.h"
#include "act/render/compose/shape_reach.h"
#include "imaging/image.h"

namespace canvora::act {

namespace {

// A profile's heights are bytes give or take a spline's overshoot; a wild
// one must not overflow an int.
int WholeHeight(double h) { return static_cast<int>(std::clamp(h, -1.0e9, 1.0e9)); }

int Channel(int v) { return std::clamp(v, 0, 255); }

// The largest shadow strength whose every use can still be told apart;
// beyond it every shadow is 255 anyway and the products stay in 64 bits.
constexpr std::int64_t kStrongestShadow = std::int64_t{1} << 40;

// Below this, relative * 255 < whole * 255 fits 32 bits unsigned.
constexpr std::int64_t kWidest32BitWhole = (std::int64_t{1} << 32) / 255;

// The texture generator that jitters alpha.
constexpr int kAlphaTexture = 3;

}  // namespace

ShadeSink::ShadeSink(Image& target, PaintSampler& sampler, const TextureSet& textures, HeightLayers& layers,
                     const LightModel& light, const ShadeSettings& settings)
    : target_(target),
      sampler_(sampler),
      textures_(textures),
      layers_(layers),
      light_(light),
      settings_(settings),
      caster_(layers, light) {
    for (int a = 0; a < 256; ++a)
        strengthOf_[a] =
            std::min(std::int64_t{settings.intensity} * a / 255 * settings.lightScale / 256, kStrongestShadow);
}

void ShadeSink::Begin(const ShapeShading& shape) {
    shape_ = shape;
    casts_ = false;
    if (shape.layer >= 0)
        for (int f = 0; f < 256; ++f) wholeProfileHeight_[f] = WholeHeight(shape.tables->height[f]);
    if (shape.layer < 0 || settings_.bevel == 0) return;
    // The highest surface the shape can raise: the gradient's term and the
    // profile's height halved.
    const std::int64_t highest = (255 + WholeHeight(shape.tables->HighestHeight())) / 2;
    const std::int64_t caster = (highest + layers_.Layer(shape.layer).base) / 256 * 256;
    if (caster <= 0) return;
    casts_ = true;
    castX_ = light_.ShadowOffsetX(caster);
    castY_ = light_.ShadowOffsetY(caster);
}

// Both run for every covered pixel: kept inline in the row loops.
[[gnu::always_inline]] inline int ShadeSink::LitShade(const EdgeDistanceSums* sums, int x, int& profileIndex) const {
    profileIndex = 0;
    if (shape_.profiled && sums && sums->count[x] > 0) {
        const std::int64_t whole = std::int64_t{sums->count[x]} * 10000, relative = sums->relative[x];
        // The mean relative distance, 255 at the half-width or beyond; below
        // it the quotient fits a 32-bit division, far quicker per pixel.
        int f = 255;
        if (relative < 0 || whole > kWidest32BitWhole)
            f = static_cast<int>(std::min<std::int64_t>(relative * 255 / whole, 255));
        else if (relative < whole)
            f = static_cast<int>(static_cast<std::uint32_t>(relative * 255) / static_cast<std::uint32_t>(whole));
        profileIndex = shape_.interiorOnly ? 255 - f : f;
    }
    if (profileIndex == 0) return shape_.flatShade;
    return light_.EdgeShade(*shape_.tables, profileIndex, sums->distance[x], sums->offsetX[x], sums->offsetY[x],
                            shape_.gloss);
}

[[gnu::always_inline]] inline bool ShadeSink::ShadePixel(const CoverageRow& row, int x, PaintedPixel& pixel,
                                                          int& coverage, int& height) {
    const EdgeDistanceSums* sums = row.edges;
    const int count = sums ? sums->count[x] : 0;
    const std::int64_t relative = sums ? sums->relative[x] : 0;
    // The pass-through paint's alpha is the pixel's coverage.
    pixel.alpha = row.coverage[x];
    if (samplesEachPixel_) {
        if (!sampler_.Sample(x, row.storedRow, count, relative, pixel)) {
            pixel.red = pixel.green = pixel.blue = 0;
            return false;
        }
    } else if (sampler_.Kind() == kPassThrough) {
        pixel.heightTerm = 0;
    } else {
        pixel = flatPaint_;
    }
    if (textured_) textures_.Apply(x, row.storedRow, pixel.red, pixel.green, pixel.blue, pixel.alpha);
    height = 0;
    if (shape_.layer >= 0) {
        int f = 0;
        const int shade = LitShade(sums, x, f);
        pixel.red = Channel(pixel.red + shade);
        pixel.green = Channel(pixel.green + shade);
        pixel.blue = Channel(pixel.blue + shade);
        // The gradient's term is 0..255 by its making.
        height = (std::clamp(pixel.heightTerm, 0, 255) + wholeProfileHeight_[f]) / 2;
    }
    const int alpha = Channel(pixel.alpha);
    coverage = row.coverage[x] * alpha / 255 * settings_.weight / 256;
    return true;
}

void ShadeSink::OntoTarget(const CoverageRow& row) {
    std::uint8_t* out = target_.GetRow(row.storedRow, row.left);
    PaintedPixel pixel;  // the running colour starts black on each row
    for (int x = row.left; x <= row.right; ++x, out += 3) {
        if (row.coverage[x] == 0) continue;
        int a = 0, height = 0;
        if (!ShadePixel(row, x, pixel, a, height)) continue;
        out[0] = Blend(out[0], Channel(pixel.blue), a);
        out[1] = Blend(out[1], Channel(pixel.green), a);
        out[2] = Blend(out[2], Channel(pixel.red), a);
    }
}

void ShadeSink::IntoLayer(const CoverageRow& row) {
    HeightLayer& layer = layers_.Layer(shape_.layer);
    const PixelBox span{row.left, row.storedRow, row.right, row.storedRow};
    if (!layer.pixels.Box().Contains(span)) layers_.ReserveLayer(shape_.layer, span);
    layer.drawn = true;
    ++layer.rowsDrawn;
    if (casts_) {
        const PixelBox reach = SweptBy(span, castX_, castY_, layers_.Target());
        if (!layers_.Ground().Box().Contains(reach)) layers_.ReserveGround(reach);
    }
    LayerPixel* out = layer.pixels.RowAt(row.storedRow, row.left);
    const std::int64_t base = layer.base;
    PaintedPixel pixel;
    for (int x = row.left; x <= row.right; ++x, ++out) {
        if (row.coverage[x] == 0) continue;
        int a = 0, height = 0;
        if (!ShadePixel(row, x, pixel, a, height)) continue;
        const std::int64_t surface = height + base;
        const std::int64_t below = out->height + base;
        if (surface < below) continue;
        const int red = Channel(pixel.red), green = Channel(pixel.green), blue = Channel(pixel.blue);
        if (out->coverage != 0) {
            // Over a covered pixel, equal or higher, the new surface is laid
            // on by its coverage: replacing would hand a higher shape's
            // anti-aliased edge pixel its partial coverage, and what lies
            // under the whole layer would show through as a dark seam.
            out->blue = Blend(out->blue, blue, a);
            out->green = Blend(out->green, green, a);
            out->red = Blend(out->red, red, a);
            out->coverage = static_cast<std::uint8_t>(std::max<int>(out->coverage, a));
        } else {
            out->blue = static_cast<std::uint8_t>(blue);
            out->green = static_cast<std::uint8_t>(green);
            out->red = static_cast<std::uint8_t>(red);
            out->coverage = static_cast<std::uint8_t>(a);
        }
        // An equal surface keeps its height byte: only the base's low bits
        // could tell the two apart.
        if (surface > below) out->height = static_cast<std::uint8_t>(surface & 255);
        if (settings_.bevel == 0) continue;
        const std::int64_t strength = strengthOf_[a];
        const std::int64_t caster = surface / 256 * 256;
        if (caster <= 0 || strength <= 0) continue;
        if (caster != casterHeight_) {
            caster_.Cast(row.storedRow, shape_.layer, casterHeight_, casters_);
            casters_.clear();
            casterHeight_ = caster;
        }
        casters_.push_back({x, strength});
    }
    caster_.Cast(row.storedRow, shape_.layer, casterHeight_, casters_);
    casters_.clear();
}

void ShadeSink::ShadeRow(const CoverageRow& row) {
    // A flat paint is the same colour everywhere and a pass-through one reads
    // only the running colour: neither is asked pixel by pixel.
    const int kind = sampler_.Kind();
    samplesEachPixel_ = !sampler_.Draws() || (kind != kFlat && kind != kPassThrough);
    if (!samplesEachPixel_ && kind == kFlat) sampler_.Sample(row.left, row.storedRow, 0, 0, flatPaint_);
    textured_ = textures_.ColourSum() != 0 || textures_.Amount(kAlphaTexture) != 0;
    if (shape_.layer >= 0) IntoLayer(row);
    else OntoTarget(row);
}

}  // namespace canvora::act
