// What the profile painters' input and focus steps read, from the profiles
// their modules carry: the values at the sliders and the limits the steps
// put on them, and the focus range of every focus step.
#include <gtest/gtest.h>

#include <string>

#include "engine/profile/profile_resource.h"
#include "engine/profile/section_reader.h"
#include "engine1/expert_base1.h"
#include "painters1/common/focus_keys.h"
#include "painters1/common/focus_steps.h"
#include "painters1/common/gate_in_keys.h"
#include "painters1/common/input_conditioning.h"
#include "painters1/zolan/zolan_blur.h"
#include "platform/resource_table.h"

namespace canvora::painters1 {
namespace {

engine::ProfileResource Profile(const char* name) { return {&CanvoraFindResource, name, "PRO"}; }

template <typename Record>
Record ReadAt(const engine::ProfileResource& profile, const engine::RecordKeys<Record>& keys, int slider) {
    return engine::ReadSection(&profile, keys, slider, 0, engine1::ExpertBase1::kAnchors);
}

TEST(ProfileKeys1, InputValuesAtTheTouchSliderWithTheirLimits) {
    struct Case {
        const char* painter;
        const engine::RecordKeys<GateInValues>& keys;
        int touch;
        GateInValues expected;
    };
    const Case cases[] = {
        {"Simmo", kGateInWithHues, 50, {3, 20, 2}},
        {"Zolan", kGateInWithHues, 50, {3, 20, 4}},
        {"Brisa", kGateInRangeOnly, 50, {3, 10, 0}},
        // "Cd" 10 / 20 / 30 reads 0 at Touch 0, raised to 10; at Touch 100 it is 40.
        {"Harlix", kGateInRangeFirm, 0, {3, 10, 0}},
        {"Harlix", kGateInRangeFirm, 100, {3, 40, 0}},
    };
    for (const Case& c : cases) {
        const engine::ProfileResource profile = Profile(c.painter);
        ASSERT_FALSE(profile.Empty()) << c.painter;
        const GateInValues v = ReadAt(profile, c.keys, c.touch);
        EXPECT_EQ(v.length, c.expected.length) << c.painter << " at " << c.touch;
        EXPECT_EQ(v.cd, c.expected.cd) << c.painter << " at " << c.touch;
        EXPECT_EQ(v.hueScale, c.expected.hueScale) << c.painter << " at " << c.touch;
    }
}

TEST(ProfileKeys1, TheRangeWindowShrinksToNothingOnSmallCanvases) {
    struct Case {
        int length, width, height, window;
    };
    for (const Case& c : {Case{3, 39, 200, 0}, Case{3, 200, 39, 0}, Case{3, 80, 200, 2}, Case{3, 120, 120, 3},
                          Case{3, 2000, 1000, 3}, Case{0, 2000, 1000, 0}})
        EXPECT_EQ(RangeWindow(c.length, c.width, c.height), c.window) << c.width << " x " << c.height;
}

TEST(ProfileKeys1, FocusRangeFollowsTheFocusSliderAndTheUsersPoints) {
    struct Case {
        int focus;
        bool user;
        double lowAtTen;
        FocusRange expected;
    };
    const Case cases[] = {
        {50, false, 10, {0, 255, 255}},
        {50, false, 50, {0, 255, 255}},  // Harlix
        {0, false, 10, {15, 247, 255}},  // 10 + 10 / 2; 250 - 5 / 2, truncated
        {0, false, 50, {75, 247, 255}},  // Harlix: 50 + 25
        {90, true, 10, {0, 150, 255}},
        {0, true, 10, {15, 225, 172}},   // 200 + 50 / 2; 200 - 55 / 2, truncated
        {100, true, 10, {0, 125, 255}},  // the cap's 255 + 27 is limited to 255
    };
    for (const Case& c : cases) {
        const FocusRange r = FocusRangeAt(c.focus, c.user, c.lowAtTen);
        EXPECT_EQ(r.low, c.expected.low) << c.focus << (c.user ? " with user points" : "");
        EXPECT_EQ(r.high, c.expected.high) << c.focus << (c.user ? " with user points" : "");
        EXPECT_EQ(r.cap, c.expected.cap) << c.focus << (c.user ? " with user points" : "");
    }
}

TEST(ProfileKeys1, FocusCurvesAndPointSearchAsTheProfilesGiveThem) {
    // Brisa at Focus 50: the centre of the thumbnail gains 235 x 128 / 255.
    const FocusShape brisa = ReadAt(Profile("Brisa"), kFocusShapeEllipse, 50);
    EXPECT_EQ(brisa.ellipse.table[0], 128);
    EXPECT_EQ((255 - 20) * brisa.ellipse.table[0] / 255, 117);
    EXPECT_LT(brisa.ellipse.table[255], brisa.ellipse.table[0]);
    // Zolan's bonus reaches the full amount at the centre at every Focus.
    for (int focus : {0, 50, 100}) EXPECT_EQ(ReadAt(Profile("Zolan"), kFocusShapeEllipse, focus).ellipse.table[0], 255);
    EXPECT_EQ(ReadAt(Profile("Simmo"), kFocusShape, 50).smooth, 4);
    EXPECT_EQ(ReadAt(Profile("Harlix"), kFocusShapePasses, 50).smooth, 10);

    const FocusPointSearch simmo = ReadAt(Profile("Simmo"), kFocusPoints, 50);
    EXPECT_EQ(simmo.number, 16);
    EXPECT_EQ(simmo.minFocus, 220);
    EXPECT_EQ(simmo.minLevel, 50);
    // FpMinF 200 / 220 / 240 runs on to 250 at Deform 100 and acts as 240.
    EXPECT_EQ(ReadAt(Profile("Simmo"), kFocusPoints, 100).minFocus, 240);
    const std::string text = "[Focus]\r\nFpMinF=250\r\nFpMinV=5\r\nFpBtm=4000\r\n";
    const engine::ProfileResource wild(std::span(reinterpret_cast<const unsigned char*>(text.data()), text.size()));
    const FocusPointSearch limited = ReadAt(wild, kFocusPoints, 50);
    EXPECT_EQ(limited.minFocus, 240);
    EXPECT_EQ(limited.minLevel, 12);
    EXPECT_EQ(limited.bottom, 1000);
}

TEST(ProfileKeys1, ZolansBlurWidensWithTouchAndBlendsFullyInTheBackground) {
    struct Case {
        int touch, shrinkG, shrinkH;
    };
    for (const Case& c : {Case{10, 4, 8}, Case{50, 5, 16}, Case{90, 6, 24}}) {
        const ZolanBlurValues blur = ReadAt(Profile("Zolan"), kZolanBlurKeys, c.touch);
        EXPECT_EQ(blur.shrinkG, c.shrinkG) << "Touch " << c.touch;
        EXPECT_EQ(blur.shrinkH, c.shrinkH) << "Touch " << c.touch;
        // Out of focus the wider blur and a pull toward the centre; in focus neither.
        EXPECT_GT(blur.length.table[0], blur.length.table[255]);
        EXPECT_GT(blur.distance.table[0], 0);
        EXPECT_LE(blur.distance.table[255], blur.distance.table[0]);
        const ZolanBlurValues detail = ReadAt(Profile("Zolan"), kZolanDetailKeys, c.touch);
        EXPECT_EQ(detail.wight.table[0], 255) << "the background takes the blur whole";
        EXPECT_LT(detail.wight.table[255], detail.wight.table[0]) << "what is in focus keeps some sharpness";
    }
    // A profile without the section: both blurs at the least factor and no
    // mix, move, balance or blend.
    const ZolanBlurValues none = ReadAt(Profile("NoSuchPainter"), kZolanBlurKeys, 50);
    EXPECT_EQ(none.shrinkG, 3);
    EXPECT_EQ(none.shrinkH, 3);
    for (int v : {0, 128, 255}) EXPECT_EQ(none.length.table[v] | none.distance.table[v] | none.balance.table[v], 0);
    const std::string text = "[Blur]\r\nHiScale=1\r\nLowScale=1e300\r\n";
    const engine::ProfileResource wild(std::span(reinterpret_cast<const unsigned char*>(text.data()), text.size()));
    const ZolanBlurValues limited = ReadAt(wild, kZolanBlurKeys, 50);
    EXPECT_EQ(limited.shrinkG, 3);
    EXPECT_EQ(limited.shrinkH, 1 << 16) << "a factor beyond any picture's side, held in an int";
}

}  // namespace
}  // namespace canvora::painters1
