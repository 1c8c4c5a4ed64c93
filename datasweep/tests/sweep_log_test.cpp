/*
 * Checks the log parser and the scope rule on plain strings, without any files on disk. The parser
 * tests feed text to ParseSweepLog and look at both result lists, entries and refused. The scope
 * test builds its entries by hand and calls RefusalOf directly, so a fault in the parser cannot
 * blur its result.
 */
#include <gtest/gtest.h>

#include "datasweep/sweep_log.h"
#include "datasweep/sweep_scope.h"

using namespace canvora::datasweep;

namespace {

// One log line with its line end, and what the parser must make of it. The path stays null for a
// refused line, since that branch of the loop does not read it.
struct LineCase {
    const char* text;
    bool accepted;
    const char* path;  // when accepted
};

TEST(SweepLog, ALineCountsOnlyWithItsPrefixFirstAndACleanAbsolutePath) {
    const LineCase cases[] = {
        {"File Copy: /d/C/x.ini\r\n", true, "/d/C/x.ini"},
        {"File Copy: /d/C/x.ini\n", true, "/d/C/x.ini"},          // LF alone ends a line too
        {"File Copy:/d/C/x.ini\r\n", true, "/d/C/x.ini"},         // no blank: the path follows directly
        {"File Copy:  /d/C/x.ini\r\n", false, nullptr},           // two blanks: the path starts with a blank
        {"Made Dir: /d/C\r\n", true, "/d/C"},
        {"xFile Copy: /d/C/x.ini\r\n", false, nullptr},           // the prefix must come first
        {"Note File Copy: /etc/passwd\r\n", false, nullptr},
        {"file copy: /d/C/x.ini\r\n", false, nullptr},
        {"File Copy: d/C/x.ini\r\n", false, nullptr},             // relative
        {"File Copy: /d/C/../../etc/passwd\r\n", false, nullptr},
        {"File Copy: /d/C/./x.ini\r\n", false, nullptr},
        {"File Copy: /d//C/x.ini\r\n", false, nullptr},
        {"Made Dir: /d/C/\r\n", false, nullptr},
        {"File Copy: /d/C/x\rini\r\n", false, nullptr},           // a CR inside
        {"File Copy: /d/C/x.ini", false, nullptr},                // cut: no line end
    };
    for (const auto& c : cases) {
        const SweepLog log = ParseSweepLog(c.text);
        if (c.accepted) {
            // An assertion that stops the test, because the next line would otherwise index an
            // empty vector.
            ASSERT_EQ(log.entries.size(), 1u) << c.text;
            EXPECT_EQ(log.entries[0].path, c.path);
            EXPECT_TRUE(log.refused.empty());
        } else {
            EXPECT_TRUE(log.entries.empty()) << c.text;
            // A bad line must turn up among the refused ones; being dropped in silence would fail
            // here.
            EXPECT_EQ(log.refused.size(), 1u) << c.text;
        }
    }
    // The length must be given, as a plain literal would end at the NUL and the line would merely
    // look cut. It is 11 for the prefix and its blank, 6 for /d/C/a, then the NUL, b and LF, 20 in
    // all.
    EXPECT_EQ(ParseSweepLog(std::string("File Copy: /d/C/a\0b\n", 20)).entries.size(), 0u);
}

TEST(SweepLog, LongLinesAreReadWholeAndNeverCut) {
    // Lines are read whole, however long: a path cut at 259 characters names another file.
    const std::string longPath = "/d/C/" + std::string(300, 'a');
    SweepLog log = ParseSweepLog("File Copy: " + longPath + "\r\n");
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].path, longPath);
    // With /d/ in front, the path is three bytes longer than kMaxPathBytes, so it must be refused
    // whole and not shortened to fit.
    log = ParseSweepLog("File Copy: /d/" + std::string(kMaxPathBytes, 'a') + "\r\n");
    EXPECT_TRUE(log.entries.empty());
    EXPECT_EQ(log.refused.size(), 1u);
}

TEST(SweepLog, NumbersLinesAndKeepsTheirOrder) {
    const SweepLog log = ParseSweepLog("Made Dir: /d/C\r\n\r\nMade Dir: /d/C/P\r\ngarbage\r\nFile Copy: /d/C/P/x\r\n");
    ASSERT_EQ(log.entries.size(), 3u);
    EXPECT_EQ(log.entries[0].line, 1u);
    EXPECT_EQ(log.entries[1].line, 3u);
    EXPECT_EQ(log.entries[2].action, LogAction::RemoveFile);
    EXPECT_EQ(log.entries[2].line, 5u);
    ASSERT_EQ(log.refused.size(), 1u);
    EXPECT_EQ(log.refused[0].line, 4u);
}

TEST(SweepScope, FilesStrictlyInsideTheDataFolderAndOnlyItsLevelsAsFolders) {
    SweepScope scope;
    scope.home = "/home/u";
    scope.dataHome = "/home/u/.local/share";
    scope.dataFolder = "/home/u/.local/share/C/P/V";
    scope.levels = {"/home/u/.local/share/C", "/home/u/.local/share/C/P", "/home/u/.local/share/C/P/V"};
    scope.programFolder = "/opt/canvora";
    // Each entry holds action, path and line number; the number is 1 throughout because RefusalOf
    // does not read it. Vx/y begins with the text of the data folder but has an x where the slash
    // must be.
    const std::pair<LogEntry, bool> cases[] = {
        {{LogAction::RemoveFile, "/home/u/.local/share/C/P/V/ka.ini", 1}, true},
        {{LogAction::RemoveFile, "/home/u/.local/share/C/P/V/sub/deep.bmp", 1}, true},
        {{LogAction::RemoveFile, "/home/u/.local/share/C/P/V", 1}, false},   // the folder itself
        {{LogAction::RemoveFile, "/home/u/.local/share/C/P/x", 1}, false},   // above the data folder
        {{LogAction::RemoveFile, "/home/u/.local/share/C/P/Vx/y", 1}, false},
        {{LogAction::RemoveFile, "/etc/passwd", 1}, false},
        {{LogAction::RemoveFile, "/home/u/.bashrc", 1}, false},
        {{LogAction::RemoveFile, "/opt/canvora/datasweep.inf", 1}, false},
        {{LogAction::RemoveFolder, "/home/u/.local/share/C", 1}, true},
        {{LogAction::RemoveFolder, "/home/u/.local/share/C/P/V", 1}, true},
        {{LogAction::RemoveFolder, "/home/u/.local/share/C/P/V/sub", 1}, false},
        {{LogAction::RemoveFolder, "/home/u/.local/share", 1}, false},
        {{LogAction::RemoveFolder, "/home/u", 1}, false},
        {{LogAction::RemoveFolder, "/home", 1}, false},
        {{LogAction::RemoveFolder, "/", 1}, false},
        {{LogAction::RemoveFolder, "/opt/canvora", 1}, false},
    };
    // RefusalOf returns a reason when it refuses, so an empty result means allowed and has to be
    // negated to compare.
    for (const auto& [entry, allowed] : cases)
        EXPECT_EQ(!RefusalOf(scope, entry).has_value(), allowed) << entry.path;
    // A program folder inside the data folder stays, and all in it.
    scope.programFolder = "/home/u/.local/share/C/P/V/bin";
    EXPECT_TRUE(RefusalOf(scope, {LogAction::RemoveFile, "/home/u/.local/share/C/P/V/bin/datasweep.inf", 1}));
    // V is a level and was allowed above; now it is refused because it lies above the program
    // folder. The ka.ini beside bin is still allowed, so the program folder shields only itself,
    // what it holds and the folders over it.
    EXPECT_TRUE(RefusalOf(scope, {LogAction::RemoveFolder, "/home/u/.local/share/C/P/V", 1}));
    EXPECT_FALSE(RefusalOf(scope, {LogAction::RemoveFile, "/home/u/.local/share/C/P/V/ka.ini", 1}));
}

}  // namespace
