// Every quoted include of the repository against the layer table, and the
// check itself on a small tree where it must fail.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/include_rules/include_rules.h"

namespace fs = std::filesystem;
using canvora::tests::CheckIncludes;
using canvora::tests::Describe;
using canvora::tests::IncludeViolation;

namespace {

// Each violation becomes its own non-fatal failure, so one run lists every broken include instead
// of stopping at the first.
TEST(IncludeRules, EveryIncludeOfTheRepositoryKeepsToTheLayers) {
    const std::vector<IncludeViolation> found = CheckIncludes(CANVORA_SOURCE_DIR);
    for (const IncludeViolation& v : found) ADD_FAILURE() << Describe(v);
}

// A throw-away source tree.
class FixtureTree {
public:
    FixtureTree() {
        // mkdtemp overwrites the six X's in place, so the name has to sit in a writable string;
        // root_ takes it only after the folder exists.
        std::string pattern = (fs::temp_directory_path() / "include-rules-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        root_ = pattern;
    }
    ~FixtureTree() {
        std::error_code ignored;
        // The overload with an error code does not throw. An exception leaving a destructor would
        // end the whole test program, so a failed removal only leaves the folder behind.
        fs::remove_all(root_, ignored);
    }
    void Write(const std::string& path, const std::string& text) const {
        // An ofstream does not create folders, so the parents come first. The unnamed stream is
        // closed at the end of its statement, so the text is on disk before CheckIncludes reads
        // it.
        fs::create_directories((root_ / path).parent_path());
        std::ofstream(root_ / path) << text;
    }
    const fs::path& Root() const { return root_; }

private:
    fs::path root_;
};

struct Case {
    const char* file;
    const char* text;
    int line;          // of the expected violation; -1: none expected
    const char* rule;  // a part of the rule's words
};

const Case kCases[] = {
    {"imaging/upward.cpp", "#include <vector>\n\n#include \"engine2/expert_base.h\"\n", 3,
     "imaging may include only platform, support, records; engine2 (a higher layer) is not below it"},
    {"imaging/downward.cpp", "#include \"imaging/image.h\"\n#include \"support/ka_failure.h\"\n", -1, ""},
    {"engine2/sibling.cpp", "  # include \"engine1/step.h\"\n", 1, "engine1 (same layer)"},
    {"engine1/bound.cpp", "#include \"base/base_api.h\"\n", -1, ""},
    {"engine2/beyond_the_exports.cpp", "#include \"base/material_store.h\"\n", 1, "engine2 may include only"},
    {"base/both_generations.cpp", "#include \"engine2/paint_context.h\"\n", 1,
     "base may not include engine2: base serves both engine generations"},
    {"painters2/kelvo/kelvo.cpp", "#include \"engine1/frame.h\"\n", 1, "a skill-2 painter builds on engine2/ only"},
    {"host/main_app.cpp", "#include \"launcher/app.h\"\n", 1, "launcher (same layer)"},
    {"tools/karegistry.cpp", "#include \"launcher/core/painter_menu.h\"\n", -1, ""},
    {"launcher/core/x.cpp", "#include \"tools/read_photo.h\"\n", 1, "tools (a higher layer)"},
    {"tests/anything.cpp", "#include \"tools/x.h\"\n#include \"launcher/y.h\"\n", -1, ""},
    {"imaging/scale/tests/kernel_test.cpp", "#include \"imaging/testing/test_pictures.h\"\n", -1, ""},
    {"imaging/scale/tests/upward_test.cpp", "#include \"imgio/imgio_lib.h\"\n", 1, "imaging may include only"},
    {"imaging/scale/kernel.cpp", "#include \"imaging/testing/test_pictures.h\"\n", 1,
     "only test code includes test helpers"},
    {"imaging/commented.cpp", "// #include \"engine2/x.h\"\n#include \"gtest/gtest.h\"\n#include \"near.h\"\n", -1, ""},
    {"imaging/outside.cpp", "#include \"scripts/x.h\"\n", 1, "folder scripts/ has no place in the layers"},
    {"newfolder/thing.cpp", "int x;\n", 0, "folder newfolder/ has no place in the layers"},
    {"build/release/generated.cpp", "#include \"engine2/x.h\"\n", -1, ""},
    {"imaging/nested/build/CMakeCache.txt", "", -1, ""},
    {"imaging/nested/build/generated.cpp", "#include \"engine2/x.h\"\n", -1, ""},
};

// Proves the check can fail: each planted upward include is reported with its
// file, line and rule, and nothing else is.
TEST(IncludeRules, FailsOnAPlantedUpwardIncludeNamingFileLineAndRule) {
    FixtureTree tree;
    // An unknown folder in an include is reported only if it exists under the root. Without this
    // empty folder, "scripts/x.h" would pass as a library header, as "gtest/gtest.h" does.
    fs::create_directories(tree.Root() / "scripts");
    for (const Case& c : kCases) tree.Write(c.file, c.text);
    const std::vector<IncludeViolation> found = CheckIncludes(tree.Root());

    // First direction: nothing beyond the plan is reported. Reported lines are 0 or more, so a row
    // with -1 matches none of them, and a violation in such a file lands in this list.
    std::vector<std::string> unexpected;
    for (const IncludeViolation& v : found) {
        bool expected = false;
        for (const Case& c : kCases) expected |= v.file == c.file && v.line == c.line;
        if (!expected) unexpected.push_back(Describe(v));
    }
    EXPECT_TRUE(unexpected.empty()) << ::testing::PrintToString(unexpected);
    // Other direction: every planned violation is found. The loop above cannot see this, as an
    // empty result would satisfy it.
    for (const Case& c : kCases) {
        if (c.line < 0) continue;
        bool reported = false;
        for (const IncludeViolation& v : found) {
            if (v.file != c.file || v.line != c.line) continue;
            reported = true;
            EXPECT_NE(v.rule.find(c.rule), std::string::npos) << Describe(v) << "\nwanted: " << c.rule;
            // rfind with position 0 tests for a prefix: it gives 0 only when the text begins with,
            // say, "engine2/sibling.cpp:1: ".
            EXPECT_EQ(Describe(v).rfind(std::string(c.file) + ":" + std::to_string(c.line) + ": ", 0), 0u)
                << Describe(v);
        }
        EXPECT_TRUE(reported) << c.file << " line " << c.line << " was not reported";
    }
}

}  // namespace
