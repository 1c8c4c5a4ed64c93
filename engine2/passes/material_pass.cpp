/*
 * Moves the lightness and chroma of a 24-bit picture by the heights of a repeating tile. The
 * constructor copies the tile's values and builds one displacement field per axis. Apply and
 * ApplyMasked both end in Texture, which samples the two fields for a row, finds each pixel's
 * displaced tile height, and turns its difference from the middle level into a colour move.
 * Without a tile the size stays 0 and Texture refuses to run.
 */
#include "engine2/passes/material_pass.h"

#include <algorithm>
#include <vector>

#include "engine/color/color_models.h"
#include "engine/random/noise_field.h"
#include "engine/planes/image_plane.h"
#include "engine2/passes/tile_texture.h"

namespace canvora::engine2 {

using engine::ImagePlane;
using engine::PlaneOf;

namespace {

int Level(std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, 0, 255)); }

// The falloff arrives in hundredths, so 50 reaches the field as 0.5.
std::unique_ptr<engine::NoiseField> DisplacementField(int width, int height, int falloff, std::uint32_t seed) {
    auto field = std::make_unique<engine::NoiseField>(seed);
    field->SetFalloff(falloff * 0.01, 255);
    field->Generate(width, height, 0, seed);
    return field;
}

}  // namespace

MaterialPass::MaterialPass(PaintContext* context)
    : context_(context),
      focusPlane_(context->focusPlane),
      regionMap_(context->regionMap),
      width_(context->canvasWidth),
      height_(context->canvasHeight) {
    const MaterialData* material = context->materialData;
    int falloff = 0;
    // A record that names a tile size but no pixels has no texture to lay.
    if (material && material->tileSize > 0 && material->tilePixels) {
        // Only the pointer is copied, so the record's pixels must outlive this pass.
        tile_ = material->tilePixels;
        tileSize_ = material->tileSize;
        midLevel_ = std::clamp(material->midLevel, 0, 255);
        noiseShift_ = std::clamp(material->noiseShift, 0, 31);
        falloff = material->noiseFalloff;
    }
    // The seeds wrap as 32-bit words: ImageID may be as large as 2^31 - 1.
    const auto id = static_cast<std::uint32_t>(context->ImageID);
    // Different seeds keep the two axes apart; one shared seed would give equal shifts in x and y
    // and slide the tile along its diagonal only.
    noiseX_ = DisplacementField(width_, height_, falloff, id + 13u);
    noiseY_ = DisplacementField(width_, height_, falloff, id + 14u);
}

// Defined here because the header only declares NoiseField, and unique_ptr needs the complete type
// to delete it.
MaterialPass::~MaterialPass() = default;

int MaterialPass::Apply(Image* destination, Image* source, const LevelTable& weight, const MaterialShift& shift) {
    return Texture(destination, source, weight, shift, nullptr, 0);
}

int MaterialPass::ApplyMasked(Image* destination, Image* source, const LevelTable& weight,
                              const MaterialShift& shift, int regionIndex) {
    // Texture takes a null mask as "no restriction" and does not check the mask's size, so the map
    // has to be checked first.
    if (!Fits(regionMap_, 8, width_, height_)) return 0;
    return Texture(destination, source, weight, shift, regionMap_, regionIndex);
}

// Hot: without it GCC guesses the per-pixel loop, behind the checks, to run
// a thousandth as often as the function and compiles it for size (hardware
// divisions for the tile move's / 256, the colour model's quotient out of line).
[[gnu::hot]] int MaterialPass::Texture(Image* destination, Image* source, const LevelTable& weight,
                                       const MaterialShift& shift, Image* mask, int regionIndex) {
    if (tileSize_ <= 0 || !Fits(destination, 24, width_, height_) || !Fits(source, 24, width_, height_) ||
        !Fits(focusPlane_, 8, width_, height_))
        return 0;
    const ImagePlane out = PlaneOf(destination);
    const ImagePlane in = PlaneOf(source);
    const ImagePlane focus = PlaneOf(focusPlane_);
    const ImagePlane region = mask ? PlaneOf(mask) : ImagePlane{};
    const int size = tileSize_;
    const std::int64_t tileSize = size;
    std::vector<int> noiseX(width_), noiseY(width_);

    for (int y = 0; y < height_; ++y) {
        noiseX_->SampleRow(y, noiseX.data(), width_);
        noiseY_->SampleRow(y, noiseY.data(), width_);
        const std::uint8_t* src = in.Row(y);
        std::uint8_t* dst = out.Row(y);
        const std::uint8_t* level = focus.Row(y);
        const std::uint8_t* index = region ? region.Row(y) : nullptr;
        const int rowInTile = y % size;
        int columnInTile = 0;
        // Follows x % size without a division; for size 3 it runs 0, 1, 2, 0. It advances in the
        // loop header so that the continues below cannot leave it behind.
        for (int x = 0; x < width_; ++x, columnInTile = columnInTile + 1 == size ? 0 : columnInTile + 1) {
            const int w = weight[level[x]];
            if (w == 0 || (index && index[x] != regionIndex)) continue;
            // The product is taken in 64 bits before the shift: size 100, noise 50 and shift 8
            // give 5000 >> 8 = 19 tile pixels.
            const int tx = engine::WrapInTile(columnInTile, (tileSize * noiseX[x]) >> noiseShift_, size);
            const int ty = engine::WrapInTile(rowInTile, (tileSize * noiseY[x]) >> noiseShift_, size);
            const TileMove move = MoveOf(std::int64_t{tile_[ty * tileSize + tx]} - midLevel_, w, shift);
            // A skipped pixel keeps what the destination already held, so a separate destination
            // should hold the picture beforehand.
            if (move.light == 0 && move.chroma == 0) continue;
            const std::uint8_t* p = src + 3 * std::int64_t{x};
            imaging::ColorHcl c{p[2], p[1], p[0], 0, 0, 0};
            engine::RgbToHls(&c);
            c.lightness = Level(c.lightness + move.light);
            c.chroma = Level(c.chroma + move.chroma);
            engine::HlsToRgb(&c);
            std::uint8_t* q = dst + 3 * std::int64_t{x};
            q[0] = static_cast<std::uint8_t>(Level(c.blue));
            q[1] = static_cast<std::uint8_t>(Level(c.green));
            q[2] = static_cast<std::uint8_t>(Level(c.red));
        }
        // Asked after the row is written, so a stop leaves whole rows; a cancel seen after the
        // last row still returns 0.
        if (context_->Cancelled()) return 0;
    }
    return 1;
}

}  // namespace canvora::engine2
