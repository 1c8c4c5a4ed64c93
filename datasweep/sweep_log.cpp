/*
 * Cuts the text at each LF and turns a line into an entry, a refusal or, when empty, nothing. A
 * refused line does not stop the parse, and skipped lines are numbered too, so the numbers match
 * the log.
 */
#include "datasweep/sweep_log.h"

#include "platform/user_folders.h"

namespace canvora::datasweep {
namespace {

constexpr std::string_view kFilePrefix = "File Copy:";
constexpr std::string_view kFolderPrefix = "Made Dir:";

void Refuse(SweepLog& log, std::size_t line, std::string reason) {
    // With 250 bad lines, 100 are kept with their reasons and refusedCount ends at 250.
    if (log.refused.size() < kMaxRefusalsKept) log.refused.push_back({line, std::move(reason)});
    ++log.refusedCount;
}

}  // namespace

SweepLog ParseSweepLog(std::string_view text) {
    SweepLog log;
    std::size_t number = 0;
    while (!text.empty()) {
        ++number;
        const auto end = text.find('\n');
        if (end == std::string_view::npos) {
            Refuse(log, number, "cut short (no line end)");
            break;
        }
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);
        // The CR goes before the empty test, so a bare CR LF is skipped, not refused.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;

        LogAction action;
        if (line.starts_with(kFilePrefix)) {
            action = LogAction::RemoveFile;
            line.remove_prefix(kFilePrefix.size());
        } else if (line.starts_with(kFolderPrefix)) {
            action = LogAction::RemoveFolder;
            line.remove_prefix(kFolderPrefix.size());
        } else {
            Refuse(log, number, "not a log line");
            continue;
        }
        // After "File Copy:  /a" with two blanks, one stays in the path, which is then not
        // absolute.
        if (line.starts_with(' ')) line.remove_prefix(1);
        const std::string path(line);
        if (path.size() > kMaxPathBytes) {
            Refuse(log, number, "path longer than " + std::to_string(kMaxPathBytes) + " bytes");
            continue;
        }
        // A path that cleaning would alter or reject is refused, never repaired; an empty result
        // differs from path too.
        if (platform::CleanAbsolutePath(path) != path) {
            Refuse(log, number, "not a clean absolute path");
            continue;
        }
        log.entries.push_back({action, path, number});
    }
    return log;
}

}  // namespace canvora::datasweep
