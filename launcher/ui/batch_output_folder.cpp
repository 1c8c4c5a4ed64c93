/*
 * Finds out whether files can be saved in a folder by saving one. The tests run from the form of
 * the path, through its existence and its creation, to the trial write, and the first that fails
 * ends the check. Messages are shown here, so a caller needs only to stop on false.
 */
#include "launcher/ui/batch_output_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <array>

#include "launcher/core/batch_output_names.h"
#include "launcher/core/launch_strings.h"
#include "launcher/ui/launch_messages.h"
#include "launcher/ui/qt_text.h"
#include "platform/plain_files.h"

namespace canvora::launcher::ui {

namespace {

// Writes and deletes a small file in folder: true when both worked.
bool WriteTest(const std::string& folder) {
    std::string path = folder + "/" + kWriteTestName;
    if (!MakeUniqueName(path, [](const std::string& p) { return platform::PathExists(p); })) {
        ShowMessageId(strings::kNoFreeTestName);
        return false;
    }
    // The mark's 25 characters leave 7 of the 32 bytes zero; a longer mark must still fit the
    // block, as the copy checks no bound.
    std::array<char, 32> block{};
    const std::string_view mark = "CANVORA ATELIER TESTWRITE";
    std::copy(mark.begin(), mark.end(), block.begin());
    QFile file(ToQString(path));
    // NewOnly: a file that appeared meanwhile is never replaced.
    bool written = file.open(QIODevice::WriteOnly | QIODevice::NewOnly) &&
                   file.write(block.data(), block.size()) == static_cast<qint64>(block.size()) && file.flush();
    // The file is open only if this call created it, so nothing else is removed. remove() stands
    // before written so that a failed write still deletes its file.
    if (file.isOpen()) {
        file.close();
        written = file.remove() && written;
    }
    if (!written) ShowMessageId(strings::kCannotWriteFolder);
    return written;
}

}  // namespace

bool CheckOutputFolder(const std::string& folder) {
    const QString path = ToQString(folder);
    if (folder.empty() || !QDir::isAbsolutePath(path)) {
        ShowMessageId(strings::kFolderDesignation);
        return false;
    }
    if (!QFileInfo(path).isDir()) {
        if (!AskYesNo(StringText(strings::kBatchCreateFolder, {folder}))) return false;
        // The folder is looked up afresh after mkpath. A plain file at this path also gets here,
        // since it is no directory.
        if (!QDir().mkpath(path) || !QFileInfo(path).isDir()) {
            ShowMessageId(strings::kCannotCreateFolder);
            return false;
        }
    }
    return WriteTest(folder);
}

}  // namespace canvora::launcher::ui
