// Datasweep: removes the files and folders that KaLaunch and main logged in
// the running user's data folder, after an optional question, with an
// optional wait text. Exit status 0 when the log was replayed or there was
// nothing to do; otherwise non-zero with a one-line reason (2: usage).
#include <QApplication>
#include <QCursor>

#include <iostream>
#include <memory>

#include "datasweep/all_users.h"
#include "datasweep/qt/question_box.h"
#include "datasweep/qt/wait_window.h"
#include "datasweep/sweep_options.h"
#include "datasweep/sweeper.h"
#include "platform/display_presence.h"
#include "platform/program_folder.h"
#include "platform/user_accounts.h"
#include "support/settings/data_folder.h"
#include "support/settings/ini_file.h"

namespace {

using namespace canvora;
using namespace canvora::datasweep;

int Fail(const std::string& reason) {
    std::cerr << "Datasweep: " << reason << '\n';
    return 1;
}

// A [MESSAGE] text of the information file, at most 1023 bytes (a 1024-byte
// buffer with its terminator).
std::string MessageText(const support::IniFile& settings, const char* key) {
    char buffer[1024];
    settings.GetString("MESSAGE", key, "", buffer, sizeof buffer);
    return buffer;
}

int SweepRunningUser(const std::string& programFolder, bool dryRun) {
    support::DataFolder folder;
    folder.Init(programFolder, support::DataFolder::kInformationFile);
    const SweepOutcome outcome = SweepDataFolder(folder, dryRun, std::cout, std::cerr);
    if (outcome.status == SweepStatus::Failed) return Fail(outcome.message);
    std::cout << "Datasweep: " << outcome.message << '\n';
    return 0;
}

int Run(int argc, char** argv) {
    const SweepOptions options = ParseSweepOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!options.error.empty()) {
        std::cerr << "Datasweep: " << options.error << '\n' << kSweepUsage;
        return 2;
    }
    if (options.help) {
        std::cout << kSweepUsage;
        return 0;
    }
    if (options.allUsers && !platform::IsSuperUser()) return Fail("--all-users is for root only");

    const std::string programFolder = platform::ProgramFolder();
    const support::IniFile settings(platform::JoinPath(programFolder, support::DataFolder::kInformationFile));
    const std::string question = options.dryRun || options.yes ? "" : MessageText(settings, "DoOrNot");
    const std::string wait = options.quiet ? "" : MessageText(settings, "DispWait");

    std::unique_ptr<QApplication> application;
    if (platform::HasDisplay() && (!question.empty() || !wait.empty()))
        application = std::make_unique<QApplication>(argc, argv);

    if (!question.empty()) {
        if (!application) {
            std::cout << question << '\n';
            return Fail("not confirmed (without a display, --yes answers the question); nothing was removed");
        }
        if (!AskYesNo(QStringLiteral("Datasweep"), QString::fromStdString(question)))
            return Fail("not confirmed; nothing was removed");
    }

    std::unique_ptr<WaitWindow> window;
    if (!wait.empty()) {
        if (application) {
            window = std::make_unique<WaitWindow>(QString::fromStdString(wait));
            window->show();
            QApplication::setOverrideCursor(Qt::WaitCursor);
            QApplication::processEvents();
        } else {
            std::cout << wait << std::endl;
        }
    }
    // The children run this program by its file name in the program folder.
    const int status = options.allUsers ? SweepEveryAccount(platform::ListUserAccounts(),
                                                            platform::JoinPath(programFolder, "Datasweep"),
                                                            options.dryRun, std::cerr)
                                        : SweepRunningUser(programFolder, options.dryRun);
    if (window) {
        QApplication::restoreOverrideCursor();
        window.reset();
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& failure) {
        return Fail(failure.what());
    } catch (...) {
        return Fail("an unexpected failure");
    }
}
