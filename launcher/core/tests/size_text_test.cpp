// Size texts: units, the truncated decimal, cutting and right alignment.
#include <gtest/gtest.h>

#include "launcher/core/size_text.h"

namespace canvora::launcher {
namespace {

TEST(SizeText, FormatsInTheLargestUnitWithOneTruncatedDecimal) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {0, "0 "},           {999, "999 "},        {1000, "1K"},         {1999, "1.9K"},
        {1572864, "1.5M"},   {2e6, "2M"},          {2.56e9, "2.5G"},     {3.25e12, "3.2T"},
        {4.5e15, "4500T"},   {-5, "-5 "},          {999.9, "999 "},      {999999, "999.9K"},
    };
    SizeText text;
    for (const Case& c : cases) EXPECT_EQ(text.Format(c.value), c.text) << c.value;
}

TEST(SizeText, CutsToTheWidthAndAlignsRight) {
    SizeText text;
    EXPECT_EQ(text.SetLayout(3, false).Format(1572864), "1.5");
    EXPECT_EQ(text.SetLayout(10, true).Format(1572864), "      1.5M");
    EXPECT_EQ(text.SetLayout(10, false).Format(1572864), "1.5M");
    // The width is held to 2..255.
    EXPECT_EQ(text.SetLayout(0, true).Format(1572864), "1.");
    EXPECT_EQ(text.SetLayout(1000, true).Format(7).size(), 255u);
    // Values beyond any unit stay a number, never undefined.
    EXPECT_FALSE(text.SetLayout(255, false).Format(1e300).empty());
}

}  // namespace
}  // namespace canvora::launcher
