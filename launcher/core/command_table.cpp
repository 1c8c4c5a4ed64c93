/*
 * Holds the launcher's commands and menu layout as constant tables and answers questions about
 * them. One table gives each command its text, enable rule and check rule; the other gives the
 * order of the menus and refers to commands by id. MenuBar filters the layout into popups of ids,
 * FindCommand leads from an id to its entry, and IsEnabled and IsChecked judge that entry's rules
 * against a CommandState. Nothing here keeps state, so results depend only on the arguments.
 */
#include "launcher/core/command_table.h"

#include <algorithm>
#include <iterator>

namespace canvora::launcher {

namespace {

using enum EnableRule;
using enum CheckRule;

// Sorted by id (checked below).
constexpr Command kCommands[] = {
    {commands::kPaintDirect, "&Direct Paint\tShift+Enter", kNoBatchDocument, kNone},
    {commands::kPaintFromScratch, "Paint from &Scratch", kDocument, kPaintFromScratch},
    {commands::kPaintHost, "&Paint\tCtrl+Enter", kNoBatchDocument, kNone},
    {commands::kPaintProfile, "Pro&file...", kDocument, kNone},
    {commands::kFilePageLayout, "Page &Layout...", kNoBatchDocumentPrinter, kNone},
    {commands::kFileDuplicate, "&Duplicate\tCtrl+Shift+C", kNoBatchDocument, kNone},
    {commands::kFileOpenClipboard, "Open &from Clipboard\tCtrl+Shift+V", kNoBatchClipboardImage, kNone},
    {commands::kFileBatch, "&Batch...", kNoBatch, kNone},
    {commands::kFilePreferences, "Prefere&nces...", kNoBatch, kNone},
    {commands::kFileAcquire, "Ac&quire...", kNoBatchTwain, kNone},
    {commands::kFileSelectSource, "S&elect Source...", kNoBatchTwainIdle, kNone},
    {commands::kEditTrim, "&Trim\tCtrl+X", kNoBatchPartSelected, kNone},
    {commands::kRotateAnticlockwise, "&Anticlockwise\tCtrl+Left", kNoBatchDocument, kRotation0},
    {commands::kRotateClockwise, "&Clockwise\tCtrl+Right", kNoBatchDocument, kRotation1},
    {commands::kEditResize, "Re&size...", kNoBatchDocument, kNone},
    {commands::kRotateHalf, "&180 Degrees", kNoBatchDocument, kRotation2},
    {commands::kFlipVertical, "Flip &Vertically", kNoBatchDocument, kRotation3},
    {commands::kFlipHorizontal, "Flip &Horizontally", kNoBatchDocument, kRotation4},
    {commands::kOverlayConfirm, "Con&firm", kDocument, kNone},
    {commands::kOverlayCancel, "&Cancel", kDocument, kNone},
    {commands::kEditText, "Te&xt", kNoBatchDocument, kNone},
    {commands::kRotateAgain, "", kNoBatchDocument, kNone},
    {commands::kViewToggleZoom, "", kDocument, kNone},
    {commands::kViewActualSize, "&Actual Size\tCtrl+Up", kDocument, kActualMode},
    {commands::kViewFull, "&Full\tCtrl+Down", kDocument, kFullMode},
    {commands::kViewTextBar, "Te&xt Bar", kNoBatchDocument, kTextBarVisible},
    {commands::kWindowArrange, "", kNoBatchDocument, kNone},
    {commands::kViewFitWindow, "&Resize\tCtrl+Space", kDocument, kNone},
    {commands::kWindowTile, "&Tile\tCtrl+Home", kAlways, kTiled},
    {commands::kWindowDiscardAll, "&Discard All", kAlways, kNone},
    {commands::kWindowCloseAll, "Close &All", kAlways, kNone},
    {commands::kAppAbout, "&Version", kAlways, kNone},
    {commands::kHelpPart1, "Part &1", kAlways, kNone},
    {commands::kHelpPart2, "Part &2", kAlways, kNone},
    {commands::kHelpSupport, "&Support", kAlways, kNone},
    {commands::kNewDocument, "\tCtrl+N", kNoBatch, kNone},
    {commands::kFileOpen, "&Open...\tCtrl+O", kNoBatch, kNone},
    {commands::kFileSave, "&Save\tCtrl+S", kNoBatchModified, kNone},
    {commands::kFileSaveAs, "Save &As...\tCtrl+Shift+S", kNoBatchDocument, kNone},
    {commands::kFilePrint, "&Print...\tCtrl+P", kNoBatchDocument, kNone},
    {commands::kEditCopy, "&Copy\tCtrl+C", kNoBatchDocument, kNone},
    {commands::kEditPaste, "&Paste\tCtrl+V", kNoBatchDocumentClipboardImage, kNone},
    {commands::kEditSelectAll, "Select &All\tCtrl+A", kNoBatchPartSelected, kNone},
    {commands::kEditUndo, "&Undo\tCtrl+Z", kNoBatchUndo, kNone},
    {commands::kWindowCascade, "&Cascade\tCtrl+End", kAlways, kNotTiled},
    {commands::kAppExit, "E&xit", kAlways, kNone},
    {commands::kHelpContents, "&Top\tF1", kAlways, kNone},
    {commands::kViewToolbar, "&Toolbar", kAlways, kToolbarVisible},
    {commands::kViewStatusBar, "&Status Bar", kAlways, kStatusBarVisible},
};

// Compares neighbours with >=, so a duplicate id fails the check as well as a misplaced one.
constexpr bool SortedById() {
    for (std::size_t i = 1; i < std::size(kCommands); ++i)
        if (kCommands[i - 1].id >= kCommands[i].id) return false;
    return true;
}
// FindCommand's binary search relies on this order; a new command put in the wrong place stops the
// build instead of being missed at run time.
static_assert(SortedById(), "the command table is kept in ascending id order");

// The menu bar with a document; documentOnly items are left out without one.
struct LayoutEntry {
    // Rows of one popup must stand together, because MenuBar starts a new popup whenever this
    // title changes.
    std::string_view popup;
    // A command id, kSeparator, or a slot such as kRecentFilesSlot that stands for a list.
    int item;
    bool documentOnly;
};
// Separators carry their own documentOnly flag, so a group can vanish together with its line.
// Where filtering still leaves lines side by side or at an edge, DropStraySeparators tidies up.
constexpr LayoutEntry kLayout[] = {
    {"&File", commands::kFileOpen, false},
    {"&File", commands::kFileOpenClipboard, false},
    {"&File", kSeparator, false},
    {"&File", commands::kFileSelectSource, false},
    {"&File", commands::kFileAcquire, false},
    {"&File", commands::kFileSave, true},
    {"&File", commands::kFileSaveAs, true},
    {"&File", commands::kFileDuplicate, true},
    {"&File", kSeparator, true},
    {"&File", commands::kFilePrint, true},
    {"&File", commands::kFilePageLayout, true},
    {"&File", kSeparator, false},
    {"&File", commands::kFileBatch, false},
    {"&File", commands::kFilePreferences, false},
    {"&File", kSeparator, false},
    {"&File", kRecentFilesSlot, false},
    {"&File", kSeparator, false},
    {"&File", commands::kAppExit, false},
    {"&Edit", commands::kEditUndo, true},
    {"&Edit", kSeparator, true},
    {"&Edit", commands::kEditCopy, true},
    {"&Edit", commands::kEditPaste, true},
    {"&Edit", kSeparator, true},
    {"&Edit", commands::kEditSelectAll, true},
    {"&Edit", commands::kEditTrim, true},
    {"&Edit", commands::kEditResize, true},
    {"&Edit", commands::kEditText, true},
    {"&Edit", kSeparator, true},
    {"&Edit", commands::kRotateAnticlockwise, true},
    {"&Edit", commands::kRotateClockwise, true},
    {"&Edit", commands::kRotateHalf, true},
    {"&Edit", commands::kFlipVertical, true},
    {"&Edit", commands::kFlipHorizontal, true},
    {"&View", commands::kViewToolbar, false},
    {"&View", commands::kViewStatusBar, false},
    {"&View", kSeparator, true},
    {"&View", commands::kViewActualSize, true},
    {"&View", commands::kViewFull, true},
    {"&View", kSeparator, true},
    {"&View", commands::kViewFitWindow, true},
    {"&View", kSeparator, true},
    {"&View", commands::kViewTextBar, true},
    {"&Paint", commands::kPaintHost, true},
    {"&Paint", commands::kPaintDirect, true},
    {"&Paint", kPainterListSlot, true},
    {"&Paint", commands::kPaintProfile, true},
    {"&Paint", kSeparator, true},
    {"&Paint", commands::kPaintFromScratch, true},
    {"&Window", commands::kWindowCascade, true},
    {"&Window", commands::kWindowTile, true},
    {"&Window", kSeparator, true},
    {"&Window", commands::kWindowCloseAll, true},
    {"&Window", commands::kWindowDiscardAll, true},
    {"&Window", kSeparator, true},
    {"&Window", kWindowListSlot, true},
    {"&Help", commands::kHelpContents, false},
    {"&Help", kSeparator, false},
    {"&Help", commands::kHelpPart1, false},
    {"&Help", commands::kHelpPart2, false},
    {"&Help", commands::kHelpSupport, false},
    {"&Help", kSeparator, false},
    {"&Help", commands::kAppAbout, false},
};

// Keeps a separator only between two items: separator, A, separator, separator, B, separator
// becomes A, separator, B. A list of nothing but separators ends up empty, which lets MenuBar
// remove the popup.
void DropStraySeparators(std::vector<int>& items) {
    std::vector<int> out;
    for (int item : items) {
        // Testing the output rather than the input catches leading separators and runs of any
        // length.
        if (item == kSeparator && (out.empty() || out.back() == kSeparator)) continue;
        out.push_back(item);
    }
    // The loop cannot know that a separator is the last item, so a trailing one is removed here;
    // there is at most one, as runs are already collapsed.
    if (!out.empty() && out.back() == kSeparator) out.pop_back();
    items = std::move(out);
}

}  // namespace

// The span views the constant table, so it stays valid for the whole run.
std::span<const Command> CommandTable() { return kCommands; }

// Returns a pointer into the constant table, which the caller must not free, or null for an id the
// table lacks.
const Command* FindCommand(int id) {
    const auto* end = std::end(kCommands);
    const auto* it = std::lower_bound(std::begin(kCommands), end, id,
                                      [](const Command& command, int wanted) { return command.id < wanted; });
    // lower_bound gives the first id not less than the wanted one, which may be a different
    // command or the end, so both are checked.
    return it != end && it->id == id ? it : nullptr;
}

// Each rule names the conditions that must hold together; a command is enabled only when all of
// them do.
bool IsEnabled(EnableRule rule, const CommandState& s) {
    // This comes before the rules, so during a painting even kAlways commands are disabled. A
    // running batch alone leaves kAlways and kDocument commands usable.
    if (s.painting) return false;
    switch (rule) {
        case kAlways: return true;
        case kNoBatch: return !s.batchRunning;
        case kDocument: return s.documentActive;
        case kNoBatchDocument: return !s.batchRunning && s.documentActive;
        case kNoBatchPrinter: return !s.batchRunning && s.printerAvailable;
        case kNoBatchDocumentPrinter: return !s.batchRunning && s.documentActive && s.printerAvailable;
        case kNoBatchClipboardImage: return !s.batchRunning && s.clipboardHasImage;
        case kNoBatchTwain: return !s.batchRunning && s.twainAvailable;
        case kNoBatchTwainIdle: return !s.batchRunning && s.twainAvailable && s.twainIdle;
        case kNoBatchModified: return !s.batchRunning && s.documentActive && s.documentModified;
        case kNoBatchPartSelected: return !s.batchRunning && s.documentActive && s.partSelected;
        case kNoBatchDocumentClipboardImage: return !s.batchRunning && s.documentActive && s.clipboardHasImage;
        // A pending overlay enables undo even when no undo step is available.
        case kNoBatchUndo: return !s.batchRunning && s.documentActive && (s.undoAvailable || s.overlayPending);
    }
    // Reached only for a value outside the listed rules, which then counts as disabled.
    return false;
}

// Does not look at painting or batchRunning, so a mark stays on an item that IsEnabled has
// disabled.
bool IsChecked(CheckRule rule, const CommandState& s) {
    switch (rule) {
        case kNone: return false;
        // With an active document exactly one of the actual and full modes is marked; without one,
        // neither is.
        case kActualMode: return s.documentActive && !s.fullMode;
        case kFullMode: return s.documentActive && s.fullMode;
        case kTiled: return s.tiled;
        case kNotTiled: return !s.tiled;
        case kToolbarVisible: return s.toolbarVisible;
        case kStatusBarVisible: return s.statusBarVisible;
        case kTextBarVisible: return s.textBarVisible;
        case kPaintFromScratch: return s.documentActive && s.paintFromScratch;
        case kRotation0:
        case kRotation1:
        case kRotation2:
        case kRotation3:
        // The distance from kRotation0 is compared with the state's rotation, so the five rules
        // must stay consecutive and in this order. With rotation 2, only kRotation2 is checked,
        // which the table gives to the 180 degree item; a rotation outside 0 to 4 marks none.
        case kRotation4: return s.rotation == static_cast<int>(rule) - static_cast<int>(kRotation0);
    }
    return false;
}

// Splits at the first tab: "&Undo\tCtrl+Z" gives "&Undo" and "Ctrl+Z", while "\tCtrl+N" gives an
// empty label and "Ctrl+N". The & marks are kept.
MenuText SplitMenuText(std::string_view text) {
    const std::size_t tab = text.find('\t');
    if (tab == std::string_view::npos) return {std::string(text), {}};
    return {std::string(text.substr(0, tab)), std::string(text.substr(tab + 1))};
}

// One shortcut can need two key names: Qt calls the main key Return and the keypad one Enter, so
// an accelerator ending in Enter is returned in both forms.
std::vector<std::string> AcceleratorKeys(std::string_view accelerator) {
    if (accelerator.empty()) return {};
    const std::string keys(accelerator);
    // The plus sign is part of the test, so only a whole key name matches, not a longer name that
    // merely ends in those letters.
    if (keys != "Enter" && !keys.ends_with("+Enter")) return {keys};
    // For "Ctrl+Enter" the last 5 of 10 characters are cut, leaving "Ctrl+", and the second key
    // becomes "Ctrl+Return".
    return {keys, keys.substr(0, keys.size() - std::string_view("Enter").size()) + "Return"};
}

// An empty title is the answer for every slot but the painter list.
std::string_view SlotSubmenuTitle(int slot) { return slot == kPainterListSlot ? "Direct Paint (&List)" : ""; }

// Filters first and tidies afterwards, since leaving items out is what strands separators. Without
// a document, Edit, Paint and Window lose all their rows and disappear, leaving File, View and
// Help.
std::vector<MenuPopup> MenuBar(bool documentActive, std::span<const int> emptySlots) {
    std::vector<MenuPopup> bar;
    for (const LayoutEntry& entry : kLayout) {
        // The popup is added before its row is filtered, so it may end up with no items; the erase
        // at the end removes such popups.
        if (bar.empty() || bar.back().title != entry.popup) bar.push_back({entry.popup, {}});
        if (entry.documentOnly && !documentActive) continue;
        // A slot whose list is empty is left out like a missing item. With no recent files, the
        // separators around that slot meet and collapse into one.
        if (std::find(emptySlots.begin(), emptySlots.end(), entry.item) != emptySlots.end()) continue;
        bar.back().items.push_back(entry.item);
    }
    for (MenuPopup& popup : bar) DropStraySeparators(popup.items);
    // Must follow the separator pass, which can itself empty a popup.
    std::erase_if(bar, [](const MenuPopup& popup) { return popup.items.empty(); });
    return bar;
}

}  // namespace canvora::launcher
