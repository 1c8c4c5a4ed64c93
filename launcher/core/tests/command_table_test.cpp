// The command table and the menu bar built from it.
#include <gtest/gtest.h>

#include <algorithm>

#include "launcher/core/command_table.h"

namespace canvora::launcher {
namespace {

// Checks the command table through the functions the menus are built with: MenuBar gives the
// popups and their item numbers, FindCommand turns a number into its table entry, and the entry's
// enable and check rules are evaluated against a CommandState. The states are plain flags that a
// test sets by hand, so each rule can be tried without a window, a scanner or a clipboard. Items
// picks out one popup by its title, ampersand included, and gives an empty list when the bar has
// no such popup.
std::vector<int> Items(const std::vector<MenuPopup>& bar, std::string_view title) {
    for (const MenuPopup& popup : bar)
        if (popup.title == title) return popup.items;
    return {};
}

TEST(CommandTable, EveryMenuItemIsACommandWithAText) {
    for (bool document : {false, true})
        for (const MenuPopup& popup : MenuBar(document))
            for (int item : popup.items) {
                // Separators and slots share the item list with the commands but have no table
                // entry; a slot marks the place where a list is filled in, so looking it up would
                // fail the test wrongly.
                if (item == kSeparator || item == kRecentFilesSlot || item == kWindowListSlot ||
                    item == kPainterListSlot)
                    continue;
                const Command* command = FindCommand(item);
                // Has to be an assertion that stops the test, because the next line reads through
                // the pointer.
                ASSERT_NE(command, nullptr) << item;
                EXPECT_FALSE(SplitMenuText(command->text).label.empty()) << item;
            }
    EXPECT_EQ(FindCommand(12345), nullptr);
}

TEST(CommandTable, WithoutADocumentTheViewCommandsAndTheWindowMenuGo) {
    const std::vector<MenuPopup> bare = MenuBar(false);
    const std::vector<MenuPopup> full = MenuBar(true);
    std::vector<std::string_view> titles;
    for (const MenuPopup& popup : bare) titles.push_back(popup.title);
    EXPECT_EQ(titles, (std::vector<std::string_view>{"&File", "&View", "&Help"}));
    // Only the two bar switches remain, and the separators between the dropped groups go with
    // them, so the menu does not end in a line.
    EXPECT_EQ(Items(bare, "&View"), (std::vector<int>{commands::kViewToolbar, commands::kViewStatusBar}));
    EXPECT_EQ(Items(full, "&View"),
              (std::vector<int>{commands::kViewToolbar, commands::kViewStatusBar, kSeparator, commands::kViewActualSize, commands::kViewFull,
                                kSeparator, commands::kViewFitWindow, kSeparator, commands::kViewTextBar}));
    EXPECT_EQ(Items(full, "&Window"),
              (std::vector<int>{commands::kWindowCascade, commands::kWindowTile, kSeparator, commands::kWindowCloseAll,
                                commands::kWindowDiscardAll, kSeparator, kWindowListSlot}));
    // An empty list here means that the bar without a document has no Edit popup at all, as the
    // list of titles above shows.
    EXPECT_EQ(Items(bare, "&Edit"), (std::vector<int>{}));
    EXPECT_EQ(Items(full, "&Edit").front(), commands::kEditUndo);
    EXPECT_EQ(Items(full, "&Paint"), (std::vector<int>{commands::kPaintHost, commands::kPaintDirect, kPainterListSlot,
                                                       commands::kPaintProfile, kSeparator, commands::kPaintFromScratch}));
    // A slot with a title gets a submenu of its own; an empty title, as for the recent files,
    // means there is none.
    EXPECT_EQ(SlotSubmenuTitle(kPainterListSlot), "Direct Paint (&List)");
    EXPECT_EQ(SlotSubmenuTitle(kRecentFilesSlot), "");
    // An empty recent-file list takes its separator with it.
    EXPECT_EQ(Items(MenuBar(false, std::vector<int>{kRecentFilesSlot}), "&File"),
              (std::vector<int>{commands::kFileOpen, commands::kFileOpenClipboard, kSeparator,
                                commands::kFileSelectSource, commands::kFileAcquire, kSeparator, commands::kFileBatch,
                                commands::kFilePreferences, kSeparator, commands::kAppExit}));
}

TEST(CommandTable, EnableAndCheckRules) {
    // With its flags left at their defaults this state has no document, no batch and no painting,
    // the baseline for the rules below.
    CommandState idle;
    CommandState batch;
    batch.batchRunning = true;
    CommandState document;
    document.documentActive = true;
    document.fullMode = true;
    EXPECT_TRUE(IsEnabled(EnableRule::kNoBatch, idle));
    EXPECT_FALSE(IsEnabled(EnableRule::kNoBatch, batch));
    EXPECT_TRUE(IsEnabled(EnableRule::kAlways, batch));
    EXPECT_FALSE(IsEnabled(EnableRule::kDocument, idle));
    EXPECT_TRUE(IsEnabled(EnableRule::kDocument, document));
    // The document stays active, so only the batch can be what turns the combined rule off.
    document.batchRunning = true;
    EXPECT_FALSE(IsEnabled(EnableRule::kNoBatchDocument, document));
    EXPECT_TRUE(IsChecked(CheckRule::kFullMode, document));
    EXPECT_FALSE(IsChecked(CheckRule::kActualMode, document));
    // A view's mode marks nothing without a document.
    EXPECT_FALSE(IsChecked(CheckRule::kActualMode, idle));
    document.paintFromScratch = true;
    EXPECT_TRUE(IsChecked(CheckRule::kPaintFromScratch, document));
}

TEST(CommandTable, NothingIsEnabledWhileAPaintingRuns) {
    CommandState painting;
    painting.documentActive = true;
    painting.painting = true;
    // Goes through the whole table rather than a few samples, so a newly added command is held to
    // this too, including one that stays enabled during a batch.
    for (const Command& command : CommandTable()) EXPECT_FALSE(IsEnabled(command.enable, painting)) << command.id;
    // Paint and Direct Paint wait for a batch; Profile and the switch do not.
    CommandState batch;
    batch.documentActive = true;
    batch.batchRunning = true;
    EXPECT_FALSE(IsEnabled(FindCommand(commands::kPaintHost)->enable, batch));
    EXPECT_FALSE(IsEnabled(FindCommand(commands::kPaintDirect)->enable, batch));
    EXPECT_TRUE(IsEnabled(FindCommand(commands::kPaintProfile)->enable, batch));
    EXPECT_TRUE(IsEnabled(FindCommand(commands::kPaintFromScratch)->enable, batch));
}

// What a running batch leaves: the window commands; what needs the picture
// waits for it.
TEST(CommandTable, EditingAndFileRulesWithAndWithoutABatch) {
    // Sets what the commands in the table below need, apart from a batch, so that the copy differs
    // from it in one flag and any change in the result comes from the batch.
    CommandState ready;
    ready.documentActive = true;
    ready.documentModified = true;
    ready.partSelected = true;
    ready.undoAvailable = true;
    ready.clipboardHasImage = true;
    CommandState batch = ready;
    batch.batchRunning = true;
    struct Case {
        // The command's number, and next to it whether the command stays enabled once the batch
        // flag is set.
        int id;
        bool duringBatch;
    };
    const Case cases[] = {
        {commands::kFileOpen, false},          {commands::kFileOpenClipboard, false},
        {commands::kFilePreferences, false},   {commands::kFileBatch, false},
        {commands::kFileSave, false},          {commands::kFileSaveAs, false},
        {commands::kFileDuplicate, false},     {commands::kEditCopy, false},
        {commands::kEditPaste, false},         {commands::kEditUndo, false},
        {commands::kEditTrim, false},          {commands::kEditSelectAll, false},
        {commands::kRotateClockwise, false},   {commands::kFlipHorizontal, false},
        {commands::kRotateAgain, false},       {commands::kWindowArrange, false},
        {commands::kWindowCascade, true},      {commands::kWindowTile, true},
        {commands::kWindowCloseAll, true},     {commands::kWindowDiscardAll, true},
        {commands::kAppAbout, true},
    };
    for (const Case& c : cases) {
        const Command* command = FindCommand(c.id);
        ASSERT_NE(command, nullptr) << c.id;
        // Checked before the batch case, since a command that was disabled anyway would pass the
        // false expectation for the wrong reason.
        EXPECT_TRUE(IsEnabled(command->enable, ready)) << c.id;
        EXPECT_EQ(IsEnabled(command->enable, batch), c.duringBatch) << c.id;
    }
    // Each condition on its own.
    const auto enabled = [](int id, const CommandState& state) { return IsEnabled(FindCommand(id)->enable, state); };
    // One state is carried through the checks below and flags cleared earlier stay cleared, so the
    // order of the steps matters when a check is added.
    CommandState state = ready;
    state.documentModified = false;
    EXPECT_FALSE(enabled(commands::kFileSave, state));
    // Save needs a changed document while Save As does not, so an unchanged picture can still be
    // written under another name.
    EXPECT_TRUE(enabled(commands::kFileSaveAs, state));
    state.partSelected = false;
    EXPECT_FALSE(enabled(commands::kEditTrim, state));
    EXPECT_FALSE(enabled(commands::kEditSelectAll, state));
    state.clipboardHasImage = false;
    EXPECT_FALSE(enabled(commands::kEditPaste, state));
    EXPECT_FALSE(enabled(commands::kFileOpenClipboard, state));
    // Undo is enabled by either of two flags: with no undo step it goes off here, and a pending
    // overlay alone brings it back below.
    state.undoAvailable = false;
    EXPECT_FALSE(enabled(commands::kEditUndo, state));
    state.overlayPending = true;
    EXPECT_TRUE(enabled(commands::kEditUndo, state)) << "Undo drops a pending paste";
    // Scanning: Acquire with a scanner library, Select Source only while no
    // scanner is open.
    state.twainAvailable = true;
    // The idle flag is still unset at this point, which separates the two commands: Acquire needs
    // just the library, Select Source also needs the idle flag.
    EXPECT_TRUE(enabled(commands::kFileAcquire, state));
    EXPECT_FALSE(enabled(commands::kFileSelectSource, state));
    state.twainIdle = true;
    EXPECT_TRUE(enabled(commands::kFileSelectSource, state));
    state.batchRunning = true;
    EXPECT_FALSE(enabled(commands::kFileAcquire, state));
    EXPECT_FALSE(enabled(commands::kFileSelectSource, state));
    // The batch flag is taken back and the idle flag left set, so the last two checks fail for one
    // reason alone, the unavailable library.
    state.batchRunning = false;
    state.twainAvailable = false;
    EXPECT_FALSE(enabled(commands::kFileAcquire, state));
    EXPECT_FALSE(enabled(commands::kFileSelectSource, state));
    CommandState none;
    // No document here: a picture on the clipboard is enough to open it as a new one, but a paste
    // needs a document to go into.
    none.clipboardHasImage = true;
    EXPECT_TRUE(enabled(commands::kFileOpenClipboard, none));
    EXPECT_FALSE(enabled(commands::kEditPaste, none));
}

TEST(CommandTable, TheStoredRotationIsChecked) {
    // The position in this array is the stored rotation number: 0 is anticlockwise, 1 clockwise, 2
    // the half turn, 3 the vertical and 4 the horizontal flip. Reordering it would break the
    // comparison of kind with rotation.
    const int kinds[] = {commands::kRotateAnticlockwise, commands::kRotateClockwise, commands::kRotateHalf,
                         commands::kFlipVertical, commands::kFlipHorizontal};
    for (int rotation = 0; rotation < 5; ++rotation) {
        CommandState state;
        state.rotation = rotation;
        // Tries all five commands for each stored value, 25 pairs in all, so a second check mark
        // next to the right one is caught as well.
        for (int kind = 0; kind < 5; ++kind)
            EXPECT_EQ(IsChecked(FindCommand(kinds[kind])->check, state), kind == rotation) << rotation << kind;
    }
}

TEST(CommandTable, EnterIsBothReturnKeys) {
    // The key is doubled with its modifier kept and the Enter form first; the comparison is of
    // ordered lists, so swapping the two would fail.
    EXPECT_EQ(AcceleratorKeys("Shift+Enter"), (std::vector<std::string>{"Shift+Enter", "Shift+Return"}));
    EXPECT_EQ(AcceleratorKeys("Ctrl+Enter"), (std::vector<std::string>{"Ctrl+Enter", "Ctrl+Return"}));
    EXPECT_EQ(AcceleratorKeys("Ctrl+Up"), (std::vector<std::string>{"Ctrl+Up"}));
    // A command without a shortcut must give no keys at all, not a list holding one empty text.
    EXPECT_TRUE(AcceleratorKeys("").empty());
}

TEST(CommandTable, MenuTextsSplitAtTheirTab) {
    EXPECT_EQ(SplitMenuText("&Actual Size\tCtrl+Up"), (MenuText{"&Actual Size", "Ctrl+Up"}));
    // Without a tab the whole text is the label and the accelerator stays empty.
    EXPECT_EQ(SplitMenuText("&Version"), (MenuText{"&Version", ""}));
    EXPECT_EQ(SplitMenuText(FindCommand(commands::kViewFitWindow)->text).accelerator, "Ctrl+Space");
    // The label may be empty too: this command has a shortcut but no menu text, so putting it into
    // a popup would fail the label check in the first test.
    EXPECT_EQ(SplitMenuText(FindCommand(commands::kNewDocument)->text), (MenuText{"", "Ctrl+N"}));
}

}  // namespace
}  // namespace canvora::launcher
