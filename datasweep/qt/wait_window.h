// The small window that says Datasweep is at work: an icon and the wait text,
// centred, shown without blocking while the clean-up runs.
#pragma once

#include <QDialog>

class QLabel;

namespace canvora::datasweep {

class WaitWindow : public QDialog {
public:
    explicit WaitWindow(const QString& text, QWidget* parent = nullptr);
    QString Text() const;

private:
    QLabel* text_;
};

}  // namespace canvora::datasweep
