/*
 * Blocks in a modal box until the user answers; leaving it with Escape counts as No.
 */
#include "datasweep/qt/question_box.h"

#include <QMessageBox>

namespace canvora::datasweep {

bool AskYesNo(const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

}  // namespace canvora::datasweep
