/*
 * Checks the colour map text format in both directions: what the parser makes of hand-written
 * text, whether written text reads back equal, and which messages malformed text earns. Valid text
 * goes through one helper that parses it and returns the map, so those tests only compare tables.
 * Cells are indexed as hue group, lightness level, chroma column. The expected numbers rest on
 * hues 21 apart (group 8 is 168), light, middle and dark at 191, 127 and 63, and chroma 0, 128 and
 * 256.
 */
#include "tools/colormaps/colormap_text.h"

#include <gtest/gtest.h>

#include <string>

namespace canvora::tools {
namespace {

using engine::ColorMap;
using engine::HcmColor;
using engine::MapColor;
using engine::NeutralColorMap;

// Uses EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
// After a failed parse the test therefore goes on with whatever the map holds, and the parser's
// message is printed first.
ColorMap Parse(const std::string& text) {
    ColorMap map;
    std::string error;
    EXPECT_TRUE(ParseColorMapText(text, &map, &error)) << error;
    return map;
}

TEST(ColorMapText, AnEmptyTextIsTheNeutralMap) {
    EXPECT_EQ(Parse(""), NeutralColorMap());
    // Covers a comment, an empty line, and blanks before a carriage return, so text with Windows
    // line ends must pass too.
    EXPECT_EQ(Parse("// nothing but a comment\n\n   \r\n"), NeutralColorMap());
}

TEST(ColorMapText, TheWrittenTextReadsBackAsTheSameMap) {
    EXPECT_EQ(Parse(ColorMapText(NeutralColorMap(), "neutral")), NeutralColorMap());
    // The neutral round trip alone proves little: empty text also parses to the neutral map, so a
    // writer that left everything out would pass it. Here every setting, both histograms and two
    // cells are given values of their own.
    ColorMap map = NeutralColorMap();
    map.lightnessShift = 4;
    map.chromaShift = 8;
    map.darkLimit = 8;
    map.lightLimit = 248;
    map.lowChromaLimit = 4;
    for (int i = 0; i < 256; ++i) {
        map.lightnessTarget[i] = static_cast<std::uint8_t>((i * i) % 251);  // no straight stretches
        // Falls from 200 to 101 over levels 0 to 99, then drops to a flat 90, so a slope, a jump
        // and a level stretch must all survive the knots.
        map.chromaTarget[i] = static_cast<std::uint8_t>(i < 100 ? 200 - i : 90);
    }
    map.colors[4][2][1] = {1, 2, 3};
    map.colors[11][4][2] = {250, 0, 128};
    const std::string text = ColorMapText(map, "two lines\nof header");
    // rfind with position 0 can match only at the start, which makes this a prefix test; each
    // header line must get its own comment mark.
    EXPECT_EQ(text.rfind("// two lines\n// of header\n", 0), 0u);
    EXPECT_EQ(Parse(text), map);
}

TEST(ColorMapText, SettingsHistogramsAndGroupsAsWrittenByHand) {
    // The order matters: settings precede the first group, and [*] comes before the groups that
    // override some of its cells.
    const ColorMap map = Parse(
        "Lightness  Shift = 3     // case and blanks do not matter\n"
        "chroma shift=5\n"
        "dark limit = 8\n"
        "light limit = 248\n"
        "low chroma limit = 4\n"
        "lightness histogram = 10:20 20:40\n"
        "chroma histogram = 7:9\n"
        "[*]\n"
        "all = hcm(+0, +24, +0)\n"
        "[Blue]\n"
        "middle = - rgb(1, 2, 3) #A0b0C0\n"
        "[3]\n"
        "dark = hcm(+10, -28, +5) hcm(100, 64, 90) -\n");
    EXPECT_EQ(map.lightnessShift, 3);
    EXPECT_EQ(map.chromaShift, 5);
    EXPECT_EQ(map.darkLimit, 8);
    EXPECT_EQ(map.lightLimit, 248);
    EXPECT_EQ(map.lowChromaLimit, 4);
    // Flat before the first knot and after the last, straight between.
    EXPECT_EQ(map.lightnessTarget[0], 20);
    EXPECT_EQ(map.lightnessTarget[10], 20);
    // Halfway between knots 10:20 and 20:40: 20 + (15 - 10) * (40 - 20) / (20 - 10) = 30.
    EXPECT_EQ(map.lightnessTarget[15], 30);
    EXPECT_EQ(map.lightnessTarget[255], 40);
    // A single knot sets the whole curve.
    EXPECT_EQ(map.chromaTarget[0], 9);
    EXPECT_EQ(map.chromaTarget[255], 9);
    // [*] turns every cell richer by 24 relative to its own chroma.
    EXPECT_EQ(map.colors[0][2][0], HcmColor(0, 24, 127));
    // Group 6, light, middle column: hue 6 * 21 = 126, chroma 128 + 24 = 152, lightness 191
    // unchanged.
    EXPECT_EQ(map.colors[6][1][1], HcmColor(126, 152, 191));
    // [blue]: "-" keeps what [*] set, the other two are given.
    EXPECT_EQ(map.colors[8][2][0], HcmColor(168, 24, 127));
    EXPECT_EQ(map.colors[8][2][1], (MapColor{1, 2, 3}));
    EXPECT_EQ(map.colors[8][2][2], (MapColor{0xa0, 0xb0, 0xc0}));
    // Group 3 (hue 63), dark (mid 63): relative to the cell, absolute, kept.
    EXPECT_EQ(map.colors[3][3][0], HcmColor(73, 0, 68)) << "chroma stops at 0";
    EXPECT_EQ(map.colors[3][3][1], HcmColor(100, 64, 90));
    // The [*] line asks for chroma 256 + 24 = 280, which stops at 256.
    EXPECT_EQ(map.colors[3][3][2], HcmColor(63, 280 > 256 ? 256 : 280, 63));
}

// Hues run 0..251, so a turn is 252 steps. Rose is group 11, hue 231: 231 + 30 = 261 wraps to 9,
// and 231 - 240 = -9 wraps to 243. Chroma, by contrast, stops at its ends.
TEST(ColorMapText, RelativeHuesTurnRoundTheCircle) {
    const ColorMap map = Parse("[rose]\nmiddle = hcm(+30, +0, +0) hcm(-240, +0, +0) -\n");
    EXPECT_EQ(map.colors[11][2][0], HcmColor(9, 0, 127));
    EXPECT_EQ(map.colors[11][2][1], HcmColor(243, 128, 127));
}

TEST(ColorMapText, MalformedTextIsRefusedWithItsLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Lines count from 1 and blank ones are included. Each message need only be the beginning of
    // the real one, so some entries stop before its end.
    const Case cases[] = {
        {"lightness shift = 9\n", "line 1: lightness shift 9 is outside 0..8"},
        {"\n\ndark limit = eight\n", "line 3: dark limit \"eight\" is not a whole number"},
        {"dark limit = 8\ndark limit = 9\n", "line 2: dark limit was already given on line 1"},
        {"brightness = 4\n", "line 1: unknown setting \"brightness\""},
        {"chroma shift 4\n", "line 1: expected \"name = value\" or a [group], not \"chroma shift 4\""},
        {"white = - - -\n", "line 1: \"white\" belongs in a hue group such as [red]"},
        {"[red]\nchroma shift = 4\n", "line 2: settings come before the first group; \"chroma shift\" is inside one"},
        {"[purple]\n", "line 1: no hue group \"purple\""},
        {"[12]\n", "line 1: no hue group \"12\""},
        {"[red\n", "line 1: a group is named in brackets, as [red]"},
        {"[red]\ngrey = - - -\n", "line 2: unknown line \"grey\" in a group"},
        {"[red]\nwhite = - -\n", "line 2: white takes three colours (chroma 0, 128, 256), found 2"},
        {"[red]\nall = - -\n", "line 2: all takes one colour, found 2"},
        {"[red]\nlight = #12345 - -\n", "line 2: \"#12345\" is not a colour"},
        {"[red]\nlight = #12345g - -\n", "line 2: \"#12345g\" is not a colour #rrggbb"},
        {"[red]\nlight = rgb(1, 2) - -\n", "line 2: \"rgb(1, 2)\" needs three numbers separated by commas"},
        {"[red]\nlight = rgb(1, 2, 3, 4) - -\n", "line 2: \"rgb(1, 2, 3, 4)\" needs three numbers"},
        {"[red]\nlight = rgb(1,2,300) - -\n", "line 2: blue 300 is outside 0..255"},
        {"[red]\nlight = hcm(252,0,0) - -\n", "line 2: hue 252 is outside 0..251"},
        {"[red]\nlight = hcm(0,x,0) - -\n", "line 2: chroma \"x\" is not a whole number"},
        {"[red]\nlight = hcm(0,0,0 - -\n", "line 2: \"hcm(0,0,0 - -\" lacks its ')'"},
        {"[red]\nlight = red - -\n", "line 2: \"red\" is not a colour"},
        {"lightness histogram = 0:10 0:20\n", "line 1: knot levels must rise: 0 follows 0"},
        {"lightness histogram = 0:10 256:20\n", "line 1: level 256 is outside 0..255"},
        {"chroma histogram = 0-10\n", "line 1: \"0-10\" is not a knot level:weight"},
        {"chroma histogram =\n", "line 1: a histogram needs at least one knot level:weight"},
        {"chroma histogram = 0:-1\n", "line 1: weight -1 is outside 0..255"},
    };
    for (const Case& c : cases) {
        ColorMap map = NeutralColorMap();
        // A value that is neither neutral nor in any case's text, so a parser that reset the map
        // or stored settings as it read would show. The repeated dark limit tests this hardest:
        // its first line is valid, yet 8 must not reach the map.
        map.darkLimit = 77;
        std::string error;
        EXPECT_FALSE(ParseColorMapText(c.text, &map, &error)) << c.text;
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << c.text << "\n  gives: " << error << "\n  wanted: " << c.message;
        EXPECT_EQ(map.darkLimit, 77) << "a refused text leaves the map alone";
    }
}

}  // namespace
}  // namespace canvora::tools
