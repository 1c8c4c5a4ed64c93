/*
 * Turns the program's message requests into Qt message boxes, and the buttons pressed back into
 * answer codes. On the user-interface thread the hook runs the box modally and returns the user's
 * answer; from another thread it queues a box and returns the default answer at once. The hook
 * object saves the hook it replaces in one file-wide variable and restores it when destroyed, so
 * only one such object may live at a time.
 */
#include "launcher/ui/qt_message_hook.h"

#include <QApplication>
#include <QMessageBox>
#include <QThread>
#include <QTimer>

#include "platform/message_hook.h"

namespace canvora::launcher::ui {

namespace {

using platform::MessageButtons;
using platform::MessageIcon;
using platform::MessageRequest;

QMessageBox::Icon IconOf(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Information: return QMessageBox::Information;
        case MessageIcon::Warning: return QMessageBox::Warning;
        case MessageIcon::Error: return QMessageBox::Critical;
        case MessageIcon::Question: return QMessageBox::Question;
        case MessageIcon::None: break;
    }
    // None and a value outside the enum both end here, as a box without an icon.
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ButtonsOf(MessageButtons buttons) {
    switch (buttons) {
        case MessageButtons::Ok: return QMessageBox::Ok;
        case MessageButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
        case MessageButtons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
        case MessageButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
        case MessageButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

int AnswerOf(int button) {
    switch (button) {
        case QMessageBox::Ok: return platform::kAnswerOk;
        case QMessageBox::Retry: return platform::kAnswerRetry;
        case QMessageBox::Yes: return platform::kAnswerYes;
        case QMessageBox::No: return platform::kAnswerNo;
        default: return platform::kAnswerCancel;
    }
}

// The reverse of AnswerOf, used for the default button; an answer not listed maps to Cancel, as it
// does there.
QMessageBox::StandardButton ButtonOf(int answer) {
    switch (answer) {
        case platform::kAnswerOk: return QMessageBox::Ok;
        case platform::kAnswerRetry: return QMessageBox::Retry;
        case platform::kAnswerYes: return QMessageBox::Yes;
        case platform::kAnswerNo: return QMessageBox::No;
        default: return QMessageBox::Cancel;
    }
}

// Over the active window, unless that is the splash, which goes at the first click.
QWidget* BoxParent() {
    QWidget* active = QApplication::activeWindow();
    if (active && active->windowType() == Qt::SplashScreen) return nullptr;
    return active;
}

// The caller owns the box: ShowQtBox deletes it after exec, or lets it delete itself on closing
// when it is only shown.
QMessageBox* MakeBox(const MessageRequest& request) {
    auto* box = new QMessageBox(IconOf(request.icon), QString::fromStdString(request.caption),
                                QString::fromStdString(request.text), ButtonsOf(request.buttons), BoxParent());
    // Texts carry file names: never read them as rich text.
    box->setTextFormat(Qt::PlainText);
    box->setDefaultButton(ButtonOf(request.defaultAnswer));
    return box;
}

int ShowQtBox(const MessageRequest& request, void*) {
    auto* app = QCoreApplication::instance();
    // A box needs a QApplication; the cast also fails for a null or non-widget application, and
    // the default answer then stands in.
    if (!qobject_cast<QApplication*>(app)) return request.defaultAnswer;
    if (QThread::currentThread() != app->thread()) {
        // The request is captured by copy because the caller's may be gone when this runs. Passing
        // app as the context makes it run on the user-interface thread.
        QTimer::singleShot(0, app, [request] {
            QMessageBox* box = MakeBox(request);
            box->setAttribute(Qt::WA_DeleteOnClose);
            box->show();
        });
        return request.defaultAnswer;
    }
    QMessageBox* box = MakeBox(request);
    const int button = box->exec();
    delete box;
    return AnswerOf(button);
}

platform::MessageHook previousHook = nullptr;

}  // namespace

QtMessageHook::QtMessageHook() { previousHook = platform::SetMessageHook(&ShowQtBox, nullptr); }

QtMessageHook::~QtMessageHook() { platform::SetMessageHook(previousHook, nullptr); }

}  // namespace canvora::launcher::ui
