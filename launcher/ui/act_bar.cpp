/*
 * Runs a toolbar of picture buttons whose clicks go to the command router and whose enabled state
 * follows the commands' actions. The constructor fills the supply and creates the buttons, then
 * Arrange sizes the strip, paints the ground and hands each button its look. The buttons are given
 * pointers to the bar's own ground and supply, so both have to outlive them. Faces are made later
 * from the event loop, and a font change goes through Arrange again.
 */
#include "launcher/ui/act_bar.h"

#include <QAction>
#include <QEvent>
#include <QLayout>
#include <QPainter>
#include <QTimer>
#include <cmath>

#include "imaging/qt/image_draw.h"
#include "launcher/core/toolbar_background.h"
#include "launcher/core/toolbar_layout.h"
#include "launcher/ui/command_router.h"
#include "launcher/ui/qt_text.h"
#include "launcher/ui/slot_guard.h"
#include "platform/resource_table.h"

namespace canvora::launcher::ui {

ActBar::ActBar(CommandRouter& commands, const std::string& programFolder, const std::string& faceFolder,
               QWidget* parent)
    : QToolBar(parent), commands_(commands), library_(programFolder) {
    setObjectName("ActBar");
    setMovable(false);
    setFloatable(false);
    setContextMenuPolicy(Qt::PreventContextMenu);
    layout()->setContentsMargins(0, 0, 0, 0);
    layout()->setSpacing(0);
    supply_.library = &library_;
    supply_.pictures = ActPictureSource{&CanvoraFindResource, {}};
    supply_.cache = ActFaceCache{faceFolder, programFolder};
    supply_.reportFailure = [](int code) { ReportFailureLater(code); };

    strip_ = new QWidget(this);
    addWidget(strip_);
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        const ToolbarButton& entry = kToolbarButtons[i];
        auto* button = new widgets::ActButton(strip_);
        buttons_[i] = button;
        // The keyboard focus stays with the pictures; hovering shows the focus face.
        button->setFocusPolicy(Qt::NoFocus);
        button->setToolTip(ToQString(entry.toolTip));
        button->setStatusTip(ToQString(entry.statusText));
        button->setAccessibleName(ToQString(entry.toolTip));
        const int command = entry.command;
        QAction* action = commands_.Action(command);
        // A command without an action leaves its button disabled, and no connection is made that
        // could enable it later.
        button->setEnabled(action && action->isEnabled());
        if (action)
            connect(action, &QAction::changed, button, [button, action] { button->setEnabled(action->isEnabled()); });
        connect(button, &QAbstractButton::clicked, this, [this, command] { Guarded([&] { commands_.Run(command); }); });
    }
    Arrange();
}

ActBar::~ActBar() {
    // The buttons go before the binding they render with.
    for (widgets::ActButton*& button : buttons_) {
        // Left to the strip, the buttons would be deleted by the base class's destructor, which
        // runs after supply_, library_ and ground_ are gone. A deleted child leaves its parent's
        // list, so the strip does not delete it twice.
        delete button;
        button = nullptr;
    }
}

void ActBar::EnableButtons(bool enable) {
    // Remembered because Arrange passes it to SetAct when a font change lays the bar out again.
    active_ = enable;
    for (widgets::ActButton* button : buttons_) button->SetActive(enable);
}

void ActBar::Arrange() {
    const QFontMetrics metrics(font());
    const DialogFont dialogFont{metrics.averageCharWidth(), metrics.height()};
    const PictureSize size = ToolbarSize(dialogFont);
    strip_->setFixedSize(size.width, size.height);
    const double ratio = devicePixelRatioF();
    // In device pixels: a strip 300 wide at a ratio of 1.5 gets a ground 450 wide. If the image
    // cannot be made, the buttons get no new place or look.
    if (!ground_.Create(static_cast<int>(std::lround(size.width * ratio)),
                        static_cast<int>(std::lround(size.height * ratio)), 24))
        return;
    PaintToolbarBackground(ground_);
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        const ImageRect place = ToolbarButtonPlace(static_cast<int>(i), dialogFont);
        widgets::ActButton* button = buttons_[i];
        button->setGeometry(place.left, place.top, place.right - place.left, place.bottom - place.top);
        ActButtonLook look;
        look.picture = std::string(kToolbarButtons[i].picture);
        look.background = &ground_;
        // Counted in device pixels like the ground, while the geometry set above is in logical
        // ones.
        look.place = DevicePlace(place, ratio);
        button->SetAct(look, &supply_, active_);
    }
    // Made from the event loop: a box of the binding never opens inside painting.
    QTimer::singleShot(0, this, [this] {
        // The bar is the timer's context object, so Qt drops the call if the bar is destroyed
        // first.
        GuardedQuietly([&] {
            for (widgets::ActButton* button : buttons_) button->MakeFaces();
        });
    });
}

void ActBar::paintEvent(QPaintEvent*) {
    GuardedQuietly([&] {
        QPainter painter(this);
        // The ground's rows depend on the height only: stretched along the bar.
        const QRect at = strip_->geometry();
        // QRect's bottom is the last row inside, ImageRect's the first one past it.
        const ImageRect whole{0, at.top(), width(), at.bottom() + 1};
        if (ground_.valid) IMAGE_Draw(&painter, &ground_, &whole);
    });
}

void ActBar::changeEvent(QEvent* event) {
    QToolBar::changeEvent(event);
    if (event->type() == QEvent::FontChange) Guarded([&] { Arrange(); });
}

}  // namespace canvora::launcher::ui
