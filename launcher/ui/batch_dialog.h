// The Batch Processing dialog: input pictures, the painters of each
// (chosen by hand or by Filter), adjust files per painter, and the output
// options, all one BatchSettings record (launcher/core/batch_dialog_rules.h
// holds its rules). OK expands the record into jobs and shows the job
// dialog; when the user starts the batch there and the output folder
// passes its check, the jobs are handed over and Last.bt is saved.
#pragma once

#include <QDialog>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "launcher/core/batch_queue.h"
#include "launcher/core/batch_settings.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;

namespace canvora::launcher::ui {

class LaunchApplication;

class BatchDialog : public QDialog {
    Q_OBJECT
public:
    BatchDialog(QWidget* parent, LaunchApplication& app);
    ~BatchDialog() override;

    const BatchSettings& Settings() const { return *settings_; }
    // The jobs of the last OK, once started.
    const BatchQueue& Queue() const { return queue_; }

    QListWidget* InputList() const { return inputs_; }
    QListWidget* PainterList() const { return painters_; }
    QListWidget* AdjustList() const { return adjust_; }
    QLineEdit* FolderEdit() const { return folder_; }
    QComboBox* FormatList() const { return format_; }
    QCheckBox* OptionBox(int option) const { return options_[option]; }  // 0 alert, 1 background, 2 save, 3 close
    QLabel* StatusLine() const { return status_; }

    // The commands of the menus, by their ids.
    void RunCommand(int command);
    // The image files and adjust files chosen in their dialogs.
    void AddInputs(const std::vector<std::string>& paths);
    void AddAdjust(const std::vector<std::string>& paths);
    // The hover text of the list item under a point of a list's viewport.
    void HoverOver(QListWidget* list, int row);

    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QMenu* MenuOf(int first, int last, const char* title);
    void Refresh();
    void SelectShownPainters();
    void RebuildAdjust();
    void OnInputSelection();
    void OnPainterSelection();
    void OnAdjustSelection();
    void EnableControls();
    void ShowSummary();
    void BuildJobs();
    // The picture's width and height, read once per path; false when it is no picture.
    bool PictureSize(const std::string& path, int& w, int& h);
    std::vector<int> SelectedRows(QListWidget* list) const;
    std::uint32_t SelectedPainters() const;
    std::vector<int> RegistryIds() const;
    void OpenSettings();
    void SaveSettingsAs();

    LaunchApplication& app_;
    std::string lastPath_;
    std::unique_ptr<BatchSettings> settings_;
    BatchQueue queue_;
    std::vector<std::string> adjustEntries_;
    std::map<std::string, std::pair<int, int>> pictureSizes_;  // read once per path
    int hover_ = -1;  // -1 summary due, 0 summary shown, 1..3 a hover text
    int hoverRow_ = -1;
    std::uint32_t shownMask_ = 0;
    bool filling_ = false;  // the lists are being set from the record
    QListWidget* inputs_;
    QListWidget* painters_;
    QListWidget* adjust_;
    QCheckBox* options_[4];
    QLineEdit* folder_;
    QComboBox* format_;
    QLabel* status_;
    QMenu* fileMenu_;
    QMenu* filterMenu_;
    QMenu* adjustMenu_;
    QMenu* settingsMenu_;
};

}  // namespace canvora::launcher::ui
