/*
 * Builds a tool dialog whose controls start from the shared settings and write straight back to
 * them. Typing, the font button and the three boxes each have a handler that stores its part in
 * settings_ first and calls changed_ last, so the callback finds the new values in place. The
 * colour strip has no class of its own: an event filter on the dialog paints it from the stored
 * colour. The settings are held by reference and must outlive the dialog.
 */
#include "launcher/ui/text_bar.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QEvent>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "launcher/core/text_stamp.h"
#include "launcher/ui/help_viewer.h"
#include "launcher/ui/qt_text.h"
#include "launcher/ui/slot_guard.h"
#include "launcher/ui/text_render.h"

namespace canvora::launcher::ui {

namespace {
constexpr int kTextBarHelpTopic = 2550;
constexpr int kShadowPercent = 5;
constexpr int kTransparentOpacity = 160;

// 0xBBGGRR, red in the low byte.
QColor ColourOf(int value) { return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF); }
// The inverse of ColourOf: red 255, green 128, blue 0 gives 255 + 128 * 256 = 33023, which is
// 0x0080FF. Alpha is not kept.
int ValueOf(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }
}  // namespace

TextBar::TextBar(QWidget* parent, LaunchSettings& settings, std::string programFolder, std::function<void()> changed)
    : QDialog(parent, Qt::Tool), settings_(settings), programFolder_(std::move(programFolder)), changed_(std::move(changed)) {
    setWindowTitle("Text");
    // Closing only hides the bar, so the object and its control pointers stay valid for the next
    // show.
    setAttribute(Qt::WA_DeleteOnClose, false);
    message_ = new QLineEdit(this);
    message_->setMaxLength(kMaxTextBarCharacters);
    message_->setText(ToQString(CutTextMessage(settings_.textMessage)));
    // Room for 37 average characters. The product comes before the division: a width of 7 gives
    // 1036 / 4 = 259 pixels.
    message_->setMinimumWidth(message_->fontMetrics().averageCharWidth() * 148 / 4);
    swatch_ = new QWidget(this);
    swatch_->setFixedHeight(4);
    swatch_->installEventFilter(this);
    font_ = new QPushButton(ToQString(settings_.fontFace), this);
    // An auto-default button in a dialog is pressed by Enter; without this, Enter in the message
    // would open the font dialog.
    font_->setAutoDefault(false);
    emboss_ = new QCheckBox("Emboss", this);
    shadow_ = new QCheckBox("Shadow", this);
    transparent_ = new QCheckBox("Transparent", this);
    emboss_->setChecked(settings_.textShade != 0);
    shadow_->setChecked(settings_.textShadow != 0);
    transparent_->setChecked(settings_.textOpacity < 255);
    auto* help = new QPushButton("?", this);
    help->setAutoDefault(false);

    auto* effects = new QHBoxLayout;
    effects->addWidget(emboss_);
    effects->addWidget(shadow_);
    effects->addWidget(transparent_);
    effects->addStretch(1);
    effects->addWidget(help);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(2);
    layout->addWidget(message_);
    layout->addWidget(swatch_);
    layout->addWidget(font_);
    layout->addLayout(effects);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // textEdited and clicked come from the user, not from setText or setChecked, so code that sets
    // the controls does not set off the handlers.
    connect(message_, &QLineEdit::textEdited, this, [this] { Guarded([&] { MessageEdited(); }); });
    connect(font_, &QPushButton::clicked, this, [this] { Guarded([&] { ChooseFont(); }); });
    for (QCheckBox* box : {emboss_, shadow_, transparent_})
        connect(box, &QCheckBox::clicked, this, [this] { Guarded([&] { EffectClicked(); }); });
    connect(help, &QPushButton::clicked, this,
            [this] { Guarded([&] { ShowHelpTopic(programFolder_, kTextBarHelpTopic); }); });
}

void TextBar::MessageEdited() {
    settings_.textMessage = CutTextMessage(message_->text().toStdString());
    changed_();
}

void TextBar::ChooseFont() {
    QFont start = TextFont(settings_);
    // TextFont turns smoothing off for the mask; the font dialog's sample should look normal.
    start.setStyleStrategy(QFont::PreferDefault);
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, start, this, "Font", QFontDialog::DontUseNativeDialog);
    // Cancelling here changes nothing. Cancelling the colour dialog below yields an invalid
    // colour, which keeps the old colour but still takes the new font.
    if (!ok) return;
    const QColor colour = QColorDialog::getColor(ColourOf(settings_.textColor), this, "Colour",
                                                 QColorDialog::DontUseNativeDialog);
    settings_.fontFace = chosen.family().toStdString();
    settings_.fontWeight = chosen.weight();
    settings_.fontItalic = chosen.italic() ? 1 : 0;
    settings_.fontUnderline = chosen.underline() ? 1 : 0;
    settings_.fontStrikeOut = chosen.strikeOut() ? 1 : 0;
    if (colour.isValid()) settings_.textColor = ValueOf(colour);
    font_->setText(chosen.family());
    swatch_->update();
    changed_();
}

void TextBar::EffectClicked() {
    // Any click rewrites all three values from the boxes, so a stored opacity of 200 becomes 160
    // as long as Transparent stays checked.
    settings_.textShade = emboss_->isChecked() ? 1 : 0;
    settings_.textShadow = shadow_->isChecked() ? kShadowPercent : 0;
    settings_.textOpacity = transparent_->isChecked() ? kTransparentOpacity : 255;
    changed_();
}

bool TextBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == swatch_ && event->type() == QEvent::Paint) {
        GuardedQuietly([&] {
            QPainter painter(swatch_);
            painter.fillRect(swatch_->rect(), ColourOf(settings_.textColor));
        });
        // The strip is fully painted here, so its own paint handler must not run; other events go
        // on as usual.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace canvora::launcher::ui
