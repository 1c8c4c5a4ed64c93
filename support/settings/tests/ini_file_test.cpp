/*
 * Pins down how IniFile reads, writes and batches, and ends with a random test of IniDocument
 * alone. Each fixture test has its own temporary folder; it usually puts exact bytes into a file,
 * acts through IniFile and compares values or the whole file text, so that line ends, comments and
 * order count too. Where the text cannot show the effect, stat and lstat give the file's size,
 * rights, inode or type.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <random>
#include <thread>

#include "support/settings/ini_document.h"
#include "support/settings/ini_file.h"
#include "support/settings/testing/temp_home.h"

using namespace canvora::support;
using namespace canvora::support::testing;

namespace {

// The second [window] repeats the first in another case: Left must stay 10 and Only must not be
// found. Count ends in letters to show where integer reading stops.
const char* const kProfile =
    "; a comment line\r\n"
    "[Window]\r\n"
    "Left = 10 \r\n"
    "Top=  -5\r\n"
    "Name=\"  quoted  \"\r\n"
    "Single='x'\r\n"
    "Mismatch=\"abc'\r\n"
    "Empty=\r\n"
    "\tSpaces =   a b  \r\n"
    "Count=12abc\r\n"
    "[window]\r\n"
    "Left=99\r\n"
    "Only=second\r\n"
    "[ Paths ]\r\n"
    "Recent1=/home/u/a b.png\r\n"
    "NoEquals\r\n"
    ";Hidden=1\r\n";

class IniFileTest : public ::testing::Test {
protected:
    TempFolder folder_{"ini-test"};
    // Built from folder_, which therefore has to be declared before it. The file itself does not
    // exist until a test writes it.
    std::string path_ = folder_ / "settings.ini";
};

struct StringCase {
    const char *section, *key, *fallback, *expected;
};

TEST_F(IniFileTest, ReadsAsTheProfileFunctionsDo) {
    WriteFileText(path_, kProfile);
    IniFile ini(path_);
    // No stored value is "d", so getting "d" back proves that the key was not found.
    const StringCase cases[] = {
        {"Window", "Left", "d", "10"},            // blanks around key and value trimmed
        {"WINDOW", "left", "d", "10"},            // case of section and key ignored
        {"Window", "Top", "d", "-5"},
        {"Window", "Name", "d", "  quoted  "},    // quotes stripped, blanks inside kept
        {"Window", "Single", "d", "x"},
        {"Window", "Mismatch", "d", "\"abc'"},   // unmatched quotes stay
        {"Window", "Empty", "d", ""},             // present and empty is not missing
        {"Window", "Spaces", "d", "a b"},
        {"Window", "Only", "d", "d"},             // a repeated section is not read
        {" paths ", "RECENT1", "d", "/home/u/a b.png"},
        {"Window", "Missing", "dflt", "dflt"},
        {"Nowhere", "Left", "d", "d"},
        {"Paths", "NoEquals", "d", "d"},
        {"Paths", ";Hidden", "d", "d"},           // comments are no keys
    };
    for (const auto& c : cases)
        EXPECT_EQ(ini.GetString(c.section, c.key, c.fallback), c.expected) << c.section << "/" << c.key;

    EXPECT_EQ(ini.GetInt("Window", "Left", 7), 10);
    EXPECT_EQ(ini.GetInt("Window", "Top", 7), -5);
    EXPECT_EQ(ini.GetInt("Window", "Count", 7), 12);
    // The value is there but starts with a letter, so the result is 0; the fallback serves only
    // empty or missing values, as in the next two lines.
    EXPECT_EQ(ini.GetInt("Window", "Name", 7), 0);   // no digits
    EXPECT_EQ(ini.GetInt("Window", "Empty", 7), 7);
    EXPECT_EQ(ini.GetInt("Window", "Missing", 7), 7);
}

TEST_F(IniFileTest, ReadsLfAndCrLfAlikeAndWritesCrLf) {
    WriteFileText(path_, "[A]\nx=1\ny=2\n");
    IniFile ini(path_);
    EXPECT_EQ(ini.GetInt("A", "y", 0), 2);
    ASSERT_TRUE(ini.WriteInt("A", "x", 3));
    // Only x was written, yet the line of y ends in CR LF as well: a write puts out the whole file
    // anew.
    EXPECT_EQ(ReadFileText(path_), "[A]\r\nx=3\r\ny=2\r\n");
}

TEST_F(IniFileTest, WritesUpdateInPlaceAndAddWhatIsMissing) {
    WriteFileText(path_, "; keep me\r\n[One]\r\na=1\r\nb=2\r\n\r\n[Two]\r\nc=3\r\n");
    IniFile ini(path_);
    // The key takes the spelling of the write, so "b=2" becomes "B=20", while the header stays
    // [One].
    ASSERT_TRUE(ini.WriteInt("one", "B", 20));         // updated where it stands
    // The entry goes before the blank line that sets off [Two], not after it.
    ASSERT_TRUE(ini.WriteString("One", "new", "n"));   // after the section's last entry
    ASSERT_TRUE(ini.WriteFormat("Three", "f", "%d-%s", 4, "x"));  // a new section at the end
    EXPECT_EQ(ReadFileText(path_),
              "; keep me\r\n[One]\r\na=1\r\nB=20\r\nnew=n\r\n\r\n[Two]\r\nc=3\r\n\r\n[Three]\r\nf=4-x\r\n");
    EXPECT_EQ(ini.GetString("three", "F"), "4-x");
}

TEST_F(IniFileTest, AMissingFileIsCreatedAndAMissingFolderIsAFailure) {
    IniFile ini(path_);
    EXPECT_EQ(ini.GetString("S", "k", "none"), "none");
    ASSERT_TRUE(ini.WriteString("S", "k", "v"));
    // The first section of a new file has no blank line before it, unlike [Three] in the test
    // above.
    EXPECT_EQ(ReadFileText(path_), "[S]\r\nk=v\r\n");
    // Its folder is never made, and a write does not create folders.
    IniFile nowhere(folder_ / "missing/settings.ini");
    EXPECT_FALSE(nowhere.WriteString("S", "k", "v"));
    EXPECT_EQ(TreeListing(folder_.Path()), std::vector<std::string>{"settings.ini"});  // no temporary left
}

TEST_F(IniFileTest, ValuesLongerThanTheLimitOrWithLineBreaksAreRefusedWhole) {
    WriteFileText(path_, "[S]\r\nk=old\r\n");
    IniFile ini(path_);
    // Exactly 259 bytes, the longest value accepted at the end of the test; one more byte makes it
    // 260 and is refused.
    const std::string longest(IniFile::kMaxValue, 'x');
    const std::string before = ReadFileText(path_);
    EXPECT_FALSE(ini.WriteString("S", "k", longest + "y"));
    // The length that counts is that of the formatted text, which is refused rather than cut to
    // fit.
    EXPECT_FALSE(ini.WriteFormat("S", "k", "%s%s", longest.c_str(), "y"));
    EXPECT_FALSE(ini.WriteString("S", "k", "two\r\n[Other]\r\nk=injected"));
    // '=' ends a key and ']' ends a section name in the file, so names holding them are refused,
    // as is an empty section name.
    EXPECT_FALSE(ini.WriteString("S", "k=", "v"));
    EXPECT_FALSE(ini.WriteString("S]", "k", "v"));
    EXPECT_FALSE(ini.WriteString("", "k", "v"));
    // After six refused writes the file is the same byte for byte.
    EXPECT_EQ(ReadFileText(path_), before);
    ASSERT_TRUE(ini.WriteString("S", "k", longest));
    EXPECT_EQ(ini.GetString("S", "k"), longest);
}

TEST_F(IniFileTest, TheBufferFormCutsAtItsSizeOnACharacterBoundary) {
    WriteFileText(path_, "[S]\r\nk=abc\xC3\xA9z\r\n");  // "abcéz"
    IniFile ini(path_);
    char out[8];
    // The value has 6 bytes, the 'é' taking two, and fits with its terminator into the 8.
    EXPECT_EQ(ini.GetString("S", "k", "d", out, sizeof out), 6);
    EXPECT_STREQ(out, "abc\xC3\xA9z");
    // Size 5 leaves room for 4 bytes, which would end on the first byte of the 'é', so the cut
    // moves back to 3.
    EXPECT_EQ(ini.GetString("S", "k", "d", out, 5), 3);  // "abc" and not half of the 'é'
    EXPECT_STREQ(out, "abc");
    EXPECT_EQ(ini.GetString("S", "missing", "dflt  ", out, sizeof out), 4);  // trailing blanks dropped
    EXPECT_STREQ(out, "dflt");
    EXPECT_EQ(ini.GetString("S", "missing", nullptr, out, sizeof out), 0);
    EXPECT_STREQ(out, "");
    EXPECT_EQ(ini.GetString("S", "k", "d", out, 0), 0);
}

TEST_F(IniFileTest, AFileTooLargeToReadIsNeverReplaced) {
    WriteFileText(path_, "[S]\r\nk=1\r\n");
    // Extends the file to 16777217 bytes, one over the limit. The entry k=1 still stands at its
    // start, so reading 5 below shows that the file counts as missing.
    ASSERT_EQ(::truncate(path_.c_str(), static_cast<off_t>(IniFile::kMaxFileBytes) + 1), 0);
    IniFile ini(path_);
    EXPECT_EQ(ini.GetInt("S", "k", 5), 5);
    // A write based on an empty document would wipe out what the file holds, hence the refusal.
    EXPECT_FALSE(ini.WriteInt("S", "k", 2));
    {
        IniFile::Batch batch(ini);
        EXPECT_TRUE(ini.WriteInt("S", "k", 2));  // kept in memory
        EXPECT_FALSE(batch.Commit());             // and never written over the file
    }
    struct stat info {};
    ASSERT_EQ(::stat(path_.c_str(), &info), 0);
    EXPECT_EQ(info.st_size, static_cast<off_t>(IniFile::kMaxFileBytes) + 1);
}

TEST_F(IniFileTest, ABatchWritesOnceAndReadsItsOwnWrites) {
    WriteFileText(path_, "[S]\r\na=1\r\n");
    ::chmod(path_.c_str(), 0640);
    IniFile ini(path_);
    struct stat before {};
    ::stat(path_.c_str(), &before);
    {
        IniFile::Batch batch(ini);
        // Any of these writes would replace the file if it were not held back by the batch.
        for (int i = 0; i < 50; ++i) ASSERT_TRUE(ini.WriteInt("Many", "k" + std::to_string(i), i));
        EXPECT_EQ(ini.GetInt("Many", "k49", -1), 49);
        struct stat during {};
        ::stat(path_.c_str(), &during);
        // A write renames a new file into place, which would show as another inode.
        EXPECT_EQ(during.st_ino, before.st_ino);  // nothing written yet
        // 300 bytes exceed the limit of 259, so this is refused at once and a stays 1.
        EXPECT_FALSE(ini.WriteString("S", "a", std::string(300, 'x')));
        EXPECT_FALSE(batch.Commit());  // one write was refused; the accepted ones land
    }
    // The batch is over, so this value comes from the file and not from memory.
    EXPECT_EQ(ini.GetInt("Many", "k0", -1), 0);
    EXPECT_EQ(ini.GetInt("S", "a", -1), 1);
    struct stat after {};
    ::stat(path_.c_str(), &after);
    // The replacement is a new file, so the rights set at the start have to be carried over to it.
    EXPECT_EQ(after.st_mode & 0777, 0640u);  // the file keeps its rights
}

TEST_F(IniFileTest, WritersOfOneFileLoseNoUpdate) {
    // A batch applies its writes to the file as it is when it commits.
    IniFile first(path_), second(path_);
    {
        // Only first is in a batch, so the write through second reaches the file at once. Commit
        // must then start from the file as it stands, or [B] would be lost.
        IniFile::Batch batch(first);
        ASSERT_TRUE(first.WriteInt("A", "mine", 1));
        ASSERT_TRUE(second.WriteInt("B", "theirs", 2));
        EXPECT_TRUE(batch.Commit());
    }
    EXPECT_EQ(second.GetInt("A", "mine", 0), 1);
    EXPECT_EQ(first.GetInt("B", "theirs", 0), 2);
    // Writers at the same time take turns.
    std::vector<std::thread> writers;
    for (int w = 0; w < 4; ++w)
        writers.emplace_back([this, w] {
            // Each thread has an IniFile of its own and shares just the file. All 100 writes
            // replace it whole, so without taking turns one thread would put back a text lacking
            // another's keys.
            IniFile ini(path_);
            for (int i = 0; i < 25; ++i) ini.WriteInt("W" + std::to_string(w), "k" + std::to_string(i), i);
        });
    // Every writer must be done before the values are read.
    for (auto& writer : writers) writer.join();
    for (int w = 0; w < 4; ++w)
        for (int i = 0; i < 25; ++i)
            ASSERT_EQ(first.GetInt("W" + std::to_string(w), "k" + std::to_string(i), -1), i) << w << " " << i;
}

TEST_F(IniFileTest, WritingThroughALinkReplacesItsTarget) {
    const std::string target = folder_ / "real.ini";
    WriteFileText(target, "[S]\r\nk=1\r\n");
    ASSERT_EQ(::symlink(target.c_str(), path_.c_str()), 0);
    IniFile ini(path_);
    ASSERT_TRUE(ini.WriteInt("S", "k", 2));
    struct stat info {};
    // lstat looks at the link itself, where stat would follow it. Had the rename hit path_
    // directly, a regular file would stand here.
    ASSERT_EQ(::lstat(path_.c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_EQ(ReadFileText(target), "[S]\r\nk=2\r\n");
}

// Random bytes (with the characters that matter over-represented) never
// crash the reader, and what a write leaves reads back the same.
TEST(IniDocument, HostileTextParsesAndRoundTrips) {
    // A fixed seed gives the same texts in each run, so a failure can be repeated.
    std::mt19937 random(7);
    static const char kAlphabet[] = "[]=;\"' \t\r\nabAB\0\xC3\xFF";
    // The alphabet contains a zero byte, at which a plain C string would end, so its length is
    // given; the 1 taken off is the terminator.
    const std::string alphabet(kAlphabet, sizeof kAlphabet - 1);
    for (int round = 0; round < 300; ++round) {
        std::string text;
        const int n = static_cast<int>(random() % 400);
        // About three characters in four come from the alphabet and the rest are arbitrary bytes.
        for (int i = 0; i < n; ++i)
            text += random() % 4 ? alphabet[random() % alphabet.size()] : static_cast<char>(random());
        IniDocument document(text);
        // Set may refuse, depending on the text; the document must read back the same either way.
        const bool set = document.Set("ab", "Ba", "value");
        IniDocument reread(document.Text());
        // Sixteen lookups, in both cases and with an empty section name, compare what is absent as
        // well as what is there.
        for (const char* section : {"a", "ab", "AB", ""})
            for (const char* key : {"a", "b", "ba", "Ba"})
                EXPECT_EQ(reread.Find(section, key), document.Find(section, key));
        if (set) {
            // Looked up in another case than it was set in.
            EXPECT_EQ(reread.Find("AB", "ba"), "value");
        }
    }
}

}  // namespace
