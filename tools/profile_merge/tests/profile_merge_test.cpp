/*
 * Checks the merge of a painter's departures into a baseline profile, mostly by parsing the merged
 * text with the engine's own profile reader, so the values tested are those the engine would see.
 * Where comments, line order or line ends matter, the tests compare the text itself. The tests
 * share one baseline, which holds a plain key, an anchored key and a numbered curve.
 */
#include "tools/profile_merge/profile_merge.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/profile/profile_resource.h"

namespace canvora::tools {
namespace {

const char kBaseline[] =
    "// the baseline\n"
    "[Abstract]\n"
    "FpNum=3\n"
    "Ellipse <-4>=0.04\n"
    "Ellipse <0>=0.02\n"
    "Ellipse <4>=0.0\n"
    "[Form]\n"
    "// the bulge\n"
    "Cardioid=0.02\n"
    "Zigzag V1=0.02\n"
    "Zigzag V2=0.5\n"
    "[Mask]\n"
    "Partition=2\n";

// Slider 0, 50 and 100 fall on anchors <-4>, <0> and <4>, so the default of 50 reads the middle
// one.
double Read(const std::string& text, const char* section, const char* key, int slider = 50) {
    const engine::ProfileResource profile(std::span(reinterpret_cast<const unsigned char*>(text.data()), text.size()));
    return profile.GetSliderValue(slider, section, key);
}

// Looks up the key exactly as spelled, anchor included, with no slider involved. This tells a line
// that was dropped from one whose value is 0.
bool Gives(const std::string& text, const char* section, const char* key) {
    const engine::ProfileResource profile(std::span(reinterpret_cast<const unsigned char*>(text.data()), text.size()));
    char value[64];
    return profile.Lookup(section, key, "", value, sizeof value) != 0;
}

TEST(ProfileMerge, APainterDepartsFromTheBaselineKeyByKey) {
    const std::string merged = MergeProfile(kBaseline,
                                            "// Painter: what it does\n"
                                            "[Abstract]\n"
                                            "Ellipse=0.1\n"
                                            "[Form]\n"
                                            "// steeper\n"
                                            "Cardioid <0>=0.05\n"
                                            "Cardioid <4>=0.1\n"
                                            "Zigzag V2=0.7\n"
                                            "[Brush1]\n"
                                            "Scale=0.1\n");
    EXPECT_EQ(Read(merged, "Abstract", "FpNum"), 3) << "a key the painter leaves is the baseline's";
    // All three positions are read because a leftover baseline anchor would show at only some of
    // them, such as 0.04 at slider 0.
    for (int slider : {0, 50, 100}) EXPECT_EQ(Read(merged, "Abstract", "Ellipse", slider), 0.1);
    EXPECT_FALSE(Gives(merged, "Abstract", "Ellipse <0>")) << "a plain key takes every anchor of the baseline's";
    EXPECT_FALSE(Gives(merged, "Form", "Cardioid")) << "anchors take the baseline's plain key";
    // Slider 75 lies halfway between <0>=0.05 and <4>=0.1, giving 0.075; the value is
    // interpolated, hence the comparison with tolerance.
    EXPECT_DOUBLE_EQ(Read(merged, "Form", "Cardioid", 75), 0.075);
    EXPECT_EQ(Read(merged, "Form", "Cardioid", 0), 0) << "the painter's missing anchor counts 0";
    EXPECT_EQ(Read(merged, "Form", "Zigzag V1"), 0.02) << "a curve's values are keys of their own";
    EXPECT_EQ(Read(merged, "Form", "Zigzag V2"), 0.7);
    EXPECT_EQ(Read(merged, "Brush1", "Scale"), 0.1) << "a section the baseline lacks is the painter's";
    EXPECT_FALSE(Gives(merged, "Mask", "Partition")) << "a baseline section the painter does not name is left out";
    EXPECT_NE(merged.find("// Painter: what it does\n"), std::string::npos);
    EXPECT_NE(merged.find("// steeper\n"), std::string::npos);
    EXPECT_EQ(merged.find("the baseline"), std::string::npos) << "the baseline's comments stay behind";
    EXPECT_EQ(merged.find("the bulge"), std::string::npos);
}

// The blank Ellipse <0> removes all three baseline Ellipse anchors, since keys match without their
// anchor. The blank lines themselves are not written either, so only Own remains.
TEST(ProfileMerge, AKeyGivenWithoutAValueLeavesTheBaselinesOut) {
    const std::string merged = MergeProfile(kBaseline, "[Abstract]\nFpNum=\nEllipse <0>= \nOwn=4\n");
    EXPECT_EQ(merged, "[Abstract]\nOwn=4\n");
}

// Sections follow the painter's order, Mask before Abstract, though the baseline has them the
// other way round. Its \n lines come out ending in \r\n.
TEST(ProfileMerge, AnEmptySectionIsTheBaselinesAndTheLineEndsAreThePainters) {
    const std::string merged = MergeProfile(kBaseline, "[Mask]\r\n[Abstract]\r\n");
    EXPECT_EQ(merged, "[Mask]\r\nPartition=2\r\n[Abstract]\r\nFpNum=3\r\nEllipse <-4>=0.04\r\nEllipse <0>=0.02\r\n"
                      "Ellipse <4>=0.0\r\n");
}

// The anchor goes together with the space before it, but a space directly before the equals sign
// stays part of the key.
TEST(ProfileMerge, KeysOfLines) {
    EXPECT_EQ(KeyOfLine("Cardioid <-4>=0.0"), "Cardioid");
    EXPECT_EQ(KeyOfLine("Max Variance V3 <4>=0.2"), "Max Variance V3");
    EXPECT_EQ(KeyOfLine("Blank Key =3"), "Blank Key ");
    EXPECT_EQ(KeyOfLine("// Scale=0.1"), "");
    EXPECT_EQ(KeyOfLine("[Form]"), "");
    EXPECT_EQ(KeyOfLine("no key"), "");
}

}  // namespace
}  // namespace canvora::tools
