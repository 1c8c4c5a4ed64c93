/*
 * Replays the log of one data folder to undo what it lists. SweepDataFolder works out the scope,
 * opens the data home as a tree, checks who owns it, then reads and parses the log and passes its
 * entries through RefusalOf. Only accepted entries reach Sweep, which probes or removes them
 * through that same tree. Refused lines and failed removals share one ProblemReport, and so one
 * limit on the lines shown.
 */
#include "datasweep/sweeper.h"

#include "datasweep/sweep_log.h"
#include "datasweep/sweep_scope.h"
#include "platform/nofollow_tree.h"
#include "platform/user_accounts.h"
#include "platform/user_folders.h"

namespace canvora::datasweep {
namespace {

using platform::TreeResult;

const char* Why(TreeResult result) {
    switch (result) {
        case TreeResult::Link: return "a symbolic link is in the way";
        case TreeResult::WrongKind: return "not a regular file or folder";
        case TreeResult::NotEmpty: return "not empty";
        case TreeResult::TooLarge: return "too large";
        default: return "the system refused";
    }
}

SweepOutcome Failure(std::string message) { return {SweepStatus::Failed, std::move(message)}; }

// Problems go out a line each, the first hundred of them: a hostile log must
// not flood the terminal.
class ProblemReport {
public:
    explicit ProblemReport(std::ostream& out) : out_(out) {}
    // The count of hidden problems is written on destruction, so the stream must outlive the
    // report. In SweepDataFolder that is on return, after the last removal has had its chance to
    // add to the count.
    ~ProblemReport() {
        if (hidden_ > 0) out_ << "Datasweep: " << hidden_ << " more problems not shown\n";
    }
    void Add(const std::string& line) {
        if (shown_ < kMaxRefusalsKept) {
            out_ << "Datasweep: " << line << '\n';
            ++shown_;
        } else {
            ++hidden_;
        }
    }
    void AddHidden(std::size_t count) { hidden_ += count; }

private:
    std::ostream& out_;
    std::size_t shown_ = 0, hidden_ = 0;
};

class Sweep {
public:
    Sweep(const SweepScope& scope, const platform::NoFollowTree& tree, bool dryRun, std::ostream& out,
          ProblemReport& problems)
        : scope_(scope), tree_(tree), dryRun_(dryRun), out_(out), problems_(problems) {}

    // Removes what path names (a file or an empty folder); true when it is gone now.
    bool Remove(const std::string& path, bool folder, int& count) {
        // The tree is rooted at the data home and takes paths relative to it, so path must lie
        // strictly inside the data home: RelativeTo cuts by length and does not compare.
        const std::string relative = RelativeTo(scope_.dataHome, path);
        TreeResult result;
        if (dryRun_) {
            result = folder ? tree_.ProbeFolder(relative) : tree_.ProbeFile(relative);
            if (result == TreeResult::Done) out_ << "would remove " << (folder ? "folder " : "file ") << path << '\n';
        } else {
            result = folder ? tree_.RemoveFolder(relative) : tree_.RemoveFile(relative);
        }
        // A file that is already missing is neither counted nor reported, so in a real run a file
        // logged twice counts once. A folder that still holds something is normal too and goes to
        // out, not to the problems.
        if (result == TreeResult::Done) ++count;
        else if (result == TreeResult::NotEmpty) out_ << "kept " << path << " (not empty)\n";
        else if (result != TreeResult::Missing) problems_.Add("not removed: " + path + " (" + Why(result) + ")");
        return result == TreeResult::Done;
    }

private:
    // References only: the scope, the tree, the stream and the report must outlive the Sweep.
    const SweepScope& scope_;
    const platform::NoFollowTree& tree_;
    bool dryRun_;
    std::ostream& out_;
    ProblemReport& problems_;
};

}  // namespace

SweepOutcome SweepDataFolder(const support::DataFolder& folder, bool dryRun, std::ostream& out,
                             std::ostream& problems) {
    if (folder.RelativePath().empty() || folder.LogName().empty())
        return {SweepStatus::NothingToDo, "nothing to do: no data folder is named"};
    SweepScope scope;
    scope.dataHome = platform::LocalDataFolder();
    if (scope.dataHome.empty()) return Failure("no data home: neither $XDG_DATA_HOME nor a home is known");
    scope.home = platform::HomeFolder();
    scope.dataFolder = folder.BaseFolder(support::kLocalLocation);
    scope.levels = folder.LevelFolders(support::kLocalLocation);
    scope.programFolder = platform::CleanAbsolutePath(folder.ProgramFolder()).value_or(std::string());
    const std::string logPath = scope.dataFolder + "/" + folder.LogName();

    const platform::NoFollowTree tree(scope.dataHome);
    if (!tree.IsOpen()) {
        if (tree.RootMissing()) return {SweepStatus::NothingToDo, "nothing to do: no data home " + scope.dataHome};
        return Failure("cannot open the data home " + scope.dataHome);
    }
    // A data home named by another user's environment (sudo) is not ours to clean.
    if (tree.RootOwner() != platform::EffectiveUserId())
        return Failure("the data home " + scope.dataHome + " belongs to another user");

    std::string text;
    std::uint32_t owner = 0;
    // The same call fills text and owner, and each result other than Done returns before anything
    // is removed. A missing log is the one result that is no failure, which is what a second run
    // after a full clean-up meets.
    switch (tree.ReadFile(RelativeTo(scope.dataHome, logPath), kMaxLogBytes, text, owner)) {
        case TreeResult::Done: break;
        case TreeResult::Missing: return {SweepStatus::NothingToDo, "nothing to do: no log " + logPath};
        case TreeResult::TooLarge:
            return Failure("the log " + logPath + " is larger than " + std::to_string(kMaxLogBytes) +
                           " bytes; nothing was removed");
        case TreeResult::Link: return Failure("the log " + logPath + " lies behind a symbolic link");
        case TreeResult::WrongKind: return Failure("the log " + logPath + " is not a regular file");
        default: return Failure("cannot read the log " + logPath);
    }
    if (owner != platform::EffectiveUserId()) return Failure("the log " + logPath + " belongs to another user");

    const SweepLog log = ParseSweepLog(text);
    // Gives up the text, which may be 16 MiB, before the removals start. The entries hold their
    // own path strings and do not need it.
    text = std::string();
    ProblemReport report(problems);
    for (const RefusedLine& refused : log.refused)
        report.Add("log line " + std::to_string(refused.line) + " refused: " + refused.reason);
    // The parser counts each refused line but keeps only the first of them. With 250 refused and
    // 100 kept, 150 are added here, so the final count is still right.
    report.AddHidden(log.refusedCount - log.refused.size());
    // These point into log.entries, so log must stay alive and unchanged until the last loop is
    // done.
    std::vector<const LogEntry*> accepted;
    for (const LogEntry& entry : log.entries) {
        if (auto refusal = RefusalOf(scope, entry))
            report.Add("log line " + std::to_string(entry.line) + " refused: " + entry.path + ": " + *refusal);
        else
            accepted.push_back(&entry);
    }

    // The status stays Cleaned from here on, even when single removals fail; those show only in
    // the report and in the counts.
    SweepOutcome outcome{SweepStatus::Cleaned, ""};
    Sweep sweep(scope, tree, dryRun, out, report);
    // Files go before folders, because a folder is removed only when it is empty.
    for (auto it = accepted.rbegin(); it != accepted.rend(); ++it)
        if ((*it)->action == LogAction::RemoveFile) sweep.Remove((*it)->path, false, outcome.filesRemoved);
    int logs = 0;
    // The log lies in the data folder, so it must go before the folders or the innermost level
    // would never be empty. It goes after the files, so a run that stops among them leaves the log
    // for the next one. Its own counter keeps it out of filesRemoved.
    sweep.Remove(logPath, false, logs);
    // Walking backwards turns the logged order C, C/P, C/P/V into V first, so each level has lost
    // its subfolder by the time its turn comes.
    for (auto it = accepted.rbegin(); it != accepted.rend(); ++it)
        if ((*it)->action == LogAction::RemoveFolder) sweep.Remove((*it)->path, true, outcome.foldersRemoved);

    outcome.message = std::string(dryRun ? "would remove " : "removed ") + std::to_string(outcome.filesRemoved) +
                      " files, the log and " + std::to_string(outcome.foldersRemoved) + " folders of " +
                      scope.dataFolder;
    return outcome;
}

}  // namespace canvora::datasweep
