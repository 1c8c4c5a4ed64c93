/*
 * Sets an icon beside a wrapping label that holds the text given at construction. The labels and
 * the layout belong to the dialog through Qt's parent ownership, so nothing here deletes them.
 */
#include "datasweep/qt/wait_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>

namespace canvora::datasweep {

WaitWindow::WaitWindow(const QString& text, QWidget* parent) : QDialog(parent), text_(new QLabel(text, this)) {
    setWindowTitle(QStringLiteral("Datasweep"));
    const QIcon icon = style()->standardIcon(QStyle::SP_MessageBoxInformation);
    setWindowIcon(icon);
    auto* picture = new QLabel(this);
    const int side = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    picture->setPixmap(icon.pixmap(side, side));
    picture->setAlignment(Qt::AlignTop);
    text_->setWordWrap(true);
    text_->setMinimumWidth(260);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(picture);
    // Stretch 1 hands spare width to the text, not the icon.
    layout->addWidget(text_, 1);
    setSizeGripEnabled(false);
}

QString WaitWindow::Text() const { return text_->text(); }

}  // namespace canvora::datasweep
