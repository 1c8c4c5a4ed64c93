// The Preferences dialog: thumbnails in the open dialog, clearing the
// recent files at exit, the largest picture side, the save folder and
// format, and the JPEG quality. OK writes them into the settings at once;
// Cancel leaves them. What OK makes of the fields is
// launcher/core/preference_choices.h.
#pragma once

#include <QDialog>
#include <string>

#include "launcher/core/preference_choices.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace canvora::launcher::ui {

class PreferencesDialog : public QDialog {
    Q_OBJECT
public:
    // picturesFolder: where Browse starts ([FILE] USER).
    PreferencesDialog(QWidget* parent, LaunchSettings& settings, std::string programFolder);

    PreferenceChoices Choices() const;
    QLineEdit* MaximumEdit() const { return maximum_; }
    QLineEdit* FolderEdit() const { return folder_; }
    QComboBox* FormatList() const { return format_; }
    QComboBox* QualityList() const { return quality_; }
    QCheckBox* ThumbnailsBox() const { return thumbnails_; }
    QCheckBox* ClearHistoryBox() const { return clearHistory_; }
    // Browse: the folder browser; its choice replaces the folder text.
    void BrowseFolder();

    void accept() override;

private:
    LaunchSettings& settings_;
    std::string programFolder_;
    QCheckBox* thumbnails_;
    QCheckBox* clearHistory_;
    QLineEdit* maximum_;
    QLineEdit* folder_;
    QComboBox* format_;
    QComboBox* quality_;
};

}  // namespace canvora::launcher::ui
