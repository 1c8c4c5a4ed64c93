// The sixteen shipped painter descriptions, and batch files on disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>

#include "launcher/core/batch_file.h"
#include "launcher/core/tests/program_data_folder.h"
#include "support/settings/painter_registry.h"
#include "support/settings/testing/temp_home.h"

namespace canvora::launcher {
namespace {

using support::testing::ReadFileText;
using support::testing::TempFolder;
using support::testing::WriteFileText;

TEST(PainterFiles, TheSixteenShippedPaintersAreDescribed) {
    // The settings path names no real file, so the result rests on the program folder and not on
    // what a user of this machine has saved.
    const support::PainterRegistry r = support::ScanPainters(CANVORA_PROGRAM_DIR, "/nonexistent/Main.ini");
    ASSERT_EQ(r.Count(), 16);
    const std::set<std::string> words = {"Water", "Oil", "Pastel", "Print", "Media", "Real", "Exp"};
    for (int i = 0; i < r.Count(); ++i) {
        const support::Painter& p = r[i];
        // The IDs run from 1 without gaps in the registry's order, so a painter's index is its ID
        // minus one.
        EXPECT_EQ(p.id, i + 1) << p.name;
        EXPECT_NE(p.caption, "?");
        EXPECT_GT(p.description.size(), 60u) << p.name;
        EXPECT_GE(p.year, 1800);
        EXPECT_GE(p.canvas, 0);
        EXPECT_LT(p.canvas, 20);
        EXPECT_EQ(p.samplePath, std::string(CANVORA_PROGRAM_DIR) + "/" + p.name + "Sample.jpg");
        std::string type = p.type;
        std::size_t at = 0;
        while (at < type.size()) {
            // The type is split at single spaces. For the last word find returns npos, which min
            // turns into the length, and the step past it ends the loop. Two spaces in a row would
            // give an empty word, which is not in the set and fails.
            const std::size_t end = std::min(type.find(' ', at), type.size());
            EXPECT_EQ(words.count(type.substr(at, end - at)), 1u) << p.name << ": " << type;
            at = end + 1;
        }
    }
    // The painters' modules built so far ship beside them.
    for (const char* name : {"Kelvo", "Brisa", "Ornaly", "Dravet", "Simmo", "Quenby", "Harlix", "Jembre", "Nuvar"}) {
        int i = 0;
        while (i < r.Count() && r[i].name != name) ++i;
        // The search stops at Count() when the name is not found, so this has to end the test
        // before r[i] is used as an index.
        ASSERT_LT(i, r.Count()) << name;
        // The bit is tested by itself because a painter may have its other module too.
        EXPECT_TRUE(r[i].presence & support::kSkill2Module) << name;
    }
}

TEST(BatchFiles, SaveAndLoadThroughTheDisk) {
    TempFolder folder;
    const std::vector<int> ids = {1, 2, 5};
    auto s = std::make_unique<BatchSettings>();
    s->inputCount = 1;
    SetFieldText(s->inputPaths[0], "/p/a.jpg");
    s->painterMasks[0] = 0b100;
    ASSERT_EQ(SaveBatchFile(folder / "Last.bt", ids, *s), 1);
    const std::string bytes = ReadFileText(folder / "Last.bt");
    // The file has its full fixed size even with a single input path in use.
    EXPECT_EQ(bytes.size(), kBatchFileBytes);
    EXPECT_EQ(bytes, EncodeBatchFile(*s, ids));

    auto loaded = std::make_unique<BatchSettings>();
    ASSERT_EQ(LoadBatchFile(folder / "Last.bt", ids, *loaded), 1);
    EXPECT_EQ(loaded->painterMasks[0], 0b100u);

    // Missing, too long, or in a folder that does not exist: nothing changes.
    auto kept = std::make_unique<BatchSettings>();
    // The 9 marks settings that were there before; it must survive both failed loads below.
    kept->inputCount = 9;
    EXPECT_EQ(LoadBatchFile(folder / "none.bt", ids, *kept), 0);
    // The first part is a valid batch file and just four bytes follow it, so the loader has to
    // check the whole length and not merely read what it needs.
    WriteFileText(folder / "long.bt", bytes + "more");
    EXPECT_EQ(LoadBatchFile(folder / "long.bt", ids, *kept), 0);
    EXPECT_EQ(kept->inputCount, 9);
    // A save does not create folders on the way; the listing at the end would show "no" if it did.
    EXPECT_EQ(SaveBatchFile(folder / "no/such/folder/x.bt", ids, *s), 0);

    // A save that fails leaves the old file whole.
    WriteFileText(folder / "old.bt", "old");
    // Without write permission on the folder no file can be created or renamed in it, though
    // old.bt itself could still be written in place. Finding its old text afterwards shows that
    // the save does not overwrite it directly.
    std::filesystem::permissions(folder.Path(),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const bool canStillWrite = SaveBatchFile(folder / "old.bt", ids, *s) == 1;  // root ignores permissions
    // Permissions come back before anything is checked, because nothing in the folder can be
    // deleted without them.
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_all);
    if (!canStillWrite) {
        EXPECT_EQ(ReadFileText(folder / "old.bt"), "old");
    }
    std::vector<std::string> entries;
    for (const auto& e : std::filesystem::directory_iterator(folder.Path())) entries.push_back(e.path().filename());
    // A directory is listed in no fixed order, so the names are sorted before they are compared.
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::string>{"Last.bt", "long.bt", "old.bt"})) << "no temporary file left";
}

TEST(BatchFiles, LastBatchLivesInTheDataFolder) {
    const testing::ProgramDataFolder folder;
    const std::string path = LastBatchFilePath(folder.data);
    EXPECT_EQ(path, folder.DataPath("Last.bt"));
    const std::vector<int> ids = {1};
    auto s = std::make_unique<BatchSettings>();
    EXPECT_EQ(LoadBatchFile(path, ids, *s), 0) << "made empty: the dialog starts fresh";
    // The failed load has left the settings as constructed, so the dialog can go on with them and
    // save them later to the same path.
    EXPECT_EQ(s->jpegQuality, kBatchFreshJpegQuality);
    s->inputCount = 1;
    ASSERT_EQ(SaveBatchFile(path, ids, *s), 1);
    auto back = std::make_unique<BatchSettings>();
    ASSERT_EQ(LoadBatchFile(path, ids, *back), 1);
    EXPECT_EQ(back->inputCount, 1);
}

}  // namespace
}  // namespace canvora::launcher
