// The Resize dialog: a new width and height in pixels (six digits each),
// kept to the picture's aspect on request, the last eight sizes used, the
// bytes the resized picture takes, and a preview of the picture stretched to
// the chosen proportions. OK holds the size to the smallest and largest
// sides allowed, offering the fitted size. The rules are
// launcher/core/resize_choice.h.
#pragma once

#include <QDialog>
#include <QImage>
#include <string>

#include "imaging/image.h"
#include "launcher/core/launch_settings.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace canvora::launcher::ui {

class ResizeDialog : public QDialog {
    Q_OBJECT
public:
    // picture: what the preview shows; settings: the limits and the recent
    // sizes, which an accepted size joins.
    ResizeDialog(QWidget* parent, Image& picture, LaunchSettings& settings, std::string programFolder);

    int ResultWidth() const { return resultWidth_; }
    int ResultHeight() const { return resultHeight_; }

    QLineEdit* WidthEdit() const { return width_; }
    QLineEdit* HeightEdit() const { return height_; }
    QCheckBox* KeepAspectBox() const { return keepAspect_; }
    QComboBox* RecentList() const { return recent_; }
    QLabel* BytesLabel() const { return bytes_; }

    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void WidthEdited();
    void HeightEdited();
    void KeepAspectClicked();
    void RecentChosen(int entry);
    void ShowBytes();
    // Writes an edit without its handler running.
    void WriteQuietly(QLineEdit* edit, int value);
    int WidthValue() const;
    int HeightValue() const;
    void PaintPreview();

    LaunchSettings& settings_;
    std::string programFolder_;
    int pictureWidth_, pictureHeight_;
    int resultWidth_, resultHeight_;
    double aspect_;
    bool guard_ = true;
    int sideEditedLast_ = 0;
    QImage preview_;
    QWidget* frame_;
    QLineEdit* width_;
    QLineEdit* height_;
    QCheckBox* keepAspect_;
    QComboBox* recent_;
    QLabel* bytes_;
};

}  // namespace canvora::launcher::ui
