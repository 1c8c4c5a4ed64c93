// The registry read from files: .kai files and Main.ini in a folder, the
// sixteen shipped descriptions, and batch files on disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>

#include "launcher/core/batch_file.h"
#include "launcher/core/painter_registry.h"
#include "platform/message_recorder.h"
#include "support/debug_message.h"
#include "launcher/core/tests/program_data_folder.h"
#include "support/settings/testing/temp_home.h"

namespace canvora::launcher {
namespace {

using support::testing::ReadFileText;
using support::testing::TempFolder;
using support::testing::WriteFileText;

TEST(PainterFiles, ScanReadsTheFolderAndMainIni) {
    TempFolder program;
    WriteFileText(program / "b.kai", "[AGENT]\nID=3\nNAME=Beta\nCAPTION=Second\nSAMPLE=b.jpg\nYEAR=1900\n");
    WriteFileText(program / "a.KAI", "[AGENT]\nID=5\nNAME=Alpha\n");
    WriteFileText(program / "c.kai", "[AGENT]\nID=3\nNAME=Gamma\nTYPE=Oil Real\nCANVAS=6\n");
    WriteFileText(program / "evil.kai", "[AGENT]\nID=1\nNAME=../../bin/sh\n");
    WriteFileText(program / "notes.txt", "[AGENT]\nID=0\nNAME=Notes\n");
    std::filesystem::create_directory(program / "folder.kai");
    WriteFileText(program / "Beta.ka2", "");
    WriteFileText(program / "Gamma.ka1", "");
    WriteFileText(program / "Main.ini", "[Gamma]\nSkill=1\n");
    canvora::support::SetDebugMessages(true);
    canvora::platform::MessageRecorder recorder;

    const PainterRegistry r = ScanPainters(program.Path(), program / "Main.ini");
    ASSERT_EQ(r.Count(), 3);
    EXPECT_EQ(r[0].name, "Beta");
    EXPECT_EQ(r[1].name, "Gamma");
    EXPECT_EQ(r[2].name, "Alpha");
    EXPECT_EQ(r[0].caption, "Second");
    EXPECT_EQ(r[0].year, 1900);
    EXPECT_EQ(r[0].samplePath, program / "b.jpg");
    EXPECT_EQ(r[0].moduleBasePath, program / "Beta.ka");
    EXPECT_EQ(r[2].caption, "?") << "missing keys take their defaults";
    EXPECT_EQ(r[2].samplePath, program / "?");
    EXPECT_EQ(r[1].type, "Oil Real");
    EXPECT_EQ(r[1].canvas, 6);
    EXPECT_EQ(r[0].presence, kSkill2Module);
    EXPECT_EQ(r[1].presence, kSkill1Module);
    EXPECT_EQ(r[2].presence, 0);
    EXPECT_EQ(r[0].skill, 2);
    EXPECT_EQ(r[1].skill, 1);
    EXPECT_EQ(recorder.Messages().size(), 1u) << "the refused file";

    const PainterRegistry none = ScanPainters(program / "missing", program / "Main.ini");
    EXPECT_EQ(none.Count(), 0);
}

TEST(PainterFiles, TheSixteenShippedPaintersAreDescribed) {
    const PainterRegistry r = ScanPainters(CANVORA_PROGRAM_DIR, "/nonexistent/Main.ini");
    ASSERT_EQ(r.Count(), 16);
    const std::set<std::string> words = {"Water", "Oil", "Pastel", "Print", "Media", "Real", "Exp"};
    for (int i = 0; i < r.Count(); ++i) {
        const Painter& p = r[i];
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
            const std::size_t end = std::min(type.find(' ', at), type.size());
            EXPECT_EQ(words.count(type.substr(at, end - at)), 1u) << p.name << ": " << type;
            at = end + 1;
        }
    }
    // The painters' modules built so far ship beside them.
    for (const char* name : {"Kelvo", "Brisa", "Ornaly", "Dravet", "Simmo", "Quenby", "Harlix", "Jembre", "Nuvar"}) {
        int i = 0;
        while (i < r.Count() && r[i].name != name) ++i;
        ASSERT_LT(i, r.Count()) << name;
        EXPECT_TRUE(r[i].presence & kSkill2Module) << name;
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
    EXPECT_EQ(bytes.size(), kBatchFileBytes);
    EXPECT_EQ(bytes, EncodeBatchFile(*s, ids));

    auto loaded = std::make_unique<BatchSettings>();
    ASSERT_EQ(LoadBatchFile(folder / "Last.bt", ids, *loaded), 1);
    EXPECT_EQ(loaded->painterMasks[0], 0b100u);

    // Missing, too long, or in a folder that does not exist: nothing changes.
    auto kept = std::make_unique<BatchSettings>();
    kept->inputCount = 9;
    EXPECT_EQ(LoadBatchFile(folder / "none.bt", ids, *kept), 0);
    WriteFileText(folder / "long.bt", bytes + "more");
    EXPECT_EQ(LoadBatchFile(folder / "long.bt", ids, *kept), 0);
    EXPECT_EQ(kept->inputCount, 9);
    EXPECT_EQ(SaveBatchFile(folder / "no/such/folder/x.bt", ids, *s), 0);

    // A save that fails leaves the old file whole.
    WriteFileText(folder / "old.bt", "old");
    std::filesystem::permissions(folder.Path(),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const bool canStillWrite = SaveBatchFile(folder / "old.bt", ids, *s) == 1;  // root ignores permissions
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_all);
    if (!canStillWrite) {
        EXPECT_EQ(ReadFileText(folder / "old.bt"), "old");
    }
    std::vector<std::string> entries;
    for (const auto& e : std::filesystem::directory_iterator(folder.Path())) entries.push_back(e.path().filename());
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
    EXPECT_EQ(s->jpegQuality, kBatchFreshJpegQuality);
    s->inputCount = 1;
    ASSERT_EQ(SaveBatchFile(path, ids, *s), 1);
    auto back = std::make_unique<BatchSettings>();
    ASSERT_EQ(LoadBatchFile(path, ids, *back), 1);
    EXPECT_EQ(back->inputCount, 1);
}

}  // namespace
}  // namespace canvora::launcher
