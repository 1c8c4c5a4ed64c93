/*
 * Pins the text format for focus spots: a 12-character prefix, five-character fields for count,
 * width and height, then five such fields for each spot. Spots go through the encoder to text, and
 * texts, some of them damaged on purpose, go to the decoder, which rescales them to the painted
 * picture. The Encode helper insists on success, so tests of refused input call EncodeFocusText
 * directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "base/focus_text.h"
#include "support/ka_failure.h"

using canvora::base::DecodeFocusText;
using canvora::base::EncodeFocusText;
using canvora::base::kFocusTextBufferSize;

namespace {

FocusSpot Spot(int x1, int y1, int x2, int y2, double ratio) {
    FocusSpot spot{};
    spot.x1 = x1;
    spot.y1 = y1;
    spot.x2 = x2;
    spot.y2 = y2;
    spot.ratio = ratio;
    return spot;
}

std::string Encode(int count, int width, int height, const FocusSpot* spots) {
    char text[kFocusTextBufferSize];
    // Filled with a character that does not occur in the format, so a missing terminator or a
    // skipped field shows up in the returned text.
    std::memset(text, '#', sizeof text);
    EXPECT_EQ(EncodeFocusText(count, width, height, spots, text, sizeof text), 0);
    return text;
}

const std::string kOneSpotText = "Focus Loop: 1    640  480  10   20   110  20   5000 ";

}  // namespace

TEST(FocusText, EncodesOneSpotAsFiveCharacterFields) {
    const FocusSpot spot = Spot(10, 20, 110, 20, 0.5);
    const std::string text = Encode(1, 640, 480, &spot);
    EXPECT_EQ(text, kOneSpotText);
    // 12 for the prefix, 15 for the three header fields and 25 for the spot.
    EXPECT_EQ(text.size(), 52u);
}

TEST(FocusText, DecodesAndRescalesToThePaintedPicture) {
    FocusSpot spots[8];
    int count = -1;
    DecodeFocusText(&count, 1280, 960, spots, kOneSpotText.c_str());
    ASSERT_EQ(count, 1);
    const FocusSpot& s = spots[0];
    EXPECT_EQ(s.x1, 20);
    EXPECT_EQ(s.y1, 40);
    EXPECT_EQ(s.x2, 220);
    EXPECT_EQ(s.y2, 40);
    // The centre is the midpoint of the rescaled ends, (20 + 220) / 2 = 120, and the width is the
    // rescaled length times the ratio.
    EXPECT_EQ(s.centreX, 120);
    EXPECT_EQ(s.centreY, 40);
    EXPECT_EQ(s.length, 200);
    EXPECT_EQ(s.width, 100);
    EXPECT_DOUBLE_EQ(s.ratio, 0.5);
    EXPECT_EQ(s.angle, 0.0);
    // 0.0 and -0.0 compare equal, so the sign needs a check of its own.
    EXPECT_TRUE(std::signbit(s.angle)) << "-atan(0) is -0.0";
    EXPECT_DOUBLE_EQ(s.cosAngle, 1.0);
    EXPECT_TRUE(std::signbit(s.sinAngle));
}

TEST(FocusText, RoundTripsEightSpotsAtTheSameSize) {
    FocusSpot spots[8];
    // The ratios are multiples of 0.125, which times 10000 are whole numbers from 1250 to 10000.
    // They fit the field and come back without rounding.
    for (int k = 0; k < 8; ++k) spots[k] = Spot(10 * k, 500 - k, 300 + k, 7 * k, 0.125 * (k + 1));
    const std::string text = Encode(12, 800, 600, spots);  // above 8 becomes 8
    // 27 characters of prefix and header, then 8 * 25 for the spots.
    EXPECT_EQ(text.size(), 227u);
    FocusSpot back[8];
    int count = 0;
    DecodeFocusText(&count, 800, 600, back, text.c_str());
    ASSERT_EQ(count, 8);
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(back[k].x1, spots[k].x1);
        EXPECT_EQ(back[k].y1, spots[k].y1);
        EXPECT_EQ(back[k].x2, spots[k].x2);
        EXPECT_EQ(back[k].y2, spots[k].y2);
        EXPECT_DOUBLE_EQ(back[k].ratio, spots[k].ratio);
    }
}

TEST(FocusText, SlopeIsARealQuotientAndAVerticalAxisKeepsItsAngle) {
    FocusSpot spots[8];
    int count = 0;
    // dy / dx = 1 / 2: an integer division would give 0.
    DecodeFocusText(&count, 100, 100, spots, "Focus Loop: 1    100  100  0    0    20   10   10000");
    ASSERT_EQ(count, 1);
    EXPECT_DOUBLE_EQ(spots[0].angle, -std::atan(0.5));
    // The square root of 20 * 20 + 10 * 10 is 22.36, cut to 22; the stored 10000 is a ratio of 1,
    // so the width is the same.
    EXPECT_EQ(spots[0].length, 22);
    EXPECT_EQ(spots[0].width, 22);

    DecodeFocusText(&count, 100, 100, spots, "Focus Loop: 1    100  100  5    0    5    50   5000");
    ASSERT_EQ(count, 1);
    // With dx = 0 there is no quotient, so a fixed angle just short of half pi is used. Its cosine
    // is therefore small but not zero.
    EXPECT_DOUBLE_EQ(spots[0].angle, 1.57075);
    EXPECT_NEAR(spots[0].cosAngle, 0.0000463, 0.0000005);
    EXPECT_EQ(spots[0].length, 50);
}

TEST(FocusText, ClampsValuesThatDoNotFitAField) {
    // The minus sign takes one of the five characters, so the lower limit is -9999 while the upper
    // one is 99999.
    FocusSpot spot = Spot(123456, -12345, 99999, -9999, 50.0);  // ratio x 10000 = 500000
    const std::string text = Encode(1, 200000, 480, &spot);
    EXPECT_EQ(text.substr(17, 5), "99999") << "not cut to its first five digits";
    EXPECT_EQ(text.substr(27, 5), "99999");
    EXPECT_EQ(text.substr(32, 5), "-9999");
    EXPECT_EQ(text.substr(37, 5), "99999");
    EXPECT_EQ(text.substr(42, 5), "-9999");
    EXPECT_EQ(text.substr(47, 5), "99999");

    // NaN has no integer value, so it is written as 0.
    spot.ratio = std::nan("");
    EXPECT_EQ(Encode(1, 10, 10, &spot).substr(47, 5), "0    ");
}

TEST(FocusText, EncodeRespectsTheCallersBuffer) {
    const FocusSpot spot = Spot(1, 2, 3, 4, 0.5);
    char small[52];  // one short of the 52 characters and the NUL
    std::memset(small, '#', sizeof small);
    EXPECT_EQ(EncodeFocusText(1, 640, 480, &spot, small, sizeof small), canvora::support::kBadParameters);
    EXPECT_EQ(small[0], '\0');
    EXPECT_EQ(small[1], '#') << "nothing beyond the empty text";

    char exact[53];
    EXPECT_EQ(EncodeFocusText(1, 640, 480, &spot, exact, sizeof exact), 0);
    EXPECT_EQ(std::strlen(exact), 52u);

    EXPECT_EQ(EncodeFocusText(1, 640, 480, &spot, nullptr, 300), canvora::support::kBadParameters);
    // Null spots are refused when the count asks for some; a negative count, as in the next test,
    // needs none.
    EXPECT_EQ(EncodeFocusText(2, 640, 480, nullptr, exact, sizeof exact), canvora::support::kBadParameters);
}

TEST(FocusText, NegativeCountIsWrittenWithoutSpotsAndDecodesToNone) {
    const std::string text = Encode(-3, 640, 480, nullptr);
    EXPECT_EQ(text, "Focus Loop: -3   640  480  ");
    FocusSpot spots[8];
    int count = 7;
    DecodeFocusText(&count, 640, 480, spots, text.c_str());
    EXPECT_EQ(count, 0);
}

TEST(FocusText, MalformedTextsDecodeToFewerOrNoSpots) {
    const std::string eight = "Focus Loop: 9    100  100  " + std::string(8 * 25, ' ');
    struct Case {
        const char* what;
        std::string text;
        int expected;
    };
    // A spot counts as soon as its ratio field has at least one character. The second spot is
    // dropped when the text ends after its fourth field, and kept when a single "5" follows. A
    // text of 256 characters is refused as a whole, as is one without a usable stored width or
    // height.
    const Case cases[] = {
        {"count 9 decodes 8", [&] {
             std::string t = eight;
             // Spot k starts at 27 + 25 * k; its other fields stay blank and it still counts.
             for (int k = 0; k < 8; ++k) t.replace(27 + 25 * k, 2, "10");
             return t;
         }(), 8},
        {"256 characters", kOneSpotText + std::string(256 - kOneSpotText.size(), ' '), 0},
        {"prefix in other letter case", "focus loop: " + kOneSpotText.substr(12), 0},
        {"stored width 0", "Focus Loop: 1    0    480  10   20   110  20   5000 ", 0},
        {"stored height missing", "Focus Loop: 1    640  ", 0},
        {"prefix alone", "Focus Loop: ", 0},
        {"trailing blank stripped", kOneSpotText.substr(0, 51), 1},
        {"count 3, one spot written", "Focus Loop: 3" + kOneSpotText.substr(13), 1},
        {"count 2, second spot without its ratio", "Focus Loop: 2" + kOneSpotText.substr(13) +
                                                      "1    2    3    4    ", 1},
        {"count 2, second spot with a short ratio", "Focus Loop: 2" + kOneSpotText.substr(13) +
                                                       "1    2    3    4    5", 2},
    };
    for (const Case& c : cases) {
        FocusSpot spots[8];
        // A start value that is never expected, so a decoder that leaves count untouched fails.
        int count = -1;
        DecodeFocusText(&count, 640, 480, spots, c.text.c_str());
        EXPECT_EQ(count, c.expected) << c.what;
    }
}

TEST(FocusText, NullArgumentsAreAnswered) {
    FocusSpot spots[8];
    int count = 5;
    DecodeFocusText(&count, 640, 480, spots, nullptr);
    EXPECT_EQ(count, 0);
    count = 5;
    DecodeFocusText(&count, 640, 480, nullptr, kOneSpotText.c_str());
    EXPECT_EQ(count, 0);
    DecodeFocusText(nullptr, 640, 480, spots, kOneSpotText.c_str());  // nothing to write to
}

TEST(FocusText, RescalingLargeValuesDoesNotOverflow) {
    FocusSpot spots[8];
    int count = 0;
    // Full fields leave no blank between them, so the text can only be split by position: 99999,
    // -9999, 0, 99999, 5000.
    DecodeFocusText(&count, 2000000000, 2000000000, spots,
                    "Focus Loop: 1    1    1    99999-99990    999995000 ");
    ASSERT_EQ(count, 1);
    // 99999 * 2000000000 is far beyond an int, so the rescaled value stops at the limit.
    EXPECT_EQ(spots[0].x1, 2147483647);
    EXPECT_EQ(spots[0].y1, -2147483647 - 1);
    EXPECT_EQ(spots[0].y2, 2147483647);
    EXPECT_EQ(spots[0].centreX, 1073741823);
    // The ends are the two int limits; their sum is -1, and half of that is cut to 0.
    EXPECT_EQ(spots[0].centreY, 0);
    EXPECT_EQ(spots[0].length, 2147483647);
    EXPECT_EQ(spots[0].width, 1073741823);
}
