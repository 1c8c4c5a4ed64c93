#include "engine2/passes/tile_texture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/color/color_models.h"
#include "engine/random/noise_field.h"
#include "records/material_data.h"

namespace canvora::engine2 {
namespace {

struct TurnTable {
    std::array<TileTurn, 32> turns{};
    TurnTable() {
        for (int k = 0; k < 32; ++k) {
            const double a = k * 6.28 / 32;
            turns[k] = {static_cast<int>(1000 * std::sin(a)), static_cast<int>(1000 * std::cos(a))};
        }
    }
};

const TurnTable& Turns() {
    static const TurnTable table;
    return table;
}

int Level(std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, 0, 255)); }

// The move of a colour already in a model, and back by its conversion.
template <auto ToRgb>
void MoveConverted(imaging::ColorHcl c, TileMove move, int& red, int& green, int& blue) {
    c.lightness = Level(std::int64_t{c.lightness} + move.light);
    c.chroma = Level(std::int64_t{c.chroma} + move.chroma);
    ToRgb(&c);
    red = Level(c.red);
    green = Level(c.green);
    blue = Level(c.blue);
}

// The move in a model given by its two conversions.
template <void (*ToModel)(imaging::ColorHcl*), auto ToRgb>
void MoveIn(int& red, int& green, int& blue, TileMove move) {
    imaging::ColorHcl c{red, green, blue, 0, 0, 0};
    ToModel(&c);
    MoveConverted<ToRgb>(c, move, red, green, blue);
}

}  // namespace

TileTurn TurnOf32(int k) { return Turns().turns[static_cast<unsigned>(k) % 32]; }

TileTurn TurnOf8(int j) {
    const int step = static_cast<int>(static_cast<unsigned>(j) % 8);
    switch (step) {
        case 0: return {0, 1000};
        case 2: return {1000, 0};
        case 4: return {0, -1000};
        case 6: return {-1000, 0};
        default: return TurnOf32(4 * step);
    }
}

void MoveHcm(int& red, int& green, int& blue, TileMove move) {
    MoveIn<engine::RgbToHcm, engine::HcmToRgb>(red, green, blue, move);
}

void MoveHcm(const imaging::ColorHcl& hcm, TileMove move, int& red, int& green, int& blue) {
    MoveConverted<engine::HcmToRgb>(hcm, move, red, green, blue);
}

void MoveHcl(int& red, int& green, int& blue, TileMove move) {
    MoveIn<imaging::RgbToHcl, imaging::HclToRgb>(red, green, blue, move);
}

TileTexture::TileTexture(const PaintContext& context, std::uint32_t seed1, std::uint32_t seed2)
    : diagonal_(context.diagonal) {
    const MaterialData* material = context.materialData;
    if (!material || material->tileSize <= 0 || !material->tilePixels) return;
    tile_ = material->tilePixels;
    tileSize_ = material->tileSize;
    midLevel_ = std::clamp(material->midLevel, 0, 255);
    noiseShift_ = std::clamp(material->noiseShift, 0, 31);
    auto field = [&](std::uint32_t seed) {
        auto noise = std::make_unique<engine::NoiseField>(seed);
        noise->SetFalloff(material->noiseFalloff * 0.01, 255);
        noise->Generate(context.canvasWidth, context.canvasHeight, 0, seed);
        return noise;
    };
    noise1_ = field(seed1);
    noise2_ = field(seed2);
}

TileTexture::~TileTexture() = default;

int TileTexture::Wrap(std::int64_t a) const {
    const std::int64_t r = a % tileSize_;
    return static_cast<int>(r < 0 ? r + tileSize_ : r);
}

int TileTexture::Height(int x, int y, TileTurn turn) const {
    int h = 0;
    Heights(y, x, 1, turn, &h);
    return h;
}

void TileTexture::Heights(int y, int x0, int count, TileTurn turn, int* out) const {
    if (count <= 0) return;
    if (!HasTile()) {
        std::fill(out, out + count, 0);
        return;
    }
    // The noise of the row's pixels, one sample each.
    if (noise1Row_.size() < static_cast<std::size_t>(count)) {
        noise1Row_.resize(static_cast<std::size_t>(count));
        noise2Row_.resize(static_cast<std::size_t>(count));
    }
    const int* n1 = noise1Row_.data();
    const int* n2 = noise2Row_.data();
    noise1_->SampleSpan(y, x0, count, noise1Row_.data());
    noise2_->SampleSpan(y, x0, count, noise2Row_.data());
    const std::int64_t t = tileSize_, s = turn.sine, c = turn.cosine, d = diagonal_;
    for (int i = 0; i < count; ++i) {
        const std::int64_t x = std::int64_t{x0} + i;
        const int column = Wrap(d + (c * x - s * y) / 1000 + ((t * n1[i]) >> noiseShift_));
        const int row = Wrap(d + (c * y + s * x) / 1000 + ((t * n2[i]) >> noiseShift_));
        out[i] = tile_[row * t + column] - midLevel_;
    }
}

}  // namespace canvora::engine2
