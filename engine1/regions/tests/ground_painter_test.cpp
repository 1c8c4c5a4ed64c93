/*
 * Checks how the ground painter reads its material record, that its noise repeats for the same
 * ImageID, and where and how strongly the relief pass changes the canvas. Images are generated
 * from small functions for colour, focus and label, so Layers is not needed; the relief tests set
 * the label count by hand and then call LabelStats and PaintRegions before Emboss. Colour is read
 * back from the canvas, since that is where the relief is written.
 */
#include "engine1/regions/ground_painter.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

#include "engine1/regions/tests/working_images.h"

namespace canvora::engine1 {
namespace {

using imaging::testing::ByteAt;
using testing::WorkingImages;

MaterialData PlainMaterial(const std::uint8_t* tile) {
    MaterialData m{};
    m.tileSize = 4;
    m.red = 240;
    m.green = 230;
    m.blue = 200;
    m.lowLevel = 40;
    m.midLevel = 128;
    m.highLevel = 220;
    m.noiseFalloff = 60;
    m.noiseShift = 9;
    m.tilePixels = tile;
    return m;
}

TEST(GroundPainterTest, TheMaterialRecordIsReadSafely) {
    const std::array<std::uint8_t, 16> tile{};
    struct Case {
        const char* name;
        std::function<void(MaterialData&)> change;
        bool none;
        int tileSize, shift;
    };
    const Case cases[] = {
        {"a plain record", [](MaterialData&) {}, false, 4, 9},
        {"no record", [](MaterialData&) {}, true, 0, 0},
        {"a tile size but no pixels", [](MaterialData& m) { m.tilePixels = nullptr; }, false, 0, 9},
        {"a noise shift of 40", [](MaterialData& m) { m.noiseShift = 40; }, false, 4, 31},
        {"a negative noise shift", [](MaterialData& m) { m.noiseShift = -3; }, false, 4, 0},
    };
    for (const Case& c : cases) {
        WorkingImages run(16, 16, testing::Grey(9), [](int, int) { return 0; }, [](int, int) { return 0; });
        MaterialData material = PlainMaterial(tile.data());
        // The record is altered and attached before the painter is built, because the constructor
        // reads it once.
        c.change(material);
        run.context.materialData = c.none ? nullptr : &material;
        GroundPainter painter(run.context);
        EXPECT_EQ(painter.TileSize(), c.tileSize) << c.name;
        EXPECT_EQ(painter.TilePixels() != nullptr, c.tileSize > 0) << c.name;
        EXPECT_EQ(painter.NoiseShift(), c.shift) << c.name;
        // Without a record the spans and paper values are defaults, so the figures below do not
        // apply.
        if (c.none) continue;
        EXPECT_EQ(painter.HighSpan(), 220 - 128 + 1) << c.name;
        EXPECT_EQ(painter.LowSpan(), 128 - 40 + 1) << c.name;
        EXPECT_EQ(painter.PaperRed(), 240) << c.name;
        EXPECT_EQ(painter.NoiseFalloff(), 60) << c.name;
    }
}

TEST(GroundPainterTest, BothNoiseFieldsFollowTheImageId) {
    WorkingImages run(64, 48, testing::Grey(9), [](int, int) { return 0; }, [](int, int) { return 0; });
    run.context.ImageID = 0;
    GroundPainter first(run.context);
    GroundPainter second(run.context);
    // Guards against a constant field, which would pass both equality checks.
    bool varied = false;
    for (int y = 0; y < 48; y += 5)
        for (int x = 0; x < 64; x += 5) {
            ASSERT_EQ(first.Noise1().Sample(x, y), first.Noise2().Sample(x, y));
            ASSERT_EQ(first.Noise1().Sample(x, y), second.Noise1().Sample(x, y)) << "ImageID 0 is a seed too";
            varied = varied || first.Noise1().Sample(x, y) != first.Noise1().Sample(0, 0);
        }
    EXPECT_TRUE(varied);
}

// A vertical band of label 1 (focus 200, grey 120) across a ground of label
// 0 (focus 20, grey 100); the band's bottom row is label 255 (grey 50).
struct Band {
    WorkingImages run{30, 30,
                      [](int x, int y, std::uint8_t* p) {
                          const bool band = x >= 10 && x < 20;
                          p[0] = p[1] = p[2] = static_cast<std::uint8_t>(!band ? 100 : y == 0 ? 50 : 120);
                      },
                      [](int x, int) { return x >= 10 && x < 20 ? 200 : 20; },
                      [](int x, int y) { return x >= 10 && x < 20 ? (y == 0 ? 255 : 1) : 0; }};
    // Declared after run because it is built from run's context; swapping the two members would
    // hand it an unconstructed object.
    GroundPainter painter{run.context};
    std::array<std::uint8_t, 256> power{}, lengthByFocus{}, wightByColor{}, wightByFocus{};

    Band(int reachByFocus, int wight) {
        // Has to precede LabelStats, which divides by it: 900 / 2 = 450, and label 0 with 600
        // pixels is the only one to reach that share.
        run.context.paletteCount = 2;
        painter.LabelStats();
        painter.PaintRegions();
        // A falling table makes the relief strongest at the first step and zero at the full reach.
        for (int i = 0; i < 256; ++i) power[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(255 - i);
        lengthByFocus.fill(static_cast<std::uint8_t>(reachByFocus));
        wightByColor.fill(255);
        wightByFocus.fill(static_cast<std::uint8_t>(wight));
    }
    int Emboss(int length) {
        return painter.Emboss(length, power.data(), lengthByFocus.data(), wightByColor.data(), wightByFocus.data());
    }
    int Grey(int x, int y) const { return ByteAt(*run.canvas, x, y, 1); }
};

TEST(GroundPainterTest, EmbossLightsAndShadesTheBordersOfTheMoreFocusedLabel) {
    // Length 0 gives a reach of 1 and so table index 128, where power is 127. The amount is 255 *
    // 127 / 256 = 126, then 126 * 255 / 256 = 125 in either direction.
    Band band(0, 255);
    ASSERT_EQ(band.painter.BackgroundLabel(), 0);
    ASSERT_EQ(band.Emboss(0), 1);
    // Row 29 is left out because (-1, +1) leads off the canvas there, and row 0 because the band
    // carries label 255 in it.
    for (int y = 1; y < 29; ++y) {
        EXPECT_GT(band.Grey(10, y), 200) << "lit towards the less focused ground up-left, row " << y;
        EXPECT_LT(band.Grey(19, y), 10) << "shaded towards it down-right, row " << y;
        EXPECT_EQ(band.Grey(11, y), 120) << "length 0 reaches the direct diagonal neighbours only";
        EXPECT_EQ(band.Grey(18, y), 120);
        for (int x : {0, 9, 20, 29}) EXPECT_EQ(band.Grey(x, y), 100) << "background label";
    }
    for (int x = 10; x < 20; ++x) EXPECT_EQ(band.Grey(x, 0), 50) << "label 255";
}

TEST(GroundPainterTest, EmbossFadesWithTheDistanceToTheEdgeAndAHugeLengthStopsAtTheCanvas) {
    Band band(255, 128);
    // The product passes 32 bits and the reach is cut to 30, the canvas size.
    ASSERT_EQ(band.Emboss(1 << 30), 1);
    // From column 10, ten steps towards (+1, -1) end at (20, 0), just inside the canvas, so each
    // band pixel on this row is both lit and shaded. Column 10 gets +126 and -87, column 14 +109
    // and -105, column 15 +105 and -109, column 19 +87 and -126, which explains the order expected
    // below.
    const int y = 10;
    EXPECT_GT(band.Grey(10, y), band.Grey(14, y));
    EXPECT_GT(band.Grey(14, y), 120);
    EXPECT_LT(band.Grey(19, y), band.Grey(15, y));
    EXPECT_LT(band.Grey(15, y), 120);
}

TEST(GroundPainterTest, EmbossReachesPastRunsTooLongToCount) {
    // Label 1 (focus 200) from column 20 to 329 beside a less focused label 0
    // to its left and a more focused label 2 to its right (which shades
    // nothing of it): a pixel is lit by
    // the step out of its run towards (-1, +1), column - 19 steps, faded with
    // it; runs of 255 steps and more are walked, the shorter ones counted.
    WorkingImages run{640, 600, [](int, int, std::uint8_t* p) { p[0] = p[1] = p[2] = 120; },
                      [](int x, int) { return x < 20 ? 20 : x < 330 ? 200 : 250; },
                      [](int x, int) { return x < 20 ? 0 : x < 330 ? 1 : 2; }};
    // Two, although three labels are in use: the share is then 192000 pixels and label 1 with
    // 186000 misses it. With three the share would be 128000, label 1 would become the background
    // and Emboss would skip it.
    run.context.paletteCount = 2;
    GroundPainter painter{run.context};
    painter.LabelStats();
    painter.PaintRegions();
    std::array<std::uint8_t, 256> power{}, lengthByFocus{}, wightByColor{}, wightByFocus{};
    for (int i = 0; i < 256; ++i) power[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(255 - i);
    lengthByFocus.fill(255);
    // All pixels have the same colour, so the difference is 0 and only entry 0 matters; it has to
    // be nonzero for any light to appear.
    wightByColor.fill(255);
    wightByFocus.fill(40);
    ASSERT_EQ(painter.Emboss(1 << 30, power.data(), lengthByFocus.data(), wightByColor.data(), wightByFocus.data()), 1);
    // Leaves 299 rows below, enough for the 271 steps that column 290 needs to reach the edge.
    const int y = 300;
    auto grey = [&](int x) { return ByteAt(*run.canvas, x, y, 1); };
    EXPECT_EQ(grey(19), 120) << "the ground";
    EXPECT_GT(grey(20), grey(100));
    EXPECT_GT(grey(100), grey(273));
    // Column 274 has a run of 254 and is counted, column 275 has 255 and is walked, so this range
    // crosses the switch between the two methods.
    for (int x = 273; x < 290; ++x) {
        EXPECT_GT(grey(x), 120) << "lit " << x - 19 << " steps from the edge";
        // Neighbours may be equal because the fade is coarse: with a reach of 640 the amount only
        // drops from 23 at step 254 to 22 at step 271.
        EXPECT_GE(grey(x), grey(x + 1)) << "fading on past step " << x - 19;
    }
}

TEST(GroundPainterTest, EmbossWithoutTablesDoesNothing) {
    Band band(0, 255);
    EXPECT_EQ(band.painter.Emboss(0, nullptr, band.lengthByFocus.data(), band.wightByColor.data(),
                                  band.wightByFocus.data()),
              0);
    // This pixel borders the ground and would be lit if the pass had run.
    EXPECT_EQ(band.Grey(10, 5), 120);
}

}  // namespace
}  // namespace canvora::engine1
