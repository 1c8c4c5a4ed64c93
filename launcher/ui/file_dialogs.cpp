/*
 * Asks the user for files and folders through Qt's dialogs, behind an interface whose
 * implementation can be replaced. Requests and answers carry the file type as an index counted
 * from 1, which two helpers translate to and from Qt's filter lines. A cancelled dialog gives
 * nullopt, so callers can tell it from an answer.
 */
#include "launcher/ui/file_dialogs.h"

#include <QFileDialog>
#include <QStringList>
#include <utility>

#include "launcher/ui/qt_text.h"
#include "launcher/ui/slot_guard.h"
#include "launcher/ui/thumbnail_model.h"

namespace canvora::launcher::ui {

namespace {

// Keeps the order of the parsed filters, on which the indexes depend.
QStringList DialogFilters(std::string_view text) {
    QStringList lines;
    for (const FileFilter& filter : ParseFileFilters(text)) lines.push_back(ToQString(DialogFilterLine(filter)));
    return lines;
}

// Index 2 selects filters[1]; 0 or an index past the end leaves the dialog's own first choice.
void SelectFilter(QFileDialog& dialog, const QStringList& filters, int index) {
    if (index >= 1 && index <= filters.size()) dialog.selectNameFilter(filters[index - 1]);
}

// The second line gives 1 + 1 = 2; a line not found gives -1 + 1 = 0, which SelectFilter ignores.
int SelectedFilter(const QFileDialog& dialog, const QStringList& filters) {
    return static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
}

class QtFileDialogs : public FileDialogs {
public:
    std::optional<OpenDialogAnswer> ChooseOpenFiles(QWidget* parent, const OpenDialogRequest& request) override {
        const QStringList filters = DialogFilters(OpenFilterText());
        QFileDialog dialog(parent, request.title, ToQString(request.folder));
        // Keeps Qt's widget dialog: a native one would not display changes made to this object's
        // widgets or models.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFiles);
        dialog.setNameFilters(filters);
        SelectFilter(dialog, filters, request.filterIndex);
        if (request.thumbnails) ShowThumbnails(dialog, request.programFolder);
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        OpenDialogAnswer answer;
        for (const QString& file : dialog.selectedFiles()) answer.files.push_back(ToStdString(file));
        answer.filterIndex = SelectedFilter(dialog, filters);
        return answer;
    }

    std::optional<SaveDialogAnswer> ChooseSaveFile(QWidget* parent, const SaveDialogChoice& choice) override {
        const QStringList filters = DialogFilters(SaveFilterText());
        QFileDialog dialog(parent, {}, ToQString(choice.folder));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setNameFilters(filters);
        SelectFilter(dialog, filters, choice.filterIndex);
        // The suffix to start with comes from the request; the connection below replaces it once
        // the user picks another type.
        dialog.setDefaultSuffix(ToQString(choice.extension));
        dialog.selectFile(ToQString(choice.fileName));
        // A name typed without an extension takes the chosen format's.
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, filters](const QString& filter) {
            Guarded([&] {
                const std::string extension = SaveFilterExtension(static_cast<int>(filters.indexOf(filter)) + 1);
                // A type without an extension keeps the suffix set before.
                if (!extension.empty()) dialog.setDefaultSuffix(ToQString(extension));
            });
        });
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
        return SaveDialogAnswer{ToStdString(dialog.selectedFiles().first()), SelectedFilter(dialog, filters)};
    }

    std::optional<std::string> ChooseFolder(QWidget* parent, const QString& title, const std::string& start) override {
        const QString folder = QFileDialog::getExistingDirectory(
            parent, title, ToQString(start), QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
        // Qt returns an empty string when the user cancels.
        if (folder.isEmpty()) return std::nullopt;
        return ToStdString(folder);
    }
};

QtFileDialogs qtDialogs;
// Not owned: whoever sets a replacement must keep it alive until it is taken out again. Null
// stands for qtDialogs.
FileDialogs* current = nullptr;

}  // namespace

// Returns the previous pointer so that a caller can put it back later; if that was null, passing
// it back restores Qt's dialogs.
FileDialogs* SetFileDialogs(FileDialogs* dialogs) { return std::exchange(current, dialogs); }

FileDialogs& CurrentFileDialogs() { return current ? *current : qtDialogs; }

}  // namespace canvora::launcher::ui
