// The renderer's eight noise textures: generator 0 jitters hue, 1 chroma,
// 2 lightness and 3 alpha of every painted pixel; 4 to 7 are set up and kept
// but read by no paint. A texture block reconfigures them; its amounts stay
// in effect for the records after it, its fields until another block remakes
// them.
//
// Smoothing is the costly part of a field (up to 256 rounds over its grid),
// so a field is smoothed when it is first read, not when a block sets it up:
// the fields no paint reads (4 to 7, and those a later block remakes first)
// cost nothing. A rendering smooths at most kSmoothingBudget rounds in all;
// the field that meets the budget gets the rounds left and those after it
// none, so a file cannot make a rendering take minutes. Making a field is
// budgeted too (every block remakes up to eight, and a picture holds up to
// 32767 blocks): past kGenerationBudget a block switches the generator off
// and leaves its field as it was.
#pragma once

#include <array>
#include <memory>

#include "act/format/act_records.h"
#include "engine/random/noise_field.h"

namespace canvora::act {

class TextureSet {
public:
    // Rounds of smoothing one rendering may spend: every field a block's
    // paints read (colour and alpha) at the most smoothing the format gives.
    static constexpr int kSmoothingBudget = 4 * kMaxSmoothingPasses;
    // Fields one rendering may make: 32 blocks that set every generator,
    // about a tenth of a second.
    static constexpr int kGenerationBudget = 32 * kTextureGenerators;

    // Every amount 0; a generator is made when first used, seeded from the
    // clock. Smaller budgets are for tests.
    explicit TextureSet(int smoothingBudget = kSmoothingBudget, int generationBudget = kGenerationBudget)
        : budget_(smoothingBudget), smoothingLeft_(smoothingBudget), generationBudget_(generationBudget),
          generationsLeft_(generationBudget) {}
    // Amount 0 or less switches the generator off and keeps its field; above
    // that the amount is held to kMaxTextureAmount and the field is made anew
    // over width x height: octave falloff (negative or not finite counts as 0)
    // with amplitude 255, the seed (0 continues the generator's sequence),
    // smoothing passes (held to 0..kMaxSmoothingPasses; wrapping when tile is
    // non-zero). An index outside 0..7 changes nothing.
    void SetTexture(int index, int amount, int seed, double falloff, int smoothing, int tile, int width, int height);
    void ApplyBlock(const ActTexture& texture, int width, int height);  // version 1 only
    int ColourSum() const;  // amount 0 + 1 + 2
    // Every amount 0; the fields stay.
    void SwitchOff();
    // A new rendering: SwitchOff, and the whole smoothing budget again.
    void StartRendering();
    // Jitters a painted pixel at (x, stored row): hue (wrapping around the
    // circle however far it goes), chroma and lightness through the colour
    // model, then alpha, each by (sample - 128) * amount / 128, the last
    // three held to 0..255.
    void Apply(int x, int storedRow, int& red, int& green, int& blue, int& alpha) const;
    // The colour part alone (hue, chroma, lightness), for a background that
    // has no alpha to jitter.
    void ApplyColour(int x, int storedRow, int& red, int& green, int& blue) const;

    int Amount(int index) const { return amounts_[static_cast<std::size_t>(index)]; }
    // Generator index's field (0..7); writable for a hand-made one.
    const engine::NoiseField& Field(int index) const { return Made(index); }
    engine::NoiseField& Field(int index) { return Made(index); }

private:
    // The field of generator index, made on first use: most pictures switch
    // no generator on, and a renderer is made for every button face, so eight
    // grids of 257 x 257 made with each renderer cost more than the drawing.
    // Its smoothing, still owed, is done first (within the budget).
    engine::NoiseField& Made(int index) const;
    // Generators below `count` that a paint reads are made and smoothed, in
    // the order a pixel reads them (the budget goes the same way); then
    // pixels read their fields without asking again, until a block changes
    // them.
    void SettleThrough(int count) const;
    int Sample(int generator, int x, int storedRow) const {
        return fields_[static_cast<std::size_t>(generator)]->Sample(x, storedRow);
    }

    // Smoothing a field still owes: rounds, and whether they wrap.
    struct PendingSmoothing {
        int passes = 0;
        bool tiled = false;
    };

    // Each field is a 257 x 257 grid: kept on the heap, once made.
    mutable std::array<std::unique_ptr<engine::NoiseField>, kTextureGenerators> fields_;
    mutable std::array<PendingSmoothing, kTextureGenerators> pending_{};
    mutable int settledThrough_ = 0;  // generators below it are ready to read
    int budget_;
    mutable int smoothingLeft_;
    int generationBudget_;
    int generationsLeft_;
    std::array<int, kTextureGenerators> amounts_{};
    int colourSum_ = 0;
};

}  // namespace canvora::act
