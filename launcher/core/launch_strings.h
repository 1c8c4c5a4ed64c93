// KaLaunch's string table: every text the program shows, looked up by the
// design's string ids, the texts as the design gives them (printf-style
// conversions %d and %s, %% for a percent sign). Texts are formatted only
// through FormatText (message_text.h), so a table text is the only format.
//
// Later windows add their strings here, in id order. Texts of our own, which
// the design gives as literals or not at all, sit in kOwnStringBase and up.
#pragma once

#include <string_view>

namespace canvora::launcher {

namespace strings {
// The page layout files' filter.
inline constexpr int kPageLayoutFilter = 135;
// The serif face of the Profile dialog's caption and description.
inline constexpr int kSerifFace = 136;
// The page layout's size modes (2001, 2002) and placements (2003 to 2007).
inline constexpr int kMaxSize = 2001;
inline constexpr int kMaintainAspect = 2003;
// The Resize dialog's recent sizes.
inline constexpr int kResizeLastUsed = 2050;    // "Last used value"
inline constexpr int kResizeBoth = 2051;        // "%d x %d"
inline constexpr int kResizeWidthOnly = 2052;   // "%d x ?"
inline constexpr int kResizeHeightOnly = 2053;  // "? x %d"
// Status bar hints and panes.
inline constexpr int kPastingHint = 2100;
inline constexpr int kTextHint = 2101;
inline constexpr int kDragScrollHint = 2102;
inline constexpr int kShiftSelectHint = 2103;
inline constexpr int kFullZoom = 2104;           // "Full  %d%%"
inline constexpr int kActualZoom = 2105;         // "Actual"
inline constexpr int kWholeSelection = 2106;     // "All"
inline constexpr int kSelectionPane = 2107;      // "%d x %d (%d, %d)"
inline constexpr int kImageSizePane = 2108;      // "%d x %d"
inline constexpr int kPainterPane = 2109;        // "%s  (%s)"
inline constexpr int kCopyingFile = 2110;
inline constexpr int kSavingFile = 2111;
inline constexpr int kOpeningFile = 2112;
inline constexpr int kProcessing = 2113;
inline constexpr int kAcquiring = 2114;  // the status text while a scanner opens (empty)
// Messages.
inline constexpr int kSaveFolderTitle = 2115;
inline constexpr int kOpenTitle = 2150;
inline constexpr int kInsufficientMemory = 3100;
inline constexpr int kPastePending = 3101;
inline constexpr int kTextPending = 3102;
inline constexpr int kCannotStartPainter = 3103;
inline constexpr int kPrintTooLarge = 3104;   // the print preparation's fit check
inline constexpr int kLayoutTooLarge = 3109;  // the Page Layout dialog's OK
inline constexpr int kImageTooLarge = 3110;
inline constexpr int kImageTooSmall = 3111;
inline constexpr int kDeviceNotReady = 3114;
inline constexpr int kInvalidImage = 3115;
inline constexpr int kSaveFailed = 3117;
inline constexpr int kSaveChanges = 33305;
inline constexpr int kDiscardAll = 33306;
// A painting's progress: the dialog's caption with and without a batch's
// settings file, the status texts of a batch job with and without one, and
// of a painting outside a batch.
inline constexpr int kPaintingCaptionWithSettings = 32858;  // "%s (%s) Now Painting..."
inline constexpr int kPaintingCaption = 32859;              // "%s Now Painting..."
inline constexpr int kBatchStatusWithSettings = 32860;
inline constexpr int kBatchStatus = 32861;
inline constexpr int kPaintingStatus = 32862;  // "Now Painting... %d%%"
// The texts that size status panes 1 to 4.
inline constexpr int kPainterPaneSizing = 59146;
inline constexpr int kImageSizePaneSizing = 59143;
inline constexpr int kZoomPaneSizing = 59145;
inline constexpr int kSelectionPaneSizing = 59144;
// The application's title (the class library's title string).
inline constexpr int kAppTitle = 57344;

// Our own texts.
inline constexpr int kOwnStringBase = 61000;
inline constexpr int kBaseMalfunction = 61001;   // the design's literal box text
inline constexpr int kFailureCode = 61002;       // any failure code but -1
inline constexpr int kHelpPageMissing = 61003;
// The progress dialog: its title, first text and the text with the percent.
inline constexpr int kProgressTitle = 61004;
inline constexpr int kProgressStartText = 61005;
inline constexpr int kProgressText = 61006;  // "%s %d%%"
inline constexpr int kCancelButton = 61007;
// The Profile dialog: its title, Paint button, skill menu, year.
inline constexpr int kProfileTitle = 61008;
inline constexpr int kProfilePaintButton = 61009;
inline constexpr int kPreviousSkill = 61010;
inline constexpr int kHighSkill = 61011;
inline constexpr int kProfileYear = 61012;  // "%d-"
inline constexpr int kPreferencesTitle = 61013;
inline constexpr int kPreferencesThumbnails = 61014;
inline constexpr int kPreferencesClearHistory = 61015;
inline constexpr int kPreferencesMaximum = 61016;
inline constexpr int kPreferencesSaveFolder = 61017;
inline constexpr int kPreferencesSaveFormat = 61018;
inline constexpr int kPreferencesJpegQuality = 61019;
inline constexpr int kBrowseButton = 61020;
// The printer refused the page (a file it cannot write, a printer gone).
inline constexpr int kPrintFailed = 61300;
// The scan window and Select Source.
inline constexpr int kScanTitle = 61400;
inline constexpr int kScanMode = 61401;
inline constexpr int kScanResolution = 61402;
inline constexpr int kScanDpi = 61403;  // "%d dpi"
inline constexpr int kScanButton = 61404;
inline constexpr int kScanClose = 61405;
inline constexpr int kScanRunning = 61406;
inline constexpr int kSelectSourceTitle = 61407;
inline constexpr int kNoScanners = 61408;
// The batch: its dialogs' titles, the runner's question, the dialog's status
// texts and folder messages, and the job dialog's sentences.
inline constexpr int kBatchSettingsOpenTitle = 2151;
inline constexpr int kBatchSettingsSaveTitle = 2152;
inline constexpr int kBatchImageTitle = 2153;
inline constexpr int kBatchAdjustTitle = 2154;
inline constexpr int kFolderDesignation = 3105;
inline constexpr int kCannotCreateFolder = 3106;
inline constexpr int kNoFreeTestName = 3107;
inline constexpr int kCannotWriteFolder = 3108;
inline constexpr int kBatchInterrupted = 33200;
inline constexpr int kBatchSummaryLine = 33201;   // "Input Files: %d  Output Files: %d  Total Size: %s bytes"
inline constexpr int kBatchInputHover = 33202;    // "%s (%s bytes)"
inline constexpr int kBatchCreateFolder = 33203;  // "The output folder does not exist.\n%s\n..."
inline constexpr int kJobUnable = 33204;
inline constexpr int kJobTotal = 33205;
inline constexpr int kJobMaximum = 33206;
inline constexpr int kJobSameFormat = 33207;
inline constexpr int kJobBmp = 33208;
inline constexpr int kJobJpeg = 33209;
inline constexpr int kJobTiff = 33210;
inline constexpr int kJobDuplicates = 33211;
inline constexpr int kJobSpaceAvailable = 33212;
inline constexpr int kJobSpaceNeeded = 33213;
inline constexpr int kJobSpaceWarning = 33214;
inline constexpr int kJobCloseEach = 33215;
inline constexpr int kJobFilesOpen = 33216;
inline constexpr int kJobMemory = 33217;
inline constexpr int kJobAdviseClosing = 33218;
inline constexpr int kJobBackground = 33219;
inline constexpr int kJobBackgroundIcon = 33220;
inline constexpr int kJobBackgroundOthers = 33221;
inline constexpr int kJobBackgroundCancel = 33222;
inline constexpr int kJobCancel = 33223;
inline constexpr int kJobAlert = 33224;
inline constexpr int kJobNoFiles = 33225;
inline constexpr int kJobMissingFile = 33226;
inline constexpr int kJobNoFolder = 33227;
inline constexpr int kJobFolderNotReady = 33228;
inline constexpr int kJobNoSpace = 33229;
inline constexpr int kJobPng = 33230;
// The batch dialogs' own captions, labels and file filters.
inline constexpr int kBatchTitle = 61100;
inline constexpr int kBatchJobTitle = 61101;
inline constexpr int kBatchInputLabel = 61102;
inline constexpr int kBatchFilterLabel = 61103;
inline constexpr int kBatchAdjustLabel = 61104;
inline constexpr int kBatchAlert = 61105;
inline constexpr int kBatchBackground = 61106;
inline constexpr int kBatchSaveOutput = 61107;
inline constexpr int kBatchCloseFiles = 61108;
inline constexpr int kBatchOutputFolder = 61109;
inline constexpr int kJobSummaryLabel = 61110;
inline constexpr int kJobGuidanceLabel = 61111;
inline constexpr int kJobScheduleLabel = 61112;
inline constexpr int kJobStart = 61113;
inline constexpr int kBatchSettingsFilter = 61114;
inline constexpr int kBatchAdjustFilter = 61115;
inline constexpr int kFolderTooLong = 61030;  // "%d": the longest folder kept
}  // namespace strings

// The text of id; empty for an id the table does not hold.
std::string_view LaunchString(int id);

// Whether the table holds id (an empty text, like 2114's, counts).
bool HasLaunchString(int id);

}  // namespace canvora::launcher
