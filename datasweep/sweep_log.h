// The data-folder log read as Datasweep trusts it. A line counts only when it
// starts with its prefix ("File Copy:" or "Made Dir:", then at most one
// blank), is complete (ends in LF or CR LF: a cut line could name another
// path) and names a clean absolute path (no empty, "." or ".." part, no
// trailing '/', at most kMaxPathBytes). Every other line is refused with a
// reason; no line is ever cut short.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace canvora::datasweep {

inline constexpr std::size_t kMaxPathBytes = 4095;

enum class LogAction { RemoveFile, RemoveFolder };

struct LogEntry {
    LogAction action;
    std::string path;
    std::size_t line;  // 1-based
};

struct RefusedLine {
    std::size_t line;
    std::string reason;
};

// Refused lines kept with their reasons; the rest are only counted, so a log
// of junk costs no memory beyond its own text.
inline constexpr std::size_t kMaxRefusalsKept = 100;

struct SweepLog {
    std::vector<LogEntry> entries;  // in the log's order
    std::vector<RefusedLine> refused;  // the first kMaxRefusalsKept
    std::size_t refusedCount = 0;      // all of them
};

// Empty lines are neither entries nor refused.
SweepLog ParseSweepLog(std::string_view text);

}  // namespace canvora::datasweep
