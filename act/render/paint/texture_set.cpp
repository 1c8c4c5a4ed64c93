#include "act/render/paint/texture_set.h"

#include <algorithm>
#include <cmath>

#include "act/toolkit/color_models.h"

namespace canvora::act {
namespace {

constexpr int kHueSteps = 252;
constexpr double kFalloffUnit = 0.01;  // a block gives falloff in hundredths

enum Generator { kHue = 0, kChroma = 1, kLightness = 2, kAlpha = 3 };

// (sample - 128) * amount / 128, truncated toward zero; amounts are held to
// kMaxTextureAmount, so this stays well inside an int.
int Offset(int sample, int amount) { return (sample - 128) * amount / 128; }

}  // namespace

engine::NoiseField& TextureSet::Made(int index) const {
    auto& field = fields_[static_cast<std::size_t>(index)];
    if (!field) field = std::make_unique<engine::NoiseField>();
    PendingSmoothing& owed = pending_[static_cast<std::size_t>(index)];
    if (owed.passes > 0) {
        const int passes = std::min(owed.passes, smoothingLeft_);
        smoothingLeft_ -= passes;
        owed.passes = 0;
        if (passes > 0) {
            if (owed.tiled)
                field->SmoothTiled(passes);
            else
                field->Smooth(passes);
        }
    }
    return *field;
}

void TextureSet::SettleThrough(int count) const {
    for (; settledThrough_ < count; ++settledThrough_)
        if (amounts_[static_cast<std::size_t>(settledThrough_)] != 0) Made(settledThrough_);
}

void TextureSet::SetTexture(int index, int amount, int seed, double falloff, int smoothing, int tile, int width,
                            int height) {
    if (index < 0 || index >= kTextureGenerators) return;
    settledThrough_ = 0;
    // A negative amount is off, as the format says; left in, it would also
    // cancel a positive one in the colour sum and silence that jitter.
    amount = std::clamp(amount, 0, kMaxTextureAmount);
    if (amount > 0 && generationsLeft_ == 0) amount = 0;  // the rendering's budget is spent
    amounts_[static_cast<std::size_t>(index)] = amount;
    if (amount > 0) {
        // The field is remade whole: smoothing it still owed is void.
        PendingSmoothing& owed = pending_[static_cast<std::size_t>(index)];
        owed = {};
        engine::NoiseField& field = Made(index);
        // A negative falloff would grow the finer octaves past the amplitude.
        field.SetFalloff(std::isfinite(falloff) ? std::max(falloff, 0.0) : 0.0, 255);
        // Generating draws from the field's sequence (a seed of 0 continues
        // it), smoothing does not: only the smoothing waits for a read.
        field.Generate(width, height, tile != 0, static_cast<std::uint32_t>(seed));
        --generationsLeft_;
        owed = {std::clamp(smoothing, 0, kMaxSmoothingPasses), tile != 0};
    }
    colourSum_ = amounts_[kHue] + amounts_[kChroma] + amounts_[kLightness];
}

void TextureSet::ApplyBlock(const ActTexture& texture, int width, int height) {
    if (texture.version != 1 || texture.data.size() < kTextureSetupBytes) return;
    const ActTextureSetup setup = DecodeTextureSetup(texture.data);
    for (int i = 0; i < kTextureGenerators; ++i) {
        const auto at = static_cast<std::size_t>(i);
        SetTexture(i, setup.amount[at], setup.seed[at], setup.falloff[at] * kFalloffUnit, setup.smoothing[at],
                   setup.tile[at], width, height);
    }
}

int TextureSet::ColourSum() const { return colourSum_; }

void TextureSet::SwitchOff() {
    settledThrough_ = 0;
    amounts_.fill(0);
    colourSum_ = 0;
}

void TextureSet::StartRendering() {
    SwitchOff();
    smoothingLeft_ = budget_;
    generationsLeft_ = generationBudget_;
}

void TextureSet::ApplyColour(int x, int storedRow, int& red, int& green, int& blue) const {
    if (colourSum_ == 0) return;
    SettleThrough(kAlpha);
    auto sample = [&](int generator) { return Sample(generator, x, storedRow); };
    ColorHcl c{red, green, blue, 0, 0, 0};
    RgbToHcl(&c);
    if (const int amount = amounts_[kHue]) {
        // Beyond 252 the jitter can turn more than once: bring it onto the circle.
        c.hue = ((c.hue + Offset(sample(kHue), amount)) % kHueSteps + kHueSteps) % kHueSteps;
    }
    if (const int amount = amounts_[kChroma]) c.chroma = std::clamp(c.chroma + Offset(sample(kChroma), amount), 0, 255);
    if (const int amount = amounts_[kLightness])
        c.lightness = std::clamp(c.lightness + Offset(sample(kLightness), amount), 0, 255);
    HclToRgb(&c);
    red = c.red;
    green = c.green;
    blue = c.blue;
}

void TextureSet::Apply(int x, int storedRow, int& red, int& green, int& blue, int& alpha) const {
    ApplyColour(x, storedRow, red, green, blue);
    if (const int amount = amounts_[kAlpha]) {
        SettleThrough(kAlpha + 1);
        alpha = std::clamp(alpha + Offset(Sample(kAlpha, x, storedRow), amount), 0, 255);
    }
}

}  // namespace canvora::act
