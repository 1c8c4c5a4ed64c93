// The Page Layout dialog: the block's size mode and the picture's placement,
// the block in millimetres, an offset or a centred grid, repeat counts and
// spacing, with a preview of the page. It starts from the last accepted
// layout (Last.pl in the data folder), which OK replaces when the layout
// fits the paper; Open and Save read and write other .pl files. The rules
// are launcher/core/page_layout.h.
#pragma once

#include <QDialog>
#include <QImage>
#include <string>

#include "imaging/image.h"
#include "launcher/core/page_layout.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace canvora::launcher::ui {

class PageLayoutDialog : public QDialog {
    Q_OBJECT
public:
    // page: the printer's area and the picture's size; lastPath: Last.pl;
    // folder: where Open and Save start.
    PageLayoutDialog(QWidget* parent, const PageMeasures& page, Image& picture, std::string lastPath,
                     std::string folder, std::string programFolder);

    // The layout OK accepted.
    const PrintLayout& Result() const { return result_; }
    const PageLayoutChoice& Choice() const { return choice_; }

    // Reads a .pl file into the controls (missing keys give the defaults).
    void LoadLayout(const std::string& path);
    bool SaveLayout(const std::string& path) const;

    QComboBox* SizeModeList() const { return sizeMode_; }
    QComboBox* PlacementList() const { return placement_; }
    QLineEdit* BlockWidthEdit() const { return blockWidth_; }
    QLineEdit* BlockHeightEdit() const { return blockHeight_; }
    QCheckBox* OffsetBox() const { return offset_; }
    QCheckBox* RepeatBox() const { return repeat_; }
    QLineEdit* ColumnsEdit() const { return columns_; }
    QLineEdit* RowsEdit() const { return rows_; }
    QLineEdit* SpacingXEdit() const { return spacingX_; }
    QLineEdit* SpacingYEdit() const { return spacingY_; }
    QLineEdit* OffsetXEdit() const { return offsetX_; }
    QLineEdit* OffsetYEdit() const { return offsetY_; }
    QWidget* PreviewFrame() const { return frame_; }

    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The controls show choice_ (their handlers kept quiet), then Recalc.
    void ShowChoice();
    // Reads the edits and switches into choice_ and computes the layout.
    void Recalc();
    void BlockEdited(bool width);
    void SizeModeChosen(int index);
    void PlacementChosen(int index);
    void OpenFile();
    void SaveFile();
    void PaintPreview();

    PageMeasures page_;
    std::string lastPath_, folder_, programFolder_;
    PageLayoutChoice choice_;
    PrintLayout layout_, result_;
    bool guard_ = false;  // true while edits and lists recompute
    QImage preview_;
    QWidget* frame_;
    QComboBox* sizeMode_;
    QComboBox* placement_;
    QLineEdit* blockWidth_;
    QLineEdit* blockHeight_;
    QCheckBox* offset_;
    QLineEdit* offsetX_;
    QLineEdit* offsetY_;
    QCheckBox* repeat_;
    QLineEdit* columns_;
    QLineEdit* rows_;
    QLineEdit* spacingX_;
    QLineEdit* spacingY_;
};

}  // namespace canvora::launcher::ui
