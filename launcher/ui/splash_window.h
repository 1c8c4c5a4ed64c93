// The splash and version window: a small borderless window over the main
// frame with the product mark, the product's name and version and two lines
// of text on blue. At start-up it goes after 3000 ms; the Version command
// shows it without a timer. Either way the first click in any of KaLaunch's
// windows, Enter or Escape closes it. Shown again while it shows (Version
// during the start-up), it comes to the front and drops its timer.
#pragma once

#include <QIcon>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "launcher/core/splash_layout.h"

namespace canvora::launcher::ui {

class SplashWindow : public QWidget {
    Q_OBJECT
public:
    // A window of its own, shown centred over over (the main frame) when
    // that is visible.
    explicit SplashWindow(QWidget* over = nullptr);
    ~SplashWindow() override;

    // Shows the window (centred over the parent, else the screen); with
    // milliseconds above 0 it closes itself after that time.
    void Show(int milliseconds);
    // Hides it; the object stays for the next Show.
    void Close();
    bool TimerRunning() const { return timer_.isActive(); }
    void SetProductMark(const QIcon& mark);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DialogUnits Units() const;
    void Layout();

    QPointer<QWidget> over_;
    QTimer timer_;
    QIcon mark_;
    bool filtering_ = false;
};

}  // namespace canvora::launcher::ui
