// main's about box: the product, its version and a notice on the blue of
// the highlight frame, three of the dialog's pictures and two web links. A
// click anywhere ends it; a link is opened, then it ends.
#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <memory>

#include "imaging/image.h"

namespace canvora::act {
class ActLib;
}

namespace canvora::host::ui {

class AboutDialog : public QDialog {
    Q_OBJECT
public:
    // Opens a link's address (the desktop's browser unless a test gives its own).
    using LinkOpener = std::function<void(const QString&)>;

    // act draws the pictures (null: none).
    explicit AboutDialog(const act::ActLib* act, QWidget* parent = nullptr, LinkOpener opener = {});
    ~AboutDialog() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void OpenLink(int controlId);

    LinkOpener opener_;
    std::array<std::unique_ptr<Image>, 3> pictures_;
};

}  // namespace canvora::host::ui
