// The Batch Job dialog: whether the batch can run and what it will do, in
// three read-only texts (Summary, Guidance, Schedule) composed by
// launcher/core/batch_job_texts.h. Start ends it accepted unless the batch
// is blocked (Start is then disabled and Enter cancels); it changes nothing.
#pragma once

#include <QDialog>

#include "launcher/core/batch_job_texts.h"

class QPlainTextEdit;
class QPushButton;

namespace canvora::launcher::ui {

class BatchJobDialog : public QDialog {
    Q_OBJECT
public:
    BatchJobDialog(QWidget* parent, const QIcon& icon, BatchJobTexts texts);

    QPlainTextEdit* Summary() const { return summary_; }
    QPlainTextEdit* Guidance() const { return guidance_; }
    QPlainTextEdit* Schedule() const { return schedule_; }
    QPushButton* StartButton() const { return start_; }
    bool Blocked() const { return texts_.blocked; }

    void accept() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    BatchJobTexts texts_;
    QPlainTextEdit* summary_;
    QPlainTextEdit* guidance_;
    QPlainTextEdit* schedule_;
    QPushButton* start_;
};

}  // namespace canvora::launcher::ui
