/*
 * Lets the user pick a material from a grid of painted swatches. MaterialSwatches reports through
 * Post(), whose word comes back to it in customEvent(), and asks for repaints through
 * SwatchPainted(). Mouse moves only change shown_, from which paintEvent() looks up the name and
 * description. A resize restarts settle_, which ends in Relayout(); until then the swatches are
 * neither drawn nor hit, because layout_ still belongs to the old size.
 */
#include "host/ui/canvas_dialog.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>

#include "host/dialogs/dialog_strings.h"
#include "host/dialogs/help_topics.h"
#include "host/ui/dialog_button.h"
#include "host/ui/dialog_paint.h"
#include "host/ui/guarded_slot.h"
#include "host/ui/help_opener.h"
#include "host/ui/window_place.h"
#include "host/ui/word_event.h"
#include "imaging/qt/image_draw.h"
#include "platform/resource_table.h"

namespace canvora::host::ui {

namespace {

constexpr int kPanelWidth = 220;
constexpr QSize kButton(80, 36);
constexpr const char* kSection = "CANVAS";
const QColor kText(64, 64, 64);

}  // namespace

CanvasDialog::CanvasDialog(CMainApp& app, const act::ActLib* act, QWidget* parent)
    : QDialog(parent), app_(app), swatches_(std::make_unique<MaterialSwatches>(app, static_cast<SwatchesWindow&>(*this))) {
    faceSupply_ = MainFaceSupply(act, app.moduleFolder);
    setObjectName("152");
    setWindowTitle(QString::fromUtf8(DialogString(204)));
    setSizeGripEnabled(true);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    buttons_ = MakeHelpAndCancel(&faceSupply_, kButton, this);
    connect(buttons_[0], &QAbstractButton::clicked, this, [this] { Guarded(app_, [&] { ShowHelp(app_, kHelpMaterialChooser); }); });
    connect(buttons_[1], &QAbstractButton::clicked, this, [this] { Guarded(app_, [&] { reject(); }); });
    // The index is taken unclamped; paintEvent() leaves out the texts when it is out of range. As
    // shown_ is set here, no Show() is needed at opening.
    atOpen_ = shown_ = app_.material;

    // The panel: the name over the description, the buttons below.
    const int panelHeight = 12 + 28 + 9 + 22 + kButton.height() + 10;
    // 117 for the panel and 25 more make 142, and the least width is one and a half times that,
    // 213.
    const int minHeight = panelHeight + 25;
    setMinimumSize(minHeight * 3 / 2, minHeight);
    const ImageRect placed = PlaceStoredWindow(ReadSavedWindow(app_.mainIniPath, kSection), WorkAreaOf(parent),
                                               minimumWidth(), minimumHeight(), {1, 2});
    resize(placed.Width(), placed.Height());
    move(placed.left, placed.top);

    Relayout();
}

// Also stops the swatches when the dialog is destroyed without done().
CanvasDialog::~CanvasDialog() { swatches_->Stop(); }

// Runs for every ending, since Qt's accept and reject call it. The settle timer stops first, so no
// late Relayout() hands the swatches new sizes after their Stop().
void CanvasDialog::done(int result) {
    Guarded(app_, [&] {
        settle_.Stop();
        swatches_->Stop();
        WriteSavedWindow(*this, app_.mainIniPath, kSection);
    });
    QDialog::done(result);
}

// Derives all rectangles from the window's size and passes the swatch size on. laidOut_ is set
// first, so that resizeEvent() can recognise a resize to this very size and ignore it.
void CanvasDialog::Relayout() {
    laidOut_ = size();
    layout_ = LayMaterialSwatches(width(), height(), swatches_->Count(), kPanelWidth, 0, 0);
    // The gap grows with the shorter side: 10 pixels at 768, 7 at 600, and never below 2.
    const int gap = std::max(2, std::min(width(), height()) * 10 / 768);
    const int x = layout_.gridWidth + 2 * gap;
    // The panel takes what the grid leaves, at least 1 pixel, so the text rectangles never get a
    // zero or negative width.
    const int panel = std::max(1, width() - x - gap);
    nameRect_ = QRect(x, gap + 12, panel, 28);
    // QRect's bottom() is the last row inside, so adding 9 leaves 8 empty rows: with a gap of 10
    // the name ends at row 49 and the description starts at 58.
    descriptionRect_ = QRect(x, nameRect_.bottom() + 9, panel, 22);
    const int top = height() - kButton.height() - gap - 6;
    const int left = x + (panel - 2 * kButton.width() - 2) / 2;
    buttons_[0]->move(left, top);
    buttons_[1]->move(left + kButton.width() + 2, top);
    QStringList names, descriptions;
    for (int i = 0; i < swatches_->Count(); ++i) {
        names << QString::fromUtf8(app_.materialNames[i].c_str());
        // The list of descriptions may be shorter than the list of swatches; those without one are
        // left out of the fitting.
        if (i < static_cast<int>(app_.materialDescriptions.size()))
            descriptions << QString::fromUtf8(app_.materialDescriptions[i].c_str());
    }
    // Each kind of text gets one size that fits all its entries, so the lettering stays steady as
    // the mouse moves. The weight must match the one paintEvent() sets, as bold text runs wider.
    nameHeight_ = FittedHeight(names, nameRect_, true);
    descriptionHeight_ = FittedHeight(descriptions, descriptionRect_, false);
    // Without swatches the size passed on is 0 by 0, not whatever the layout holds.
    const int w = layout_.cards.empty() ? 0 : layout_.cardWidth, h = layout_.cards.empty() ? 0 : layout_.cardHeight;
    swatches_->Relayout(w, h);
    update();
}

int CanvasDialog::FittedHeight(const QStringList& texts, QRect rect, bool bold) const {
    QFont font = this->font();
    font.setBold(bold);
    return FittedPixelHeight(font, texts, rect.size(), 5, 100);
}

void CanvasDialog::Post(std::intptr_t word) { PostWord(this, word); }

// Repaints one swatch with 8 pixels around it; an index outside the present layout is ignored.
void CanvasDialog::SwatchPainted(int index) {
    if (index >= 0 && index < static_cast<int>(layout_.cards.size()))
        update(ToQRect(layout_.cards[static_cast<std::size_t>(index)]).adjusted(-8, -8, 8, 8));
}

void CanvasDialog::customEvent(QEvent* event) {
    if (event->type() != kWordEvent) return QDialog::customEvent(event);
    const std::intptr_t word = static_cast<WordEvent*>(event)->word;
    Guarded(app_, [&] { swatches_->OnMessage(word); });
}

void CanvasDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    Guarded(app_, [&] {
        // Showing the window resizes it to the size already laid out.
        if (event->size() == laidOut_) return;
        settle_.Restart();
        update();
    });
}

// The test keeps mouse moves within one swatch from repainting the window each time.
void CanvasDialog::Show(int material) {
    if (material == shown_) return;
    shown_ = material;
    update();
}

void CanvasDialog::mouseMoveEvent(QMouseEvent* event) {
    Guarded(app_, [&] {
        const QPoint at = event->position().toPoint();
        const int under = settle_.IsPending() ? -1 : CardAt(layout_, at.x(), at.y());
        Show(under >= 0 ? under : atOpen_);
    });
}

// Leaving the window brings back the texts of the material that was current at opening.
void CanvasDialog::leaveEvent(QEvent*) {
    Guarded(app_, [&] { Show(atOpen_); });
}

void CanvasDialog::mousePressEvent(QMouseEvent* event) {
    Guarded(app_, [&] {
        const QPoint at = event->position().toPoint();
        const int under = settle_.IsPending() ? -1 : CardAt(layout_, at.x(), at.y());
        // Other buttons and clicks beside the swatches go on to the base class and leave the
        // dialog open.
        if (event->button() != Qt::LeftButton || under < 0) return QDialog::mousePressEvent(event);
        // Set before accept(), so the caller finds the choice once the dialog has ended. Stop()
        // runs again in done() and in the destructor, so it has to bear repeated calls.
        chosen_ = under;
        swatches_->Stop();
        accept();
    });
}

void CanvasDialog::paintEvent(QPaintEvent*) {
    Guarded(app_, [&] {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        DrawSizeGrip(painter, size());
        // With the layout out of date only the white ground and the size grip are drawn.
        if (settle_.IsPending()) return;
        DrawCards(painter, layout_, shown_, [this](int i) -> const Image& { return swatches_->Swatch(i); });
        painter.setPen(kText);
        QFont font = this->font();
        font.setStyleStrategy(QFont::PreferAntialias);
        if (shown_ >= 0 && shown_ < static_cast<int>(app_.materialNames.size())) {
            font.setPixelSize(nameHeight_);
            font.setBold(true);
            painter.setFont(font);
            painter.drawText(nameRect_, Qt::AlignCenter, QString::fromUtf8(app_.materialNames[shown_].c_str()));
        }
        // Checked apart from the name, since a material can have a name but no description.
        if (shown_ >= 0 && shown_ < static_cast<int>(app_.materialDescriptions.size())) {
            font.setPixelSize(descriptionHeight_);
            font.setBold(false);
            painter.setFont(font);
            painter.drawText(descriptionRect_, Qt::AlignCenter,
                             QString::fromUtf8(app_.materialDescriptions[shown_].c_str()));
        }
    });
}

}  // namespace canvora::host::ui
