// The Profile dialog (painter chooser): the painters in a list, and for the
// one chosen its portrait with the high-skill badge, caption, year,
// description and sample. A right click on the portrait switches the
// painter between its generations ("Previous Skill", "High Skill"). Paint
// keeps the choice (the Skills go to Main.ini) and the view paints with it;
// Cancel puts the painter and every Skill back. What it decides is
// launcher/core/profile_choice.h; its pictures launcher/core/profile_pictures.h.
#pragma once

#include <QDialog>
#include <string>

#include "launcher/core/profile_choice.h"

class QLabel;
class QListWidget;
class QMenu;
class QPlainTextEdit;

namespace canvora::launcher::ui {

class PictureBox;

class ProfileDialog : public QDialog {
    Q_OBJECT
public:
    // The dialog edits registry's Skills and currentPainter while it is open.
    ProfileDialog(QWidget* parent, support::PainterRegistry& registry, int& currentPainter, std::string programFolder,
                  std::string mainIniPath);
    ~ProfileDialog() override;

    QListWidget* PainterList() const { return list_; }
    QLabel* CaptionText() const { return caption_; }
    QLabel* YearText() const { return year_; }
    QPlainTextEdit* DescriptionText() const { return description_; }
    PictureBox* Portrait() const { return portrait_; }
    PictureBox* Badge() const { return badge_; }
    PictureBox* Sample() const { return sample_; }
    // The portrait's pop-up menu for the painter shown, its entries checked
    // and greyed by the painter's Skill and modules; choosing one sets it.
    QMenu* MakeSkillMenu(QWidget* parent);

public slots:
    void accept() override;
    void reject() override;

private:
    void ShowPainter();
    void OnSelectionChanged(int row);
    void OpenSkillMenu(const QPoint& globalPoint);
    void UpdateBadge();
    void ApplyFonts();

    ProfileChoice choice_;
    std::string programFolder_;
    std::string mainIniPath_;
    QListWidget* list_;
    QLabel* caption_;
    QLabel* year_;
    QPlainTextEdit* description_;
    PictureBox* portrait_;
    PictureBox* badge_;
    PictureBox* sample_;
};

}  // namespace canvora::launcher::ui
