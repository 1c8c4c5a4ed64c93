// KaLaunch's commands and menus as data: every command once, with the
// design's id, its menu text (the accelerator after a tab, as the design
// writes it), when it is enabled and when it carries a check mark; and the
// menu bar as popups of command ids. The windows build their actions and
// menus from these tables and route each id to its handler; a window that
// adds commands adds rows here.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace canvora::launcher {

namespace commands {
inline constexpr int kNewDocument = 57600;      // Ctrl+N: a document from the new-document request
inline constexpr int kFileOpen = 57601;
inline constexpr int kFileSave = 57603;
inline constexpr int kFileSaveAs = 57604;
inline constexpr int kFilePrint = 57607;         // one page, as the last accepted page layout says
inline constexpr int kFirstRecentFile = 57616;  // the recent-file entries, up to kFirstRecentFile + 9
inline constexpr int kEditCopy = 57634;
inline constexpr int kEditPaste = 57637;
inline constexpr int kEditSelectAll = 57642;
inline constexpr int kEditUndo = 57643;  // a swap: a second Undo redoes
inline constexpr int kWindowCascade = 57650;
inline constexpr int kAppExit = 57665;
inline constexpr int kHelpContents = 57666;
inline constexpr int kFilePageLayout = 32900;    // the page layout dialog
inline constexpr int kFileDuplicate = 32901;     // a new window with a copy of the picture
inline constexpr int kFileOpenClipboard = 32902;
inline constexpr int kFileBatch = 32903;
inline constexpr int kFilePreferences = 32904;
inline constexpr int kFileAcquire = 32950;       // the scan window of the chosen scanner
inline constexpr int kFileSelectSource = 32951;  // which scanner Acquire opens, for the run
inline constexpr int kPaintDirect = 32850;       // the current painter, straight
inline constexpr int kPaintFromScratch = 32851;  // the [AGENT] MODE switch
inline constexpr int kPaintHost = 32853;         // through the painting host (also the toolbar's painting button)
inline constexpr int kPaintProfile = 32857;      // the Profile dialog, then a direct painting
inline constexpr int kEditTrim = 33000;
inline constexpr int kRotateAnticlockwise = 33001;  // the rotations by kind: 33001, 33002, 33004, 33005, 33006
inline constexpr int kRotateClockwise = 33002;
inline constexpr int kEditResize = 33003;      // the Resize dialog
inline constexpr int kRotateHalf = 33004;
inline constexpr int kFlipVertical = 33005;
inline constexpr int kFlipHorizontal = 33006;
inline constexpr int kOverlayConfirm = 33007;  // the pop-up menu over a pending paste or text
inline constexpr int kOverlayCancel = 33008;
inline constexpr int kEditText = 33009;        // a text overlay over the selection
inline constexpr int kRotateAgain = 33010;     // the toolbar's Rotate: the stored kind again
inline constexpr int kViewToggleZoom = 33050;    // the toolbar's zoom button
inline constexpr int kViewActualSize = 33051;
inline constexpr int kViewFull = 33052;
inline constexpr int kViewTextBar = 33053;       // shows or closes the text bar
inline constexpr int kWindowArrange = 33300;  // the toolbar's Arrange: cascade when tiled, else tile
inline constexpr int kViewFitWindow = 33301;
inline constexpr int kWindowTile = 33302;
inline constexpr int kWindowDiscardAll = 33303;
inline constexpr int kWindowCloseAll = 33304;
inline constexpr int kAppAbout = 35000;
inline constexpr int kHelpPart1 = 35003;
inline constexpr int kHelpPart2 = 35004;
inline constexpr int kHelpSupport = 35006;
inline constexpr int kViewToolbar = 59392;
inline constexpr int kViewStatusBar = 59393;
}  // namespace commands

// When a command can be given. "Document" is an active document window.
enum class EnableRule {
    kAlways,
    kNoBatch,
    kDocument,
    kNoBatchDocument,
    kNoBatchPrinter,
    kNoBatchDocumentPrinter,
    kNoBatchClipboardImage,
    kNoBatchTwain,
    kNoBatchTwainIdle,
    kNoBatchModified,            // the active document holds changes
    kNoBatchPartSelected,        // a part of the picture, not all of it, is selected
    kNoBatchDocumentClipboardImage,
    kNoBatchUndo,                // the undo buffer holds a picture, or an overlay is pending
};

// When a command's menu item carries a check mark.
enum class CheckRule {
    kNone,
    kActualMode,
    kFullMode,
    kTiled,
    kNotTiled,
    kToolbarVisible,
    kStatusBarVisible,
    kTextBarVisible,
    kPaintFromScratch,
    // The last rotation chosen ([VIEW] ROTATE) is this kind.
    kRotation0,
    kRotation1,
    kRotation2,
    kRotation3,
    kRotation4,
};

// What the rules look at, gathered by the windows before a menu opens or a
// key is handled.
struct CommandState {
    bool batchRunning = false;
    bool documentActive = false;
    bool printerAvailable = false;
    bool clipboardHasImage = false;
    bool twainAvailable = false;
    bool twainIdle = false;  // the scanning session is in its first state
    bool fullMode = false;   // the active view shows the whole picture
    bool tiled = false;
    bool toolbarVisible = false;
    bool statusBarVisible = false;
    bool textBarVisible = false;
    bool paintFromScratch = false;
    // The active document.
    bool documentModified = false;
    bool partSelected = false;
    bool undoAvailable = false;
    bool overlayPending = false;
    int rotation = 0;  // [VIEW] ROTATE
    // A painting runs: every command waits until it has ended.
    bool painting = false;

    bool operator==(const CommandState&) const = default;
};

struct Command {
    int id;
    std::string_view text;  // "&Actual Size\tCtrl+Up"; empty for a command with no menu item
    EnableRule enable;
    CheckRule check;
};

// Every command, in id order.
std::span<const Command> CommandTable();
// The command with id, or nothing.
const Command* FindCommand(int id);

// Nothing is enabled while a painting runs.
bool IsEnabled(EnableRule rule, const CommandState& state);
// Only with an active document: a view's mode marks nothing without one.
bool IsChecked(CheckRule rule, const CommandState& state);

// A menu text split at its tab: the label ("&Actual Size") and the
// accelerator in the portable form Qt reads ("Ctrl+Up"), empty when none.
struct MenuText {
    std::string label;
    std::string accelerator;
    bool operator==(const MenuText&) const = default;
};
MenuText SplitMenuText(std::string_view text);

// The keys an accelerator stands for, in Qt's portable form: "Enter" is
// both the main Return key and the keypad's Enter, as the design's key
// table means it; the first is the one a menu shows.
std::vector<std::string> AcceleratorKeys(std::string_view accelerator);

// Items of a popup that are not commands.
inline constexpr int kSeparator = 0;
inline constexpr int kRecentFilesSlot = -1;  // the recent-file entries go here
inline constexpr int kWindowListSlot = -2;   // the open document windows go here
inline constexpr int kPainterListSlot = -3;  // the painters, as a submenu

// The title of a slot shown as a submenu of its own; empty for a slot whose
// items stand in the popup.
std::string_view SlotSubmenuTitle(int slot);

struct MenuPopup {
    std::string_view title;
    std::vector<int> items;  // command ids, kSeparator or a slot
};

// The menu bar with or without an active document (the design's menus 129
// and 128): commands that need a document, the slots named in emptySlots
// (nothing to list) and popups left empty drop out, and no separator leads,
// trails or doubles.
std::vector<MenuPopup> MenuBar(bool documentActive, std::span<const int> emptySlots = {});

}  // namespace canvora::launcher
