/*
 * Checks how numbers are read from text and how a double is narrowed to an int. Both readers skip
 * leading blanks, use the numeric start of the text and ignore the rest, giving 0 if there is
 * none.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "support/plain_number.h"

using canvora::support::ParseDecimal;
using canvora::support::ParseInteger;
using canvora::support::TruncateToInt;

TEST(PlainNumber, Decimals) {
    struct Case {
        const char* text;
        double expected;
    };
    const Case cases[] = {
        {"0.5", 0.5},     {"  \t0.25", 0.25}, {"+3.5", 3.5},  {"-0.125", -0.125}, {"1e3", 1000.0},
        {"3.5abc", 3.5},  {"abc", 0.0},       {"", 0.0},      {"   ", 0.0},        {"+-2", 0.0},
        {"0x10", 0.0},    {"7 // note", 7.0}, {".5", 0.5},    {"1e-999", 0.0},     {"-5.", -5.0},
    };
    // 0x10 gives 0 because reading stops at the x, and a second sign leaves no number at all.
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(ParseDecimal(c.text), c.expected) << '"' << c.text << '"';
    EXPECT_EQ(ParseDecimal("1e999"), HUGE_VAL);
    EXPECT_EQ(ParseDecimal("-1e999"), -HUGE_VAL);
}

TEST(PlainNumber, Integers) {
    struct Case {
        const char* text;
        int expected;
    };
    const Case cases[] = {
        {"12", 12},           {"  7", 7},           {"+42", 42},         {"-5", -5},
        {"3x", 3},            {"x3", 0},            {"", 0},             {"+-1", 0},
        {"99999999999", INT_MAX}, {"-99999999999", INT_MIN}, {"2147483647", INT_MAX}, {"1.9", 1},
    };
    // Values beyond int stop at its limits, and 1.9 ends at the dot.
    for (const Case& c : cases) EXPECT_EQ(ParseInteger(c.text), c.expected) << '"' << c.text << '"';
}

TEST(PlainNumber, TruncationSaturatesInsteadOfWrapping) {
    struct Case {
        double value;
        int expected;
    };
    const Case cases[] = {
        {1.9, 1},           {-1.9, -1},         {0.0, 0},           {2147483646.9, 2147483646},
        {3e9, INT_MAX},     {-3e9, INT_MIN},    {HUGE_VAL, INT_MAX}, {-HUGE_VAL, INT_MIN},
        {std::nan(""), 0},
    };
    // Converting an out-of-range double to int is undefined in C++, so limits must be applied
    // beforehand. NaN compares false with every limit and needs its own answer, 0.
    for (const Case& c : cases) EXPECT_EQ(TruncateToInt(c.value), c.expected) << c.value;
}
