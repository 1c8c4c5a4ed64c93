/*
 * Runs the main window: it lays out a fixed design at the window's size, makes the pictures for
 * it, passes commands to runs_ and paints the result. A resize lays the controls out at once and
 * hides the scene; when the sizing has settled, OnSceneSettled either corrects the window's aspect
 * or lets BuildScene make the pictures and ask for a preview. Menus and buttons meet in OnCommand
 * by ID. Messages from the runs come back through Post as events, and customEvent handles them on
 * the dialog's thread. EndDialog is where the window closes.
 */
#include "host/ui/main_dialog.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <filesystem>

#include "act/client/act_lib.h"
#include "act/toolkit/rect_fit.h"
#include "host/dialogs/dialog_strings.h"
#include "host/dialogs/help_topics.h"
#include "host/dialogs/main_commands.h"
#include "host/layout/dialog_layout.h"
#include "host/layout/picture_edges.h"
#include "host/layout/saved_window.h"
#include "host/ui/about_dialog.h"
#include "host/ui/agent_dialog.h"
#include "host/ui/cached_picture.h"
#include "host/ui/canvas_dialog.h"
#include "host/ui/dialog_button.h"
#include "host/ui/dialog_paint.h"
#include "host/ui/guarded_slot.h"
#include "host/ui/help_opener.h"
#include "host/ui/order_dialog.h"
#include "host/ui/window_place.h"
#include "imaging/qt/image_draw.h"
#include "imaging/scale/image_scale.h"
#include "platform/resource_table.h"
#include "host/core/host_messages.h"
#include "support/settings/ini_file.h"

namespace canvora::host::ui {

namespace {

// Lies above QEvent::User, apart from Qt's own types; customEvent knows a RunEvent by this value
// before it casts.
const QEvent::Type kRunEvent = static_cast<QEvent::Type>(QEvent::User + 201);

// A worker's or a run's message, delivered on the dialog's thread.
class RunEvent : public QEvent {
public:
    // Both values are stored in the event, so they outlast the call that posted it.
    RunEvent(std::uint32_t m, std::intptr_t l) : QEvent(kRunEvent), message(m), lParam(l) {}
    const std::uint32_t message;
    const std::intptr_t lParam;
};

// The design's client area and where its parts lie in it.
constexpr ImageRect kDesignClient{0, 0, 720, 480};
// These rectangles are in units of kDesignClient, with right and bottom exclusive; Layout scales
// them to the window.
constexpr ImageRect kDesignPreview{16, 16, 456, 416};
constexpr ImageRect kDesignText{16, 432, 456, 458};
constexpr ImageRect kDesignPainter{488, 16, 688, 176};
constexpr ImageRect kDesignThumbnail{488, 328, 688, 408};
// The panel the right-hand column stands on (527), and the skill-2 badge on
// the painter picture's top-right corner (575).
constexpr ImageRect kDesignPanel{476, 6, 700, 474};
constexpr ImageRect kDesignBadge{664, 4, 704, 44};
// The last two are the same place: EnableButtons shows either OK or Cancel there.
constexpr ImageRect kDesignButtons[5] = {
    {488, 192, 688, 228}, {488, 236, 688, 272}, {488, 280, 688, 316}, {488, 424, 688, 464}, {488, 424, 688, 464}};
// Goes by the same index as kDesignButtons, kButtonTexts and kButtonPictures. Code below relies on
// index 3 being OK and 4 being Cancel, so a reordering must change all of them.
constexpr int kButtonIds[5] = {510, 511, 512, 514, 515};
constexpr const char* kButtonTexts[5] = {"Painter...", "Material...", "Adjust...", "OK", "Cancel"};
constexpr const char* kButtonPictures[5] = {"ACT_AGENT", "ACT_CANVAS", "ACT_ORDER", "ACT_OK", "ACT_CANCEL"};
constexpr const char* kLevelNames[6] = {"Scale", "Material", "Rendering", "Color", "Deformation", "Focus"};
constexpr const char* kScaleItems[3] = {"Small", "Normal", "Large"};
constexpr const char* kLevelItems[3] = {"Subtle", "Normal", "Intense"};

constexpr const char* kMainSection = "MAIN";

// The light of the scene and its ledge, and of the pictures over it.
constexpr ActLight kSceneLight{-1, -1, 40, 3, 256};
// The same values as ActLight's defaults; the scene's light above differs in intensity and bevel.
constexpr ActLight kOverSceneLight{-1, -1, 128, 0, 256};
constexpr int kPanelWeight = 230;  // the panel lets a little of the scene through
constexpr int kThumbnailFade = 15;

ImageRect Offset(ImageRect r, int dx, int dy) { return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }

}  // namespace

// Sets up menus, buttons and timers and leaves the pictures to sceneBuild_. runs_ receives this
// dialog as its window while the dialog is still being made.
MainDialog::MainDialog(CMainApp& app, const act::ActLib* act, QWidget* parent)
    : QDialog(parent),
      app_(app),
      act_(act),
      runs_(std::make_unique<MainDialogRuns>(app, static_cast<MainRunsWindow&>(*this))) {
    faceSupply_ = MainFaceSupply(act, app.moduleFolder);
    setObjectName("102");
    setWindowTitle(QString::fromUtf8(DialogString(200)));
    setSizeGripEnabled(true);
    setMinimumSize(300, 300);
    // Qt then doesn't clear the window before a paint, so paintEvent must cover the whole of it,
    // which its first white fill does.
    setAttribute(Qt::WA_OpaquePaintEvent);
    menuBar_ = new QMenuBar(this);
    BuildMenus(menuBar_);
    for (int i = 0; i < 5; ++i) {
        buttons_[i] = MakeDialogButton(kButtonIds[i], kButtonPictures[i], QString::fromUtf8(kButtonTexts[i]),
                                       &faceSupply_, this);
        const int id = kButtonIds[i];
        connect(buttons_[i], &QAbstractButton::clicked, this, [this, id] { Guarded(app_, [&] { OnCommand(id); }); });
        buttons_[i]->installEventFilter(this);
    }
    // Without tracking, moves arrive only while a mouse button is down, and mouseMoveEvent
    // couldn't tell that the pointer has left a button.
    setMouseTracking(true);
    // The state before any preview: Cancel is hidden because nothing is being painted, and OK is
    // disabled until a preview is done.
    buttons_[4]->hide();
    buttons_[3]->setEnabled(false);
    highlightTimer_.setInterval(100);
    connect(&highlightTimer_, &QTimer::timeout, this, [this] {
        Guarded(app_, [&] {
            // Moves the highlight on by one phase ten times a second and repaints no more than the
            // preview with a margin of 8 pixels.
            highlight_.Step();
            update(ToQRect(previewFrame_).adjusted(-8, -8, 8, 8));
        });
    });
    // Posts the start instead of calling runs_ directly, so it passes through customEvent, which
    // brings the highlight timer and the OK button up to date afterwards.
    paintingTimer_.setSingleShot(true);
    connect(&paintingTimer_, &QTimer::timeout, this,
            [this] { Guarded(app_, [&] { Post(CMainApp::kWorkerDoneMessage, MainDialogRuns::kStartRun); }); });
    // Must follow BuildMenus, since the menu bar's height is added to the stored client height.
    PlaceFromMainIni();
    sceneBuild_.Restart();
}

// runs_ refers back to this window, so it is finished before the members go. After a normal end
// this is the second Finish, as EndDialog has called it already.
MainDialog::~MainDialog() { runs_->Finish(); }

void MainDialog::PlaceFromMainIni() {
    const ClientPlacement place =
        PlaceMainClient(ReadSavedWindow(app_.mainIniPath, kMainSection), WorkAreaOf(parentWidget()));
    ImageRect client = place.client;
    if (place.fit) act::FitRectAspect(client, kDesignClient.Width(), kDesignClient.Height());
    // The client below the menu bar is what Main.ini keeps; the frame goes
    // where the stored position says.
    resize(std::max(client.Width(), minimumWidth()),
           std::max(client.Height() + menuBar_->sizeHint().height(), minimumHeight()));
    move(client.left, client.top);
    // The size that SettleToDesignAspect compares the user's next sizing with.
    settledSize_ = size();
}

void MainDialog::SavePlacement() {
    // Passes the menu bar's height along, the part that PlaceFromMainIni adds to the stored client
    // height.
    WriteSavedWindow(*this, app_.mainIniPath, kMainSection, menuBar_->sizeHint().height());
}

// Brings a window the user has sized back to the design's aspect. Returns true when it moved or
// resized the window, false when the window already fits or is maximised, full screen or busy with
// the full painting.
bool MainDialog::SettleToDesignAspect() {
    if (isMaximized() || isFullScreen() || runs_->FullPainting()) return false;
    const QRect outer = frameGeometry();
    const int menu = menuBar_->sizeHint().height();
    // The menu bar counts as frame here, so that what remains is the design's client area. An
    // outer size of 736 by 541 around a widget of 720 by 502 with a menu 22 high gives a frame of
    // 16 by 61, which leaves 720 by 480.
    const WindowFrame frame{outer.width() - width(), outer.height() - height() + menu};
    const ImageRect window = FromQRect(outer);
    // settledSize_ is the whole widget with its menu bar, while frame.height holds the menu as
    // well; taking menu off once gives the earlier outer height.
    const ImageRect settled =
        SettleMainWindow(window, settledSize_.width() + frame.width, settledSize_.height() + frame.height - menu,
                         kDesignClient, frame, WorkAreaOf(this));
    settledSize_ = size();
    if (settled.left == window.left && settled.top == window.top && settled.right == window.right &&
        settled.bottom == window.bottom)
        return false;
    // resize takes the widget's size, menu included, so only the outer decoration comes off here,
    // unlike in frame.
    resize(std::max(settled.Width() - (outer.width() - width()), minimumWidth()),
           std::max(settled.Height() - (outer.height() - height()), minimumHeight()));
    move(settled.left, settled.top);
    settledSize_ = size();
    return true;
}

int MainDialog::TextLineHeight(const QStringList& texts, int minHeight, int maxHeight) const {
    QFont font = this->font();
    // The same strategy as paintEvent draws with, so that the measured widths fit the drawn text.
    font.setStyleStrategy(QFont::PreferAntialias);
    return FittedPixelHeight(font, texts, ToQRect(textRect_).size(), minHeight, maxHeight);
}

int MainDialog::CaptionPixelHeight() {
    // 0 stands for not measured; Layout sets it back whenever the text rectangle may have changed.
    if (captionHeight_ > 0) return captionHeight_;
    QStringList captions;
    for (int i = 0; i < app_.painters.Count(); ++i) captions << QString::fromUtf8(app_.painters[i].caption.c_str());
    captionHeight_ = TextLineHeight(captions, 5, 100);
    return captionHeight_;
}

void MainDialog::BuildMenus(QMenuBar* bar) {
    const auto add = [this](QMenu* menu, const QString& text, int id) {
        QAction* action = menu->addAction(text);
        // The ID is kept twice: RefreshChecks reads the data when it goes through the actions and
        // finds the Scale items by object name.
        action->setData(id);
        action->setObjectName(QString::number(id));
        action->setCheckable(true);
        connect(action, &QAction::triggered, this, [this, id] { Guarded(app_, [&] { OnCommand(id); }); });
        return action;
    };
    painterMenu_ = bar->addMenu("&Filter");
    // A menu has 32 IDs, the same range that RefreshChecks and OnCommand test. Painter 3 gets
    // kPainterCommand + 3, and the index is found again by subtraction.
    for (int i = 0; i < app_.painters.Count() && i < 32; ++i) {
        const auto& painter = app_.painters[i];
        // Qt sets the text after a tab in the menu's shortcut column, so the names line up on the
        // right.
        add(painterMenu_,
            QString::fromUtf8(painter.caption.c_str()) + "\t<" + QString::fromUtf8(painter.name.c_str()) + ">",
            kPainterCommand + i);
    }
    materialMenu_ = bar->addMenu("&Material");
    for (int i = 0; i < static_cast<int>(app_.materialNames.size()) && i < 32; ++i)
        add(materialMenu_, QString::fromUtf8(app_.materialNames[i].c_str()), kMaterialCommand + i);
    adjustMenu_ = bar->addMenu("&Adjust");
    for (int level = 0; level < kLevelCount; ++level) {
        QMenu* sub = adjustMenu_->addMenu(kLevelNames[level]);
        for (int item = 0; item < 3; ++item)
            add(sub, level == 0 ? kScaleItems[item] : kLevelItems[item], LevelCommand(level, item));
    }
    QMenu* help = bar->addMenu("&Help");
    const std::pair<const char*, int> helpItems[3] = {
        {"Index", kHelpIndexCommand}, {"How to Use This Dialog", kHelpDialogCommand}, {"About", kAboutCommand}};
    for (const auto& [text, id] : helpItems) {
        QAction* item = help->addAction(text);
        item->setData(id);
        item->setObjectName(QString::number(id));
        // These items aren't made checkable, so RefreshChecks passes over them.
        connect(item, &QAction::triggered, this, [this, id] { Guarded(app_, [&] { OnCommand(id); }); });
    }
    RefreshChecks();
}

// Sets the check marks from the application's state, not from the clicks. Qt toggles a checkable
// action by itself when it is chosen, so this must also run after a choice that changed nothing.
void MainDialog::RefreshChecks() {
    for (QAction* action : findChildren<QAction*>()) {
        bool ok = false;
        const int id = action->data().toInt(&ok);
        if (!ok || !action->isCheckable()) continue;
        bool checked = false;
        if (id >= kPainterCommand && id < kPainterCommand + 32) checked = id - kPainterCommand == app_.currentPainter;
        else if (id >= kMaterialCommand && id < kMaterialCommand + 32) checked = id - kMaterialCommand == app_.material;
        else
            for (int level = 0; level < kLevelCount; ++level)
                if (id == LevelCommand(level, CheckedLevelItem(app_.levels[level]))) checked = true;
        action->setChecked(checked);
    }
    // Scale is a skill-2 painter's setting.
    const bool skill2 = app_.painters.Count() > 0 && app_.painters[app_.painters.ClampIndex(app_.currentPainter)].skill >= 2;
    for (int item = 0; item < 3; ++item)
        if (QAction* scale = findChild<QAction*>(QString::number(LevelCommand(0, item)))) scale->setEnabled(skill2);
}

// Computes places only and makes no pictures, apart from the highlight's strips, so resizeEvent
// can call it on each step of a sizing.
void MainDialog::Layout() {
    const int top = menuBar_->sizeHint().height();
    menuBar_->setGeometry(0, 0, width(), top);
    // The controls keep the design's proportions: a maximised window (of
    // the screen's aspect) centres them, the scene filling the rest.
    const ImageRect client{0, 0, width(), height() - top};
    ImageRect area = client;
    act::FitRectAspect(area, kDesignClient.Width(), kDesignClient.Height());
    // Scales to the fitted area, then moves by its offset and the menu's height. A client of 1920
    // by 960 holds an area of 1440 by 960 at x 240; at twice the design's size and under a menu 22
    // high, the preview's corner 16, 16 lands at 272, 54.
    const auto scaled = [&](ImageRect design, int dx = 0) {
        return Offset(ScaleDesignRect(design, kDesignClient, area.Width(), area.Height()), area.left + dx,
                      area.top + top);
    };
    previewControl_ = scaled(kDesignPreview);
    previewFrame_ = previewControl_;
    // The frame shrinks to the image's aspect, while previewControl_ keeps the full room, which
    // the ledge takes its width from.
    act::FitRectAspect(previewFrame_, app_.imageWidth, app_.imageHeight);
    textRect_ = scaled(kDesignText);
    // The right-hand column stands centred between the preview and the
    // window's right edge.
    const ImageRect painter = scaled(kDesignPainter);
    // One shift serves the panel, badge, portrait, thumbnail and buttons, so the column moves as a
    // whole and its parts keep their distances.
    const int shift = RightColumnShift(previewFrame_.right, client.right, client.Width(), scaled(kDesignBadge).right,
                                       scaled(kDesignButtons[1]).left, painter.left);
    painterRect_ = scaled(kDesignPainter, shift);
    badgeRect_ = scaled(kDesignBadge, shift);
    panelRect_ = scaled(kDesignPanel, shift);
    thumbnailFrame_ = scaled(kDesignThumbnail, shift);
    act::FitRectAspect(thumbnailFrame_, app_.imageWidth, app_.imageHeight);
    // The easel's ledge: from the preview's bottom edge down, as wide as the preview's room.
    barRect_ = {previewControl_.left, previewFrame_.bottom - 1, previewControl_.right, previewFrame_.bottom - 1 + height()};
    // The text rectangle is new, so the captions have to be measured again.
    captionHeight_ = 0;
    for (int i = 0; i < 5; ++i) buttons_[i]->setGeometry(ToQRect(scaled(kDesignButtons[i], shift)));
    highlight_.Build(previewFrame_, PreviewHighlightThickness(previewFrame_), {66, 108, 207}, {255, 255, 255});
}

// Makes the pictures in the order they lie on one another: easel, ledge, panel. The buttons,
// portrait and badge come last because they take their ground from the finished scene.
void MainDialog::BuildScene() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Layout();
    // Keeps both sides at least 1, so no empty picture is asked for.
    const int w = std::max(1, width()), h = std::max(1, height());
    scene_ = std::make_unique<Image>(VMEM_VIRTUAL);
    // The easel is kept per window size; the ledge goes over it each time,
    // where this picture's preview ends.
    const bool drawn = act_ && act_->Loaded() &&
                       CachedPicture(app_.moduleFolder, CachedPicturePath(app_.dataFolder, "easel"), w, h, *scene_,
                                     [&](Image& scene) { return RenderActOver(act_, "ACT_EASEL", scene, kSceneLight); });
    // Without a renderer, or when the easel fails, a white picture of the window's size serves as
    // the scene, and the ledge and panel are left out.
    if (!drawn && scene_->Create(w, h, 24)) scene_->Fill(255, 255, 255);
    if (drawn) {
        // The ledge's rectangle runs below the window: what lies within goes back.
        const QRect bar = ToQRect(barRect_);
        const QRect within = bar.intersected(QRect(0, 0, w, h));
        // Starts from the scene as it stands and copies back what lies within the window. If the
        // ledge can't be made, the easel stays without it.
        if (auto ledge = ActPictureOver(act_, "ACT_BAR", false, *scene_, bar, kSceneLight); ledge && !within.isEmpty()) {
            (void)CopyRectTopDown(*scene_, FromQRect(within), *ledge, FromQRect(within.translated(-bar.topLeft())));
        }
    }
    // The panel under the column is kept per its size too; the badge is cheap.
    if (drawn && !panelRect_.IsEmpty()) {
        Image panel(VMEM_VIRTUAL);
        const bool made = CachedPicture(
            app_.moduleFolder, CachedPicturePath(app_.dataFolder, "qomb"), panelRect_.Width(), panelRect_.Height(), panel,
            [&](Image& picture) {
                const ImageRect to{0, 0, picture.width, picture.height};
                return CopyRectTopDown(picture, to, *scene_, panelRect_) == 1 &&
                       RenderActOver(act_, "ACT_QOMB", picture, kOverSceneLight, kPanelWeight);
            });
        // The panel becomes part of the scene: the ground of the buttons and the badge.
        const ImageRect from{0, 0, panel.width, panel.height};
        if (made) (void)CopyRectTopDown(*scene_, panelRect_, panel, from);
    }
    for (int i = 0; i < 5; ++i) {
        // QRect's right() and bottom() name the last pixel inside, hence the + 1 for the exclusive
        // edges: a button at x 10 and 20 wide has right() 29 and becomes 10..30.
        const QRect place = buttons_[i]->geometry();
        SetButtonBackground(buttons_[i], kButtonPictures[i], scene_.get(),
                            {place.left(), place.top(), place.right() + 1, place.bottom() + 1}, &faceSupply_);
    }
    MakeThumbnail();
    ShowPainter();
    // sceneShown_ is set only when SetPreviewSize agrees; while it is false, paintEvent stops
    // after its white fill.
    if (runs_->SetPreviewSize(previewFrame_.Width(), previewFrame_.Height())) {
        runs_->ShowMaterial();
        runs_->SetSceneShown(true);
        sceneShown_ = true;
        EnableButtons(true, false);
        runs_->RequestPreview();
    }
    QApplication::restoreOverrideCursor();
    update();
}

void MainDialog::MakeThumbnail() {
    // Dropped first, so that any early return below leaves no thumbnail and paintEvent skips it,
    // rather than showing one of the old size.
    thumbnail_.reset();
    const Image* copy = app_.analysisCopy.get();
    if (!copy || !copy->valid || thumbnailFrame_.IsEmpty()) return;
    auto thumbnail = std::make_unique<Image>(VMEM_VIRTUAL);
    if (!thumbnail->Create(thumbnailFrame_.Width(), thumbnailFrame_.Height(), 24)) return;
    if (!IMAGE_Scale(thumbnail.get(), copy, nullptr, nullptr, IMAGE_SCALE_BICUBIC | IMAGE_SCALE_MASKED, BOUND_CLAMP))
        return;
    FadeBorderToWhite(*thumbnail, kThumbnailFade);
    thumbnail_ = std::move(thumbnail);
}

void MainDialog::ShowPainter() {
    // As with the thumbnail, the old portrait goes first and a failure leaves none.
    painterPicture_.reset();
    if (act_ && act_->Loaded() && scene_ && app_.painters.Count() > 0 && !painterRect_.IsEmpty()) {
        const std::string path =
            app_.moduleFolder + "/" + app_.painters[app_.painters.ClampIndex(app_.currentPainter)].name + ".act";
        // With an error code, is_regular_file returns false on trouble where it would otherwise
        // throw.
        std::error_code error;
        // Over the scene: the portrait's own card shows, not a white square;
        // a painter without a portrait shows the scene.
        if (std::filesystem::is_regular_file(path, error))
            painterPicture_ = ActPictureOver(act_, path.c_str(), true, *scene_, ToQRect(painterRect_), kOverSceneLight);
    }
    // Comes after the portrait, whose corner is part of the badge's ground, and runs without a
    // portrait too.
    MakeBadge();
}

void MainDialog::MakeBadge() {
    // Its ground is what the window shows there: the scene and the portrait's corner.
    badgePicture_ = scene_ ? SkillBadgeOver(act_, ToQRect(badgeRect_), scene_.get(), painterPicture_.get(),
                                            ToQRect(painterRect_))
                           : nullptr;
}

void MainDialog::OnSceneSettled() {
    // A window the user sized takes the design's aspect first; its resize
    // asks for the scene again.
    if (isVisible() && SettleToDesignAspect()) return;
    BuildScene();
}

void MainDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    Guarded(app_, [&] {
        Layout();
        // During the full painting the places are updated, but the scene stays and no rebuild is
        // asked for.
        if (runs_->FullPainting()) return;
        // The pictures are made again once the sizing settles; the buttons
        // wait for the new scene rather than draw over the old one.
        for (QAbstractButton* button : buttons_)
            if (auto* act = qobject_cast<launcher::widgets::ActButton*>(button)) act->HoldFaces();
        // The old scene has the wrong size now; the window stays white until BuildScene sets this
        // again.
        sceneShown_ = false;
        runs_->SetSceneShown(false);
        sceneBuild_.Restart();
    });
}

// Buttons, Help and About are answered before the FullPainting test, so Cancel (515) still works
// during the painting. Painter, material, skill and level choices come after it and are ignored
// then.
void MainDialog::OnCommand(int id) {
    if (id == 514) return OnOk();
    if (id == 515) return OnCancelButton();
    if (id == 510) return OnPainterButton();
    if (id == 511) return OnCanvasButton();
    if (id == 512) return OnAdjustButton();
    if (id == kHelpIndexCommand || id == kHelpDialogCommand)
        return ShowHelp(app_, id == kHelpIndexCommand ? kHelpContents : kHelpMainDialog);
    if (id == kAboutCommand) {
        AboutDialog about(act_, nullptr);
        about.exec();
        return;
    }
    if (runs_->FullPainting()) return;
    bool changed = false;
    if (id >= kPainterCommand && id < kPainterCommand + 32) changed = runs_->SelectPainter(id - kPainterCommand);
    else if (id >= kMaterialCommand && id < kMaterialCommand + 32) changed = runs_->SelectMaterial(id - kMaterialCommand);
    else if (id == kSkillStandardCommand || id == kSkillHighCommand) changed = runs_->SetSkill(id == kSkillStandardCommand ? 1 : 2);
    else
        for (int level = 0; level < kLevelCount; ++level)
            for (int item = 0; item < 3; ++item)
                if (id == LevelCommand(level, item)) changed = runs_->SetLevel(level, kLevelItemValues[item]);
    // A change of skill needs no new picture: paintEvent looks at the painter's skill and shows or
    // leaves out the badge already made.
    if (changed && id >= kPainterCommand && id < kPainterCommand + 32) ShowPainter();
    RefreshChecks();
    update();
}

void MainDialog::mousePressEvent(QMouseEvent* event) {
    Guarded(app_, [&] {
        const QPoint at = event->position().toPoint();
        // A right click on the portrait opens the skill popup; other clicks, and clicks during the
        // full painting or without painters, go on to QDialog.
        if (event->button() != Qt::RightButton || !ToQRect(painterRect_).contains(at) || runs_->FullPainting() ||
            app_.painters.Count() == 0) {
            QDialog::mousePressEvent(event);
            return;
        }
        ShowSkillPopup(event->globalPosition().toPoint());
    });
}

void MainDialog::mouseMoveEvent(QMouseEvent* event) {
    Guarded(app_, [&] {
        // 0 stands for the dialog itself, with no button under the pointer. The text line is
        // repainted when HoverOver returns true.
        if (runs_->HoverOver(0)) update(ToQRect(textRect_));
    });
    QDialog::mouseMoveEvent(event);
}

bool MainDialog::eventFilter(QObject* watched, QEvent* event) {
    // The constructor installs this filter on the five buttons. The event is only watched and
    // still goes on to the button.
    if (event->type() == QEvent::Enter) {
        Guarded(app_, [&] {
            auto* button = qobject_cast<QAbstractButton*>(watched);
            if (!button) return;
            // Its focus face shows while the mouse is over it.
            if (button->isEnabled() && !button->hasFocus()) button->setFocus();
            if (runs_->HoverOver(button->objectName().toInt())) update(ToQRect(textRect_));
        });
    }
    return QDialog::eventFilter(watched, event);
}

// Needs at least one painter, which mousePressEvent has checked.
void MainDialog::ShowSkillPopup(QPoint at) {
    const auto& painter = app_.painters[app_.painters.ClampIndex(app_.currentPainter)];
    QMenu popup(this);
    popup.setObjectName("131");
    const char* texts[2] = {"Standard Skill", "High Skill"};
    for (int skill = 1; skill <= 2; ++skill) {
        const SkillItem state = SkillPopupItem(skill, painter.skill, painter.presence);
        QAction* item = popup.addAction(texts[skill - 1]);
        const int id = skill == 1 ? kSkillStandardCommand : kSkillHighCommand;
        item->setObjectName(QString::number(id));
        item->setCheckable(true);
        item->setChecked(state.checked);
        item->setEnabled(state.enabled);
        // The action belongs to the popup, so the connection ends with it; OnCommand runs while
        // exec below is still waiting.
        connect(item, &QAction::triggered, this, [this, id] { Guarded(app_, [&] { OnCommand(id); }); });
    }
    popup.exec(at);
}

// The frame around the three choosers: run shows the dialog and says whether to go on, apply hands
// the choice to runs_ and says whether anything changed.
void MainDialog::RunSubDialog(const std::function<bool()>& run, const std::function<bool()>& apply) {
    if (runs_->FullPainting()) return;
    // The sub-dialog paints on the one worker: the preview going is given up.
    runs_->Pause();
    // apply is skipped when run returns false, so it can rely on what an accepted dialog has left
    // behind.
    const bool changed = run() && apply();
    // Nothing changed: a stopped preview is asked for again.
    if (!changed && !runs_->PreviewDone()) runs_->RequestPreview();
    RefreshChecks();
    update();
}

void MainDialog::OnPainterButton() {
    // Read before the chooser opens, as the chooser may change it; PainterChooserClosed gets the
    // old value to compare with.
    const int skillAtOpen =
        app_.painters.Count() > 0 ? app_.painters[app_.painters.ClampIndex(app_.currentPainter)].skill : 0;
    bool accepted = false;
    // Esc keeps the chooser's skill changes: the current painter's asks for
    // a preview with its other module as a choice would.
    RunSubDialog(
        [&] {
            accepted = AgentDialog(app_, act_, this).exec() == QDialog::Accepted;
            return true;
        },
        [&] {
            const bool changed = runs_->PainterChooserClosed(accepted, skillAtOpen);
            if (changed) ShowPainter();
            return changed;
        });
}

void MainDialog::OnCanvasButton() {
    // Stays -1 when the chooser is cancelled, so SelectMaterial is not called.
    int chosen = -1;
    RunSubDialog(
        [&] {
            CanvasDialog chooser(app_, act_, this);
            if (chooser.exec() == QDialog::Accepted) chosen = chooser.Chosen();
            return chosen >= 0;
        },
        [&] { return runs_->SelectMaterial(chosen); });
}

void MainDialog::OnAdjustButton() {
    RunSubDialog([this] { return OrderDialog(app_, act_, this).exec() == QDialog::Accepted; },
                 [this] {
                     runs_->Adjusted();
                     ShowPainter();
                     // Counts as changed in any case, so RunSubDialog doesn't ask for a preview
                     // itself.
                     return true;
                 });
}

void MainDialog::OnOk() {
    // The wait cursor is taken off again in EnableButtons, customEvent or EndDialog.
    if (runs_->Ok()) QApplication::setOverrideCursor(Qt::WaitCursor);
}

void MainDialog::OnCancelButton() {
    // Disabled for the length of the call, so that a second press can't enter CancelPainting.
    buttons_[4]->setEnabled(false);
    runs_->CancelPainting();
    buttons_[4]->setEnabled(true);
}

// Esc and the window's close box come here. QDialog's own reject isn't called, so the window stays
// open until EndDialog calls done.
void MainDialog::reject() {
    Guarded(app_, [&] { runs_->Cancel(); });
}

void MainDialog::customEvent(QEvent* event) {
    if (event->type() != kRunEvent) return QDialog::customEvent(event);
    const auto* run = static_cast<RunEvent*>(event);
    Guarded(app_, [&] {
        // Messages still queued when the dialog ended are dropped.
        if (ending_) return;
        // Read before OnMessage, so that the end of a run can be told from no run at all.
        const bool wasRunning = runs_->Running();
        runs_->OnMessage(run->message, run->lParam);
        if (runs_->Running() && !highlightTimer_.isActive()) highlightTimer_.start();
        if (!runs_->Running()) highlightTimer_.stop();
        // Takes off the wait cursor when a run has just ended and no full painting is going on.
        if (wasRunning && !runs_->Running() && !runs_->FullPainting() && QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        buttons_[3]->setEnabled(runs_->PreviewDone() && !runs_->FullPainting());
    });
}

void MainDialog::Post(std::uint32_t message, std::intptr_t lParam) {
    // postEvent may be called from any thread; the queue then owns the event. The call returns
    // before the message is handled, so the sender isn't entered again.
    QCoreApplication::postEvent(this, new RunEvent(message, lParam));
}

void MainDialog::SchedulePaintingStart(int milliseconds) { paintingTimer_.start(milliseconds); }

void MainDialog::CancelPaintingStart() { paintingTimer_.stop(); }

// With true and false the choosers and menu work and OK is shown, enabled once the preview is
// done. With painting true, Cancel takes OK's place.
void MainDialog::EnableButtons(bool enable, bool painting) {
    buttons_[0]->setEnabled(enable);
    buttons_[1]->setEnabled(enable);
    buttons_[2]->setEnabled(enable);
    buttons_[3]->setEnabled(enable && runs_->PreviewDone());
    buttons_[3]->setVisible(!painting);
    buttons_[4]->setVisible(painting);
    buttons_[4]->setEnabled(painting);
    menuBar_->setEnabled(enable);
    if (!painting && QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

void MainDialog::Redraw() { update(); }

void MainDialog::EndDialog(int result) {
    // Set first, so that events arriving from here on are ignored. The timers stop before Finish,
    // so none can post a new start, and then the wait cursors are taken off, however many there
    // are.
    ending_ = true;
    SavePlacement();
    sceneBuild_.Stop();
    highlightTimer_.stop();
    paintingTimer_.stop();
    runs_->Finish();
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    // Keeps the exact number, while done only tells 1 from the rest.
    result_ = result;
    done(result == 1 ? QDialog::Accepted : QDialog::Rejected);
}

void MainDialog::paintEvent(QPaintEvent*) {
    Guarded(app_, [&] {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        if (!sceneShown_ || !scene_) return;
        const ImageRect whole{0, 0, width(), height()};
        IMAGE_Draw(&painter, scene_.get(), &whole);
        DrawSizeGrip(painter, size());
        if (painterPicture_ && painterPicture_->valid) IMAGE_Draw(&painter, painterPicture_.get(), &painterRect_);
        if (thumbnail_) IMAGE_Draw(&painter, thumbnail_.get(), &thumbnailFrame_);
        // The badge over the scene, for a painter of skill 2.
        if (badgePicture_ && app_.painters.Count() > 0 &&
            app_.painters[app_.painters.ClampIndex(app_.currentPainter)].skill >= 2) {
            // Uses the badge picture's own size, so it is drawn without scaling even if badgeRect_
            // has changed since it was made.
            const ImageRect badge{badgeRect_.left, badgeRect_.top, badgeRect_.left + badgePicture_->width,
                                  badgeRect_.top + badgePicture_->height};
            IMAGE_Draw(&painter, badgePicture_.get(), &badge);
        }
        // Drawn over the scene in the fitted frame; the cast is there because IMAGE_Draw takes a
        // non-const picture.
        IMAGE_Draw(&painter, const_cast<Image*>(&runs_->FramePicture()), &previewFrame_);
        if (runs_->Running()) DrawHighlight(painter, highlight_);
        // The text line: a status (no larger than the caption), the
        // painting's progress, else the caption in the one size every
        // painter's caption fits.
        const int captionHeight = CaptionPixelHeight();
        // The first text that isn't empty wins: status, then progress, then caption. With captions
        // at 18 pixels a long status may shrink to 5 but not exceed 18, while progress may grow to
        // 100.
        QString text = QString::fromStdString(runs_->StatusText());
        int height = captionHeight;
        if (!text.isEmpty()) {
            height = TextLineHeight({text}, 5, captionHeight);
        } else if (text = QString::fromStdString(runs_->ProgressText()); !text.isEmpty()) {
            height = TextLineHeight({text}, 5, 100);
        } else if (app_.painters.Count() > 0) {
            text = QString::fromUtf8(app_.painters[app_.painters.ClampIndex(app_.currentPainter)].caption.c_str());
        }
        QFont font = this->font();
        font.setStyleStrategy(QFont::PreferAntialias);
        font.setPixelSize(height);
        painter.setFont(font);
        // Covers the scene behind the line, so the text stands on plain white.
        painter.fillRect(ToQRect(textRect_), Qt::white);
        painter.setPen(QColor(64, 64, 64));
        painter.drawText(ToQRect(textRect_), Qt::AlignCenter, text);
    });
}

}  // namespace canvora::host::ui
