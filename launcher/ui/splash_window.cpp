/*
 * Paints a small frameless window laid out in dialog units and controls how it goes away. Layout()
 * fixes its size from the measured dialog font, and paintEvent() measures again to place the
 * frame, mark and texts on the same scale. Show() installs an application-wide event filter and,
 * given a positive time, starts the single-shot timer. The timer and the filter both end in
 * Close(), which stops the timer, removes the filter and hides the window. filtering_ records
 * whether the filter is installed, so repeated calls and the destructor keep installing and
 * removing in balance.
 */
#include "launcher/ui/splash_window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

#include "launcher/ui/qt_text.h"
#include "launcher/ui/slot_guard.h"

namespace canvora::launcher::ui {

namespace {

constexpr double kDialogPointSize = 12.0;

// Units() measures this font and TextFont() starts from it, so a change here moves the whole
// layout as well as the lettering. The later families are fallbacks for systems without the first.
QFont DialogFont() {
    QFont font;
    font.setFamilies({"Arial", "Liberation Sans", "Helvetica"});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(kDialogPointSize);
    return font;
}

QFont TextFont(const SplashText& text) {
    QFont font = DialogFont();
    if (text.face == "Times New Roman") {
        font.setFamilies({"Times New Roman", "Liberation Serif", "Times", "DejaVu Serif"});
        font.setStyleHint(QFont::Serif);
    }
    font.setBold(text.bold);
    // The size is in tenths of the dialog size: 10 gives 12 points, 15 gives 18.
    font.setPointSizeF(kDialogPointSize * text.sizeTenths / 10.0);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

QRect ToQRect(const LayoutRect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }

}  // namespace

// There is no Qt parent, so the caller owns the window. The frame is kept in a QPointer, which
// turns null if the frame is destroyed first.
SplashWindow::SplashWindow(QWidget* over)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), over_(over) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFocusPolicy(Qt::StrongFocus);
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] { Guarded([&] { Close(); }); });
    Layout();
}

// Destroyed while still shown, the window has not been through Close(), so the filter is removed
// here.
SplashWindow::~SplashWindow() {
    if (filtering_) qApp->removeEventFilter(this);
}

void SplashWindow::SetProductMark(const QIcon& mark) {
    mark_ = mark;
    update();
}

DialogUnits SplashWindow::Units() const {
    // As the dialog manager measures its font: the mean advance of the 52 letters.
    const QFontMetrics metrics(DialogFont());
    const int letters = metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // Adding half of 52 rounds the mean to the nearest pixel: 389 gives 7, 390 gives 8.
    return {(letters + 26) / 52, metrics.height()};
}

void SplashWindow::Layout() {
    const LayoutRect whole = DialogRect(0, 0, kSplashWidthUnits, kSplashHeightUnits, Units());
    setFixedSize(whole.Width(), whole.Height());
}

void SplashWindow::Show(int milliseconds) {
    // While visible, a positive time is ignored: the running timer is neither restarted nor
    // extended.
    if (isVisible()) {
        // Version during the start-up: it stays until a click, Enter or Escape.
        if (milliseconds <= 0) timer_.stop();
        raise();
        activateWindow();
        return;
    }
    Layout();
    // Over the main window where it will stand: a maximised one fills its
    // screen's work area before the window manager has placed it.
    QRect area = screen() ? screen()->availableGeometry() : QRect();
    if (over_ && over_->isVisible())
        area = over_->isMaximized() && over_->screen() ? over_->screen()->availableGeometry() : over_->geometry();
    // rect() must already have its final size, hence Layout() above. Without a valid area the
    // window stays where it is.
    if (area.isValid()) move(area.center() - rect().center());
    if (!filtering_) {
        qApp->installEventFilter(this);
        filtering_ = true;
    }
    show();
    raise();
    activateWindow();
    setFocus();
    if (milliseconds > 0) timer_.start(milliseconds);
}

void SplashWindow::Close() {
    timer_.stop();
    if (filtering_) {
        qApp->removeEventFilter(this);
        filtering_ = false;
    }
    hide();
}

// Installed on qApp, this sees events for the application's other objects too. Returning true
// swallows the event before its receiver gets it.
bool SplashWindow::eventFilter(QObject* watched, QEvent* event) {
    if (!isVisible()) return QWidget::eventFilter(watched, event);
    bool closing = false;
    if (event->type() == QEvent::MouseButtonPress) {
        closing = true;
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        closing = key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter;
    }
    if (!closing) return QWidget::eventFilter(watched, event);
    // The click or key that closes the window does nothing else, as while it held the mouse.
    Guarded([&] { Close(); });
    return true;
}

void SplashWindow::paintEvent(QPaintEvent*) {
    GuardedQuietly([&] {
        const DialogUnits units = Units();
        QPainter painter(this);
        painter.fillRect(rect(), QColor(kSplashBackgroundRed, kSplashBackgroundGreen, kSplashBackgroundBlue));
        painter.setRenderHint(QPainter::TextAntialiasing);
        const QRect frame =
            ToQRect(DialogRect(kSplashFrame[0], kSplashFrame[1], kSplashFrame[2], kSplashFrame[3], units));
        painter.setPen(QPen(Qt::white, 0));
        // A one-pixel outline reaches one pixel beyond the rectangle's width and height, so both
        // are reduced by one.
        painter.drawRect(frame.adjusted(0, 0, -1, -1));
        // Just the corner is needed; the mark's size is in pixels, not dialog units.
        const LayoutRect markAt = DialogRect(kSplashMarkAt[0], kSplashMarkAt[1], 0, 0, units);
        if (!mark_.isNull()) {
            // The mark at its pixel size, rendered for the screen's device pixels.
            const QSize side(kProductMarkSide, kProductMarkSide);
            const QPixmap mark = mark_.pixmap(side, devicePixelRatioF());
            painter.drawPixmap(QRect(QPoint(markAt.left, markAt.top), side), mark);
        }
        for (const SplashText& text : SplashTexts()) {
            const QRect box = ToQRect(DialogRect(text.x, text.y, text.width, text.height, units));
            // The loop below shrinks in steps of 5 percent, 12 to 11.4 to 10.83 points, and stops
            // once the size is 6 or less. Words still too wide then run over the box, since
            // clipping is off.
            QFont font = TextFont(text);
            const QString words = ToQString(text.text);
            // A face wider than the template's assumed one shrinks to its box.
            while (QFontMetricsF(font).horizontalAdvance(words) > box.width() && font.pointSizeF() > 6)
                font.setPointSizeF(font.pointSizeF() * 0.95);
            painter.setFont(font);
            painter.setPen(Qt::white);
            painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip, words);
        }
    });
}

}  // namespace canvora::launcher::ui
