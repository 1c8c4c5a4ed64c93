/*
 * Asks for a new picture size and keeps the two edits, the byte count and the preview in step. An
 * edit's handler derives the other side while the aspect is kept, then ShowBytes refreshes the
 * count and repaints the frame. Writes made by the code itself go through WriteQuietly, which
 * holds the handlers off so that the two sides don't rewrite each other. The result stays the
 * picture's own size until accept passes a new one. The picture is read only during construction,
 * while the settings are held by reference and must outlive the dialog.
 */
#include "launcher/ui/resize_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "imaging/scale/image_scale.h"
#include "launcher/core/launch_strings.h"
#include "launcher/core/resize_choice.h"
#include "launcher/core/size_text.h"
#include "launcher/core/view_layout.h"
#include "launcher/ui/help_viewer.h"
#include "launcher/ui/launch_messages.h"
#include "launcher/ui/number_edit.h"
#include "launcher/ui/picture_images.h"
#include "launcher/ui/qt_text.h"
#include "launcher/ui/slot_guard.h"

namespace canvora::launcher::ui {

namespace {
constexpr int kResizeHelpTopic = 2600;
// Width given to the byte count's layout; the label's minimum width is measured from ten zeros to
// match.
constexpr int kBytesWidth = 10;

QLineEdit* SizeEdit(QWidget* parent) { return NumberEdit(parent, kResizeEditDigits); }

// An edit with "pixels" after it.
QHBoxLayout* WithUnit(QLineEdit* edit, const QString& unit, QWidget* parent) {
    auto* row = new QHBoxLayout;
    row->addWidget(edit);
    row->addWidget(new QLabel(unit, parent));
    row->addStretch(1);
    return row;
}
}  // namespace

ResizeDialog::ResizeDialog(QWidget* parent, Image& picture, LaunchSettings& settings, std::string programFolder)
    : QDialog(parent),
      settings_(settings),
      programFolder_(std::move(programFolder)),
      pictureWidth_(picture.width),
      pictureHeight_(picture.height),
      resultWidth_(picture.width),
      resultHeight_(picture.height),
      aspect_(ResizeAspect(picture.width, picture.height)) {
    setWindowTitle("Resize");
    const QFontMetrics metrics(font());
    // The preview frame, 78 x 75 dialog units.
    frame_ = new QWidget(this);
    // A dialog unit is a quarter of the average character width and an eighth of the font height.
    // With a font of 6 by 16 pixels the frame is 117 by 150.
    frame_->setFixedSize(78 * metrics.averageCharWidth() / 4, 75 * metrics.height() / 8);
    // The frame is a plain widget, so its paint events are caught here and drawn by PaintPreview.
    frame_->installEventFilter(this);

    width_ = SizeEdit(this);
    height_ = SizeEdit(this);
    keepAspect_ = new QCheckBox("Maintain Aspect Ratio", this);
    recent_ = new QComboBox(this);
    // Entry 0 is only a heading. The remembered sizes follow from entry 1, an offset RecentChosen
    // relies on.
    recent_->addItem(TableText(strings::kResizeLastUsed));
    for (const RememberedSize& size : settings_.resizeSizes) recent_->addItem(ToQString(RecentResizeText(size)));
    bytes_ = new QLabel(this);
    bytes_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    bytes_->setMinimumWidth(metrics.horizontalAdvance("0000000000"));
    auto* bytesRow = new QHBoxLayout;
    bytesRow->addWidget(bytes_);
    bytesRow->addWidget(new QLabel("bytes", this));
    bytesRow->addStretch(1);

    // The preview with the height at its right and the width below it.
    auto* grid = new QGridLayout;
    grid->addWidget(frame_, 0, 0, 3, 1);
    auto* side = new QVBoxLayout;
    side->addWidget(keepAspect_);
    side->addWidget(recent_);
    side->addStretch(1);
    side->addLayout(WithUnit(height_, "pixels", this));
    side->addStretch(1);
    side->addLayout(bytesRow);
    grid->addLayout(side, 0, 1, 3, 1);
    auto* widthRow = WithUnit(width_, "pixels", this);
    // WithUnit already ends in a stretch; one more in front centres the width under the preview.
    widthRow->insertStretch(0, 1);
    grid->addLayout(widthRow, 3, 0);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    buttons->button(QDialogButtonBox::Help)->setText("?");
    buttons->button(QDialogButtonBox::Help)->setIcon(QIcon());
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The preview: the picture reduced once to the frame's size.
    Image small(VMEM_VIRTUAL);
    // The preview is made in device pixels to stay sharp on a scaled screen: a 117 by 150 frame at
    // ratio 2 needs 234 by 300.
    const int ratioWidth = static_cast<int>(frame_->width() * devicePixelRatioF());
    const int ratioHeight = static_cast<int>(frame_->height() * devicePixelRatioF());
    // The picture is scaled to the frame's shape here, ignoring its aspect; PaintPreview later
    // draws it into a rectangle of the chosen proportions. If a step fails, preview_ stays null
    // and only the background is painted.
    if (picture.valid && small.Create(ratioWidth, ratioHeight, 24) &&
        IMAGE_Scale(&small, &picture, nullptr, nullptr, IMAGE_SCALE_BICUBIC | IMAGE_SCALE_MASKED, 0))
        preview_ = ToQImage(small);

    // The starting values go in before the signals are connected, so ShowBytes is called by hand.
    WriteQuietly(width_, pictureWidth_);
    WriteQuietly(height_, pictureHeight_);
    keepAspect_->setChecked(true);
    ShowBytes();

    connect(width_, &QLineEdit::textChanged, this, [this] { Guarded([&] { WidthEdited(); }); });
    connect(height_, &QLineEdit::textChanged, this, [this] { Guarded([&] { HeightEdited(); }); });
    // The clicked signal comes from the user only, so setChecked in RecentChosen and accept
    // doesn't recompute a side.
    connect(keepAspect_, &QCheckBox::clicked, this, [this] { Guarded([&] { KeepAspectClicked(); }); });
    connect(recent_, &QComboBox::activated, this, [this](int entry) { Guarded([&] { RecentChosen(entry); }); });
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { Guarded([&] { accept(); }); });
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { Guarded([&] { reject(); }); });
    connect(buttons, &QDialogButtonBox::helpRequested, this,
            [this] { Guarded([&] { ShowHelpTopic(programFolder_, kResizeHelpTopic); }); });
}

// Empty text converts to 0, which the callers treat as no size yet.
int ResizeDialog::WidthValue() const { return width_->text().toInt(); }
int ResizeDialog::HeightValue() const { return height_->text().toInt(); }

// setText emits textChanged before it returns, so the handler sees guard_ false and leaves at
// once. The guard is a plain flag set back to true, so these writes must not be nested.
void ResizeDialog::WriteQuietly(QLineEdit* edit, int value) {
    guard_ = false;
    edit->setText(QString::number(value));
    guard_ = true;
}

void ResizeDialog::WidthEdited() {
    if (!guard_) return;
    if (keepAspect_->isChecked()) {
        WriteQuietly(height_, ResizeHeightFor(WidthValue(), aspect_));
        // Notes which side the user drove, 1 for width and 2 for height, for ResizeToRemember on
        // accepting. It is noted only while the aspect is kept, since otherwise both sides are
        // free.
        sideEditedLast_ = 1;
    }
    ShowBytes();
}

void ResizeDialog::HeightEdited() {
    if (!guard_) return;
    if (keepAspect_->isChecked()) {
        WriteQuietly(width_, ResizeWidthFor(HeightValue(), aspect_));
        sideEditedLast_ = 2;
    }
    ShowBytes();
}

void ResizeDialog::KeepAspectClicked() {
    // Ticking the box lets the width win and recomputes the height. Unticking leaves both values
    // as they are.
    if (keepAspect_->isChecked()) WriteQuietly(height_, ResizeHeightFor(WidthValue(), aspect_));
    ShowBytes();
}

void ResizeDialog::RecentChosen(int entry) {
    // Skips the heading and an index past the list; entry 3, for example, reads element 2.
    if (entry < 1 || entry > static_cast<int>(settings_.resizeSizes.size())) return;
    const RememberedSize size = settings_.resizeSizes[static_cast<std::size_t>(entry - 1)];
    // Two positive sides are a free size, so the aspect box is cleared. With a side missing, it is
    // ticked and that side is derived from the other.
    if (size.width > 0 && size.height > 0) {
        keepAspect_->setChecked(false);
        WriteQuietly(width_, size.width);
        WriteQuietly(height_, size.height);
    } else {
        keepAspect_->setChecked(true);
        if (size.width > 0) {
            // For a remembered 640 by 0, 640 is written quietly and WidthEdited then fills in the
            // height. The direct call also works when the edit already held 640, where setText
            // would emit no signal.
            WriteQuietly(width_, size.width);
            WidthEdited();
        }
        if (size.height > 0) {
            WriteQuietly(height_, size.height);
            HeightEdited();
        }
    }
    ShowBytes();
}

// Call this after each change of size: it also schedules the preview's repaint, which reads the
// edits again.
void ResizeDialog::ShowBytes() {
    const std::string text = SizeText().SetLayout(kBytesWidth, false).Format(
        static_cast<double>(ResizeBytes(WidthValue(), HeightValue())));
    bytes_->setText(ToQString(text));
    frame_->update();
}

bool ResizeDialog::eventFilter(QObject* watched, QEvent* event) {
    // Qt allows painting on a widget only during its paint event, so the drawing happens inside
    // the filter. Returning true keeps the frame's own handler from running afterwards.
    if (watched == frame_ && event->type() == QEvent::Paint) {
        GuardedQuietly([&] { PaintPreview(); });
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void ResizeDialog::PaintPreview() {
    QPainter painter(frame_);
    painter.fillRect(frame_->rect(), Qt::white);
    const LayoutRect area{1, 1, frame_->width() - 1, frame_->height() - 1};
    const int w = WidthValue(), h = HeightValue();
    // While a side is empty or 0 there are no proportions to fit, so the picture fills the whole
    // area. Otherwise the button colour shows wherever the fitted picture leaves room.
    const LayoutRect picture = w > 0 && h > 0 ? FitRectAspect(area, w, h) : area;
    painter.fillRect(QRect(area.left, area.top, area.Width(), area.Height()), palette().button());
    if (!preview_.isNull())
        painter.drawImage(QRect(picture.left, picture.top, picture.Width(), picture.Height()), preview_);
}

void ResizeDialog::accept() {
    const int w = WidthValue(), h = HeightValue();
    const ResizeCheck check = CheckResize(w, h, pictureWidth_, pictureHeight_, settings_.minDot, settings_.maxDot);
    switch (check.verdict) {
        // An unchanged size ends like Cancel, so the caller has nothing to resize.
        case ResizeVerdict::kUnchanged: reject(); return;
        // The dialog stays open for another entry.
        case ResizeVerdict::kNothing: return;
        case ResizeVerdict::kTooLarge:
        case ResizeVerdict::kTooSmall: {
            const int id = check.verdict == ResizeVerdict::kTooLarge ? strings::kImageTooLarge : strings::kImageTooSmall;
            // Declining the fitted size cancels the dialog. Agreeing only writes it into the
            // edits, and the user presses OK again to take it.
            if (!AskYesNo(StringText(id, {w, h, check.fitted.width, check.fitted.height}))) {
                reject();
                return;
            }
            // The fitted sides are taken as a free pair, so the aspect box is cleared before they
            // are written.
            keepAspect_->setChecked(false);
            WriteQuietly(width_, check.fitted.width);
            WriteQuietly(height_, check.fitted.height);
            ShowBytes();
            return;
        }
        case ResizeVerdict::kAccept: break;
    }
    resultWidth_ = w;
    resultHeight_ = h;
    // The remembered size depends on the aspect box and the side edited last, so both must still
    // hold the user's choice here.
    RememberResize(settings_.resizeSizes, ResizeToRemember(w, h, keepAspect_->isChecked(), sideEditedLast_));
    // The qualified call closes the dialog; an unqualified one would enter this override again.
    QDialog::accept();
}

}  // namespace canvora::launcher::ui
