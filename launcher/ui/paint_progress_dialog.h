// The small window shown while a painter module paints on the user-
// interface thread: the caption with the percent, a bar, and Cancel. The
// module keeps the thread inside its Entry, so each progress report is the
// dialog's only chance to update and to let the user's input in; Cancel,
// Esc and the window's close button set the cancel word the module reads,
// and the dialog stays until the module has returned and the painting
// closes it.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QProgressBar;
class QPushButton;

namespace canvora::launcher::ui {

class PaintProgressDialog : public QDialog {
    Q_OBJECT
public:
    // cancel: the painting's cancel word, which outlives the dialog.
    PaintProgressDialog(QWidget* parent, const QString& caption, int* cancel);

    // The bar at percent (0..100), the caption with the percent, then the
    // events waiting (the painting's event gate keeps other windows' input out).
    void SetPercent(int percent);
    int Percent() const;
    QString Text() const;
    QPushButton* CancelButton() const { return cancelButton_; }

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Cancel();

    QString caption_;
    int* cancel_;
    QLabel* text_;
    QProgressBar* bar_;
    QPushButton* cancelButton_;
};

}  // namespace canvora::launcher::ui
