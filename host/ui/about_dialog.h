// main's about box: the product, its version and a notice on the blue of
// the highlight frame, three of the dialog's pictures and two web links. A
// click anywhere ends it; a link is opened, then it ends. The links'
// addresses are the build's settings (CANVORA_MAKER_ADDRESS,
// CANVORA_GALLERY_ADDRESS): a link without one is not shown, so the box
// never sends a user to an address nobody chose.
#pragma once

#include <QDialog>
#include <QString>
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

    using LinkAddresses = std::array<QString, 2>;
    // The maker's and the painters' gallery's addresses this build was given.
    static LinkAddresses BuiltLinkAddresses();

    // act draws the pictures (null: none).
    explicit AboutDialog(const act::ActLib* act, QWidget* parent = nullptr, LinkOpener opener = {},
                         const LinkAddresses& addresses = BuiltLinkAddresses());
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
