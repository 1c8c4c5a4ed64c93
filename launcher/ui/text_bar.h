// The text bar: a small tool window editing what the Text command stamps:
// the message, its font and colour, Emboss, Shadow and Transparent. Every
// change goes at once to the settings and to the changed callback, which has
// the active view draw its text again. Enter leaves it open; Escape and its
// close box close it.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "launcher/core/launch_settings.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace canvora::launcher::ui {

class TextBar : public QDialog {
    Q_OBJECT
public:
    TextBar(QWidget* parent, LaunchSettings& settings, std::string programFolder, std::function<void()> changed);

    QLineEdit* MessageEdit() const { return message_; }
    QPushButton* FontButton() const { return font_; }
    QCheckBox* EmbossBox() const { return emboss_; }
    QCheckBox* ShadowBox() const { return shadow_; }
    QCheckBox* TransparentBox() const { return transparent_; }
    QWidget* Swatch() const { return swatch_; }

    // Enter does not close the bar.
    void accept() override {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MessageEdited();
    void ChooseFont();
    void EffectClicked();

    LaunchSettings& settings_;
    std::string programFolder_;
    std::function<void()> changed_;
    QLineEdit* message_;
    QWidget* swatch_;
    QPushButton* font_;
    QCheckBox* emboss_;
    QCheckBox* shadow_;
    QCheckBox* transparent_;
};

}  // namespace canvora::launcher::ui
