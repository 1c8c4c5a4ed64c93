// What keeps a painting safe from the rest of the program while it runs on
// the user-interface thread. Any Qt event loop that turns meanwhile (the
// progress dialog's reports, main's modal dialogs) delivers every event,
// so without a gate a painting could see its document closed, the program
// quit or a second painting start. While the gate stands (installed on the
// application for the painting's length):
//   - user input to any window but the allowed ones (the progress dialog,
//     modal dialogs and boxes, pop-ups) is dropped;
//   - Esc anywhere sets the cancel word (and still reaches an allowed window);
//   - a window that is not allowed refuses to close;
//   - a quit is held and asked again when the gate goes.
// Commands, hand-overs and the closing of invalid documents wait on the
// application's painting flag (LaunchApplication::Painting).
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace canvora::launcher::ui {

class PaintingGate : public QObject {
    Q_OBJECT
public:
    explicit PaintingGate(int* cancel);
    ~PaintingGate() override;
    PaintingGate(const PaintingGate&) = delete;
    PaintingGate& operator=(const PaintingGate&) = delete;

    // A window of the painting's own (its progress dialog) that takes input.
    void Allow(QWidget* window) { allowed_ = window; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Allowed(QObject* target) const;

    int* cancel_;
    QPointer<QWidget> allowed_;
    bool quitHeld_ = false;
};

}  // namespace canvora::launcher::ui
