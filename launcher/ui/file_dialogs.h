// Where KaLaunch asks for files: the one seam the Open and Save commands go
// through. By default Qt's own file dialogs (not the desktop's), so the
// filters, start folder and thumbnails behave alike everywhere; tests put a
// scripted chooser in their place.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "launcher/core/file_dialog_choice.h"

class QWidget;

namespace canvora::launcher::ui {

struct OpenDialogRequest {
    QString title;
    std::string folder;
    int filterIndex = 2;  // of the open filters, from 1
    bool thumbnails = false;    // the list as icons with the pictures
    std::string programFolder;  // whose image library reads them
};

struct OpenDialogAnswer {
    std::vector<std::string> files;  // in the dialog's order
    int filterIndex = 2;
};

struct SaveDialogAnswer {
    std::string path;
    int filterIndex = 2;
};

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // Existing files, several at once; nothing when cancelled.
    virtual std::optional<OpenDialogAnswer> ChooseOpenFiles(QWidget* parent, const OpenDialogRequest& request) = 0;
    // A path to write (an existing file only after the user agreed to
    // replace it); nothing when cancelled.
    virtual std::optional<SaveDialogAnswer> ChooseSaveFile(QWidget* parent, const SaveDialogChoice& choice) = 0;
    // An existing folder, its whole path however long; nothing when cancelled.
    virtual std::optional<std::string> ChooseFolder(QWidget* parent, const QString& title,
                                                    const std::string& start) = 0;
};

// Puts dialogs in place (null restores Qt's) and returns the one it replaced.
FileDialogs* SetFileDialogs(FileDialogs* dialogs);
FileDialogs& CurrentFileDialogs();

}  // namespace canvora::launcher::ui
