// KaLaunch's toolbar: nine ACT buttons over a shaded ground, laid out in
// dialog units of the window's font. Each button gives its command through
// the command router and is enabled with that command's action; a button
// whose command the program does not carry yet (printing, scanning) stays
// inactive. While a painting runs every button shows its inactive face.
#pragma once

#include <QToolBar>
#include <array>
#include <string>

#include "act/client/act_lib.h"
#include "imaging/image.h"
#include "launcher/widgets/act_button.h"

namespace canvora::launcher::ui {

class CommandRouter;

class ActBar : public QToolBar {
    Q_OBJECT
public:
    // Act.dl and Imgio.dl come from programFolder; the faces are cached in
    // faceFolder (none: not cached).
    ActBar(CommandRouter& commands, const std::string& programFolder, const std::string& faceFolder,
           QWidget* parent = nullptr);
    ~ActBar() override;

    // The painting launch's switch: false greys every button.
    void EnableButtons(bool enable);
    widgets::ActButton* Button(int index) const { return buttons_[index]; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Places the buttons in dialog units, paints the ground at device pixels
    // and makes the faces (from the event loop, never while painting).
    void Arrange();

    CommandRouter& commands_;
    act::ActLib library_;
    widgets::ActFaceSupply supply_;
    Image ground_{VMEM_VIRTUAL};
    QWidget* strip_;
    std::array<widgets::ActButton*, 9> buttons_{};
    bool active_ = true;
};

}  // namespace canvora::launcher::ui
