#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/curves/curve_table.h"
#include "engine/profile/profile_resource.h"
#include "support/debug_message.h"
#include "platform/message_recorder.h"

using canvora::engine::CurveTable;
using canvora::engine::ProfileResource;

namespace {

// The resource bytes in a buffer of exactly their size (no NUL after them),
// so a read past the end shows under AddressSanitizer.
ProfileResource FromText(const std::string& text) {
    std::vector<unsigned char> bytes(text.begin(), text.end());
    return ProfileResource(std::span<const unsigned char>(bytes));
}

const char kProfile[] =
    "// Test painter\r\n"
    "[Form]\r\n"
    "Ellipse <0>=0.02\r\n"
    "Ellipse <4>=0.0\r\n"
    "Ellipse <-4>=0.04\r\n"
    "Center=0.5\r\n"
    "Center <4>=1.0\r\n"
    "Only4 <4>=2.0\r\n"
    "Blank Key = 3\r\n"
    "Spaced=   6.5  // trailing note\r\n"
    "//Spot=20\r\n"
    "[Brush1]\r\n"
    "Spot=7\r\n"
    "Sharp V1=0.05\r\n"
    "Sharp V2=0.5\r\n"
    "Sharp V3=0\r\n"
    "Sharp V4 <0>=0.4\r\n"
    "Sharp V4 <4>=1\r\n";

}  // namespace

TEST(ProfileResource, SliderAnchors) {
    const ProfileResource profile = FromText(kProfile);
    struct Case {
        const char* key;
        double at[5];  // sliders 0, 25, 50, 75, 100
    };
    const Case cases[] = {
        {"Ellipse", {0.04, 0.03, 0.02, 0.01, 0.0}},
        {"Center", {0.5, 0.5, 0.5, 0.5, 0.5}},  // a plain key wins over anchors
        {"Only4", {0.0, 0.0, 0.0, 1.0, 2.0}},   // missing anchors count as 0
        {"Missing", {0, 0, 0, 0, 0}},
    };
    const int sliders[5] = {0, 25, 50, 75, 100};
    for (const Case& c : cases)
        for (int i = 0; i < 5; ++i)
            EXPECT_NEAR(profile.GetSliderValue(sliders[i], "Form", c.key), c.at[i], 1e-12)
                << c.key << " at " << sliders[i];
    EXPECT_NEAR(profile.GetSliderValue(51, "Form", "Only4"), 0.04, 1e-12);  // 0.04 per slider step
}

TEST(ProfileResource, KeysAndSections) {
    const ProfileResource profile = FromText(kProfile);
    struct Case {
        const char* section;
        const char* key;
        double expected;  // -1: not found
    };
    const Case cases[] = {
        {"Form", "Center", 0.5},
        {"Form", "center", -1},        // case counts
        {"Form", "Blank Key ", 3},     // the key is everything before "="
        {"Form", "Blank Key", -1},
        {"Form", "Spaced", 6.5},       // leading blanks, trailing comment
        {"Form", "Spot", -1},          // commented out; the next section's Spot is not this one's
        {"Brush1", "Spot", 7},
        {"Brush1", "Center", -1},      // a key of another section
        {"Brush", "Spot", -1},         // "[Brush]" is not "[Brush1]"
        {"Nowhere", "Spot", -1},
        {"Form", "Ellipse <0>", 0.02},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(profile.GetValue(c.section, c.key, -1), c.expected) << c.section << "/" << c.key;
    EXPECT_EQ(profile.GetValue(nullptr, "Spot", -1), -1);
    EXPECT_EQ(profile.GetValue("Brush1", nullptr, -1), -1);
}

TEST(ProfileResource, LookupCutsToTheBuffer) {
    const ProfileResource profile = FromText("[S]\r\nLong=" + std::string(300, '1') + "\r\nShort=42");
    std::vector<char> small(8, 'x');
    EXPECT_EQ(profile.Lookup("S", "Long", "dflt", small.data(), small.size()), 1);
    EXPECT_STREQ(small.data(), "1111111");
    std::vector<char> big(1000, 'x');
    EXPECT_EQ(profile.Lookup("S", "Long", "", big.data(), big.size()), 1);
    EXPECT_EQ(std::strlen(big.data()), 256u);  // at most 256 characters
    // The value at the very end of a text without line end or NUL.
    EXPECT_EQ(profile.Lookup("S", "Short", "", small.data(), small.size()), 1);
    EXPECT_STREQ(small.data(), "42");
    // Not found: the default, cut alike.
    EXPECT_EQ(profile.Lookup("S", "None", "a long default", small.data(), small.size()), 0);
    EXPECT_STREQ(small.data(), "a long ");
    // A long number is read from its first 39 characters.
    EXPECT_DOUBLE_EQ(profile.GetValue("S", "Long", 0), 111111111111111111111111111111111111111.0);
}

TEST(ProfileResource, LongCommentsKeepBlanking) {
    canvora::support::SetDebugMessages(true);
    // Measured up to the line feed, so the carriage return counts.
    for (std::size_t length : {253u, 254u, 255u, 1000u}) {
        canvora::platform::MessageRecorder recorder;
        const std::string comment = "//" + std::string(length - 2, 'c');
        const ProfileResource profile = FromText(
            "[Detail]\r\n" + comment + "\r\n"
            "A=1 // see [Form]\r\n"
            "//B=9\r\n"
            "B=2\r\n" +
            comment + "\r\n"
            "C=3");
        // A comment's "[" does not end the section, and later comments stay comments.
        EXPECT_EQ(profile.GetValue("Detail", "A", -1), 1) << length;
        EXPECT_EQ(profile.GetValue("Detail", "B", -1), 2) << length;
        EXPECT_EQ(profile.GetValue("Detail", "C", -1), 3) << length;
        EXPECT_EQ(profile.GetValue("Form", "B", -1), -1) << length;
        const auto boxes = recorder.Messages();
        if (length + 1 < 256) {
            EXPECT_TRUE(boxes.empty());
        } else {
            ASSERT_EQ(boxes.size(), 1u) << "reported once per profile";
            EXPECT_EQ(boxes[0].caption, "Debug");
            EXPECT_EQ(boxes[0].text, "Too large comment / ProfileResource");
        }
    }
}

TEST(ProfileResource, ACommentOnALastLineWithoutALineFeedStays) {
    char out[64];
    ASSERT_EQ(FromText("[S]\r\nNote=x // kept").Lookup("S", "Note", "", out, sizeof out), 1);
    EXPECT_STREQ(out, "x // kept");
    // With a line end after it the comment is blanked, its carriage return too.
    ASSERT_EQ(FromText("[S]\r\nNote=x // gone\r\n").Lookup("S", "Note", "", out, sizeof out), 1);
    EXPECT_EQ(std::string(out), "x " + std::string(std::strlen("// gone\r"), ' '));
    // Earlier comments are blanked as ever.
    ASSERT_EQ(FromText("[S]\r\nA=1 // a\r\nNote=x // kept").Lookup("S", "A", "", out, sizeof out), 1);
    EXPECT_STREQ(out, "1      ");
}

TEST(ProfileResource, UntrustedBytes) {
    // A NUL inside the resource ends the text.
    const std::string withNul = std::string("[S]\r\nA=1\r\n") + '\0' + "B=2\r\n";
    const ProfileResource profile = FromText(withNul);
    EXPECT_EQ(profile.GetValue("S", "A", -1), 1);
    EXPECT_EQ(profile.GetValue("S", "B", -1), -1);
    // Cut-off texts end every search cleanly.
    for (const char* text : {"", "[", "[S", "[S]", "[S]\n", "[S]\nA", "[S]\nA=", "/", "//", "[S]\r\n//x"}) {
        const ProfileResource cut = FromText(text);
        EXPECT_EQ(cut.GetValue("S", "A", -1), std::strcmp(text, "[S]\nA=") == 0 ? 0 : -1) << text;
    }
    const ProfileResource empty;
    EXPECT_TRUE(empty.Empty());
    char out[8] = "xxxxxxx";
    EXPECT_EQ(empty.Lookup("S", "A", "d", out, sizeof out), 0);
    EXPECT_STREQ(out, "d");
    EXPECT_EQ(empty.GetSliderValue(30, "S", "A"), 0.0);
}

namespace {
const char kModuleProfile[] = "[Low]\r\nCount=12\r\n";
const void* FakeLookup(const char* type, const char* name, std::size_t* size) {
    if (std::strcmp(type, "PRO") == 0 && std::strcmp(name, "Kelvo") == 0) {
        *size = sizeof kModuleProfile - 1;
        return kModuleProfile;
    }
    return nullptr;
}
}  // namespace

TEST(ProfileResource, FromAModuleResource) {
    const ProfileResource kelvo(&FakeLookup, "Kelvo", "PRO");
    EXPECT_EQ(kelvo.GetValue("Low", "Count", 0), 12);
    const ProfileResource missing(&FakeLookup, "Brisa", "PRO");
    EXPECT_TRUE(missing.Empty());
    EXPECT_EQ(missing.GetValue("Low", "Count", 5), 5);
    const ProfileResource noModule(nullptr, "Kelvo", "PRO");
    EXPECT_TRUE(noModule.Empty());
}

TEST(ProfileResource, HasCurveTellsAGivenCurveFromAnAbsentOne) {
    const ProfileResource profile = FromText(kProfile + std::string("[Detail]\r\nDiff V3 <-4>=0\r\nEdgy=1\r\n"));
    struct Case {
        const char* section;
        const char* key;
        bool given;
    };
    const Case cases[] = {
        {"Brush1", "Sharp", true},   // plain values and anchors
        {"Detail", "Diff", true},    // one value at one anchor, even a 0
        {"Detail", "Edgy", false},   // a plain key is not a curve
        {"Detail", "Sharp", false},  // another section's curve
        {"Nowhere", "Sharp", false},
        {"Brush1", nullptr, false},
    };
    for (const Case& c : cases) EXPECT_EQ(profile.HasCurve(c.section, c.key), c.given) << c.section << " " << c.key;
    EXPECT_FALSE(ProfileResource().HasCurve("Brush1", "Sharp"));
}

TEST(ProfileResource, CurvesAtTheSlider) {
    const ProfileResource profile = FromText(kProfile);
    CurveTable curve;
    curve.values[4] = 0.75;  // V5 and up belong to the caller
    EXPECT_EQ(profile.GetCurve(&curve, "Brush1", "Sharp", 100, 3), 1);
    EXPECT_STREQ(curve.name, "Sharp");
    EXPECT_EQ(curve.count, 4);
    EXPECT_EQ(curve.kind, 3);
    EXPECT_DOUBLE_EQ(curve.values[0], 0.05);
    EXPECT_DOUBLE_EQ(curve.values[3], 1.0);
    EXPECT_DOUBLE_EQ(curve.values[4], 0.75);
    // Gain 0.05 around the middle from 0 to 1.
    EXPECT_EQ(curve.table[0], 0);
    EXPECT_EQ(curve.table[64], 10);
    EXPECT_EQ(curve.table[192], 246);
    EXPECT_EQ(curve.table[255], 255);

    EXPECT_EQ(profile.GetCurve(&curve, "Brush1", "Sharp", 50, 3), 1);  // V4 = 0.4: tops out at 102
    EXPECT_EQ(curve.table[255], 102);

    canvora::support::SetDebugMessages(true);
    canvora::platform::MessageRecorder recorder;
    EXPECT_EQ(profile.GetCurve(nullptr, "Brush1", "Sharp", 50, 3), 1);
    EXPECT_EQ(profile.GetCurve(&curve, nullptr, "Sharp", 50, 3), 1);
    EXPECT_EQ(curve.values[0], 0.0);
    EXPECT_EQ(profile.GetCurve(&curve, "Brush1", nullptr, 50, 3), 1);
    EXPECT_STREQ(curve.name, "");
    const auto boxes = recorder.Messages();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].text, "ctTbl == NULL");
    EXPECT_EQ(boxes[1].text, "section == NULL");
    EXPECT_EQ(boxes[2].text, "name == NULL");
}
