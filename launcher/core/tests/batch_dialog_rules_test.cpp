// The batch dialog's rules on its record: painter masks shown and given,
// the adjust list, adding and deleting entries, Filter and hover texts.
#include <gtest/gtest.h>

#include <memory>

#include "launcher/core/batch_dialog_rules.h"

namespace canvora::launcher {
namespace {

// Checks rules that work on a BatchSettings record alone, with no dialog open. WithInputs fills a
// record with paths and painter masks in parallel slots; tests change it through the rule
// functions and then read either the record's fields or the functions' answers. Slot i of
// inputPaths belongs to slot i of painterMasks, so adding and deleting must keep both in step. The
// later tests cover plain lists and strings: adjust entries, type keywords and hover texts.
std::unique_ptr<BatchSettings> WithInputs(std::vector<std::pair<std::string, std::uint32_t>> inputs) {
    auto settings = std::make_unique<BatchSettings>();
    for (const auto& [path, mask] : inputs) {
        SetFieldText(settings->inputPaths[settings->inputCount], path);
        settings->painterMasks[settings->inputCount++] = mask;
    }
    return settings;
}

// Accepts every path, so only the rules' own checks (absolute, new, short enough, room left)
// decide.
const auto kAnyPicture = [](const std::string&) { return true; };

TEST(BatchDialogRules, PainterMasksShownAndGiven) {
    // No input at all: the current painter.
    EXPECT_EQ(ShownPainterMask(*WithInputs({}), {}, 3), 1u << 3);
    // A mask has 32 bits, so painter 40 has none and the answer is 0 instead of a shift past the
    // type's width.
    EXPECT_EQ(ShownPainterMask(*WithInputs({}), {}, 40), 0u);
    auto settings = WithInputs({{"/a.jpg", 0b001}, {"/b.jpg", 0b110}, {"/c.jpg", 0b1000}});
    const int both[] = {0, 1};
    EXPECT_EQ(ShownPainterMask(*settings, both, 0), 0b111u);
    // Inputs exist but none is selected: the mask is empty, and the current painter counts only
    // for an empty record.
    EXPECT_EQ(ShownPainterMask(*settings, {}, 0), 0u);
    // Two files with different painters, then a painter clicked: both get exactly it.
    GivePainters(*settings, both, 0b100);
    EXPECT_EQ(settings->painterMasks[0], 0b100u);
    EXPECT_EQ(settings->painterMasks[1], 0b100u);
    EXPECT_EQ(settings->painterMasks[2], 0b1000u);
    // A new file gets the shown mask.
    const std::string added[] = {"/d.jpg"};
    EXPECT_EQ(AddInputFiles(*settings, added, 0b11, kAnyPicture), std::vector<int>{3});
    EXPECT_EQ(settings->painterMasks[3], 0b11u);
}

TEST(BatchDialogRules, InputsAreAddedOnceUpToTheRecordsRoom) {
    auto settings = WithInputs({{"/a.jpg", 1}});
    // Four of the five are refused: a duplicate, a relative path, one the callback rejects, and
    // one of 301 characters, longer than a path field holds. Only /b.jpg goes in, and the answer
    // lists the slots filled, here slot 1.
    const std::string paths[] = {"/a.jpg", "relative.jpg", "/notes.txt", "/b.jpg", "/" + std::string(300, 'x')};
    EXPECT_EQ(AddInputFiles(*settings, paths, 1, [](const std::string& p) { return p != "/notes.txt"; }),
              std::vector<int>{1});
    EXPECT_EQ(FieldText(settings->inputPaths[1]), "/b.jpg");

    std::vector<std::string> many;
    for (int i = 0; i < 300; ++i) many.push_back("/p" + std::to_string(i) + ".jpg");
    // Two inputs are already there, so the first 254 of the 300 fit and the rest are dropped.
    AddInputFiles(*settings, many, 1, kAnyPicture);
    EXPECT_EQ(settings->inputCount, kBatchMaxInputs);  // the 257th is not added

    auto few = WithInputs({{"/a.jpg", 1}, {"/b.jpg", 2}, {"/c.jpg", 4}, {"/d.jpg", 8}});
    // Slots 0 and 2 go; the survivors move up in order, each with its own mask, and the freed
    // slots are blanked so no old path stays behind the count.
    const int gone[] = {0, 2};
    DeleteInputFiles(*few, gone);
    ASSERT_EQ(few->inputCount, 2);
    EXPECT_EQ(FieldText(few->inputPaths[0]), "/b.jpg");
    EXPECT_EQ(few->painterMasks[0], 2u);
    EXPECT_EQ(FieldText(few->inputPaths[1]), "/d.jpg");
    EXPECT_EQ(few->painterMasks[1], 8u);
    EXPECT_EQ(FieldText(few->inputPaths[2]), "");
}

TEST(BatchDialogRules, AdjustListAndItsSelection) {
    auto settings = WithInputs({});
    const std::string first[] = {"/k/x.kao", "/k/y.kao"};
    // The relative entry is stored and counted for painter 1, but AdjustListFor leaves it out of
    // the shown list.
    const std::string second[] = {"/k/y.kao", "/k/z.kao", "relative.kao"};
    GiveAdjustFiles(*settings, 0b01, first);
    GiveAdjustFiles(*settings, 0b10, second);
    EXPECT_EQ(settings->adjustCounts[1], 3);
    // The lists of the selected painters are merged in painter order, and y.kao, which both have,
    // appears once.
    EXPECT_EQ(AdjustListFor(*settings, 0b11), (std::vector<std::string>{"/k/x.kao", "/k/y.kao", "/k/z.kao"}));
    EXPECT_EQ(AdjustListFor(*settings, 0b10), (std::vector<std::string>{"/k/y.kao", "/k/z.kao"}));
    // Entries deleted, nothing selected: the selected painters have none.
    GiveAdjustFiles(*settings, 0b01, {});
    EXPECT_EQ(settings->adjustCounts[0], 0);
    EXPECT_EQ(FieldText(settings->adjustPaths[0][0]), "");
    // At most 32 per painter.
    std::vector<std::string> many;
    for (int i = 0; i < 40; ++i) many.push_back("/k/" + std::to_string(i) + ".kao");
    GiveAdjustFiles(*settings, 0b100, many);
    EXPECT_EQ(settings->adjustCounts[2], kBatchMaxAdjust);
}

TEST(BatchDialogRules, AdjustEntriesAreKaoFilesOnceUpTo256) {
    std::vector<std::string> list{"/k/x.kao"};
    // X.KAO repeats x.kao because case is ignored in the comparison; /k.kao/y has the dot in its
    // folder, not in its file name. Only y.Kao is added, spelled as given, at index 1.
    const std::string paths[] = {"/k/X.KAO", "/k/y.txt", "/k.kao/y", "/k/y.Kao", "relative.kao"};
    EXPECT_EQ(AddAdjustFiles(list, paths), std::vector<int>{1});
    EXPECT_EQ(list, (std::vector<std::string>{"/k/x.kao", "/k/y.Kao"}));
    std::vector<std::string> many;
    for (int i = 0; i < 300; ++i) many.push_back("/k/" + std::to_string(i) + ".kao");
    // The list holds two entries already, so 254 of the 300 are taken.
    AddAdjustFiles(list, many);
    EXPECT_EQ(list.size(), 256u);  // the 257th entry is not added
}

TEST(BatchDialogRules, FilterKeywordsSelectByType) {
    // Bit i of the answer stands for types[i]. The last type contains two keywords, so it is found
    // under both 33112 and 33117.
    const std::string types[] = {"Watercolor", "Oil painting", "Pastel", "Woodblock Print", "Mixed Media",
                                 "Realism oil", "Expressionist Oil"};
    EXPECT_EQ(FilterPainters(types, FilterKeyword(33111)), 0b0000001u);
    EXPECT_EQ(FilterPainters(types, FilterKeyword(33112)), 0b1000010u);  // case-sensitive: "oil" is not "Oil"
    EXPECT_EQ(FilterPainters(types, FilterKeyword(33114)), 0b0001000u);
    EXPECT_EQ(FilterPainters(types, FilterKeyword(33116)), 0b0100000u);
    EXPECT_EQ(FilterPainters(types, FilterKeyword(33117)), 0b1000000u);
    // An unknown command selects no painter, not all of them.
    EXPECT_EQ(FilterPainters(types, FilterKeyword(1)), 0u);
}

TEST(BatchDialogRules, HoverTextsKeepWholeCharacters) {
    EXPECT_EQ(InputHoverText("/a.jpg", 1500), "/a.jpg (1.5K bytes)");
    const std::string longPath = "/photos/" + std::string(80, 'p') + ".jpg";
    const std::string text = InputHoverText(longPath, 2000000);
    EXPECT_TRUE(text.starts_with("..."));
    EXPECT_TRUE(text.ends_with(".jpg (2M bytes)"));
    // The text is cut from the front so the file's end and size stay readable: three dots and 57
    // characters, of which ".jpg (2M bytes)" takes 15 and leaves 42 of the p's.
    EXPECT_EQ(text.size(), 60u);
    // Two-byte characters: 57 characters kept, none split.
    std::string accented;
    for (int i = 0; i < 70; ++i) accented += "\xC3\xA9";  // é
    // 57 characters are 114 bytes here. A cut after 57 bytes would fall inside a character, since
    // each one takes two.
    const std::string shortened = ShortenedHoverText(accented);
    EXPECT_EQ(shortened, "..." + accented.substr(0, 57 * 2));
    EXPECT_EQ(ShortenedHoverText(accented.substr(0, 120)), accented.substr(0, 120));  // 60 characters stay
    EXPECT_EQ(BatchSummaryLine(3, 6, 1500000), "Input Files: 3  Output Files: 6  Total Size: 1.5M bytes");
}

}  // namespace
}  // namespace canvora::launcher
