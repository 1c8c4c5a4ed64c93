#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "engine/profile/script_reader.h"

using canvora::engine::ScriptReader;

TEST(ScriptReader, IntegersAreFoundAndClamped) {
    const ScriptReader reader;
    struct Case {
        const char* script;
        const char* key;
        int minimum, maximum, fallback, expected;
    };
    const Case cases[] = {
        {"ImageID=12, Scale=7 ,Touch=300", "ImageID=", 1, INT_MAX, 777, 12},
        {"ImageID=12, Scale=7 ,Touch=300", "Scale=", 0, 100, 50, 7},
        {"ImageID=12, Scale=7 ,Touch=300", "Touch=", 0, 100, 50, 100},
        {"ImageID=12, Scale=7 ,Touch=300", "Color=", 0, 100, 50, 50},
        {"Scale = 7", "Scale=", 0, 100, 50, 50},          // "Scale " is not "Scale"
        {"xScale=10,Scale=20", "Scale=", 0, 100, 50, 20},  // not after a separator or blank
        {"Touch=5 Scale=7", "Scale=", 0, 100, 50, 7},      // items separated by a blank
        {"Touch=5 Scale=7", "Touch=", 0, 100, 50, 5},
        {"Touch=5\tScale=7", "Scale=", 0, 100, 50, 7},
        {"Note=a Scale=99", "Scale=", 0, 100, 50, 99},
        {"a=1;Scale=5", "Scale=", 0, 100, 50, 5},
        {"\tScale=5", "Scale=", 0, 100, 50, 5},
        {"Scale= 4 2\t", "Scale=", 0, 100, 50, 42},         // blanks inside dropped
        {"Scale=-5", "Scale=", 0, 100, 50, 0},
        {"Scale=150", "Scale=", 0, 100, 50, 100},
        {"Scale=+42", "Scale=", 0, 100, 50, 42},
        {"Scale=abc", "Scale=", 0, 100, 50, 0},
        {"ImageID=abc", "ImageID=", 1, INT_MAX, 777, 1},
        {"Scale=99999999999999", "Scale=", 0, 100, 50, 100},
        {"Scale=-99999999999999", "Scale=", 0, 100, 50, 0},
        {"Material=25", "Material=", 0, 19, 0, 19},
        {"Scale=", "Scale=", 0, 100, 50, 0},
        {"", "Scale=", 0, 100, 50, 50},
        {"Scale=7", "", 0, 100, 50, 50},
        {"Scale=70", "Scale=", 80, 60, 50, 60},            // raised first, then lowered
        // A quoted value holds no keys, up to its closing quote or the next separator.
        {"FocusLoop=\"x Scale=99\",Scale=20", "Scale=", 0, 100, 50, 20},
        {"FocusLoop=\"x Scale=99\"", "Scale=", 0, 100, 50, 50},
        {"FocusLoop=\"x\" Scale=9", "Scale=", 0, 100, 50, 9},
        {"FocusLoop=\"x Scale=99,Scale=3", "Scale=", 0, 100, 50, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(reader.GetInt(c.script, c.key, c.minimum, c.maximum, c.fallback), c.expected)
            << c.script << " / " << c.key;
    EXPECT_EQ(reader.GetInt(nullptr, "Scale=", 0, 100, 50), 50);
    EXPECT_EQ(reader.GetInt("Scale=7", nullptr, 0, 100, 50), 50);
}

TEST(ScriptReader, QuotedStrings) {
    const ScriptReader reader;
    struct Case {
        const char* script;
        bool dropBlanks;
        const char* expected;
    };
    const Case cases[] = {
        {"FocusLoop=\"Focus Loop:  1\",Scale=3", false, "Focus Loop:  1"},
        {"FocusLoop=\"a b\"", true, "ab"},
        {"FocusLoop=abc", false, "dflt"},      // not quoted: the default stays
        {"FocusLoop=\"\"", false, ""},          // two quotes: empty
        {"FocusLoop=\"", false, "dflt"},        // one character is not a quoted value
        {"FocusLoop=\"a,b\"", false, "dflt"},   // a value ends at a separator
        {"Scale=3", false, "dflt"},
        {" FocusLoop=\"x\" ", false, "dflt"},   // the blank after the quote is part of the value
        {" FocusLoop=\"x\" ", true, "x"},
    };
    for (const Case& c : cases) {
        char out[64];
        reader.GetString(c.script, "FocusLoop=", out, sizeof out - 1, "dflt", c.dropBlanks);
        EXPECT_STREQ(out, c.expected) << c.script;
    }
}

TEST(ScriptReader, StringsAreCutToTheBuffer) {
    const ScriptReader reader;
    // Exactly outLength + 1 bytes on the heap, so an overrun shows.
    std::vector<char> out(6, 'x');
    reader.GetString("FocusLoop=\"abcdefghij\"", "FocusLoop=", out.data(), 5, "", false);
    EXPECT_STREQ(out.data(), "abcde");
    reader.GetString("Scale=1", "FocusLoop=", out.data(), 5, "a long default", false);
    EXPECT_STREQ(out.data(), "a lon");
    // The default may be the buffer itself: kept as it is.
    std::strcpy(out.data(), "keep");
    reader.GetString("Scale=1", "FocusLoop=", out.data(), 5, out.data(), false);
    EXPECT_STREQ(out.data(), "keep");

    // A value past the work buffer is cut there, losing its closing quote.
    const std::string huge = "FocusLoop=\"" + std::string(5000, 'q') + "\"";
    std::vector<char> wide(ScriptReader::kLongestValue + 2);
    reader.GetString(huge.c_str(), "FocusLoop=", wide.data(), ScriptReader::kLongestValue + 1, "dflt", false);
    EXPECT_STREQ(wide.data(), "dflt");
    const std::string fits = "FocusLoop=\"" + std::string(4089, 'q') + "\"";
    reader.GetString(fits.c_str(), "FocusLoop=", wide.data(), 100000, "dflt", false);
    EXPECT_EQ(std::strlen(wide.data()), 4089u);
}

TEST(ScriptReader, FindKeyCutsToTheBuffer) {
    const ScriptReader reader;
    std::vector<char> out(8, 'x');
    EXPECT_EQ(reader.FindKey("Key=0123456789,Next=1", "Key=", out.data(), out.size(), false), 1);
    EXPECT_STREQ(out.data(), "0123456");
    EXPECT_EQ(reader.FindKey("Key= 1 2 ;", "Key=", out.data(), out.size(), false), 1);
    EXPECT_STREQ(out.data(), " 1 2 ");
    EXPECT_EQ(reader.FindKey("Key= 1 2 ;", "Key=", out.data(), out.size(), true), 1);
    EXPECT_STREQ(out.data(), "12");
    std::strcpy(out.data(), "same");
    EXPECT_EQ(reader.FindKey("Other=1", "Key=", out.data(), out.size(), true), 0);
    EXPECT_STREQ(out.data(), "same");
    EXPECT_EQ(reader.FindKey("Key=1", "Key=", nullptr, 0, true), 1);
}
