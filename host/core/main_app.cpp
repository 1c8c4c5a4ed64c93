/*
 * Opens, runs and closes one painting context. Either opener sets the picture and its sizes, then
 * OpenContext binds the base module, finds the data files, reads lists and settings and makes the
 * analysis copy. RunMainDlg runs the dialog and hands an accepted painting back, and CloseContext
 * saves the settings and releases the rest. An opener that fails may leave a context half open,
 * which CloseContext or the destructor then clears up.
 */
#include "host/core/main_app.h"

#include <algorithm>
#include <climits>

#include "host/core/analysis_copy.h"
#include "host/core/host_messages.h"
#include "host/core/host_ui.h"
#include "host/core/image_link.h"
#include "imaging/scale/image_scale.h"
#include "platform/file_replace.h"
#include "platform/heap_trim.h"
#include "platform/program_folder.h"
#include "platform/user_folders.h"
#include "support/cut_copy.h"
#include "support/debug_message.h"
#include "support/failure_code.h"
#include "support/settings/data_folder.h"
#include "support/settings/ini_file.h"

namespace canvora::host {

namespace {

// The pictures of main's ACT buttons; each keeps four rendered faces in the
// data folder (down, focus, inactive, up).
constexpr const char* kButtonPictures[] = {"ACT_OK",     "ACT_OK2",   "ACT_CANCEL", "ACT_CANCEL2",
                                           "ACT_HELP2",  "ACT_AGENT", "ACT_CANVAS", "ACT_ORDER",
                                           "ACT_DETAIL", "ACT_LOAD",  "ACT_SAVE"};
// Joined to each button picture's name: 11 pictures with 4 faces make 44 files, such as
// ACT_OK_d.bmp.
constexpr const char* kFaceSuffixes[] = {"_d", "_f", "_i", "_u"};
// The dialogs' cached scene pictures.
constexpr const char* kScenePictures[] = {"board", "easel", "qomb"};
constexpr const char* kMainIniName = "Main.ini";
constexpr std::size_t kNameRoom = 259;
constexpr std::size_t kDescriptionRoom = 1023;

// A size a record gives as an unsigned word, as an int; 0 when it does not fit.
int SideOf(std::uint32_t side) { return side > INT_MAX ? 0 : static_cast<int>(side); }

// Building a std::string from a null pointer is undefined, so a null name from base becomes an
// empty one.
std::string TextOr(const char* text) { return text ? text : ""; }

}  // namespace

// A null ui is replaced by NoDialogs, so ui_ can be called without a check.
CMainApp::CMainApp(std::string folder, std::unique_ptr<HostUi> ui)
    : moduleFolder(std::move(folder)), ui_(ui ? std::move(ui) : std::make_unique<NoDialogs>()) {}

// After an earlier CloseContext this finds an empty mainIniPath and windowsOpen_ false, so it
// neither writes the settings nor closes the windows twice. An exception leaving a destructor
// would end the process.
CMainApp::~CMainApp() {
    try {
        CloseContext();
    } catch (...) {
        // Writing Main.ini at unload failed; nothing is left to tell.
    }
}

// Whatever open throws becomes a message and 0; a 0 it returns itself passes on without a further
// message.
int CMainApp::BeginWith(const std::function<int()>& open) {
    try {
        return open();
    } catch (...) {
        ShowError(support::CurrentFailureCode(kSetupFailure));
        return 0;
    }
}

int CMainApp::BeginFromParam(const KaParam* record) {
    hostMode = kHostEntry;
    contextImage = record ? record->image : nullptr;
    if (!contextImage) return 0;
    outputWidth = SideOf(record->outWidth);
    outputHeight = SideOf(record->outHeight);
    imageWidth = contextImage->width;
    imageHeight = contextImage->height;
    // SideOf has turned a side too large for an int into 0, so an outWidth of 3000000000 is
    // refused here too.
    if (outputWidth <= 0 || outputHeight <= 0 || imageWidth <= 0 || imageHeight <= 0) return 0;
    return BeginWith([this] { return OpenContext(); });
}

int CMainApp::BeginFromLink(HostMode mode, std::unique_ptr<ImageLink> link) {
    hostMode = mode;
    link_ = std::move(link);
    if (!link_) return 0;
    return BeginWith([this] {
        const ImageLink::Sizes sizes = link_->Measure();
        // ownImage_ owns the picture and contextImage only points at it. Both images must exist
        // before LoadImage hands them to the link.
        ownImage_ = std::make_unique<Image>(VMEM_SECTION);
        contextImage = ownImage_.get();
        if (sizes.alpha) alphaImage = std::make_unique<Image>(VMEM_SECTION);
        outputWidth = sizes.outputWidth;
        outputHeight = sizes.outputHeight;
        imageWidth = sizes.imageWidth;
        imageHeight = sizes.imageHeight;
        if (outputWidth <= 0 || outputHeight <= 0 || imageWidth <= 0 || imageHeight <= 0) return 0;
        if (!LoadImage()) return 0;
        return OpenContext();
    });
}

int CMainApp::OpenContext() {
    // The words of one context; a module is never loaded between contexts.
    painterEntry_ = nullptr;
    loadedPainter_ = -1;
    loadedSkill_ = -1;
    imageId = 0;
    cacheValid = false;
    contextPainted_ = false;
    mainIniPath.clear();
    // The worker is stopped before its stop word is cleared; the other way round, a run still
    // ending could miss its order to stop.
    worker_.Stop();
    std::atomic_ref<int>(*worker_.StopWord()).store(0);

    ui_->OpenWindows(*this);
    // Set only after OpenWindows has returned, so CloseContext never undoes an opening that threw.
    windowsOpen_ = true;

    basePath = platform::JoinPath(moduleFolder, kBaseFileName);
    base = HostBaseFunctions();
    if (!baseModule_.Open(basePath) || !BindHostBaseFunctions(baseModule_, base)) {
        // A failed binding may have filled some of the pointers. They are reset before the module
        // closes, so none is left pointing into it.
        base = HostBaseFunctions();
        baseModule_.Close();
        ShowMessage(kBaseMalfunctionText);
        return 0;
    }

    support::DataFolder folder;
    folder.Init(moduleFolder, support::DataFolder::kInformationFile);
    std::string path;
    // The path each call gives is overwritten by the next; the calls are made for the files
    // themselves. Only the path of Main.ini is kept.
    for (const char* picture : kButtonPictures)
        for (const char* suffix : kFaceSuffixes)
            folder.GetFilePath(std::string(picture) + suffix + ".bmp", path, support::kLocalLocation, true, true);
    for (const char* picture : kScenePictures)
        folder.GetFilePath(std::string(picture) + ".bmp", path, support::kLocalLocation, true, true);
    // One name for the file KaLaunch reads too: on a file system that tells
    // case apart, "main.ini" would be another file.
    folder.GetFilePath(kMainIniName, path, support::kLocalLocation, true, true);
    mainIniPath = path;
    dataFolder = platform::FolderOfFile(mainIniPath);

    {
        const support::IniFile ini(mainIniPath);
        char text[260];
        ini.GetString("FILE", "Path", platform::PicturesFolder().c_str(), text, sizeof text);
        imageFolder = text;
    }

    analysisCache.assign(kAnalysisCacheBytes, 0);  // cleared: a run never reads what no run wrote
    ScanPainters();
    LoadBaseLists();
    LoadMainIni(mainIniPath);
    // Comes last because it needs the bound base functions and the focus points and picture
    // identifier kept in Main.ini.
    MakeConstDib();
    return 1;
}

int CMainApp::RunMainDlg() {
    try {
        const bool accepted = ui_->RunMainDialog(*this) == 1;
        // With the worker stopped, no run can still change the picture while it is checked and
        // saved.
        worker_.Stop();
        // OK counts only with the painting in the context picture; an image
        // editor gets it back here, on its own thread.
        if (!accepted || !ContextPainted()) return 0;
        return SaveImage() == 1 ? 1 : 0;
    } catch (...) {
        // A std::bad_alloc gives -1, which is shown as the memory text and returned. An unknown
        // exception gives -101, which is shown but returned as -999.
        const int code = support::CurrentFailureCode(kDialogFailure);
        ShowError(code);
        return code == kDialogFailure ? kNoContext : code;
    }
}

void CMainApp::CloseContext() {
    // The worker reads the context's fields, so it must stop before any of them is saved or
    // released.
    worker_.Stop();
    if (!mainIniPath.empty()) SaveMainIni(mainIniPath);
    mainIniPath.clear();
    if (windowsOpen_) {
        // Cleared before the call, so a CloseWindows that throws is not called again by a later
        // CloseContext.
        windowsOpen_ = false;
        ui_->CloseWindows(*this);
    }
    contextImage = nullptr;
    ownImage_.reset();
    link_.reset();
    alphaImage.reset();
    analysisCopy.reset();
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
    std::vector<std::uint8_t>().swap(analysisCache);
    cacheValid = false;
    base = HostBaseFunctions();
    baseModule_.Close();
    FreePainterModule();
    loadedPainter_ = -1;
    loadedSkill_ = -1;
    platform::CompactHeap();
}

int CMainApp::MakeConstDib() {
    if (analysisCopy) support::DebugMessage("ConstDib");
    auto copy = std::make_unique<Image>(VMEM_VIRTUAL);
    // A 1600 x 1200 picture gives 400 x 300; one of 5000 x 50 would give a height of 4, which is
    // raised to 8.
    const AnalysisSize size = AnalysisCopySize(imageWidth, imageHeight);
    analysisWidth = size.width;
    analysisHeight = size.height;
    (void)copy->Create(size.width, size.height, 24);
    // Nearest neighbour, as the analysis has always seen its picture.
    (void)IMAGE_Scale(copy.get(), contextImage, nullptr, nullptr, 0, 0);
    analysisCopy = std::move(copy);
    imageId = base.GetImageID ? base.GetImageID(analysisCopy.get()) : 0;

    // The identifier and both sides of the full picture must match, or the stored focus points are
    // dropped by setting their count to 0.
    const bool samePicture =
        imageId == storedFocusId && imageWidth == storedFocusWidth && imageHeight == storedFocusHeight;
    if (focusCount > 0 && samePicture && base.DecodeUserFocus)
        focusCount = DecodeFocusLoop(base, focusText.c_str(), analysisWidth, analysisHeight, focusSpots.data());
    else
        focusCount = 0;
    return 1;
}

void CMainApp::ScanPainters() {
    // Skills and module presence come from Main.ini (LoadMainIni).
    painters = support::ScanPainters(moduleFolder, std::string());
}

void CMainApp::LoadBaseLists() {
    materialNames.clear();
    materialDescriptions.clear();
    outputSizeNames.clear();
    // OpenContext binds all the base functions or resets them all, so this one pointer answers for
    // the others used below.
    if (!base.GetNumberOfMaterial) return;
    // The dialogs' tables hold 32 of each; a base that says more gives 32.
    const int materials = std::clamp(base.GetNumberOfMaterial(), 0, kMaxListEntries);
    for (int i = 0; i < materials; ++i) {
        materialNames.push_back(support::CutText(TextOr(base.GetMaterialName(i)), kNameRoom));
        materialDescriptions.push_back(support::CutText(TextOr(base.GetMaterialDescription(i)), kDescriptionRoom));
    }
    const int sizes = std::clamp(base.GetNumberOfOutsize(), 0, kMaxListEntries);
    for (int i = 0; i < sizes; ++i)
        outputSizeNames.push_back(support::CutText(TextOr(base.GetOutsizeName(i)), kNameRoom));
}

// alphaImage is null when the picture has no transparency, and the link is then given a null
// alpha.
int CMainApp::LoadImage() {
    if (hostMode == kHostEntry) return 1;
    if (hostMode == kHostFilter || hostMode == kHostRows)
        return link_ && contextImage ? link_->Load(*contextImage, alphaImage.get()) : 0;
    support::DebugMessage("Bad Mode / LoadImage");
    return 0;
}

// Any answer but 1 makes RunMainDlg return 0, even though the dialog ended with OK.
int CMainApp::SaveImage() {
    if (hostMode == kHostEntry) return 1;
    if (hostMode == kHostFilter || hostMode == kHostRows)
        return link_ && contextImage ? link_->Save(*contextImage, alphaImage.get()) : 0;
    support::DebugMessage("Bad Mode / SaveImage");
    return 0;
}

void CMainApp::ShowMessage(const std::string& text) const { ShowHostMessage(text); }

void CMainApp::ShowError(int code) const { ShowHostMessage(ErrorText(code)); }

}  // namespace canvora::host
