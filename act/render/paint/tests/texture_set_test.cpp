// The noise textures: a block with fixed seeds makes the same fields and the
// same jitter every time, other versions are ignored, and amounts, falloffs,
// tiles and hue turns no writer makes are brought into range.
#include <gtest/gtest.h>

#include <vector>

#include "act/render/paint/texture_set.h"
#include "act/toolkit/color_models.h"

namespace canvora::act {
namespace {

constexpr int kWidth = 40, kHeight = 30;

struct Generator {
    int index, amount, seed, falloff, smoothing, tile;
};

ActTexture Block(std::initializer_list<Generator> generators, std::uint32_t version = 1) {
    ActTextureSetup setup;
    for (const Generator& g : generators) {
        const auto i = static_cast<std::size_t>(g.index);
        setup.amount[i] = g.amount;
        setup.seed[i] = g.seed;
        setup.falloff[i] = g.falloff;
        setup.smoothing[i] = g.smoothing;
        setup.tile[i] = g.tile;
    }
    ActTexture t;
    t.version = version;
    t.data = Encode(setup);
    return t;
}

const ActTexture kEveryJitter =
    Block({{0, 20, 7, 50, 1, 1}, {1, 60, 8, 60, 0, 0}, {2, 40, 9, 40, 2, 0}, {3, 90, 10, 30, 0, 1}});

// Every pixel of the target, jittered from mid grey half transparent.
std::vector<int> Jittered(const TextureSet& set) {
    std::vector<int> out;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            int r = 120, g = 140, b = 100, a = 128;
            set.Apply(x, y, r, g, b, a);
            out.insert(out.end(), {r, g, b, a});
        }
    return out;
}

bool SameField(const engine::NoiseField& a, const engine::NoiseField& b) {
    for (int r = 0; r <= engine::NoiseField::kCells; ++r)
        for (int c = 0; c <= engine::NoiseField::kCells; ++c)
            if (a.At(r, c) != b.At(r, c)) return false;
    return true;
}

TEST(TextureSet, FixedSeedsGiveTheSameFieldsAndJitterEveryTime) {
    TextureSet first, second;
    const std::vector<int> plain = Jittered(first);
    first.ApplyBlock(kEveryJitter, kWidth, kHeight);
    second.ApplyBlock(kEveryJitter, kWidth, kHeight);
    EXPECT_EQ(first.ColourSum(), 120);
    for (int i = 0; i < kTextureGenerators; ++i) EXPECT_TRUE(SameField(first.Field(i), second.Field(i))) << i;
    const std::vector<int> jittered = Jittered(first);
    EXPECT_EQ(Jittered(second), jittered);
    EXPECT_NE(jittered, plain);
    for (int v : jittered) {
        EXPECT_GE(v, 0);
        EXPECT_LE(v, 255);
    }
    // The colour alone, as a background takes it, is the same colour.
    for (int x = 0; x < kWidth; ++x) {
        int r = 120, g = 140, b = 100;
        first.ApplyColour(x, 7, r, g, b);
        const std::size_t at = 4 * (std::size_t(7) * kWidth + x);
        EXPECT_EQ(std::vector<int>({r, g, b}), std::vector<int>(jittered.begin() + at, jittered.begin() + at + 3));
    }
    // The same block again on a used set gives the same again.
    first.ApplyBlock(kEveryJitter, kWidth, kHeight);
    EXPECT_EQ(Jittered(first), jittered);
}

TEST(TextureSet, WithoutAmountsOrWithAnotherVersionNothingChanges) {
    TextureSet set;
    int r = 12, g = 34, b = 56, a = 78;
    set.Apply(3, 4, r, g, b, a);
    EXPECT_EQ(std::vector<int>({r, g, b, a}), std::vector<int>({12, 34, 56, 78}));

    set.ApplyBlock(Block({{0, 20, 7, 50, 1, 1}, {3, 90, 10, 30, 0, 1}}, 2), kWidth, kHeight);
    EXPECT_EQ(set.ColourSum(), 0);
    for (int i = 0; i < kTextureGenerators; ++i) EXPECT_EQ(set.Amount(i), 0);
    set.Apply(3, 4, r, g, b, a);
    EXPECT_EQ(std::vector<int>({r, g, b, a}), std::vector<int>({12, 34, 56, 78}));

    // Set up, then a version-2 block and a cut version-1 block: both ignored.
    set.ApplyBlock(kEveryJitter, kWidth, kHeight);
    const std::vector<int> jittered = Jittered(set);
    set.ApplyBlock(Block({{0, 200, 1, 0, 0, 0}}, 2), kWidth, kHeight);
    ActTexture cut = Block({{0, 200, 1, 0, 0, 0}});
    cut.data.resize(kTextureSetupBytes - 1);
    set.ApplyBlock(cut, kWidth, kHeight);
    EXPECT_EQ(set.Amount(0), 20);
    EXPECT_EQ(Jittered(set), jittered);
}

TEST(TextureSet, ANegativeAmountIsOffAndCancelsNoOther) {
    TextureSet set;
    set.ApplyBlock(Block({{0, 5, 3, 50, 0, 0}, {1, -5, 4, 50, 0, 0}, {3, -70, 5, 50, 0, 0}}), kWidth, kHeight);
    EXPECT_EQ(set.Amount(1), 0);
    EXPECT_EQ(set.Amount(3), 0);
    EXPECT_EQ(set.ColourSum(), 5);  // the hue jitter stays on
    set.Field(0).Fill(0);           // hue - 5 everywhere
    int r = 255, g = 0, b = 0, a = 77;
    set.Apply(1, 1, r, g, b, a);
    EXPECT_EQ(a, 77);
    EXPECT_GT(b, 0);  // red turned toward magenta
    // Amounts beyond the format's limit are held to it.
    set.SetTexture(2, 1 << 30, 1, 0.5, 0, 0, kWidth, kHeight);
    EXPECT_EQ(set.Amount(2), kMaxTextureAmount);
}

// A hue jitter of more than a turn lands on the circle: 546 steps back is
// 42 back (two turns of 252 and 42), red to magenta, not off the circle.
TEST(TextureSet, AHueJitterOfSeveralTurnsWrapsOntoTheCircle) {
    auto turned = [](int amount) {
        TextureSet set;
        set.SetTexture(0, amount, 1, 0.5, 0, 0, kWidth, kHeight);
        set.Field(0).Fill(0);  // (0 - 128) * amount / 128 = -amount
        int r = 255, g = 0, b = 0, a = 255;
        set.Apply(5, 5, r, g, b, a);
        return std::vector<int>{r, g, b};
    };
    ColorHcl magenta{255, 0, 0, 0, 0, 0};
    RgbToHcl(&magenta);
    magenta.hue = 210;
    HclToRgb(&magenta);
    const std::vector<int> expected{magenta.red, magenta.green, magenta.blue};
    EXPECT_EQ(turned(42), expected);
    EXPECT_EQ(turned(42 + 252), expected);
    EXPECT_EQ(turned(42 + 2 * 252), expected);
    EXPECT_EQ(turned(42 + 100 * 252), expected);
}

TEST(TextureSet, AlphaJitterIsHeldToAByte) {
    TextureSet set;
    set.SetTexture(3, 4000, 1, 0.5, 0, 0, kWidth, kHeight);
    EXPECT_EQ(set.ColourSum(), 0);
    set.Field(3).Fill(255);
    int r = 1, g = 2, b = 3, a = 10;
    set.Apply(0, 0, r, g, b, a);
    EXPECT_EQ(a, 255);
    EXPECT_EQ(std::vector<int>({r, g, b}), std::vector<int>({1, 2, 3}));
    set.Field(3).Fill(0);
    set.Apply(0, 0, r, g, b, a);
    EXPECT_EQ(a, 0);
}

// Falloff, tile and smoothing values no writer makes read as the nearest
// sound ones; an index outside the eight changes nothing.
TEST(TextureSet, OutOfRangeSettingsReadAsTheNearestSoundOnes) {
    auto field = [](int falloff, int smoothing, int tile) {
        TextureSet set;
        set.ApplyBlock(Block({{4, 10, 42, falloff, smoothing, tile}}), kWidth, kHeight);
        return set;
    };
    const TextureSet flat = field(0, 0, 0);
    EXPECT_TRUE(SameField(field(-300, 0, 0).Field(4), flat.Field(4)));
    EXPECT_TRUE(SameField(field(0, -7, 0).Field(4), flat.Field(4)));
    EXPECT_TRUE(SameField(field(50, 1, -9).Field(4), field(50, 1, 1).Field(4)));
    EXPECT_FALSE(SameField(field(50, 1, 0).Field(4), field(50, 1, 1).Field(4)));
    for (int c = 0; c <= engine::NoiseField::kCells; ++c) EXPECT_LE(flat.Field(4).At(c, c), 255);

    TextureSet set;
    set.ApplyBlock(kEveryJitter, kWidth, kHeight);
    const std::vector<int> jittered = Jittered(set);
    for (int index : {-1, 8, 1 << 30}) set.SetTexture(index, 99, 1, 0.5, 1, 1, kWidth, kHeight);
    EXPECT_EQ(set.ColourSum(), 120);
    EXPECT_EQ(Jittered(set), jittered);
}

// A field as a block sets it up alone, smoothed passes rounds.
engine::NoiseField FieldOf(int seed, int falloff, int passes) {
    engine::NoiseField field;
    field.SetFalloff(falloff * 0.01, 255);
    field.Generate(kWidth, kHeight, 0, static_cast<std::uint32_t>(seed));
    if (passes > 0) field.Smooth(passes);
    return field;
}

// Each block sets all eight generators: made at once, every block cost the
// smoothing of all eight fields, whether or not a paint read them (the
// format allows 256 rounds each). Now only fields read are smoothed, and a
// rendering spends at most its budget (here 12 rounds, four fields of 3).
TEST(TextureSet, SmoothingIsSpentOnlyOnFieldsReadAndWithinABudget) {
    static_assert(TextureSet::kSmoothingBudget == 4 * kMaxSmoothingPasses, "one block's colour and alpha fields");
    const auto block = [](int seed) {
        return Block({{0, 9, seed, 40, 3, 0}, {1, 9, seed + 1, 40, 3, 0}, {2, 9, seed + 2, 40, 3, 0},
                      {3, 9, seed + 3, 40, 3, 0}, {4, 9, seed + 4, 40, 3, 0}, {5, 9, seed + 5, 40, 3, 0},
                      {6, 9, seed + 6, 40, 3, 0}, {7, 9, seed + 7, 40, 3, 0}});
    };
    TextureSet set(12);
    set.StartRendering();
    set.ApplyBlock(block(100), kWidth, kHeight);
    set.ApplyBlock(block(200), kWidth, kHeight);  // remakes every field before any is read
    Jittered(set);                                // reads 0..3 of the second block
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(SameField(set.Field(i), FieldOf(200 + i, 40, 3))) << i;

    // The budget is spent: the next block's fields stay as generated.
    set.ApplyBlock(block(300), kWidth, kHeight);
    Jittered(set);
    EXPECT_TRUE(SameField(set.Field(0), FieldOf(300, 40, 0)));
    EXPECT_TRUE(SameField(set.Field(6), FieldOf(306, 40, 0))) << "read here, after the budget";

    // A new rendering has the whole budget again and gives the same fields.
    set.StartRendering();
    set.ApplyBlock(block(200), kWidth, kHeight);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(SameField(set.Field(i), FieldOf(200 + i, 40, 3))) << i;
}

// A picture may hold 32767 blocks, each remaking up to eight fields (about
// half a millisecond each): unbudgeted, one rendering took minutes. Past the
// budget a block switches its generators off and leaves their fields.
TEST(TextureSet, MakingFieldsIsWithinABudget) {
    TextureSet set(TextureSet::kSmoothingBudget, 3);
    set.StartRendering();
    set.ApplyBlock(Block({{0, 20, 7, 50, 0, 0}, {1, 30, 8, 50, 0, 0}}), kWidth, kHeight);
    EXPECT_EQ(set.ColourSum(), 50);
    set.ApplyBlock(Block({{0, 20, 9, 50, 0, 0}, {1, 30, 10, 50, 0, 0}}), kWidth, kHeight);
    EXPECT_EQ(set.ColourSum(), 20) << "one field left in the budget, for generator 0";
    EXPECT_TRUE(SameField(set.Field(0), FieldOf(9, 50, 0)));
    EXPECT_TRUE(SameField(set.Field(1), FieldOf(8, 50, 0))) << "kept as the first block made it";
    // A new rendering has the whole budget again.
    set.StartRendering();
    set.ApplyBlock(Block({{0, 20, 9, 50, 0, 0}, {1, 30, 10, 50, 0, 0}}), kWidth, kHeight);
    EXPECT_EQ(set.ColourSum(), 50);
    EXPECT_TRUE(SameField(set.Field(1), FieldOf(10, 50, 0)));
}

}  // namespace
}  // namespace canvora::act
