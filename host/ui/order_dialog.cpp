/*
 * Edits the output settings (levels, output size, skill and focus spots) beside a live preview.
 * The values live in runs_: a control or menu handler sets them there, and ShowValues,
 * ShowModeControls and TakeFocusSpots carry them back to the controls and the focus editor. A
 * setter that reports no change ends its handler; after a change a preview is requested at once,
 * or through change_ for the levels, whose sliders send many values in a row. Words given to Post
 * come back through customEvent, which feeds them to runs_ and keeps the highlight timer in step
 * with the run. Relayout makes the pictures for the current size, and until it has run after a
 * resize paintEvent leaves them out.
 */
#include "host/ui/order_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QSlider>

#include "host/dialogs/dialog_strings.h"
#include "host/dialogs/help_topics.h"
#include "host/dialogs/main_commands.h"
#include "host/layout/dialog_layout.h"
#include "host/ui/dialog_button.h"
#include "host/ui/control_tooltips.h"
#include "host/ui/dialog_paint.h"
#include "host/ui/focus_cursors.h"
#include "host/ui/guarded_slot.h"
#include "host/ui/help_opener.h"
#include "host/ui/window_place.h"
#include "host/ui/word_event.h"
#include "imaging/qt/image_draw.h"
#include "platform/resource_table.h"
#include "support/settings/ini_file.h"

namespace canvora::host::ui {

namespace {

// The panel (532) in its own coordinates; its top lies at the margin.
constexpr int kMargin = 10;
constexpr int kPanelWidth = 260;
constexpr int kPanelHeight = 472;
// These rectangles are relative to the panel; Relayout shifts them by the panel's left edge and
// kMargin.
constexpr QRect kPainter(60, 12, 140, 112);  // 525
constexpr QRect kBadge(204, 12, 40, 40);     // 575
constexpr QSize kSmallButton(36, 30);        // 517, 518, 519
constexpr int kSmallButtonsTop = 136;
constexpr int kRowsTop = 180;
// The last of six rows starts at 180 + 5 * 34 = 350 and ends at 378, clear of the text line at
// 390.
constexpr int kRowStep = 34;
constexpr int kRowHeight = 28;
constexpr int kLabelWidth = 86;
constexpr int kChoiceWidth = 120;
constexpr int kNumberWidth = 34;
constexpr QRect kText(10, 390, 240, 26);  // 551
constexpr QSize kButton(76, 36);          // 513, 515, 514
constexpr const char* kSection = "ORDER";

// The button arrays run in parallel. Indexes 0 to 2 are the small buttons and 3 to 5 the large
// ones, and index 0 is the mode button; the constructor and Relayout rely on this order.
constexpr int kButtonIds[6] = {517, 518, 519, 513, 515, 514};
constexpr const char* kButtonPictures[6] = {"ACT_DETAIL", "ACT_LOAD", "ACT_SAVE", "ACT_HELP2", "ACT_CANCEL2", "ACT_OK2"};
constexpr const char* kButtonTexts[6] = {"Mode", "Load...", "Save...", "Help", "Cancel", "OK"};
// The hover texts of the buttons; the mode button's follows the mode.
constexpr int kButtonHoverStrings[6] = {0, 313, 314, 303, 316, 315};
constexpr int kLabelStrings[kLevelCount] = {221, 213, 214, 215, 216, 217};
// The hover text of each row's list and trackbar.
constexpr int kRowHoverStrings[kLevelCount] = {323, 306, 307, 308, 309, 310};
// Dynamic property holding the string id of a control's hover text; eventFilter reads it on Enter.
const char* const kHoverProperty = "hoverString";

QString Text(int id) { return QString::fromUtf8(DialogString(id)); }

}  // namespace

// The controls are made first, then the window is sized, and the values and layout come last,
// since Relayout moves the controls and measures their labels.
OrderDialog::OrderDialog(CMainApp& app, const act::ActLib* act, QWidget* parent, FileChooser chooseFile)
    : QDialog(parent),
      app_(app),
      act_(act),
      chooseFile_(std::move(chooseFile)),
      runs_(std::make_unique<AdjustRuns>(app, static_cast<AdjustWindow&>(*this))) {
    // A chooser passed in takes the place of the file dialogs. It must return an empty string for
    // a cancelled choice, as QFileDialog does.
    if (!chooseFile_) {
        chooseFile_ = [this](bool save, const QString& folder) {
            const QString filter = "Filter settings files (*.kao);;All Files (*)";
            return save ? QFileDialog::getSaveFileName(this, QString(), folder, filter)
                        : QFileDialog::getOpenFileName(this, QString(), folder, filter);
        };
    }
    faceSupply_ = MainFaceSupply(act, app.moduleFolder);
    setObjectName("151");
    setWindowTitle(Text(205));
    setSizeGripEnabled(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);  // the focus editor follows the cursor over the frame
    for (int i = 0; i < 6; ++i) {
        buttons_[i] = MakeDialogButton(kButtonIds[i], kButtonPictures[i], QString::fromUtf8(kButtonTexts[i]),
                                       &faceSupply_, this);
        buttons_[i]->resize(i < 3 ? kSmallButton : kButton);
        buttons_[i]->installEventFilter(this);
        const int id = kButtonIds[i];
        connect(buttons_[i], &QAbstractButton::clicked, this, [this, id] { Guarded(app_, [&] { OnCommand(id); }); });
    }
    // Starts at 1 because the mode button's hover text depends on the mode and is set by
    // ShowModeControls.
    for (int i = 1; i < 6; ++i) buttons_[i]->setProperty(kHoverProperty, kButtonHoverStrings[i]);
    outputSizes_ = new QComboBox(this);
    outputSizes_->setObjectName("502");
    for (const std::string& name : app_.outputSizeNames) outputSizes_->addItem(QString::fromUtf8(name.c_str()));
    connect(outputSizes_, &QComboBox::currentIndexChanged, this, [this](int index) {
        Guarded(app_, [&] {
            // showingValues_ tells a change made by ShowValues from one made by the user; without
            // it, showing the values would set them again.
            if (showingValues_ || !runs_->SetOutputSize(index)) return;
            runs_->RequestPreview();
        });
    });
    for (int level = 0; level < kLevelCount; ++level) {
        labels_[level] = new QLabel(Text(kLabelStrings[level]), this);
        labels_[level]->setObjectName(QString::number(533 + level));
        labels_[level]->setStyleSheet("QLabel { color: rgb(64, 64, 64); background: transparent; }");
        lists_[level] = new QComboBox(this);
        lists_[level]->setObjectName(QString::number(503 + level));
        // Row 0 has its own first and last texts (222, 219, 223); the other rows use 218, 219 and
        // 220.
        for (int item = 0; item < 3; ++item)
            lists_[level]->addItem(Text(level == 0 ? (item == 0 ? 222 : item == 1 ? 219 : 223) : 218 + item));
        sliders_[level] = new QSlider(Qt::Horizontal, this);
        sliders_[level]->setObjectName(QString::number(556 + level));
        sliders_[level]->setRange(0, 100);
        sliders_[level]->setPageStep(10);
        numbers_[level] = new QLabel(this);
        numbers_[level]->setObjectName(QString::number(541 + level));
        numbers_[level]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        for (QWidget* control : {static_cast<QWidget*>(lists_[level]), static_cast<QWidget*>(sliders_[level])}) {
            control->setProperty(kHoverProperty, kRowHoverStrings[level]);
            control->installEventFilter(this);
        }
        // A list offers three choices for a level of 0 to 100, so the choice is turned into a
        // level first. ShowValues then brings the row's slider and number into line.
        connect(lists_[level], &QComboBox::currentIndexChanged, this, [this, level](int choice) {
            Guarded(app_, [&] {
                if (showingValues_ || !runs_->SetLevel(level, LevelOfListChoice(choice))) return;
                ShowValues();
                Changed();
            });
        });
        connect(sliders_[level], &QSlider::valueChanged, this, [this, level](int value) {
            Guarded(app_, [&] {
                if (showingValues_ || !runs_->SetLevel(level, value)) return;
                ShowValues();
                Changed();
            });
        });
    }
    ApplyControlTooltips(this);
    TakeFocusSpots();

    // At least 400 by 492 pixels: the panel at full height with both margins, and some width left
    // for the preview. It is set before the stored placement is read because that call takes these
    // minimums.
    setMinimumSize(kPanelWidth + 140, kPanelHeight + 2 * kMargin);
    const ImageRect placed = PlaceStoredWindow(ReadSavedWindow(app_.mainIniPath, kSection), WorkAreaOf(parent),
                                               minimumWidth(), minimumHeight(), {1, 2});
    resize(placed.Width(), placed.Height());
    move(placed.left, placed.top);

    highlightTimer_.setInterval(100);
    connect(&highlightTimer_, &QTimer::timeout, this, [this] {
        Guarded(app_, [&] {
            if (focus_.Editing()) return;  // the frame shows the loops, not the run
            highlight_.Step();
            // Repaints 8 pixels beyond the preview frame on each side, so that a highlight
            // reaching past the frame's edge is refreshed as well.
            update(ToQRect(previewFrame_).adjusted(-8, -8, 8, 8));
        });
    });
    // resizeEvent does nothing while the dialog is hidden, so the first layout has to be made
    // here.
    ShowValues();
    ShowModeControls();
    Relayout();
    Changed();  // the first preview once the dialog rests
}

// runs_ holds a reference to this dialog, so the run is stopped before the members go, also when
// the dialog is destroyed without passing through done.
OrderDialog::~OrderDialog() { runs_->Stop(); }

// Both accept and reject end here. change_ is stopped first so that it cannot start a preview
// after the run has stopped. QDialog::done stands outside the guard, so the dialog closes even if
// saving the placement fails.
void OrderDialog::done(int result) {
    Guarded(app_, [&] {
        change_.Stop();
        highlightTimer_.stop();
        runs_->Stop();
        WriteSavedWindow(*this, app_.mainIniPath, kSection);
    });
    QDialog::done(result);
}

// runs_ is told of the cancel before QDialog::reject, which goes on to done and its Stop.
void OrderDialog::reject() {
    Guarded(app_, [&] { runs_->Cancel(); });
    QDialog::reject();
}

// Computes all positions from the client size and renders the pictures to match. The preview frame
// comes first because the run, the focus editor and the highlight are set from it; the board comes
// before the portrait, the badge and the button grounds, which are made from it.
void OrderDialog::Relayout() {
    resizePending_ = false;
    previewFrame_ = AdjustPreviewFrame(width(), height(), kMargin, 0, 0, kPanelWidth, app_.analysisWidth,
                                       app_.analysisHeight);
    runs_->SetPreviewSize(previewFrame_.Width(), previewFrame_.Height());
    // The editor gets the frame in widget pixels together with the analysis size, so it must be
    // set again whenever the frame changes.
    focus_.SetFrame({previewFrame_.left, previewFrame_.top, previewFrame_.Width(), previewFrame_.Height(),
                     app_.analysisWidth, app_.analysisHeight});
    highlight_.Build(previewFrame_, PreviewHighlightThickness(previewFrame_), {66, 108, 207}, {255, 255, 255});
    // The panel keeps to the right edge: at a width of 400, x0 is 400 - 10 - 260 = 130.
    const int x0 = width() - kMargin - kPanelWidth;
    const auto place = [x0](QRect r) { return r.translated(x0, kMargin); };
    boardRect_ = QRect(x0, kMargin, kPanelWidth, std::min(kPanelHeight, height() - 2 * kMargin));
    painterRect_ = place(kPainter);
    badgeRect_ = place(kBadge);
    textRect_ = place(kText);
    // Centres three buttons with gaps of 2: (260 - 108 - 4) / 2 = 74, so they start at 74, 112 and
    // 150 within the panel.
    const int smallLeft = (kPanelWidth - 3 * kSmallButton.width() - 4) / 2;
    for (int i = 0; i < 3; ++i)
        buttons_[i]->move(x0 + smallLeft + i * (kSmallButton.width() + 2), kMargin + kSmallButtonsTop);
    const int left = (kPanelWidth - 3 * kButton.width() - 4) / 2;
    // QRect::bottom() is the last row inside the rectangle, hence the + 1. The buttons start at
    // 426 in the panel and end at 462, leaving 10 of its 472 pixels.
    for (int i = 0; i < 3; ++i)
        buttons_[3 + i]->move(x0 + left + i * (kButton.width() + 2), textRect_.bottom() + 1 + kMargin);
    const int labelLeft = x0 + (kPanelWidth - kLabelWidth - kChoiceWidth - kNumberWidth) / 2;
    for (int level = 0; level < kLevelCount; ++level) {
        const int top = kMargin + kRowsTop + level * kRowStep;
        labels_[level]->setGeometry(labelLeft, top, kLabelWidth, kRowHeight);
        // List and slider share one place in the row, as ShowModeControls shows one of them at a
        // time.
        lists_[level]->setGeometry(labelLeft + kLabelWidth + 2, top, kChoiceWidth, kRowHeight);
        sliders_[level]->setGeometry(labelLeft + kLabelWidth, top, kChoiceWidth, kRowHeight);
        numbers_[level]->setGeometry(labelLeft + kLabelWidth + kChoiceWidth + 2, top, kNumberWidth, kRowHeight);
    }
    // The output size list stands in for row 0's level controls when the skill is 1.
    outputSizes_->setGeometry(lists_[0]->geometry());
    // One label font for all six, fitted to a row.
    QStringList labels;
    for (QLabel* label : labels_) labels << label->text();
    QFont font = this->font();
    font.setStyleStrategy(QFont::PreferAntialias);
    font.setPixelSize(FittedPixelHeight(font, labels, QSize(kLabelWidth, kRowHeight - 10), 5, 100));
    for (QLabel* label : labels_) label->setFont(font);
    board_ = RenderActPicture(act_, "ACT_BOARD", false, boardRect_.size(), Qt::white, {-1, -1, 40, 1, 256});
    // The portrait and the badge over the board, which shows through them.
    badge_.reset();
    // Both pictures are dropped before the board is tested, so a board that could not be rendered
    // leaves none from an earlier size.
    painterPicture_.reset();
    if (board_) {
        const QPoint origin = boardRect_.topLeft();
        if (app_.painters.Count() > 0) {
            const std::string path =
                app_.moduleFolder + "/" + app_.painters[app_.painters.ClampIndex(app_.currentPainter)].name + ".act";
            // The board picture starts at 0,0, so places on it are the widget's less the board's
            // top left corner.
            painterPicture_ =
                ActPictureOver(act_, path.c_str(), true, *board_, painterRect_.translated(-origin), {-1, -1, 128, 1, 256});
        }
        badge_ = SkillBadgeOver(act_, badgeRect_.translated(-origin), board_.get(), painterPicture_.get(),
                                painterRect_.translated(-origin));
    }
    // The buttons stand on the board.
    for (int i = 0; i < 6; ++i) {
        const QRect place = buttons_[i]->geometry().translated(-boardRect_.topLeft());
        // A button gets a piece of the board as its ground just when it lies wholly on it, so the
        // piece cut out stays inside the picture.
        if (board_ && QRect(QPoint(0, 0), boardRect_.size()).contains(place))
            SetButtonBackground(buttons_[i], kButtonPictures[i], board_.get(), FromQRect(place), &faceSupply_);
    }
    update();
}

// Copies the values into the controls. Setting them emits their change signals, and showingValues_
// makes the handlers ignore those. Otherwise a level such as 37 would be overwritten by the level
// of the list choice that stands for it.
void OrderDialog::ShowValues() {
    showingValues_ = true;
    const AdjustValues& values = runs_->Values();
    outputSizes_->setCurrentIndex(values.outputSize);
    for (int level = 0; level < kLevelCount; ++level) {
        lists_[level]->setCurrentIndex(LevelListChoice(values.levels[level]));
        sliders_[level]->setValue(values.levels[level]);
        numbers_[level]->setText(QString::number(values.levels[level]));
    }
    showingValues_ = false;
}

// Shows sliders with numbers in detail mode and lists otherwise. Row 0 shows neither at skill 1,
// where the output sizes take its place. Call it after any change of mode or skill, as it also
// sets the mode button's hover text.
void OrderDialog::ShowModeControls() {
    const AdjustValues& values = runs_->Values();
    const bool expert = values.detailMode != 0;
    for (int level = 0; level < kLevelCount; ++level) {
        const bool outputSizeRow = level == 0 && values.skill == 1;
        lists_[level]->setVisible(!outputSizeRow && !expert);
        sliders_[level]->setVisible(!outputSizeRow && expert);
        numbers_[level]->setVisible(!outputSizeRow && expert);
    }
    outputSizes_->setVisible(values.skill == 1);
    buttons_[0]->setProperty(kHoverProperty, expert ? 311 : 312);
}

// Each call starts the wait anew, so dragging a slider leads to one preview after the last move
// and not one per step.
void OrderDialog::Changed() {
    change_.Restart();
}

// Serves the buttons and the popup menu alike; both pass their id.
void OrderDialog::OnCommand(int id) {
    switch (id) {
    case 513:
        ShowHelp(app_, kHelpAdjust);
        return;
    case 514:
        // Must come before accept, which leads to done and stops the run.
        runs_->Ok();
        QDialog::accept();
        return;
    case 515:
        reject();
        return;
    case 517:
        runs_->ToggleDetailMode();
        ShowModeControls();
        // The button's hover text names the other mode now.
        if (buttons_[0]->underMouse() && !statusText_.isEmpty()) {
            statusText_ = Text(buttons_[0]->property(kHoverProperty).toInt());
            update(textRect_);
        }
        return;
    case 518:
    case 519:
        LoadOrSave(id == 519);
        return;
    case kSkillStandardCommand:
    case kSkillHighCommand:
        // The skill decides both what row 0 shows and whether the badge is drawn, so the controls
        // are switched and the whole dialog repainted.
        if (!runs_->SetSkill(id == kSkillStandardCommand ? 1 : 2)) return;
        ShowModeControls();
        runs_->RequestPreview();
        update();
        return;
    case 567:
        if (!runs_->SetAllNormal()) return;
        ShowValues();
        runs_->RequestPreview();
        return;
    case 568:
        if (!runs_->RemoveFocusPoints()) return;
        // The editor has to be given the emptied list, or it would go on drawing and hitting the
        // removed loops.
        TakeFocusSpots();
        runs_->RequestPreview();
        update();
        return;
    default:
        return;
    }
}

// Chooses a file, remembers its folder and then saves or loads the values. A load refreshes the
// editor and all controls and asks for a preview in any case, since the values may all have
// changed.
void OrderDialog::LoadOrSave(bool save) {
    // A preview stopped here for the file dialog runs again afterwards, or it
    // would show values the controls no longer hold.
    const bool wasRunning = runs_->Running();
    runs_->Stop();
    const QString chosen = chooseFile_(save, QString::fromUtf8(app_.imageFolder.c_str()));
    if (chosen.isEmpty()) {
        // A preview is also requested when none was ever finished, because focus editing and hover
        // texts stay off until one is done.
        if (wasRunning || !runs_->PreviewEverDone()) runs_->RequestPreview();
        return;
    }
    const std::string path = chosen.toUtf8().toStdString();
    // Keeps the folder for the next file dialog: "/a/b/x.kao" gives "/a/b". Qt's file dialogs
    // return forward slashes on every platform.
    const std::size_t slash = path.find_last_of('/');
    if (slash != std::string::npos) {
        app_.imageFolder = path.substr(0, slash);
        if (!app_.mainIniPath.empty()) support::IniFile(app_.mainIniPath).WriteString("FILE", "Path", app_.imageFolder);
    }
    if (save) {
        runs_->SaveFile(path);
        if (wasRunning || !runs_->PreviewEverDone()) runs_->RequestPreview();
        return;
    }
    runs_->LoadFile(path);
    TakeFocusSpots();
    ShowValues();
    ShowModeControls();
    runs_->RequestPreview();
    update();
}

namespace {

// Whole pixels in the dialog's coordinates, the same as those of the preview frame.
FocusPoint PointOf(const QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    return {at.x(), at.y()};
}

}  // namespace

void OrderDialog::mousePressEvent(QMouseEvent* event) {
    Guarded(app_, [&] {
        // The hit mode is the one left by the last hover; a press does no hit test before this
        // check.
        if (event->button() == Qt::LeftButton && runs_->PreviewEverDone() && focus_.HitMode() > kFocusOutside) {
            focus_.Press(PointOf(event));
            deleteCursorShown_ = false;  // the hover look's cursor stays until the move leaves the picture
            return;
        }
        if (event->button() != Qt::RightButton) return QDialog::mousePressEvent(event);
        // The popup needs the screen position, the test against the portrait the position in the
        // dialog.
        ShowMenu(event->globalPosition().toPoint(), painterRect_.contains(event->position().toPoint()));
    });
}

void OrderDialog::mouseMoveEvent(QMouseEvent* event) {
    Guarded(app_, [&] {
        // The editor works once the first preview is there.
        if (!runs_->PreviewEverDone()) return;
        // With no drag going on, a move changes the cursor and hover text; during a drag it goes
        // to the stroke or loop being edited.
        if (!focus_.Dragging()) return HoverFocus(PointOf(event));
        if (focus_.Drag(PointOf(event))) update(ToQRect(previewFrame_));
        // Set only when it flips: every cursor made is a new one to the window system.
        if (focus_.HitMode() == kFocusMove && focus_.DragOutside() != deleteCursorShown_) {
            deleteCursorShown_ = focus_.DragOutside();
            setCursor(FocusCursor(deleteCursorShown_ ? kDeleteCursor : kMoveCursor));
        }
    });
}

void OrderDialog::mouseReleaseEvent(QMouseEvent* event) {
    Guarded(app_, [&] {
        if (event->button() != Qt::LeftButton || !focus_.Dragging()) return QDialog::mouseReleaseEvent(event);
        // Release comes first so that the drag ends in any case. The spots are stored when it
        // reports a change, and a preview follows when the stored spots differ.
        if (focus_.Release() && runs_->SetFocusSpots(focus_.Count(), focus_.Spots().data()))
            runs_->RequestPreview();
        // The look is set directly and not through HoverFocus, which returns early when the hit
        // mode is unchanged and would leave the delete cursor of a drag in place.
        focus_.Hover(PointOf(event));
        ShowFocusLook();
        update(ToQRect(previewFrame_));
    });
}

void OrderDialog::leaveEvent(QEvent* event) {
    Guarded(app_, [&] {
        // A point outside the client area ends any editing position, so the frame goes back to the
        // run's picture. A drag is left alone, as it may go on outside the dialog.
        if (runs_->PreviewEverDone() && !focus_.Dragging()) HoverFocus({-1, -1});
    });
    QDialog::leaveEvent(event);
}

// Call after the spots in runs_ change by any way other than the editor itself, such as a load or
// a removal.
void OrderDialog::TakeFocusSpots() {
    focus_.SetSpots(runs_->Values().focusCount, runs_->Values().focusSpots.data());
}

void OrderDialog::HoverFocus(FocusPoint at) {
    // Read before Hover, which replaces it; the comparison below needs both modes.
    const int before = focus_.HitMode();
    if (!focus_.Hover(at)) return;
    ShowFocusLook();
    // The frame shows the loops only while the cursor is in an editing position.
    if (before <= kFocusOutside || focus_.HitMode() <= kFocusOutside) update(ToQRect(previewFrame_));
}

// A zero cursor or text means none: the cursor goes back to the default and the text line is
// cleared. The line is shared with the hover texts set by eventFilter.
void OrderDialog::ShowFocusLook() {
    const FocusHoverLook look = FocusLookOf(focus_.HitMode(), focus_.Full());
    if (look.cursor)
        setCursor(FocusCursor(look.cursor));
    else
        unsetCursor();
    const QString text = look.text ? Text(look.text) : QString();
    if (text == statusText_) return;
    statusText_ = text;
    update(textRect_);
}

void OrderDialog::DrawFocusLoops(QPainter& painter) const {
    painter.save();
    painter.setClipRect(ToQRect(previewFrame_));
    // Each loop is drawn twice, 4 pixels black and then 2 pixels blue, which leaves a dark edge of
    // one pixel on either side so that it shows on any picture.
    const QPen under(Qt::black, 4), over(QColor(0, 100, 255), 2);
    const auto loop = [&](const QPolygon& line) {
        painter.setPen(under);
        painter.drawPolyline(line);
        painter.setPen(over);
        painter.drawPolyline(line);
    };
    const auto polygon = [](const auto& points) {
        QPolygon line;
        for (const FocusPoint& p : points) line << QPoint(p.x, p.y);
        return line;
    };
    for (int i = 0; i < focus_.Count(); ++i) loop(polygon(focus_.OutlineOf(i)));
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(QColor(50, 255, 255));
    // Handles come in a second pass so that no outline covers them. Each is 5 pixels wide with its
    // point in the middle: h.x - 2 to h.x + 2.
    for (int i = 0; i < focus_.Count(); ++i)
        for (const FocusPoint& h : focus_.HandlesOf(i)) painter.drawEllipse(QRect(h.x - 2, h.y - 2, 5, 5));
    // A loop still being drawn is not among the spots yet, so its stroke is drawn by itself once
    // it has two points to join.
    if (focus_.Dragging() && focus_.HitMode() == kFocusDraw && focus_.Stroke().size() >= 2)
        loop(polygon(focus_.Stroke()));
    painter.restore();
}

void OrderDialog::ShowMenu(QPoint at, bool onPainter) {
    QMenu popup(this);
    const auto add = [&](const QString& text, int id, bool enabled, bool checked) {
        QAction* action = popup.addAction(text);
        action->setObjectName(QString::number(id));
        // Checkable follows checked, so an item that is not current shows no empty check box.
        action->setCheckable(checked);
        action->setChecked(checked);
        action->setEnabled(enabled);
        connect(action, &QAction::triggered, this, [this, id] { Guarded(app_, [&] { OnCommand(id); }); });
    };
    // A click on the portrait with no painters loaded falls through to the general menu, as there
    // is no painter whose skills could be offered.
    if (onPainter && app_.painters.Count() > 0) {
        popup.setObjectName("131");
        const int presence = app_.painters[app_.painters.ClampIndex(app_.currentPainter)].presence;
        const int skill = runs_->Values().skill;
        const SkillItem standard = SkillPopupItem(1, skill, presence), high = SkillPopupItem(2, skill, presence);
        add("Standard Skill", kSkillStandardCommand, standard.enabled, standard.checked);
        add("High Skill", kSkillHighCommand, high.enabled, high.checked);
    } else {
        popup.setObjectName("130");
        add("Set All to Normal", 567, runs_->CanSetAllNormal(), false);
        add("Remove All Focus Points", 568, runs_->HasFocusPoints(), false);
    }
    popup.exec(at);
}

bool OrderDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Enter) {
        Guarded(app_, [&] {
            bool ok = false;
            // ok is false for a watched control without the property, and such a control keeps the
            // present text.
            const int id = watched->property(kHoverProperty).toInt(&ok);
            // Only once a preview was there and none runs.
            if (!ok || !runs_->PreviewEverDone() || runs_->Running()) return;
            // The control under the cursor takes the focus, so keys act on the one whose text is
            // shown.
            if (auto* widget = qobject_cast<QWidget*>(watched); widget && !widget->hasFocus()) widget->setFocus();
            const QString text = Text(id);
            if (text == statusText_) return;
            statusText_ = text;
            update(textRect_);
        });
    }
    // The event is passed on, so the control still gets its own Enter handling.
    return QDialog::eventFilter(watched, event);
}

void OrderDialog::Post(std::intptr_t word) { PostWord(this, word); }

void OrderDialog::Redraw() { update(); }

void OrderDialog::customEvent(QEvent* event) {
    if (event->type() != kWordEvent) return QDialog::customEvent(event);
    const std::intptr_t word = static_cast<WordEvent*>(event)->word;
    Guarded(app_, [&] {
        runs_->OnMessage(word);
        // Started just when idle: start() on an active timer begins its interval again, and
        // messages arriving faster than every 100 ms would hold the highlight still.
        if (runs_->Running() && !highlightTimer_.isActive()) highlightTimer_.start();
        if (!runs_->Running()) highlightTimer_.stop();
        update();
    });
}

void OrderDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    Guarded(app_, [&] {
        // While hidden there is nothing to stop or rebuild; the constructor lays the dialog out
        // itself.
        if (!isVisible()) return;
        // The pictures are made again once the sizing rests.
        resizePending_ = true;
        // The running preview is for the old frame size, so it is stopped at once and not left to
        // finish.
        runs_->Stop();
        highlightTimer_.stop();
        Changed();
        update();
    });
}

// WA_OpaquePaintEvent keeps Qt from erasing the ground, so the whole client is filled first. Then
// come the board, the portrait and badge, the preview, loops and highlight, and the text last,
// each over what lies below it.
void OrderDialog::paintEvent(QPaintEvent*) {
    Guarded(app_, [&] {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        // The rows above the panel shaded from grey towards white.
        const int rows = boardRect_.top() - 1;
        for (int i = 0; i < rows; ++i) {
            // With the board at 10 there are 9 rows, running from 192 to 192 + 64 * 8 / 9 = 248.
            // As i stays below rows, the value cannot reach 256, and with no rows the division is
            // not reached.
            const int grey = 192 + 64 * i / rows;
            painter.fillRect(QRect(0, i, width(), 1), QColor(grey, grey, grey));
        }
        if (!isMaximized()) DrawSizeGrip(painter, size());
        // The pictures and places still belong to the old size here, so the ground and the grip
        // are all that is drawn.
        if (resizePending_) return;
        const auto draw = [&](const std::unique_ptr<Image>& picture, const QRect& where) {
            const ImageRect place = FromQRect(where);
            if (picture && picture->valid) IMAGE_Draw(&painter, picture.get(), &place);
        };
        draw(board_, boardRect_);
        draw(painterPicture_, painterRect_);
        if (runs_->Values().skill > 1) draw(badge_, badgeRect_);
        // In an editing position the frame shows the picture and the loops.
        const Image& framed = focus_.Editing() ? runs_->Source() : runs_->Shown();
        // IMAGE_Draw takes a pointer to a non-const image, hence the cast.
        if (framed.valid) IMAGE_Draw(&painter, const_cast<Image*>(&framed), &previewFrame_);
        if (focus_.Editing()) DrawFocusLoops(painter);
        if (runs_->Running()) DrawHighlight(painter, highlight_);
        if (statusText_.isEmpty()) return;
        QFont font = this->font();
        font.setStyleStrategy(QFont::PreferAntialias);
        // Fitted at each drawing because the texts differ in length; a long one gets a smaller
        // font, down to 5 pixels.
        font.setPixelSize(FittedPixelHeight(font, {statusText_}, textRect_.size(), 5, 100));
        painter.setFont(font);
        painter.setPen(QColor(64, 64, 64));
        painter.drawText(textRect_, Qt::AlignCenter, statusText_);
    });
}

}  // namespace canvora::host::ui
