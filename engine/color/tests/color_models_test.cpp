/*
 * Checks the conversions between RGB and the HLS, HCM and HSV models, first on small tables of
 * cases and then by sweeps against plain integer arithmetic. Each conversion works in place on one
 * ColorHcl: the forward ones read the channels and write hue, chroma and lightness, the backward
 * ones go the other way. The chroma field also carries the saturation of HLS and HSV, and the
 * lightness field the mid of HCM and the value of HSV. Hues run over a circle of 252 steps, in six
 * sectors of 42.
 */
#include "engine/color/color_models.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace canvora::engine {
namespace {

imaging::ColorHcl Rgb(int r, int g, int b) { return {r, g, b, 0, 0, 0}; }
imaging::ColorHcl Model(int hue, int middle, int last) { return {0, 0, 0, hue, middle, last}; }

struct ForwardCase {
    const char* name;
    void (*convert)(imaging::ColorHcl*);
    int r, g, b;
    int hue, second, third;  // hue, saturation or chroma, lightness or mid or value
};

TEST(ColorModelsTest, ForwardConversionsMatchTheTable) {
    // A grey still gets a hue, taken from its level: 100 gives 201 / 4 = 50 and 50 + 168 = 218,
    // while 200 gives 401 / 4 = 100 and 100 - 84 = 16.
    const ForwardCase cases[] = {
        {"hls red", RgbToHls, 255, 0, 0, 0, 255, 128},
        {"hls dark yellow", RgbToHls, 128, 128, 0, 42, 255, 64},
        {"hls grey 100", RgbToHls, 100, 100, 100, 218, 0, 100},
        {"hls grey 200", RgbToHls, 200, 200, 200, 16, 0, 200},
        {"hcm green", RgbToHcm, 0, 255, 0, 84, 255, 128},
        {"hcm grey 100", RgbToHcm, 100, 100, 100, 218, 0, 100},
        {"hcm grey 200", RgbToHcm, 200, 200, 200, 16, 0, 200},
        {"hsv blue", RgbToHsv, 0, 0, 255, 168, 255, 255},
        {"hsv grey 100", RgbToHsv, 100, 100, 100, 218, 0, 100},
        {"hsv grey 200", RgbToHsv, 200, 200, 200, 16, 0, 200},
        // Two truncated quotients: 42 + (-26) = 16 where RgbToHcl gives 15.
        {"hcm two quotients", RgbToHcm, 100, 37, 0, 16, 100, 50},
        // Blue is looked for first: cyan with a blue tie is in the blue branch.
        {"hsv cyan tie", RgbToHsv, 0, 255, 255, 126, 255, 255},
    };
    for (const auto& c : cases) {
        imaging::ColorHcl v = Rgb(c.r, c.g, c.b);
        c.convert(&v);
        EXPECT_EQ(v.hue, c.hue) << c.name;
        EXPECT_EQ(v.chroma, c.second) << c.name;
        EXPECT_EQ(v.lightness, c.third) << c.name;
        EXPECT_EQ(v.red, c.r) << c.name << ": the channels are only read";
    }
}

TEST(ColorModelsTest, ModelHueDiffersFromHclWhereTheQuotientsTruncateApart) {
    imaging::ColorHcl hcl = Rgb(100, 37, 0);
    canvora::imaging::RgbToHcl(&hcl);
    // A single truncated quotient, 37 x 42 / 100, gives this 15.
    EXPECT_EQ(hcl.hue, 15);
    EXPECT_EQ(ModelHue(100, 37, 0), 16);
}

struct BackwardCase {
    const char* name;
    void (*convert)(imaging::ColorHcl*);
    int hue, second, third;
    int r, g, b;
};

TEST(ColorModelsTest, BackwardConversionsMatchTheTable) {
    // In the magenta case the bottom is (255 - 128) x 200 / 255 = 99. Hue 231 is halfway through
    // the last sector, so blue is 99 + 101 x 21 / 42 = 149.
    const BackwardCase cases[] = {
        {"hls red: the lightness rounding makes the bottom 1", HlsToRgb, 0, 255, 128, 255, 1, 1},
        {"hls dark yellow", HlsToRgb, 42, 255, 64, 128, 128, 0},
        {"hls grey", HlsToRgb, 100, 0, 77, 77, 77, 77},
        {"hsv blue", HsvToRgb, 168, 255, 255, 0, 0, 255},
        {"hsv half-saturated magenta edge", HsvToRgb, 231, 128, 200, 200, 99, 149},
        {"hsv grey", HsvToRgb, 0, 0, 90, 90, 90, 90},
    };
    for (const auto& c : cases) {
        imaging::ColorHcl v = Model(c.hue, c.second, c.third);
        c.convert(&v);
        EXPECT_EQ(v.red, c.r) << c.name;
        EXPECT_EQ(v.green, c.g) << c.name;
        EXPECT_EQ(v.blue, c.b) << c.name;
    }
}

TEST(ColorModelsTest, HcmToRgbCutsATooLargeChromaAndSaysSo) {
    imaging::ColorHcl dark = Model(0, 100, 10);
    EXPECT_EQ(HcmToRgb(&dark), 0);
    // Mid 10 has room for only 10 levels below it, so the chroma is cut to 2 x 10, and the cut
    // value is written back to the record.
    EXPECT_EQ(dark.chroma, 20);
    EXPECT_EQ(dark.red, 20);
    EXPECT_EQ(dark.green, 0);
    EXPECT_EQ(dark.blue, 0);

    imaging::ColorHcl green = Model(84, 255, 128);
    // Above the middle, white is the nearer limit: 2 x (255 - 128) = 254 is the largest chroma,
    // which puts the channels at 1 and 255.
    EXPECT_EQ(HcmToRgb(&green), 0);
    EXPECT_EQ(green.red, 1);
    EXPECT_EQ(green.green, 255);
    EXPECT_EQ(green.blue, 1);

    imaging::ColorHcl fits = Model(84, 100, 100);
    // Chroma 100 reaches 50 to each side of mid 100, inside 0..255, so nothing is cut and the
    // result is 1.
    EXPECT_EQ(HcmToRgb(&fits), 1);
    EXPECT_EQ(fits.green, 150);
    EXPECT_EQ(fits.red, 50);

    imaging::ColorHcl grey = Model(10, 0, 33);
    EXPECT_EQ(HcmToRgb(&grey), 1);
    EXPECT_EQ(grey.blue, 33);
}

TEST(ColorModelsTest, AHueOutsideTheCircleLeavesTheChannels) {
    for (auto convert : {HlsToRgb, HsvToRgb}) {
        imaging::ColorHcl v = {1, 2, 3, 252, 100, 100};
        convert(&v);
        EXPECT_EQ(v.red, 1);
        EXPECT_EQ(v.green, 2);
        EXPECT_EQ(v.blue, 3);
    }
    imaging::ColorHcl v = {1, 2, 3, 300, 10, 100};
    // The result tells only whether the chroma fitted: 10 fits at mid 100, so it is 1 although the
    // hue kept the channels from being written.
    EXPECT_EQ(HcmToRgb(&v), 1);
    EXPECT_EQ(v.red, 1);
}

// Over every 5th level of each channel, a conversion there and back stays
// within a few steps per channel (measured: 6, 6, 5): the models agree with
// their inverses.
TEST(ColorModelsTest, RoundTripsStayClose) {
    struct Pair {
        const char* name;
        void (*forward)(imaging::ColorHcl*);
        void (*backward)(imaging::ColorHcl*);
        int bound;
    };
    // HcmToRgb returns an int, so it can't be stored in a pointer to a void function; the lambda
    // drops the result and, capturing nothing, converts to that pointer.
    auto hcmBack = [](imaging::ColorHcl* c) { HcmToRgb(c); };
    const Pair pairs[] = {
        {"hls", RgbToHls, HlsToRgb, 6},
        {"hcm", RgbToHcm, hcmBack, 6},
        {"hsv", RgbToHsv, HsvToRgb, 5},
    };
    for (const auto& p : pairs) {
        int worst = 0;
        // Steps of 5 land on both 0 and 255, so the ends of each channel are covered.
        for (int r = 0; r < 256; r += 5)
            for (int g = 0; g < 256; g += 5)
                for (int b = 0; b < 256; b += 5) {
                    imaging::ColorHcl v = Rgb(r, g, b);
                    p.forward(&v);
                    p.backward(&v);
                    worst = std::max({worst, std::abs(v.red - r), std::abs(v.green - g),
                                      std::abs(v.blue - b)});
                }
        EXPECT_LE(worst, p.bound) << p.name;
    }
}

TEST(ColorModelsTest, HsvAndModelHueDivideExactlyForEveryColour) {
    // The conversions divide by multiplying with a reciprocal; every colour
    // must give what the plain truncating divisions give.
    auto plainHue = [](int r, int g, int b) {
        const int high = std::max({r, g, b}), d = high - std::min({r, g, b});
        if (d == 0) return 0;
        // Each quotient truncates toward zero by itself, so the two must not be merged into one. A
        // tie for the highest channel gives the same hue from either branch: cyan (0, 255, 255) is
        // 168 - 42 or 84 + 42, both 126.
        const int hue = b == high   ? 168 + (r - high) * 42 / d + (high - g) * 42 / d
                        : g == high ? 84 + (b - high) * 42 / d + (high - r) * 42 / d
                                    : (r - b) * 42 / d + (g - r) * 42 / d;
        // Reds that lean to blue come out negative: (255, 0, 1) gives 41 - 42 = -1, which wraps to
        // 251.
        return hue < 0 ? hue + 252 : hue;
    };
    // Mismatches are counted and asserted once, which keeps the assertion out of a loop over
    // 16,777,216 colours.
    int wrong = 0;
    for (int r = 0; r < 256; ++r)
        for (int g = 0; g < 256; ++g)
            for (int b = 0; b < 256; ++b) {
                imaging::ColorHcl v = Rgb(r, g, b);
                RgbToHsv(&v);
                const int high = std::max({r, g, b}), d = high - std::min({r, g, b});
                // A non-zero d means high is above 0, so the division is defined.
                const int saturation = d ? d * 255 / high : 0;
                wrong += ModelHue(r, g, b) != plainHue(r, g, b) || v.chroma != saturation;
            }
    EXPECT_EQ(wrong, 0);
}

TEST(ColorModelsTest, HlsDividesExactlyForEveryColour) {
    // The saturation divides by a reciprocal too (divisors up to 510): every
    // colour gives the plain truncating quotient and the plain lightness.
    int wrong = 0;
    for (int r = 0; r < 256; ++r)
        for (int g = 0; g < 256; ++g)
            for (int b = 0; b < 256; ++b) {
                imaging::ColorHcl v = Rgb(r, g, b);
                RgbToHls(&v);
                const int high = std::max({r, g, b}), low = std::min({r, g, b}), d = high - low;
                const int lightness = (high + low + 1) / 2;
                // The choice goes by the rounded lightness, which matters at a sum of 256: high
                // 255 and low 1 give lightness 128, so the divisor is 256 and the saturation 253,
                // where the other branch would give 255. The second divisor stays at least 1,
                // because d is not 0 there.
                const int saturation = d == 0 ? 0 : lightness <= 128 ? d * 255 / (high + low) : d * 255 / (510 - high - low);
                const int e = (high + low + 1) / 4;
                // For greys e runs from 0 to 127, so the hue covers 168..251 and then wraps to
                // 0..43, always on the circle.
                const int hue = d == 0 ? (e < 84 ? e + 168 : e - 84) : ModelHue(r, g, b);
                wrong += v.chroma != saturation || v.lightness != lightness || v.hue != hue;
            }
    EXPECT_EQ(wrong, 0);
}

TEST(ColorModelsTest, BackwardConversionsFollowTheSectorTableForEveryInput) {
    // The channels by sector, as the table gives them, for every hue (252
    // and above leave the channels), saturation or chroma and value.
    auto bySector = [](int hue, std::int64_t p, std::int64_t q, int out[3]) {
        if (hue >= 252) return;
        const std::int64_t span = p - q;
        std::int64_t r, g, b;
        // The hue is below 252 here, so default is sector 5 alone. p is the top channel and q the
        // bottom one; the third climbs from q to p in even sectors and falls back in odd ones.
        // With p 200 and q 100, hue 63 gives red 100 + 100 x 21 / 42 = 150.
        switch (hue / 42) {
            case 0: r = p; g = q + span * hue / 42; b = q; break;
            case 1: r = q + span * (84 - hue) / 42; g = p; b = q; break;
            case 2: r = q; g = p; b = q + span * (hue - 84) / 42; break;
            case 3: r = q; g = q + span * (168 - hue) / 42; b = p; break;
            case 4: r = q + span * (hue - 168) / 42; g = q; b = p; break;
            default: r = p; g = q; b = q + span * (252 - hue) / 42; break;
        }
        out[0] = int(r), out[1] = int(g), out[2] = int(b);
    };
    int wrong = 0;
    for (int hue = 0; hue < 256; ++hue)
        for (int s = 1; s < 256; ++s)
            for (int v = 0; v < 256; ++v) {
                imaging::ColorHcl c{7, 8, 9, hue, s, v};
                HsvToRgb(&c);
                // The same start values as in the record, since bySector leaves them alone for
                // hues 252..255.
                int expected[3] = {7, 8, 9};
                bySector(hue, v, (255 - s) * v / 255, expected);
                wrong += c.red != expected[0] || c.green != expected[1] || c.blue != expected[2];
            }
    EXPECT_EQ(wrong, 0);
}

TEST(ColorModelsTest, NullRecordsAreIgnored) {
    RgbToHls(nullptr);
    HlsToRgb(nullptr);
    RgbToHcm(nullptr);
    RgbToHsv(nullptr);
    HsvToRgb(nullptr);
    // This 0 is also what a cut chroma returns, so the result alone doesn't tell the two apart.
    EXPECT_EQ(HcmToRgb(nullptr), 0);
}

}  // namespace
}  // namespace canvora::engine
