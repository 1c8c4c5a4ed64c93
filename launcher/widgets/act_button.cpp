/*
 * Paints a button from ready-made face images, choosing one by the button's state. The owner sets
 * the look and supply with SetAct and then calls MakeFaces; painting only uses the result. When
 * faces are missing or have the wrong device size, the paint or resize handler goes through
 * RemakeLater, which makes them from a timer after the current event. held_ blocks that delayed
 * path until the next SetAct.
 */
#include "launcher/widgets/act_button.h"

#include <QEnterEvent>
#include <QPainter>
#include <QTimer>
#include <cmath>

#include "imaging/qt/image_draw.h"
#include "support/failure_code.h"

namespace canvora::launcher::widgets {

ActButton::ActButton(QWidget* parent) : QAbstractButton(parent) {
    // The face covers the whole button: nothing to erase under it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_Hover);
}

ActButton::~ActButton() = default;

void ActButton::SetAct(const ActButtonLook& look, const ActFaceSupply* supply, bool active) {
    look_ = look;
    supply_ = supply;
    active_ = active;
    held_ = false;
    faces_.Clear();
    update();
}

// The background is part of each face, so the old ones are dropped at once. During a hold no
// remake is queued and the button shows plain window colour.
void ActButton::SetBackgroundPlace(const ImageRect& place) {
    look_.place = place;
    faces_.Clear();
    RemakeLater();
}

void ActButton::SetActive(bool active) {
    if (active == active_) return;
    active_ = active;
    update();
}

void ActButton::SetLatched(bool latched) {
    if (latched == latched_) return;
    latched_ = latched;
    update();
}

// A width of 41 at ratio 1.5 is 61.5 and rounds to 62. Making and checking faces must share this
// rounding, or a paint would find a mismatch each time and keep asking for new ones.
QSize ActButton::DeviceSize() const {
    const qreal ratio = devicePixelRatioF();
    return {static_cast<int>(std::lround(width() * ratio)), static_cast<int>(std::lround(height() * ratio))};
}

bool ActButton::MakeFaces() {
    if (!supply_ || !supply_->library) return false;
    const QSize size = DeviceSize();
    faces_.Make(*supply_->library, supply_->pictures, look_, supply_->cache, size.width(), size.height());
    update();
    return faces_.Ready();
}

void ActButton::MakeFacesGuarded() {
    // Cleared first, so a new request can be queued even if this attempt raises.
    remakePending_ = false;
    // A hold may have begun after the timer was set.
    if (held_) return;
    try {
        MakeFaces();
    } catch (...) {
        // No retry is queued here; a later paint asks again.
        faces_.Clear();
        const int code = support::CurrentFailureCode();
        if (supply_ && supply_->reportFailure) supply_->reportFailure(code);
    }
}

void ActButton::RemakeLater() {
    // One pending timer serves a whole run of resizes; the size is read when it fires. With this
    // as its context, the timer call is dropped if the button is destroyed first.
    if (remakePending_ || !supply_ || held_) return;
    remakePending_ = true;
    QTimer::singleShot(0, this, [this] { MakeFacesGuarded(); });
}

ActFace ActButton::ShownFace() const {
    const bool down = isDown() || isChecked() || latched_;
    return ChooseActFace(active_ && isEnabled(), down, hovered_ || hasFocus());
}

const Image& ActButton::Face(ActFace which) const { return faces_.Face(which); }

QSize ActButton::sizeHint() const {
    // Square, a little above the text height: the picture carries the meaning.
    const int side = fontMetrics().height() * 2;
    return {side, side};
}

void ActButton::paintEvent(QPaintEvent*) {
    const QSize size = DeviceSize();
    QPainter painter(this);
    if (!faces_.Ready() || faces_.Width() != size.width() || faces_.Height() != size.height()) {
        // Not made yet, or made for another size or screen.
        painter.fillRect(rect(), palette().window());
        // Qt erases nothing under an opaque widget, so the fill above is needed while the button
        // waits for its faces.
        RemakeLater();
        return;
    }
    try {
        // The target is in logical units: at ratio 1.5 a face of 60 by 60 pixels fills a button of
        // 40 by 40.
        const ImageRect whole{0, 0, width(), height()};
        IMAGE_Draw(&painter, &faces_.Face(ShownFace()), &whole);
    } catch (...) {
        // A face that cannot be mapped for drawing leaves the button blank this time.
    }
}

void ActButton::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void ActButton::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void ActButton::resizeEvent(QResizeEvent* event) {
    QAbstractButton::resizeEvent(event);
    const QSize size = DeviceSize();
    // Only replaces faces that exist; a button without them is left to its owner or its next
    // paint.
    if (faces_.Ready() && (faces_.Width() != size.width() || faces_.Height() != size.height())) RemakeLater();
}

void ActButton::changeEvent(QEvent* event) {
    QAbstractButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) update();
}

}  // namespace canvora::launcher::widgets
