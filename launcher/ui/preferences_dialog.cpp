/*
 * Builds the Preferences form from the settings, reads it back and applies it on OK.
 * PreferencesFromSettings fills the widgets, Choices collects their present state into the same
 * structure, and accept passes that to ApplyPreferences. Until then the edits live in the widgets
 * alone, which is why Cancel has nothing to undo. The settings are held by reference and must
 * outlive the dialog.
 */
#include "launcher/ui/preferences_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "launcher/core/batch_estimates.h"
#include "launcher/core/launch_settings.h"
#include "launcher/core/launch_strings.h"
#include "launcher/ui/file_dialogs.h"
#include "launcher/ui/help_viewer.h"
#include "launcher/ui/launch_messages.h"
#include "launcher/ui/qt_text.h"
#include "launcher/ui/slot_guard.h"

namespace canvora::launcher::ui {

namespace {
constexpr int kPreferencesHelpTopic = 2900;
}  // namespace

PreferencesDialog::PreferencesDialog(QWidget* parent, LaunchSettings& settings, std::string programFolder)
    : QDialog(parent), settings_(settings), programFolder_(std::move(programFolder)) {
    setWindowTitle(TableText(strings::kPreferencesTitle));
    const PreferenceChoices choices = PreferencesFromSettings(settings_);

    thumbnails_ = new QCheckBox(TableText(strings::kPreferencesThumbnails), this);
    thumbnails_->setChecked(choices.thumbnails);
    clearHistory_ = new QCheckBox(TableText(strings::kPreferencesClearHistory), this);
    clearHistory_->setChecked(choices.clearHistory);

    maximum_ = new QLineEdit(ToQString(choices.maximumSide), this);
    // The validator limits typing but not setText, and it lets unfinished input such as an empty
    // field stand. The field is passed on as text, so ApplyPreferences is what receives such a
    // value.
    maximum_->setValidator(new QIntValidator(0, kMaxPictureSide, maximum_));
    maximum_->setMaxLength(6);
    folder_ = new QLineEdit(ToQString(choices.saveFolder), this);
    folder_->setMinimumWidth(320);
    auto* browse = new QPushButton(TableText(strings::kBrowseButton), this);
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(folder_, 1);
    folderRow->addWidget(browse);

    format_ = new QComboBox(this);
    // Items go in the list's own order, so the combo box index is also the index into
    // SaveFormatList that formatIndex carries both ways. The quality list below works alike.
    for (const std::string& format : SaveFormatList()) format_->addItem(ToQString(format));
    format_->setCurrentIndex(choices.formatIndex);
    quality_ = new QComboBox(this);
    for (const std::string& quality : JpegQualityList()) quality_->addItem(ToQString(quality));
    quality_->setCurrentIndex(choices.qualityIndex);

    auto* form = new QFormLayout;
    form->addRow(TableText(strings::kPreferencesMaximum), maximum_);
    form->addRow(TableText(strings::kPreferencesSaveFolder), folderRow);
    form->addRow(TableText(strings::kPreferencesSaveFormat), format_);
    form->addRow(TableText(strings::kPreferencesJpegQuality), quality_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    // The standard Help button keeps its role and its helpRequested signal; just its text and icon
    // are replaced.
    buttons->button(QDialogButtonBox::Help)->setText("?");
    buttons->button(QDialogButtonBox::Help)->setIcon(QIcon());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(thumbnails_);
    layout->addWidget(clearHistory_);
    layout->addSpacing(6);
    layout->addLayout(form);
    layout->addWidget(buttons);

    // The lambda calls the virtual accept(), so the folder check below runs before the dialog can
    // close.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { Guarded([&] { accept(); }); });
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { Guarded([&] { reject(); }); });
    connect(buttons, &QDialogButtonBox::helpRequested, this,
            [this] { Guarded([&] { ShowHelpTopic(programFolder_, kPreferencesHelpTopic); }); });
    connect(browse, &QPushButton::clicked, this, [this] { Guarded([&] { BrowseFolder(); }); });
}

// Reads the widgets and not the settings, so it also shows edits that have not been applied.
// maximumSide stays text and the two lists give indexes, which are -1 when nothing is selected.
PreferenceChoices PreferencesDialog::Choices() const {
    PreferenceChoices choices;
    choices.thumbnails = thumbnails_->isChecked();
    choices.clearHistory = clearHistory_->isChecked();
    choices.maximumSide = ToStdString(maximum_->text());
    choices.saveFolder = ToStdString(folder_->text());
    choices.formatIndex = format_->currentIndex();
    choices.qualityIndex = quality_->currentIndex();
    return choices;
}

void PreferencesDialog::BrowseFolder() {
    // Browsing starts at the settings' open folder, whatever the folder field holds. Without a
    // choice the field keeps its text, and a chosen folder reaches the settings only through OK.
    const std::optional<std::string> chosen =
        CurrentFileDialogs().ChooseFolder(this, TableText(strings::kSaveFolderTitle), settings_.openFolder);
    if (chosen) folder_->setText(ToQString(*chosen));
}

void PreferencesDialog::accept() {
    const PreferenceChoices choices = Choices();
    // The limit is compared with the length of the converted std::string, which counts bytes and
    // may exceed the number of characters seen in the field. A text of exactly kMaxFolderText
    // bytes passes. A longer one keeps the dialog open with the settings unchanged.
    if (static_cast<int>(choices.saveFolder.size()) > kMaxFolderText) {
        ShowMessageId(strings::kFolderTooLong, {kMaxFolderText});
        folder_->setFocus();
        return;
    }
    // Applied before the base class closes the dialog, so a caller finds the new settings as soon
    // as exec() returns.
    ApplyPreferences(choices, settings_);
    QDialog::accept();
}

}  // namespace canvora::launcher::ui
