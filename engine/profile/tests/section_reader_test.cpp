// The one section reader: a table of rows read whole into its record, with
// one rule for every key: the value at the slider, limited to the row's
// range (not a number reads as its low end), truncated when whole.
#include "engine/profile/section_reader.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>
#include <vector>

#include "engine/profile/declared_keys.h"
#include "engine/profile/profile_resource.h"

namespace canvora::engine {
namespace {

// One member for each way a row can be read, plus one that no row names.
struct Probe {
    int count;
    double amount;
    int shift;
    std::array<int, 4> sizes;
    CurveTable tone;
    CurveTable arc;
    int notAKey = 7;
};

using enum KeyKind;
using enum KeyNeed;

// Size follows Count because its gate is read from the record. Its initial 5 differs from the 0 of
// a missing key, so an unread part can be told from one read as 0.
constexpr ProfileKey kRows[] = {
    {"Count", Whole, 1, 3, 1, Into<&Probe::count>, "parts"},
    {"Amount", Real, 0, 2, 0.5, Into<&Probe::amount>, "a real"},
    {"Shift", Whole, -10, 10, 0, Into<&Probe::shift>, "a whole one"},
    {"Size", Whole, 0, 100, 5, Into<&Probe::sizes>, "one per part", PerPart, "Count"},
    {"Tone", Curve, Into<&Probe::tone>, "a logistic curve"},
    {"Bevel", Arc, Into<&Probe::arc>, "an arc"},
};
constexpr RecordKeys<Probe> kProbe{"Probe", kRows};
constexpr RecordKeys<Probe> kNumbered{"Pass", kRows, true};

// The span covers exactly the text's characters, without the NUL that ends the string.
ProfileResource FromText(const std::string& text) {
    return ProfileResource(std::span(reinterpret_cast<const unsigned char*>(text.data()), text.size()));
}

TEST(SectionReader, ReadsEveryRowByOneRule) {
    const ProfileResource profile = FromText(
        "[Probe]\r\nCount=2.9\r\nAmount <-4>=0\r\nAmount <0>=1\r\nAmount <4>=5\r\nShift=-7.8\r\n"
        "Size1=40.6\r\nSize2=1e9\r\nSize3=9\r\nTone V1=0\r\nTone V2=0.5\r\nTone V3=0.2\r\nTone V4=0.2\r\n");
    struct Case {
        int slider;
        double amount;
    };
    // The anchors 0, 1 and 5 lie at sliders 0, 50 and 100. Slider 60 gives 1 + 4 * 10 / 50 = 1.8;
    // slider 100 gives 5, limited to 2.
    for (const Case c : {Case{0, 0}, Case{25, 0.5}, Case{50, 1}, Case{60, 1.8}, Case{100, 2}}) {
        const Probe p = ReadSection(&profile, kProbe, c.slider);
        EXPECT_EQ(p.count, 2) << "truncated";
        EXPECT_DOUBLE_EQ(p.amount, c.amount) << "at " << c.slider << ", limited to 0..2";
        EXPECT_EQ(p.shift, -7) << "truncated toward zero";
        // Count=2.9 becomes 2 before it serves as the gate, so Size3=9 is ignored. 1e9 is lowered
        // to 100 before it becomes an int.
        EXPECT_EQ(p.sizes, (std::array<int, 4>{40, 100, 5, 5})) << "two parts read; the others stay at 5";
        // V3 and V4 are both 0.2, so the curve starts and ends at the same level.
        EXPECT_EQ(p.tone.table[0], p.tone.table[255]) << "a flat curve";
        EXPECT_EQ(p.tone.kind, 3);
        // The text has no Bevel values; the kind comes from the row alone.
        EXPECT_EQ(p.arc.kind, 8);
        EXPECT_EQ(p.notAKey, 7) << "a member no row fills keeps its own value";
    }
}

TEST(SectionReader, AMissingKeyReadsZeroLimitedToItsRange) {
    const ProfileResource empty;
    // The cast gives both list items one type, which the braced list needs.
    for (const ProfileResource* profile : {&empty, static_cast<const ProfileResource*>(nullptr)}) {
        const Probe p = ReadSection(profile, kProbe, 50);
        EXPECT_EQ(p.count, 1) << "0, raised to the range's 1";
        // A missing key reads 0 and not the row's initial 0.5; initial values are only for parts
        // that are not read.
        EXPECT_EQ(p.amount, 0);
        EXPECT_EQ(p.shift, 0);
        // Count was raised to 1, so Size1 is looked up, found missing and read as 0.
        EXPECT_EQ(p.sizes, (std::array<int, 4>{0, 5, 5, 5})) << "one part, read as 0";
        EXPECT_EQ(p.tone.table[255], 0);
    }
}

TEST(SectionReader, NumbersBeyondAnyNumberReadAsTheEndsOfTheRange) {
    // An infinite <0> anchor between anchors of 0 reads +infinity at slider
    // 25 and not a number at 50 (infinity times a step of 0).
    const ProfileResource profile = FromText("[Probe]\r\nAmount=1e999\r\nShift <0>=1e999\r\nCount=-1e999\r\n");
    const Probe quarter = ReadSection(&profile, kProbe, 25);
    EXPECT_EQ(quarter.amount, 2);
    EXPECT_EQ(quarter.count, 1);
    EXPECT_EQ(quarter.shift, 10);
    // The low end is -10 here, so this result cannot be confused with the 0 of a missing key.
    EXPECT_EQ(ReadSection(&profile, kProbe, 50).shift, -10) << "not a number reads as the low end";
}

TEST(SectionReader, ANumberedTableReadsThePassSection) {
    // Pass12 begins with the name Pass1, and the plain Pass holds a 5, so a lookup that matched
    // only part of a section name, or dropped the number, would give a wrong value below.
    const ProfileResource profile = FromText("[Pass1]\r\nShift=1\r\n[Pass12]\r\nShift=3\r\n[Pass]\r\nShift=5\r\n");
    EXPECT_EQ(ReadSection(&profile, kNumbered, 50, 1).shift, 1);
    EXPECT_EQ(ReadSection(&profile, kNumbered, 50, 12).shift, 3);
    // No section has this number, so the key counts as missing; the 5 of [Pass] is not a fallback.
    EXPECT_EQ(ReadSection(&profile, kNumbered, 50, 2).shift, 0);
}

TEST(SectionReader, TheGenerationsAnchorRule) {
    const ProfileResource profile = FromText("[Probe]\r\nAmount <-4>=0.2\r\nAmount <0>=1\r\nAmount <4>=1.4\r\n");
    // A rule that puts the anchors at 10, 50 and 90 (and keeps them beyond).
    const AnchorRule tenToNinety = [](double low, double centre, double high, int slider) {
        if (slider <= 10) return low;
        if (slider >= 90) return high;
        // Each half spans 40 slider steps, and both formulas give the centre value at 50, so the
        // rule has no jump there.
        return slider < 50 ? low + (centre - low) * (slider - 10) / 40 : centre + (high - centre) * (slider - 50) / 40;
    };
    EXPECT_DOUBLE_EQ(ReadSection(&profile, kProbe, 10, 0, tenToNinety).amount, 0.2);
    EXPECT_DOUBLE_EQ(ReadSection(&profile, kProbe, 90, 0, tenToNinety).amount, 1.4);
    // The default rule has its low anchor at 0, so slider 10 is already a fifth of the way from
    // 0.2 to 1, which gives 0.36.
    EXPECT_DOUBLE_EQ(ReadSection(&profile, kProbe, 10).amount, 0.2 + 0.8 * 0.2);
}

TEST(SectionReader, InitialValuesAndLimitsOfARecordSetByHand) {
    // The record starts zeroed, so the nonzero values below can only come from the rows.
    Probe p{};
    SetInitial(kProbe, p);
    EXPECT_EQ(p.count, 1);
    EXPECT_EQ(p.amount, 0.5);
    EXPECT_EQ(p.sizes, (std::array<int, 4>{5, 5, 5, 5}));
    p.count = 9;
    p.amount = std::numeric_limits<double>::quiet_NaN();
    p.shift = -50;
    // Values above, below and inside 0..100, with the last just one past the end.
    p.sizes = {200, -1, 50, 101};
    const Probe limited = LimitedToKeys(kProbe, p);
    // The 9 is lowered to 3, yet the fourth size is limited too: the count plays no part here.
    EXPECT_EQ(limited.count, 3);
    EXPECT_EQ(limited.amount, 0);
    EXPECT_EQ(limited.shift, -10);
    EXPECT_EQ(limited.sizes, (std::array<int, 4>{100, 0, 50, 100}));
}

TEST(DeclaredKeys, TellsDeclaredKeysFromTyposByTheirTables) {
    // Both tables share the same rows, so the cases differ only in how a section name is matched.
    const SectionKeys* tables[] = {&kProbe, &kNumbered};
    struct Case {
        const char* section;
        const char* key;
        bool curve;
        bool declared;
    };
    // The curve flag tells how the key is asked for: "Tone" is declared only as a curve, while its
    // single values "Tone V1" to "Tone V4" are declared as numbers. A section that belongs to no
    // table passes with whatever key it has, so a typo shows only in a section some table reads.
    const Case cases[] = {
        {"Probe", "Amount", false, true},
        {"Probe", "amount", false, false},
        {"Probe", "Size3", false, true},   // a part's key with its number
        {"Probe", "Size", false, false},
        {"Probe", "Tone", true, true},
        {"Probe", "Tone", false, false},   // a curve read as a number
        {"Probe", "Tone V4", false, true},
        {"Probe", "Tone V5", false, false},
        {"Probe", "Bevel V2", false, true},
        {"Pass7", "Shift", false, true},
        {"Pass7", "Shifts", false, false},
        {"Pass", "Shifts", false, true},   // the numbered family unnumbered: no table's section
        {"Other", "Anything", false, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsDeclaredKey(tables, c.section, c.key, c.curve), c.declared) << "[" << c.section << "] " << c.key;
}

}  // namespace
}  // namespace canvora::engine
