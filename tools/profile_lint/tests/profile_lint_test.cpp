/*
 * Tests the lint by building a profile that gives no findings, spoiling its text in a named way,
 * and looking for the finding that must follow. CleanProfile writes that text from the painter's
 * own declared reads, With and Without edit it, and LintText lints the result. The edits match
 * exact text, so the literals in the cases depend on how CleanProfile prints values and ends
 * lines. Other tests hold the declared sections to a fixed list, check line numbers, and read
 * values out of a built Kelvo module, which must exist before they run.
 */
#include "tools/profile_lint/profile_lint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>

#include "engine/profile/painter_declarations.h"
#include "platform/loaded_module.h"

namespace canvora::tools {
namespace {

using engine::KeyKind;
using engine::KeyNeed;

// Throws for an unknown name, so a wrong name in a case fails its test with a message instead of
// going through a null pointer.
const engine::DeclaredPainter& Painter(const char* name) {
    const engine::DeclaredPainter* painter = engine::FindDeclaredPainter(name);
    if (!painter) throw std::runtime_error(std::string("no painter ") + name);
    return *painter;
}

// The smallest clean profile of a painter, made from its tables: every key
// its program always reads (and the grid passes' "Max Variance"), at a value
// in range; two mask bands.
std::string CleanProfile(const engine::DeclaredPainter& painter) {
    std::vector<std::pair<std::string, std::string>> sections;  // in program order
    for (const engine::SectionRead& read : painter.declaration().reads.reads) {
        // Phases that share a section add to one entry here, so the section is written once. A
        // second header of the same name would itself be a finding.
        auto at = std::find_if(sections.begin(), sections.end(), [&](const auto& s) { return s.first == read.section; });
        if (at == sections.end()) at = sections.insert(sections.end(), {read.section, ""});
        std::string& text = at->second;
        for (const engine::ProfileKey& key : read.keys->keys) {
            // Keys that a gate turns on are left out, which works because the gates are written as
            // 0 where their range allows it. With FilterMode=0, for example, Spot need not be
            // given; the gate case below sets FilterMode to 1 at an anchor and then expects Spot
            // to be missing.
            if (key.need != KeyNeed::Always && key.need != KeyNeed::PerPart && key.need != KeyNeed::WhenClear) continue;
            // The line break in front of the name keeps a key from matching the tail of a longer
            // one. The first line of a section has no break before it, hence the second test with
            // starts_with.
            if (text.find("\n" + std::string(key.name) + (key.IsCurve() ? " V1=" : "=")) != std::string::npos ||
                text.starts_with(std::string(key.name) + (key.IsCurve() ? " V1=" : "=")))
                continue;  // a key two phases read
            if (key.IsCurve()) {
                // A curve has no plain line of its own, only numbered values. These lie inside the
                // ranges of both kinds: a gain of 0 with a centre of 0.5, or an arc's three values
                // within 0..1. V4 is written for KeyKind::Curve alone.
                text += std::string(key.name) + " V1=0\r\n" + key.name + " V2=0.5\r\n" + key.name + " V3=0\r\n";
                if (key.kind == KeyKind::Curve) text += std::string(key.name) + " V4=1\r\n";
                continue;
            }
            // Zero is used where the range allows it, otherwise the nearest end: a range starting
            // at 2 gives 2, which is why the Harlix cases take out "Colors1=2". Partition is set
            // to 2 to agree with the two numbered keys written for each band key below.
            const double value = std::string(key.name) == "Partition" ? 2 : std::clamp(0.0, key.low, key.high);
            char number[32];
            // %g drops trailing zeros, so 0 is written as "0" and not "0.000000". The lines that
            // the cases remove, such as "Ellipse=0", rely on this form.
            std::snprintf(number, sizeof number, "%g", value);
            if (key.need == KeyNeed::PerPart) {
                // The band numbers start at 1 and stop at the Partition value above. A case that
                // raises Partition must supply the keys of the further bands itself, unless their
                // absence is what it tests.
                for (int i = 1; i <= 2; ++i) text += key.name + std::to_string(i) + "=" + number + "\r\n";
            } else {
                text += std::string(key.name) + "=" + number + "\r\n";
            }
        }
    }
    std::string text;
    for (const auto& [section, lines] : sections) text += "[" + section + "]\r\n" + lines;
    return text;
}

std::vector<std::string> LintText(const char* painter, const std::string& text) {
    // The span covers the characters of text without a closing zero. The text outlives the lint
    // call, since it belongs to the caller.
    const engine::ProfileResource profile(std::span(reinterpret_cast<const unsigned char*>(text.data()), text.size()));
    return LintProfile(painter, Painter(painter).declaration(), profile);
}

// Inserts lines right after a section's header.
std::string With(std::string text, const std::string& section, const std::string& lines) {
    const std::string header = "[" + section + "]\r\n";
    const std::size_t at = text.find(header);
    // A section that the profile lacks is added at the end together with its header.
    if (at == std::string::npos) return text + header + lines;
    // The new lines come before the section's existing ones, so an added key that is already there
    // becomes the earlier of the two. In the HistLight case the inserted line is therefore the one
    // that counts, and the clean profile's line is reported as never read.
    return text.insert(at + header.size(), lines);
}

// Takes a line out of a section.
std::string Without(std::string text, const std::string& section, const std::string& line) {
    const std::size_t header = text.find("[" + section + "]\r\n");
    if (header == std::string::npos) return text;
    // The line must match whole, from the break before it to its own CR LF. For the first key of a
    // section, the break before it is the one that ends the header.
    const std::size_t at = text.find("\n" + line + "\r\n", header);
    const std::size_t end = text.find('[', header + 1);
    // A match beyond the next "[" belongs to another section and is left alone; in the last
    // section end is npos, so no match is too far. The erase starts after the leading break and
    // takes the line with its two end characters: "Ellipse=0" removes 9 + 2 = 11 characters. A
    // line that is not found leaves the text as it was.
    return at == std::string::npos || at > end ? text : text.erase(at + 1, line.size() + 2);
}

std::string Joined(const std::vector<std::string>& findings) {
    std::string out;
    for (const auto& f : findings) out += f + "\n";
    return out;
}

// The sections each brush painter's program reads, as its design lists them.
TEST(ProfileLint, EachPainterReadsTheSectionsOfItsProgram) {
    struct Case {
        const char* painter;
        std::vector<std::string> sections;
    };
    auto brushes = [](int n) {
        std::vector<std::string> out;
        for (int i = 1; i <= n; ++i) out.push_back("Brush" + std::to_string(i));
        return out;
    };
    auto join = [](std::vector<std::string> a, const std::vector<std::string>& b, std::vector<std::string> c) {
        a.insert(a.end(), b.begin(), b.end());
        a.insert(a.end(), c.begin(), c.end());
        // Sorting here, and again on the declared list, makes the comparison one of names alone;
        // the order in which a program reads its sections is not tested.
        std::sort(a.begin(), a.end());
        return a;
    };
    const Case cases[] = {
        {"Kelvo", join({"Abstract", "Form", "Low", "Color"}, brushes(5), {"DryBrush", "Material"})},
        {"Brisa", join({"Abstract", "Form", "Low", "Color", "Mask"}, brushes(7), {"Material"})},
        {"Ornaly", join({"Abstract", "Form", "Low", "Color", "Mask"}, brushes(6), {"Detail", "Emboss", "Material"})},
        {"Dravet", join({"Abstract", "Form", "Low", "Mask", "Color"}, brushes(5), {"Detail", "Material"})},
        // Simmo runs its Shading step without a section.
        {"Simmo", join({"Abstract", "Form", "Low", "Color", "Mask"}, brushes(6), {"Detail", "Material"})},
        {"Quenby", join({"Abstract", "Form", "Low", "Color"}, brushes(4), {"Detail", "Material"})},
        {"Harlix", join({"Abstract", "Form", "Low", "Color", "Mask"}, brushes(6), {"Detail", "Material"})},
        {"Jembre", join({"Abstract", "Form", "Low", "Color", "Mask"}, brushes(9), {"Detail", "Material"})},
        {"Nuvar", join({"Abstract", "Form", "Low", "Color", "Mask"}, {}, {"Draw", "Material"})},
    };
    for (const Case& c : cases) {
        std::vector<std::string> read;
        // Several phases may read the same section, so a name is taken once, as it is in the
        // expected lists.
        for (const engine::SectionRead& r : Painter(c.painter).declaration().reads.reads)
            if (std::find(read.begin(), read.end(), r.section) == read.end()) read.push_back(r.section);
        std::sort(read.begin(), read.end());
        EXPECT_EQ(read, c.sections) << c.painter;
    }
}

TEST(ProfileLint, EveryPainterHasACleanProfileThatLintsClean) {
    // Without a lower bound, an empty list of painters would let the loop below pass without
    // checking anything.
    ASSERT_GE(engine::DeclaredPainters().size(), 8u);
    for (const engine::DeclaredPainter& painter : engine::DeclaredPainters()) {
        // The spoiling cases rest on this result: when the untouched profile gives no findings,
        // what they report comes from the edit.
        const auto findings = LintText(painter.name, CleanProfile(painter));
        EXPECT_TRUE(findings.empty()) << painter.name << ":\n" << Joined(findings);
    }
}

TEST(ProfileLint, FindsWhatWouldSilentlyReadZeroOrNeverBeRead) {
    struct Case {
        const char* name;
        const char* painter;
        std::function<std::string(std::string)> spoil;
        const char* finding;  // a piece of the expected finding
    };
    // Where a case replaces a value, it takes the old line out first, so that the new one does not
    // also stand as a duplicate. Where it only adds a line, the insertion before the old one is
    // enough.
    const Case cases[] = {
        {"a missing key", "Quenby", [](std::string t) { return Without(t, "Abstract", "Ellipse=0"); }, "[Abstract] Ellipse is missing"},
        {"a missing curve", "Kelvo", [](std::string t) {
             // All four values go, because the expected finding names the curve as a whole,
             // V1..V4, and not one value of it.
             for (const char* v : {" V1=0", " V2=0.5", " V3=0", " V4=1"}) t = Without(t, "DryBrush", std::string("Contrast") + v);
             return t;
         }, "[DryBrush] Contrast V1..V4 is missing"},
        {"a misspelt key", "Quenby", [](std::string t) { return With(Without(t, "Brush1", "Wight=0"), "Brush1", "Weight=0.5\r\n"); },
         "[Brush1] Weight: no phase of Quenby reads this key"},
        {"the misspelt key's own key", "Quenby", [](std::string t) { return Without(t, "Brush1", "Wight=0"); },
         "[Brush1] Wight is missing"},
        {"a value out of range", "Harlix", [](std::string t) { return With(Without(t, "Brush2", "Wight=0"), "Brush2", "Wight=1.5\r\n"); },
         "[Brush2] Wight=1.5 is outside 0..1"},
        {"an anchor out of range", "Harlix",
         [](std::string t) { return With(Without(t, "Brush3", "TexPow=0"), "Brush3", "TexPow <4>=12\r\n"); },
         "[Brush3] TexPow <4>=12 is outside 0..10"},
        {"a curve value out of range", "Dravet", [](std::string t) { return With(t, "Detail", "Diff V4=1.2\r\n"); },
         "[Detail] Diff V4=1.2 is outside 0..1"},
        {"a gain out of range", "Dravet", [](std::string t) { return With(t, "Detail", "R V1=-3\r\n"); },
         "[Detail] R V1=-3 is outside -1..1"},
        {"a key given twice", "Quenby", [](std::string t) { return With(t, "Color", "HistLight=1\r\n"); },
         "[Color] HistLight: never read (an earlier line gives the same key)"},
        {"anchors under a plain key", "Quenby", [](std::string t) { return With(t, "Brush1", "Prob <4>=0.5\r\n"); },
         "[Brush1] Prob <4>: ignored, the plain Prob wins"},
        {"a value that is no number", "Quenby", [](std::string t) { return With(Without(t, "Brush2", "Prob=0"), "Brush2", "Prob=0,5\r\n"); },
         "[Brush2] Prob=0,5: not a number"},
        {"a pass the painter does not have", "Quenby", [](std::string t) { return t + "[Brush5]\r\nScale=0.1\r\n"; },
         "[Brush5] no phase of Quenby reads this section"},
        {"a section of another painter", "Quenby", [](std::string t) { return t + "[Mask]\r\nPartition=1\r\n"; },
         "[Mask] no phase of Quenby reads this section"},
        {"a section given twice", "Quenby", [](std::string t) { return t + "[Form]\r\nZoom=1\r\n"; },
         "[Form] the section is given twice"},
        {"a key past a stray bracket", "Quenby", [](std::string t) { return With(t, "Detail", "[x\r\nEdge V4=1\r\n"); },
         "never read (it stands past"},
        {"a line that is no key", "Quenby", [](std::string t) { return With(t, "Detail", "Edge 1\r\n"); },
         "[Detail] not a key line: Edge 1"},
        {"a gate that needs its keys", "Quenby", [](std::string t) { return With(Without(t, "Low", "FilterMode=0"), "Low", "FilterMode <4>=1\r\n"); },
         "[Low] Spot is missing"},
        {"a gate's curves", "Quenby", [](std::string t) { return With(Without(t, "Color", "AfterCorrect=0"), "Color", "AfterCorrect=1\r\n"); },
         "[Color] Croma V1..V4 is missing"},
        {"a band's keys", "Harlix", [](std::string t) { return With(Without(t, "Mask", "Partition=2"), "Mask", "Partition <4>=3\r\n"); },
         "[Mask] Colors3 is missing"},
        {"border strokes without a mask", "Kelvo", [](std::string t) {
             // The mode is nonzero at the lowest anchor alone, so the finding appears only if the
             // rule is checked across the slider and not just at its middle.
             return With(Without(t, "Brush3", "TwistMode=0"), "Brush3", "TwistMode <-4>=1\r\n");
         }, "Kelvo builds no region mask: MaskMode and TwistMode stay 0"},
        {"regions without a mask", "Quenby", [](std::string t) { return With(Without(t, "Brush1", "MaskMode=0"), "Brush1", "MaskMode=2\r\n"); },
         "Quenby builds no region mask"},
        {"too many colours for the mask", "Harlix", [](std::string t) {
             t = Without(Without(Without(t, "Mask", "Partition=2"), "Mask", "Colors1=2"), "Mask", "Colors2=2");
             // Four bands of 32 make 4 * 32 = 128, which just fails "less than 128". Colors4 is
             // given at <4> alone, so the case also covers a sum that uses an anchored value, and
             // the finding names slider 100. Bands 3 and 4 need their own numbered keys, since the
             // clean profile stops at band 2.
             return With(t, "Mask", "Partition=4\r\nColors1=32\r\nColors2=32\r\nColors3=32\r\nColors4 <4>=32\r\n"
                                    "Fmax3=0\r\nFmax4=0\r\nMinDiff3=0\r\nMinDiff4=0\r\nMerge3=0\r\nMerge4=0\r\n"
                                    "Protect3=0\r\nProtect4=0\r\n");
         }, "the bands' colours add up to 128 at slider 100: they must stay below 128"},
        {"too many colours for border strokes", "Harlix", [](std::string t) {
             t = Without(Without(Without(t, "Mask", "Colors1=2"), "Mask", "Colors2=2"), "Brush4", "TwistMode=0");
             // Here 32 + 32 = 64 is well within the general limit of 128 but just fails the
             // stricter "less than 64", which applies because TwistMode=1 makes Brush4 follow
             // region borders.
             return With(With(t, "Mask", "Colors1=32\r\nColors2=32\r\n"), "Brush4", "TwistMode=1\r\nTwistStep=256\r\n"
                         "TwistSmooth=2\r\nTwistDiff=30\r\n");
         }, "must stay below 64 where a pass follows region borders"},
        {"a section its phase runs without", "Simmo", [](std::string t) { return t + "[Shading]\r\nLength=1\r\n"; },
         "[Shading] no phase of Simmo reads this section"},
    };
    for (const Case& c : cases) {
        const std::string clean = CleanProfile(Painter(c.painter));
        const std::string text = c.spoil(clean);
        // Without leaves the text unchanged when its line is not there, so an edit that did
        // nothing at all stops the test here instead of looking like a fault of the lint.
        ASSERT_NE(text, clean) << c.name << ": the fixture did not change the profile";
        const std::string findings = Joined(LintText(c.painter, text));
        // A piece of the output is enough, since one edit can cause several findings: writing
        // Weight for Wight gives both an unread key and a missing one.
        EXPECT_NE(findings.find(c.finding), std::string::npos) << c.name << " gave:\n" << findings;
    }
}

TEST(ProfileLint, NamesTheLineOfAFinding) {
    const std::string text = "// a comment\r\n[Abstract]\r\nFpNum=0\r\nEllipse=2\r\nNoKey=1\r\n";
    const std::string findings = Joined(LintText("Quenby", text));
    EXPECT_NE(findings.find("line 5: [Abstract] NoKey: no phase of Quenby reads this key"), std::string::npos) << findings;
    EXPECT_NE(findings.find("[Abstract] Ellipse=2 is outside 0..1"), std::string::npos) << findings;
    EXPECT_NE(findings.find("[Brush4] Scale is missing"), std::string::npos) << findings;
}

}  // namespace
}  // namespace canvora::tools

namespace canvora::tools {
namespace {

// The rows of Kelvo's profile that its design gives, as they must stand in
// the profile the module carries (its departures merged with the baseline).
TEST(KelvoProfile, HoldsTheGivenRowsExactly) {
    platform::LoadedModule module(std::string(CANVORA_PROGRAM_DIR) + "/Kelvo.ka2");
    // Asserted rather than expected, because nothing after this can be read from a module that did
    // not open.
    ASSERT_TRUE(module.IsOpen()) << module.Error();
    const engine::ProfileResource profile(module.Resource("PRO", "KELVO"));
    ASSERT_FALSE(profile.Empty());
    struct Row {
        const char* section;
        const char* key;
        double value;
    };
    // An anchored key is looked up by its full spelling, so "Ellipse <0>" and "Ellipse <4>" are
    // separate rows and no value between anchors is worked out.
    const Row rows[] = {
        {"Abstract", "Ellipse <0>", 0.02}, {"Abstract", "Ellipse <4>", 0.0}, {"Abstract", "Ellipse <-4>", 0.04},
        {"Form", "Center", 0.5},
        {"Form", "Cardioid <0>", 0.05}, {"Form", "Cardioid <4>", 0.1}, {"Form", "Cardioid <-4>", 0.0},
        {"Form", "UserZoom <0>", 0.6}, {"Form", "UserZoom <4>", 1.2}, {"Form", "UserZoom <-4>", 0.0},
        {"Low", "FilterMode", 1}, {"Low", "Spot", 20},
        {"Low", "Sharp V1", 0.05}, {"Low", "Sharp V2", 0.0}, {"Low", "Sharp V3", 0.0}, {"Low", "Sharp V4", 1.0},
        {"Low", "Focus V1 <4>", 0.08},
        {"Color", "HistLight <0>", 0}, {"Color", "HistLight <4>", 4}, {"Color", "HistLight <-4>", -4},
        {"Color", "GroundMode", 2}, {"Color", "GroundR", 255}, {"Color", "GroundG", 255}, {"Color", "GroundB", 255},
        {"Brush1", "Scale", 0.1}, {"Brush1", "StepX", 0.6}, {"Brush1", "StepY", 0.6},
        {"Brush1", "Wight <0>", 0.5}, {"Brush1", "Wight <4>", 0.7}, {"Brush1", "Wight <-4>", 0.3},
        {"Brush1", "Max Variance V1", 0.0}, {"Brush1", "Max Variance V2", 0.0},
        {"Brush1", "Max Variance V3", 0.2}, {"Brush1", "Max Variance V4", 1.0},
    };
    // Lies far outside the values in the table, so an absent key cannot pass as one of the rows
    // that expect 0.
    constexpr double kMissing = -12345;
    for (const Row& row : rows)
        EXPECT_EQ(profile.GetValue(row.section, row.key, kMissing), row.value) << "[" << row.section << "] " << row.key;
    // Given plainly, they are not overridden at an anchor.
    for (const char* key : {"Center", "Spot", "FilterMode"}) {
        char value[64];
        // The default is empty, so a length of 0 shows that no value stands at the <0> anchor. One
        // there would be ignored beside the plain key.
        EXPECT_EQ(profile.Lookup(key == std::string("Center") ? "Form" : "Low", (std::string(key) + " <0>").c_str(), "",
                                 value, sizeof value), 0) << key;
    }
}

}  // namespace
}  // namespace canvora::tools
