/*
 * Lets the user edit a print layout beside a live preview. choice_ holds the inputs, layout_ what
 * ComputeLayout makes of them, and result_ the copy taken when OK succeeds. Typed numbers flow
 * from the edits into choice_, while a list choice or a loaded file changes choice_ first and
 * ShowChoice writes it back to the controls. guard_ is false during such a write-back, which mutes
 * the edits' handlers. Both directions end in Recalc, which computes the layout, enables the
 * inputs that apply and repaints the preview.
 */
#include "launcher/ui/page_layout_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "imaging/scale/image_scale.h"
#include "launcher/core/file_dialog_choice.h"
#include "launcher/core/launch_strings.h"
#include "support/settings/ini_file.h"
#include "launcher/ui/help_viewer.h"
#include "launcher/ui/launch_messages.h"
#include "launcher/ui/number_edit.h"
#include "launcher/ui/picture_images.h"
#include "launcher/ui/qt_text.h"
#include "launcher/ui/slot_guard.h"

namespace canvora::launcher::ui {

namespace {
constexpr int kPageLayoutHelpTopic = 2700;
// How far the paper's shadow is shifted right and down. The paper is fitted into the frame less
// this margin, so the shadow has room inside it.
constexpr int kShadowOffset = 4;
// The edits hold what a page in millimetres or a repeat count needs.
constexpr int kEditDigits = 5;

// An empty edit counts as 0, because toInt returns 0 for text that is not a number.
int EditValue(const QLineEdit* edit) { return edit->text().toInt(); }

// Leaves equal text alone, since setText would move the cursor to the end and clear the undo
// history.
void Write(QLineEdit* edit, int value) {
    const QString text = QString::number(value);
    if (edit->text() != text) edit->setText(text);
}

// Joins the filters with two semicolons, the separator QFileDialog expects between entries.
QString PageLayoutFilters() {
    QStringList lines;
    for (const FileFilter& filter : ParseFileFilters(StringText(strings::kPageLayoutFilter)))
        lines << ToQString(DialogFilterLine(filter));
    return lines.join(";;");
}

QLabel* Unit(const QString& text, QWidget* parent) { return new QLabel(text, parent); }
}  // namespace

// The order matters: the controls are made first, then the preview image, then the last layout is
// loaded into the controls, and the signals are connected at the end.
PageLayoutDialog::PageLayoutDialog(QWidget* parent, const PageMeasures& page, Image& picture, std::string lastPath,
                                   std::string folder, std::string programFolder)
    : QDialog(parent),
      page_(page),
      lastPath_(std::move(lastPath)),
      folder_(std::move(folder)),
      programFolder_(std::move(programFolder)),
      choice_(DefaultPageLayout(page)) {
    setWindowTitle("Print Page Layout");
    const QFontMetrics metrics(font());
    // Sizes follow the font: across counts quarters of the average character width, down counts
    // eighths of the font height. With characters 8 wide and 16 high, the frame is 130 * 8 / 4 =
    // 260 by 148 * 16 / 8 = 296. Multiplying before dividing keeps the rounding loss under one
    // pixel.
    const auto across = [&](int units) { return units * metrics.averageCharWidth() / 4; };
    const auto down = [&](int units) { return units * metrics.height() / 8; };
    frame_ = new QWidget(this);
    frame_->setFixedSize(across(130), down(148));
    // The frame is a plain QWidget without a paint handler of its own; eventFilter catches its
    // paint events and draws the preview.
    frame_->installEventFilter(this);

    sizeMode_ = new QComboBox(this);
    // The list index is cast straight to and from BlockSize, so the string ids must run in the
    // order of that enum's values.
    for (int id = strings::kMaxSize; id < strings::kMaintainAspect; ++id) sizeMode_->addItem(TableText(id));
    placement_ = new QComboBox(this);
    // The same holds for Placement: five entries, index 0 to 4, in the enum's order.
    for (int id = strings::kMaintainAspect; id < strings::kMaintainAspect + 5; ++id) placement_->addItem(TableText(id));
    blockWidth_ = NumberEdit(this, kEditDigits);
    blockHeight_ = NumberEdit(this, kEditDigits);
    offset_ = new QCheckBox("Offset", this);
    offsetX_ = NumberEdit(this, kEditDigits);
    offsetY_ = NumberEdit(this, kEditDigits);
    repeat_ = new QCheckBox("Repeat", this);
    columns_ = NumberEdit(this, kEditDigits);
    rows_ = NumberEdit(this, kEditDigits);
    spacingX_ = NumberEdit(this, kEditDigits);
    spacingY_ = NumberEdit(this, kEditDigits);

    auto* grid = new QGridLayout;
    int row = 0;
    grid->addWidget(new QLabel("Paper", this), row, 0);
    grid->addWidget(new QLabel(QString("%1 mm  x  %2 mm").arg(page_.paperWidthMm).arg(page_.paperHeightMm), this),
                    row, 1, 1, 4);
    ++row;
    grid->addWidget(new QLabel("Block", this), row, 0);
    grid->addWidget(sizeMode_, row, 1, 1, 4);
    ++row;
    grid->addWidget(placement_, row, 1, 1, 4);
    ++row;
    // Adds one grid row with two edits. A lead widget, such as a check box, takes the label's
    // place in column 0. An empty unit leaves a bare x between the edits, as the repeat counts
    // need.
    const auto pair = [&](const QString& label, QWidget* lead, QLineEdit* x, QLineEdit* y, const QString& unit) {
        if (lead) grid->addWidget(lead, row, 0);
        else grid->addWidget(new QLabel(label, this), row, 0);
        grid->addWidget(x, row, 1);
        grid->addWidget(Unit(unit.isEmpty() ? "x" : unit + "  x", this), row, 2);
        grid->addWidget(y, row, 3);
        grid->addWidget(Unit(unit, this), row, 4);
        ++row;
    };
    pair("Size", nullptr, blockWidth_, blockHeight_, "mm");
    pair({}, offset_, offsetX_, offsetY_, "mm");
    pair({}, repeat_, columns_, rows_, {});
    pair("Spacing", nullptr, spacingX_, spacingY_, "mm");
    // row now stands one past the last filled row, so this empty row takes the spare height and
    // the inputs stay together at the top.
    grid->setRowStretch(row, 1);

    auto* open = new QPushButton("Open...", this);
    auto* save = new QPushButton("Save...", this);
    auto* files = new QHBoxLayout;
    files->addWidget(open);
    files->addWidget(save);
    files->addStretch(1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    buttons->button(QDialogButtonBox::Help)->setText("?");
    buttons->button(QDialogButtonBox::Help)->setIcon(QIcon());

    auto* side = new QVBoxLayout;
    side->addLayout(grid);
    side->addLayout(files);
    side->addWidget(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(frame_);
    layout->addLayout(side);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The preview: the picture scaled once to the paper's size in the frame.
    const LayoutRect paper = PreviewPaper({0, 0, frame_->width() - kShadowOffset, frame_->height() - kShadowOffset}, page_);
    Image small(VMEM_VIRTUAL);
    // Scaling to device pixels keeps the preview sharp: at ratio 2 a paper 200 units wide gets an
    // image 400 pixels wide.
    const double ratio = devicePixelRatioF();
    // Each side is at least 1 pixel, even for a very narrow paper. If any of these steps fails,
    // preview_ stays null and PaintPreview draws the block outlines without a picture.
    if (picture.valid && !paper.IsEmpty() &&
        small.Create(std::max(1, static_cast<int>(paper.Width() * ratio)),
                     std::max(1, static_cast<int>(paper.Height() * ratio)), 24) &&
        IMAGE_Scale(&small, &picture, nullptr, nullptr, IMAGE_SCALE_BICUBIC | IMAGE_SCALE_MASKED, 0))
        preview_ = ToQImage(small);

    // Also fills layout_, through ShowChoice and Recalc, so OK has a layout to check even if the
    // user edits nothing.
    LoadLayout(lastPath_);

    for (QLineEdit* edit : {offsetX_, offsetY_, columns_, rows_, spacingX_, spacingY_})
        connect(edit, &QLineEdit::textChanged, this, [this] { Guarded([&] { Recalc(); }); });
    // The block's edits have a handler of their own, because a change to one side can change the
    // other.
    connect(blockWidth_, &QLineEdit::textChanged, this, [this] { Guarded([&] { BlockEdited(true); }); });
    connect(blockHeight_, &QLineEdit::textChanged, this, [this] { Guarded([&] { BlockEdited(false); }); });
    // clicked and activated are emitted for the user's actions only, not for setChecked or
    // setCurrentIndex, so ShowChoice does not set off these handlers.
    connect(offset_, &QCheckBox::clicked, this, [this] { Guarded([&] { Recalc(); }); });
    connect(repeat_, &QCheckBox::clicked, this, [this] { Guarded([&] { Recalc(); }); });
    connect(sizeMode_, &QComboBox::activated, this, [this](int index) { Guarded([&] { SizeModeChosen(index); }); });
    connect(placement_, &QComboBox::activated, this, [this](int index) { Guarded([&] { PlacementChosen(index); }); });
    connect(open, &QPushButton::clicked, this, [this] { Guarded([&] { OpenFile(); }); });
    connect(save, &QPushButton::clicked, this, [this] { Guarded([&] { SaveFile(); }); });
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { Guarded([&] { accept(); }); });
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { Guarded([&] { reject(); }); });
    connect(buttons, &QDialogButtonBox::helpRequested, this,
            [this] { Guarded([&] { ShowHelpTopic(programFolder_, kPageLayoutHelpTopic); }); });
}

void PageLayoutDialog::LoadLayout(const std::string& path) {
    choice_ = ReadPageLayout(support::IniFile(path), page_);
    ShowChoice();
}

bool PageLayoutDialog::SaveLayout(const std::string& path) const {
    support::IniFile file(path);
    return WritePageLayout(file, choice_);
}

// Without the guard, the first Write would emit textChanged and start a Recalc, which would read
// the edits not yet written and put their old values back over the new ones in choice_.
void PageLayoutDialog::ShowChoice() {
    guard_ = false;
    sizeMode_->setCurrentIndex(static_cast<int>(choice_.sizeMode));
    placement_->setCurrentIndex(static_cast<int>(choice_.placement));
    Write(blockWidth_, choice_.blockWidthMm);
    Write(blockHeight_, choice_.blockHeightMm);
    offset_->setChecked(choice_.offset);
    Write(offsetX_, choice_.offsetXMm);
    Write(offsetY_, choice_.offsetYMm);
    repeat_->setChecked(choice_.repeat);
    Write(columns_, choice_.columns);
    Write(rows_, choice_.rows);
    Write(spacingX_, choice_.spacingXMm);
    Write(spacingY_, choice_.spacingYMm);
    guard_ = true;
    Recalc();
}

// Takes everything from the controls except the size mode and the placement; those change only
// when a list entry is chosen or a file is loaded. Disabled edits are read too, so their numbers
// are kept while they do not apply.
void PageLayoutDialog::Recalc() {
    if (!guard_) return;
    choice_.blockWidthMm = EditValue(blockWidth_);
    choice_.blockHeightMm = EditValue(blockHeight_);
    choice_.offset = offset_->isChecked();
    choice_.offsetXMm = EditValue(offsetX_);
    choice_.offsetYMm = EditValue(offsetY_);
    choice_.repeat = repeat_->isChecked();
    choice_.columns = EditValue(columns_);
    choice_.rows = EditValue(rows_);
    choice_.spacingXMm = EditValue(spacingX_);
    choice_.spacingYMm = EditValue(spacingY_);
    layout_ = ComputeLayout(page_, choice_);
    // Worked out after the check boxes are read, so ticking Offset or Repeat takes effect on the
    // edits at once.
    const LayoutEnables enables = EnabledInputs(choice_);
    blockWidth_->setEnabled(enables.blockEdits);
    blockHeight_->setEnabled(enables.blockEdits);
    offset_->setEnabled(enables.offsetBox);
    repeat_->setEnabled(enables.repeatBox);
    offsetX_->setEnabled(enables.offsetEdits);
    offsetY_->setEnabled(enables.offsetEdits);
    for (QLineEdit* edit : {columns_, rows_, spacingX_, spacingY_}) edit->setEnabled(enables.repeatEdits);
    frame_->update();
}

// width tells which side was typed. The new choice may hold a different value for the other side,
// so only that other edit is written and the one under the cursor is left as typed.
void PageLayoutDialog::BlockEdited(bool width) {
    if (!guard_) return;
    choice_ = width ? EditBlockWidth(page_, choice_, EditValue(blockWidth_))
                    : EditBlockHeight(page_, choice_, EditValue(blockHeight_));
    // Otherwise writing the other edit would call BlockEdited for that side, which could in turn
    // rewrite the edit the user is typing in.
    guard_ = false;
    Write(width ? blockHeight_ : blockWidth_, width ? choice_.blockHeightMm : choice_.blockWidthMm);
    guard_ = true;
    Recalc();
}

void PageLayoutDialog::SizeModeChosen(int index) {
    if (index < 0 || index > 1) return;
    // Brings choice_ up to date with the controls first, so the new mode is applied to the numbers
    // on display.
    Recalc();
    choice_ = ChooseSizeMode(page_, choice_, static_cast<BlockSize>(index));
    ShowChoice();
}

void PageLayoutDialog::PlacementChosen(int index) {
    // Guards the cast below: an index outside 0 to 4, such as the -1 of an empty selection, has no
    // Placement value.
    if (index < 0 || index > 4) return;
    Recalc();
    choice_ = ChoosePlacement(page_, choice_, static_cast<Placement>(index));
    ShowChoice();
}

void PageLayoutDialog::OpenFile() {
    const QString name = QFileDialog::getOpenFileName(this, QString(), ToQString(folder_), PageLayoutFilters(),
                                                      nullptr, QFileDialog::DontUseNativeDialog);
    // The name is empty when the user cancels. A name that IsPageLayoutName refuses also leaves
    // the current layout as it is.
    if (name.isEmpty() || !IsPageLayoutName(name.toStdString())) return;
    LoadLayout(name.toStdString());
}

void PageLayoutDialog::SaveFile() {
    // A dialog object is used because the static getSaveFileName offers no way to set a default
    // suffix. With it, a name typed as "cards" is saved as "cards.pl".
    QFileDialog dialog(this, QString(), ToQString(folder_), PageLayoutFilters());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix("pl");
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    if (!SaveLayout(dialog.selectedFiles().front().toStdString())) ShowMessageId(strings::kSaveFailed);
}

// Closes the dialog only after the layout fits the paper and has been saved. On either failure a
// message is shown, the dialog stays open and result_ keeps its former value.
void PageLayoutDialog::accept() {
    Recalc();
    if (!LayoutFits(page_, layout_)) {
        ShowMessageId(strings::kLayoutTooLarge);
        return;
    }
    // Print reads the layout back from Last.pl: a layout that was not kept
    // is not accepted, or the next print would use the old one unsaid.
    if (!SaveLayout(lastPath_)) {
        ShowMessageId(strings::kSaveFailed);
        return;
    }
    result_ = layout_;
    QDialog::accept();
}

bool PageLayoutDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == frame_ && event->type() == QEvent::Paint) {
        GuardedQuietly([&] { PaintPreview(); });
        // Returning true ends the event here, so the frame's own paint handling does not run after
        // the preview.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void PageLayoutDialog::PaintPreview() {
    QPainter painter(frame_);
    // Uses the same arguments as the constructor, so the paper has the size that preview_ was
    // scaled for.
    const LayoutRect p = PreviewPaper({0, 0, frame_->width() - kShadowOffset, frame_->height() - kShadowOffset}, page_);
    const QRect paper(p.left, p.top, p.Width(), p.Height());
    painter.fillRect(paper.translated(kShadowOffset, kShadowOffset), Qt::black);
    painter.fillRect(paper, Qt::white);
    // Set after the shadow and the paper are filled. A layout too large for the paper is still
    // previewed, but its blocks are cut off at the paper's edge.
    painter.setClipRect(paper);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setPen(QPen(QColor(160, 160, 160), 1, Qt::DotLine));
    for (const PreviewBlock& b : PreviewBlocks(p, page_, layout_)) {
        if (!preview_.isNull() && !b.picture.IsEmpty())
            painter.drawImage(QRect(b.picture.left, b.picture.top, b.picture.Width(), b.picture.Height()), preview_);
        // A one-pixel pen makes an outline one pixel larger than its rectangle. With the 1 taken
        // off, a block 50 wide at left 10 covers pixels 10 to 59 and stays within its bounds.
        painter.drawRect(QRect(b.block.left, b.block.top, b.block.Width() - 1, b.block.Height() - 1));
    }
}

}  // namespace canvora::launcher::ui
