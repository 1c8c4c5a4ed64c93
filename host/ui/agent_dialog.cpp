/*
 * Lets the user pick a painter by its card and change painters' skills from a menu. Show() sets
 * which painter the panel presents: the one under the mouse, else the one current at opening. The
 * cards report through Post(); the word returns in customEvent(), which hands it to PainterCards
 * and puts the moving frame on the running card. A resize only restarts settle_; when that fires,
 * SettleToGrid() corrects the window's shape or Relayout() computes the rectangles that painting
 * and hit testing share. Until then no card is drawn or hit.
 */
#include "host/ui/agent_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>

#include "host/dialogs/dialog_strings.h"
#include "host/dialogs/help_topics.h"
#include "host/dialogs/main_commands.h"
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

// The panel beside the grid, in its own coordinates: the portrait (525) with
// the badge (575) on its top-right corner, the caption (528), the
// description (530), then Help and Cancel.
constexpr int kPanelWidth = 220;
constexpr QRect kPortrait(12, 4, 180, 144);
constexpr QSize kBadge(48, 48);
constexpr QRect kCaption(0, 156, 220, 28);
constexpr QRect kDescription(6, 190, 208, 150);
constexpr QSize kButton(80, 36);
constexpr int kGap = 6;
// The section of the main ini file that keeps the window's place: done() writes it and the
// constructor reads it back.
constexpr const char* kSection = "AGENT";
const QColor kCaptionText(64, 64, 64);

// A slash in the stored text stands for a line break, so "oil/thick strokes" shows as two lines.
QString DescriptionText(const std::string& description) {
    return QString::fromUtf8(description.c_str()).replace('/', '\n');
}

}  // namespace

AgentDialog::AgentDialog(CMainApp& app, const act::ActLib* act, QWidget* parent)
    : QDialog(parent), app_(app), act_(act), cards_(std::make_unique<PainterCards>(app, static_cast<CardsWindow&>(*this))) {
    faceSupply_ = MainFaceSupply(act, app.moduleFolder);
    setObjectName("150");
    setWindowTitle(QString::fromUtf8(DialogString(203)));
    setSizeGripEnabled(true);
    // Without tracking, moves would arrive only while a button is held and the panel would not
    // follow the mouse.
    setMouseTracking(true);
    // Qt no longer clears the background, so paintEvent() has to cover the whole window itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    buttons_ = MakeHelpAndCancel(&faceSupply_, kButton, this);
    connect(buttons_[0], &QAbstractButton::clicked, this, [this] { Guarded(app_, [&] { ShowHelp(app_, kHelpPainterChooser); }); });
    connect(buttons_[1], &QAbstractButton::clicked, this, [this] {
        Guarded(app_, [&] {
            cards_->RestoreSkills();
            reject();
        });
    });
    description_ = new QLabel(this);
    description_->setObjectName("530");
    description_->setWordWrap(true);
    description_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    description_->setStyleSheet("QLabel { color: rgb(32, 32, 32); background: white; }");
    // Mouse events over the label go to the dialog, so moving onto the text also returns the panel
    // to the current painter.
    description_->setAttribute(Qt::WA_TransparentForMouseEvents);
    atOpen_ = app_.painters.ClampIndex(app_.currentPainter);

    // The grid of the picture's aspect that best fits beside the panel.
    panelHeight_ = kDescription.bottom() + 1 - kPortrait.top() + kButton.height() + 10;
    const ImageRect work = WorkAreaOf(parent);
    // Without an analysed picture the cards are square; the test also keeps the division from a
    // zero height.
    frame_.aspect = app_.analysisHeight > 0 ? static_cast<double>(app_.analysisWidth) / app_.analysisHeight : 1.0;
    frame_.gap = kGap;
    frame_.panelWidth = kPanelWidth;
    frame_.work = work;
    frame_.grid = ChoosePainterGrid(cards_->Count(), frame_.aspect, kPanelWidth, panelHeight_, kGap, work.Width());
    // panelHeight_ is 336 + 36 + 10 = 382, so the least height is 382 + 12 + 10 = 404.
    const int minHeight = panelHeight_ + 2 * kGap + 10;
    // The width of 1 is only a filler: with the bottom edge leading, the width is derived from the
    // height. Both minimums are then capped at the work area, so a small screen can still hold the
    // window.
    const ImageRect least = FitWidthToHeight({0, 0, 1, minHeight}, SizingEdge::Bottom, frame_);
    setMinimumSize(std::min(least.Width(), work.Width()), std::min(minHeight, work.Height()));
    ImageRect placed = PlaceCentredWindow(ReadSavedWindow(app_.mainIniPath, kSection), work, minimumWidth(),
                                          minimumHeight(), {2, 3});
    placed = FitWidthToHeight(placed, SizingEdge::Bottom, frame_);
    // Fitting can change the width, so the position is worked out again from the fitted size, in
    // the middle of the work area.
    const int left = work.left + (work.Width() - placed.Width()) / 2;
    const int top = work.top + (work.Height() - placed.Height()) / 2;
    resize(std::max(placed.Width(), minimumWidth()), std::max(placed.Height(), minimumHeight()));
    move(left, top);

    // Only customEvent() starts this timer. Each tick moves the frame one step and repaints the
    // running card with 8 pixels around it.
    highlightTimer_.setInterval(100);
    connect(&highlightTimer_, &QTimer::timeout, this, [this] {
        Guarded(app_, [&] {
            highlight_.Step();
            const int card = cards_->Running();
            if (card >= 0 && card < static_cast<int>(layout_.cards.size()))
                update(ToQRect(layout_.cards[static_cast<std::size_t>(card)]).adjusted(-8, -8, 8, 8));
        });
    });
    // shown_ is still -1 here, so the portrait and description are loaded even when the current
    // painter is number 0.
    Show(atOpen_);
    Relayout();
}

// Covers a dialog destroyed without done(). After done() this is a second Stop(), so Stop() has to
// accept being repeated.
AgentDialog::~AgentDialog() { cards_->Stop(); }

// Every ending comes through here, as Qt's accept and reject both call done(). The settle timer
// stops before the cards, since a late Relayout() would hand them new sizes after their Stop().
void AgentDialog::done(int result) {
    Guarded(app_, [&] {
        settle_.Stop();
        highlightTimer_.stop();
        cards_->Stop();
        WriteSavedWindow(*this, app_.mainIniPath, kSection);
    });
    QDialog::done(result);
}

// Gives the window the shape its grid needs. True means the geometry was set: the resize event
// that follows restarts settle_, and the next pass finds the size right, returns false and so
// leads to Relayout(). A maximized or full-screen window keeps its size and is laid out as it is.
bool AgentDialog::SettleToGrid() {
    if (isMaximized() || isFullScreen()) return false;
    const ImageRect window = FromQRect(geometry());
    // Only the width changed: the user dragged a side, and the height follows.
    const bool side = laidOut_.isValid() && height() == laidOut_.height() && width() != laidOut_.width();
    const ImageRect sized = SizePainterWindow(window, side ? SizingEdge::Right : SizingEdge::BottomRight, frame_);
    // A difference of one pixel counts as rounding; correcting it could make the window resize
    // itself over and over.
    if (std::abs(sized.Width() - window.Width()) <= 1 && std::abs(sized.Height() - window.Height()) <= 1) return false;
    // An invalid size equals no event's size, so resizeEvent() will not skip the coming resize,
    // and the next pass will not take it for a dragged side.
    laidOut_ = QSize();
    setGeometry(ToQRect(sized));
    return true;
}

// Places everything for the present size. The cards follow from the height alone, and the panel
// starts two gaps to the right of the grid.
void AgentDialog::Relayout() {
    laidOut_ = size();
    layout_ = LayPainterCards(height(), cards_->Count(), frame_);
    const int x = layout_.gridWidth + 2 * kGap;
    const auto place = [x](QRect r) { return r.translated(x, kGap); };
    portraitRect_ = place(kPortrait);
    // The badge is centred on the portrait's right edge: the portrait spans x + 12 to x + 192, so
    // the 48 pixel badge starts at x + 168.
    badgeRect_ = QRect(QPoint(portraitRect_.right() + 1 - kBadge.width() / 2, portraitRect_.top()), kBadge);
    captionRect_ = place(kCaption);
    description_->setGeometry(place(kDescription));
    const int top = height() - kButton.height() - kGap - 5;
    const int left = x + (kPanelWidth - 2 * kButton.width() - 2) / 2;
    buttons_[0]->move(left, top);
    buttons_[1]->move(left + kButton.width() + 2, top);
    QStringList captions;
    for (int i = 0; i < cards_->Count(); ++i) captions << QString::fromUtf8(app_.painters[i].caption.c_str());
    QFont font = this->font();
    font.setStyleStrategy(QFont::PreferAntialias);
    // One size is fitted to all captions together, so the lettering does not change size as the
    // mouse goes from painter to painter.
    captionHeight_ = FittedPixelHeight(font, captions, captionRect_.size(), 5, 100);
    const int w = layout_.cards.empty() ? 0 : layout_.cardWidth, h = layout_.cards.empty() ? 0 : layout_.cardHeight;
    // The frame was built for the old rectangle. customEvent() builds it anew and restarts the
    // timer at the next word that finds a card running.
    highlightTimer_.stop();
    cards_->Relayout(w, h);
    update();
}

void AgentDialog::Post(std::intptr_t word) { PostWord(this, word); }

void AgentDialog::CardChanged(int index) {
    if (index >= 0 && index < static_cast<int>(layout_.cards.size()))
        update(ToQRect(layout_.cards[static_cast<std::size_t>(index)]).adjusted(-8, -8, 8, 8));
}

void AgentDialog::customEvent(QEvent* event) {
    if (event->type() != kWordEvent) return QDialog::customEvent(event);
    const std::intptr_t word = static_cast<WordEvent*>(event)->word;
    Guarded(app_, [&] {
        // Handling the word can change which card is running, so Running() is asked only
        // afterwards.
        cards_->OnMessage(word);
        const int card = cards_->Running();
        if (card < 0 || card >= static_cast<int>(layout_.cards.size())) {
            highlightTimer_.stop();
            return;
        }
        const ImageRect r = layout_.cards[static_cast<std::size_t>(card)];
        // The frame is a hundredth of the card's longer side but at least 3 pixels: 6 for a 640 by
        // 480 card, 3 for one below 400.
        highlight_.Build(r, std::max(3, std::max(r.Width(), r.Height()) / 100), {66, 108, 207}, {255, 255, 255});
        if (!highlightTimer_.isActive()) highlightTimer_.start();
        CardChanged(card);
    });
}

void AgentDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    Guarded(app_, [&] {
        // Showing the window resizes it to the size already laid out.
        if (event->size() == laidOut_) return;
        settle_.Restart();
        update();
    });
}

// Loads what the panel shows of a painter. The first test spares rendering the portrait again on
// every mouse move within one card; without painters shown_ stays as it was.
void AgentDialog::Show(int painter) {
    if (painter == shown_ || app_.painters.Count() == 0) return;
    shown_ = painter;
    const auto& shown = app_.painters[app_.painters.ClampIndex(painter)];
    const std::string path = app_.moduleFolder + "/" + shown.name + ".act";
    // The portrait must be ready before the badge, which is composed over its pixels. In portrait
    // coordinates the badge starts at 180 - 24 = 156, so its left half lies on the portrait, just
    // as badgeRect_ places it.
    portrait_ = RenderActPicture(act_, path.c_str(), true, kPortrait.size(), Qt::white, ActLight{});
    // The badge on the portrait's corner shows the portrait through it.
    badge_ = SkillBadgeOver(act_, QRect(QPoint(kPortrait.width() - kBadge.width() / 2, 0), kBadge), nullptr,
                            portrait_.get(), QRect(QPoint(0, 0), kPortrait.size()));
    description_->setText(DescriptionText(shown.description));
    update();
}

// While a resize is settling, layout_ still describes the old size, and a hit would name a card
// that is not on the screen.
int AgentDialog::CardUnder(QPoint at) const { return settle_.IsPending() ? -1 : CardAt(layout_, at.x(), at.y()); }

void AgentDialog::mouseMoveEvent(QMouseEvent* event) {
    Guarded(app_, [&] {
        const int under = CardUnder(event->position().toPoint());
        Show(under >= 0 ? under : atOpen_);
    });
}

void AgentDialog::leaveEvent(QEvent*) {
    Guarded(app_, [&] {
        // The skill menu over a card keeps its painter shown.
        if (!QApplication::activePopupWidget()) Show(atOpen_);
    });
}

// The right button opens the menu for one painter over a card or the portrait, and the menu for
// all elsewhere. Show() comes first because the menu works on shown_.
void AgentDialog::mousePressEvent(QMouseEvent* event) {
    Guarded(app_, [&] {
        const QPoint at = event->position().toPoint();
        const int under = CardUnder(at);
        if (event->button() == Qt::RightButton && app_.painters.Count() > 0) {
            if (under >= 0) Show(under);
            ShowSkillMenu(event->globalPosition().toPoint(), under >= 0 || portraitRect_.contains(at));
            return;
        }
        if (event->button() != Qt::LeftButton || under < 0) return QDialog::mousePressEvent(event);
        // A refused choice leaves the dialog open and chosen_ unchanged.
        if (!cards_->Choose(under)) return;
        chosen_ = under;
        // The base class is named because this class's own accept() does nothing.
        QDialog::accept();
    });
}

// Needs at least one painter, which the caller checks. exec() blocks until the menu closes, so the
// chosen action runs SetSkill() while popup still exists. An item carries the range of painters it
// changes: the same index twice for one painter, 0 to the last for all.
void AgentDialog::ShowSkillMenu(QPoint at, bool onePainter) {
    QMenu popup(this);
    const int painter = app_.painters.ClampIndex(shown_);
    const auto& shown = app_.painters[painter];
    const auto item = [&](const char* text, int id, int skill, SkillItem state, int first, int last) {
        QAction* action = popup.addAction(text);
        action->setObjectName(QString::number(id));
        // Only the item of the present skill is checkable; the others show as plain entries.
        action->setCheckable(state.checked);
        action->setChecked(state.checked);
        action->setEnabled(state.enabled);
        connect(action, &QAction::triggered, this,
                [this, first, last, skill] { Guarded(app_, [&] { SetSkill(first, last, skill); }); });
    };
    if (onePainter) {
        popup.setObjectName("131");
        item("Standard Skill", kSkillStandardCommand, 1, SkillPopupItem(1, shown.skill, shown.presence), painter,
             painter);
        item("High Skill", kSkillHighCommand, 2, SkillPopupItem(2, shown.skill, shown.presence), painter, painter);
    } else {
        popup.setObjectName("133");
        // Neither item is checked and both are enabled, as the painters may differ in skill.
        item("Set All to Standard Skill", 573, 1, {false, true}, 0, cards_->Count() - 1);
        item("Set All to High Skill", 574, 2, {false, true}, 0, cards_->Count() - 1);
    }
    popup.exec(at);
}

void AgentDialog::SetSkill(int first, int last, int skill) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    highlightTimer_.stop();
    cards_->SetSkill(first, last, skill);
    QApplication::restoreOverrideCursor();
    update();
}

void AgentDialog::paintEvent(QPaintEvent*) {
    Guarded(app_, [&] {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        if (!isMaximized()) DrawSizeGrip(painter, size());
        // The background is already white here; cards and panel wait until their rectangles fit
        // the new size.
        if (settle_.IsPending()) return;
        DrawCards(painter, layout_, shown_, [this](int i) -> const Image& { return cards_->Card(i); });
        if (cards_->Running() >= 0) DrawHighlight(painter, highlight_);
        const ImageRect portrait = FromQRect(portraitRect_);
        if (portrait_ && portrait_->valid) IMAGE_Draw(&painter, portrait_.get(), &portrait);
        if (app_.painters.Count() == 0) return;
        const auto& shown = app_.painters[app_.painters.ClampIndex(shown_)];
        const ImageRect badge = FromQRect(badgeRect_);
        // The badge is rendered for every shown painter and the skill is tested only here, so a
        // skill change needs just a repaint.
        if (shown.skill > 1 && badge_ && badge_->valid) IMAGE_Draw(&painter, badge_.get(), &badge);
        QFont font = this->font();
        font.setStyleStrategy(QFont::PreferAntialias);
        font.setPixelSize(std::max(5, captionHeight_));
        painter.setFont(font);
        painter.setPen(kCaptionText);
        painter.drawText(captionRect_, Qt::AlignCenter, QString::fromUtf8(shown.caption.c_str()));
    });
}

}  // namespace canvora::host::ui
