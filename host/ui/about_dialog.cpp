/*
 * Shows a frameless, modal box with a title, a version line, a notice, three pictures and up to
 * two links. The constructor creates the link buttons and renders the pictures once; paintEvent
 * then only draws them with the texts. A press on the box itself closes it, and a click on a link
 * opens its address first. Each link button carries its control id as object name, which is how
 * OpenLink finds it again.
 */
#include "host/ui/about_dialog.h"

#include <QDesktopServices>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QUrl>

#include "act/client/act_lib.h"
#include "host/dialogs/dialog_strings.h"
#include "host/ui/dialog_paint.h"
#include "imaging/qt/image_draw.h"
#include "platform/resource_table.h"

namespace canvora::host::ui {

namespace {

const QColor kBlue(66, 108, 207);

// The box's design: where its texts, pictures and links lie.
constexpr QSize kClient(380, 250);
const QRect kTitle(20, 16, 340, 54);      // 547
const QRect kVersion(20, 72, 340, 26);    // 548
const QRect kNotice(20, 166, 340, 20);    // 527
// Three widths of 72 and two gaps of 22 make 260, which leaves 60 on either side of the 380-pixel
// box.
const QRect kPictures[3] = {{60, 106, 72, 52}, {154, 106, 72, 52}, {248, 106, 72, 52}};  // 160..162
const QRect kLinks[2] = {{20, 194, 340, 22}, {20, 218, 340, 22}};                      // 520, 522
// Same order as kLinks and as the addresses: one index serves all three.
constexpr int kLinkIds[2] = {520, 522};
constexpr const char* kPictureNames[3] = {"ACT_AGENT", "ACT_CANVAS", "ACT_ORDER"};

// Draws text centred on one line in rect, its font fitted to the rect.
void DrawFitted(QPainter& painter, QFont font, int weight, const QRect& rect, const QString& text) {
    // Weight comes before the fitting because bold text runs wider. The font is a copy, so the
    // caller's stays as it was.
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setStyleStrategy(QFont::PreferAntialias);
    font.setPixelSize(FittedPixelHeight(font, {text}, rect.size(), 5, 100));
    painter.setFont(font);
    painter.drawText(rect, Qt::AlignCenter | Qt::TextDontClip, text);
}

}  // namespace

AboutDialog::LinkAddresses AboutDialog::BuiltLinkAddresses() {
    return {QString::fromUtf8(CANVORA_MAKER_ADDRESS), QString::fromUtf8(CANVORA_GALLERY_ADDRESS)};
}

AboutDialog::AboutDialog(const act::ActLib* act, QWidget* parent, LinkOpener opener, const LinkAddresses& addresses)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), opener_(std::move(opener)) {
    // A caller's opener replaces the desktop's, so a test can receive the address without starting
    // a browser.
    if (!opener_) opener_ = [](const QString& address) { QDesktopServices::openUrl(QUrl(address)); };
    setObjectName("153");
    setWindowTitle(QString::fromUtf8(DialogString(200)));
    setModal(true);
    setFixedSize(kClient);
    // Qt no longer clears the background, so paintEvent has to fill the whole box before drawing.
    setAttribute(Qt::WA_OpaquePaintEvent);
    for (int i = 0; i < 2; ++i) {
        // A link's caption is its address.
        if (addresses[static_cast<std::size_t>(i)].isEmpty()) continue;
        // The dialog is the parent and deletes the button. An empty address gets no button, and
        // its place stays bare.
        auto* link = new QPushButton(addresses[static_cast<std::size_t>(i)], this);
        link->setObjectName(QString::number(kLinkIds[i]));
        link->setToolTip(QString::fromUtf8(DialogString(kLinkIds[i])));
        link->setFlat(true);
        link->setCursor(Qt::PointingHandCursor);
        link->setStyleSheet("QPushButton { color: white; text-decoration: underline; border: none; }");
        link->setGeometry(kLinks[i]);
        const int id = kLinkIds[i];
        connect(link, &QPushButton::clicked, this, [this, id] { OpenLink(id); });
    }
    for (int i = 0; i < 3; ++i)
        pictures_[i] = RenderActPicture(act, kPictureNames[i], false, kPictures[i].size(), kBlue, ActLight{});
}

AboutDialog::~AboutDialog() = default;

// The box closes whether the link was found, opened or failed.
void AboutDialog::OpenLink(int controlId) {
    try {
        const auto* link = findChild<QPushButton*>(QString::number(controlId));
        if (link) opener_(link->text());
    } catch (...) {
        // A link that does not open is not reported; the box ends all the same.
    }
    reject();
}

void AboutDialog::mousePressEvent(QMouseEvent* event) {
    event->accept();
    reject();
}

void AboutDialog::paintEvent(QPaintEvent*) {
    try {
        QPainter painter(this);
        painter.fillRect(rect(), kBlue);
        painter.setPen(QColor(255, 255, 255, 90));
        // A one-pixel outline reaches one pixel past the rectangle's width and height; without the
        // -1 its right and bottom lines would fall outside the box.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        painter.setPen(Qt::white);
        QFont title = font();
        title.setFamily("Times New Roman");
        title.setStyleHint(QFont::Serif);
        DrawFitted(painter, title, 700, kTitle, QString::fromUtf8(DialogString(547)));
        DrawFitted(painter, font(), 700, kVersion, QString::fromUtf8(DialogString(548)));
        DrawFitted(painter, font(), 400, kNotice, QString::fromUtf8(DialogString(527)));
        for (int i = 0; i < 3; ++i)
            if (pictures_[i] && pictures_[i]->valid) {
                // QRect's right() is the last pixel inside, while ImageRect ends one past it: the
                // first picture has left 60 and width 72, so right() is 131 and the edge 132.
                const ImageRect place{kPictures[i].left(), kPictures[i].top(), kPictures[i].right() + 1,
                                      kPictures[i].bottom() + 1};
                IMAGE_Draw(&painter, pictures_[i].get(), &place);
            }
    } catch (...) {
    }
}

}  // namespace canvora::host::ui
