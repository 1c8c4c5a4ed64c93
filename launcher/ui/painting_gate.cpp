/*
 * Filters the application's events for as long as the gate lives, so that events run during a
 * painting cannot operate other windows. eventFilter swallows user input and close requests aimed
 * at windows that Allowed refuses, and lets repaints and timers through. Esc also sets the cancel
 * word, and a Quit is held until the destructor posts it again.
 */
#include "launcher/ui/painting_gate.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <atomic>

namespace canvora::launcher::ui {

namespace {

bool IsUserInput(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseButtonRelease:
        case QEvent::NonClientAreaMouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::ContextMenu:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletMove:
        case QEvent::TabletRelease:
        case QEvent::InputMethod:
            return true;
        default:
            return false;
    }
}

}  // namespace

PaintingGate::PaintingGate(int* cancel) : cancel_(cancel) {
    if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

PaintingGate::~PaintingGate() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return;
    app->removeEventFilter(this);
    // The filter is already removed, so this Quit is not caught again. However many were held, one
    // is posted.
    if (quitHeld_) QCoreApplication::postEvent(app, new QEvent(QEvent::Quit));
}

bool PaintingGate::Allowed(QObject* target) const {
    const QWidget* widget = qobject_cast<QWidget*>(target);
    if (!widget) {
        // A shortcut goes to its action: the window it sits in decides.
        if (const auto* action = qobject_cast<QAction*>(target)) widget = qobject_cast<QWidget*>(action->parent());
    }
    // Windows' own objects pass: the event reaches the widget next.
    if (!widget) return true;
    const QWidget* window = widget->window();
    if (allowed_ && window == allowed_) return true;
    // Modal windows must stay usable, or a message box opened during the painting could not be
    // answered.
    if (window->windowModality() != Qt::NonModal) return true;
    const Qt::WindowType type = window->windowType();
    // Menus and combo box lists are top-level windows of their own, so the comparison with
    // allowed_ does not cover them.
    return type == Qt::Popup || type == Qt::ToolTip;
}

bool PaintingGate::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::Quit && watched == QCoreApplication::instance()) {
        quitHeld_ = true;
        return true;
    }
    // Checked before Allowed, so Esc cancels whichever window has the focus; in a refused window
    // the key is then still swallowed below.
    if (type == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && cancel_)
        std::atomic_ref<int>(*cancel_).store(1);
    if (type == QEvent::Close && !Allowed(watched)) {
        // A close event starts out accepted, so swallowing it without ignore would let Qt close
        // the window.
        event->ignore();
        return true;
    }
    return IsUserInput(type) && !Allowed(watched);
}

}  // namespace canvora::launcher::ui
