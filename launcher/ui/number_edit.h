// A right-aligned edit that takes only a number of at most so many digits,
// wide enough for one more.
#pragma once

#include <QIntValidator>
#include <QLineEdit>
#include <QString>

namespace canvora::launcher::ui {

inline QLineEdit* NumberEdit(QWidget* parent, int digits) {
    auto* edit = new QLineEdit(parent);
    edit->setMaxLength(digits);
    int largest = 0;
    for (int i = 0; i < digits; ++i) largest = largest * 10 + 9;
    edit->setValidator(new QIntValidator(0, largest, edit));
    edit->setAlignment(Qt::AlignRight);
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QString(digits + 1, '0')) + 12);
    return edit;
}

}  // namespace canvora::launcher::ui
