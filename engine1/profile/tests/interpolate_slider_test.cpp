// Slider levels: the anchors at 10, 50 and 90, linear between, and the
// linear extension beyond them by the outer factors.
#include <gtest/gtest.h>

#include <string>

#include "engine/profile/profile_resource.h"
#include "engine1/profile/interpolate_slider.h"

using canvora::engine1::InterpolateSlider;

TEST(InterpolateSlider, AnchorsAtTenFiftyNinetyAndHalfASpanPerTenStepsBeyond) {
    struct Case {
        int slider;
        double expected;
    };
    const Case cases[] = {{10, 0.0}, {50, 0.03}, {90, 0.06}, {30, 0.015}, {70, 0.045},
                          {0, -0.03}, {100, 0.09}, {5, -0.015}, {95, 0.075}};
    for (const Case& c : cases) EXPECT_NEAR(InterpolateSlider(0, 0.03, 0.06, c.slider), c.expected, 1e-12) << c.slider;
}

TEST(InterpolateSlider, OuterFactorsScaleOnlyTheirOwnSide) {
    // The material weighting's low value: 0.2 / 0.4 / 0.6 with factors 0.25 below and 0.5 above.
    EXPECT_NEAR(InterpolateSlider(0.2, 0.4, 0.6, 0, 0.25, 0.5), 0.1, 1e-12);
    EXPECT_NEAR(InterpolateSlider(0.2, 0.4, 0.6, 100, 0.25, 0.5), 0.8, 1e-12);
    EXPECT_NEAR(InterpolateSlider(0.2, 0.4, 0.6, 50, 0.25, 0.5), 0.4, 1e-12);
    // A falling value keeps falling beyond 90 and rising below 10.
    EXPECT_NEAR(InterpolateSlider(200, 255, 150, 0), 225, 1e-9);
    EXPECT_NEAR(InterpolateSlider(200, 255, 150, 100), 125, 1e-9);
    // Uneven halves: each side is linear between its own anchors.
    EXPECT_NEAR(InterpolateSlider(0, 100, 110, 20), 25, 1e-9);
    EXPECT_NEAR(InterpolateSlider(0, 100, 110, 60), 102.5, 1e-9);
}

// The profile's three anchors read through the skill-1 rule; a plain key
// overrides them; a missing anchor counts 0.
TEST(InterpolateSlider, ProfileAnchorsThroughTheSkill1Rule) {
    const std::string text =
        "[Brush]\nSize <-4>=10\nSize <0>=30\nSize <4>=70\nFixed=2\nFixed <0>=1\nHalf <4>=8\n[Next]\n";
    const canvora::engine::ProfileResource profile(
        std::span(reinterpret_cast<const unsigned char*>(text.data()), text.size()));
    auto at = [&](const char* key, int slider) {
        return profile.GetSliderValue(slider, "Brush", key, &canvora::engine1::AnchorsAtTenFiftyNinety);
    };
    EXPECT_DOUBLE_EQ(at("Size", 10), 10);
    EXPECT_DOUBLE_EQ(at("Size", 50), 30);
    EXPECT_DOUBLE_EQ(at("Size", 90), 70);
    EXPECT_DOUBLE_EQ(at("Size", 0), -20);
    EXPECT_DOUBLE_EQ(at("Size", 100), 100);
    for (int slider : {0, 10, 50, 90, 100}) EXPECT_DOUBLE_EQ(at("Fixed", slider), 2) << slider;
    EXPECT_DOUBLE_EQ(at("Half", 10), 0);
    EXPECT_DOUBLE_EQ(at("Half", 50), 0);
    EXPECT_DOUBLE_EQ(at("Half", 90), 8);
    EXPECT_DOUBLE_EQ(at("Missing", 90), 0);
    // The skill-2 rule on the same text keeps its anchors at 0, 50 and 100.
    EXPECT_DOUBLE_EQ(profile.GetSliderValue(0, "Brush", "Size"), 10);
    EXPECT_DOUBLE_EQ(profile.GetSliderValue(100, "Brush", "Size"), 70);
}
