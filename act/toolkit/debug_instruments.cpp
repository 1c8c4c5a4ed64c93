/*
 * Formats log lines and measures elapsed time for debugging. DebugLog::Printf builds a whole line
 * in memory through FormatV before counting it against the cap, so a line is never cut short to
 * fit. The timers take steady_clock stamps, which a change of the system time does not move, and
 * turn differences into seconds only when reporting. StepTimer keeps its stamps and names equally
 * long, entry 0 being the start.
 */
#include "act/toolkit/debug_instruments.h"

#include <algorithm>
#include <cstdarg>

#include "platform/program_folder.h"
#include "support/debug_message.h"

namespace canvora::act {
namespace {

// printf into a string as long as the text needs.
std::string FormatV(const char* format, va_list args) {
    if (!format) return {};
    // Reading a va_list uses it up, so the measuring pass runs on a copy and args stays usable for
    // the second pass.
    va_list measure;
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (length <= 0) return {};
    // The extra byte takes the terminator vsnprintf writes; the resize below drops it.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, args);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

double Seconds(DebugClock::duration d) { return std::chrono::duration<double>(d).count(); }

}  // namespace

DebugLog::DebugLog(const char* name) {
    if (!name) return;
    const std::string path = platform::JoinPath(platform::ProgramFolder(), name);
    file = std::fopen(path.c_str(), "w+");
}

DebugLog::~DebugLog() { Close(); }

void DebugLog::Close() {
    if (file) std::fclose(file);
    file = nullptr;
}

void DebugLog::Printf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string line = FormatV(format, args);
    va_end(args);
    line += "\r\n";
    // Counted even when not written, so the log stays shut once it is full.
    if (bytes > kCapBytes) return;
    // One line adds at most 32,000, so the total stops at 63,999 or below and cannot overflow a
    // long.
    bytes += static_cast<long>(std::min<std::size_t>(line.size(), kCapBytes + 1));
    if (!file || bytes > kCapBytes) return;
    std::fwrite(line.data(), 1, line.size(), file);
    std::fflush(file);
}

void DebugTimer::Report(const char* label) const {
    const double seconds = Seconds(DebugClock::now() - start);
    support::DebugMessage("%s : %f(sec)", label ? label : "Time", seconds);
}

void StepTimer::Reset() {
    count = 1;
    stamps.assign(1, DebugClock::now());
    names.assign(1, std::string());
}

int StepTimer::Mark(const char* name) {
    if (count >= kStamps) return count;
    stamps.push_back(DebugClock::now());
    // The default name uses the count before it grows, so the first step is "step1" and sits at
    // index 1.
    names.push_back(name ? std::string(name).substr(0, 255) : "step" + std::to_string(count));
    return ++count;
}

std::string StepTimer::Text() const {
    std::string text;
    char seconds[64];
    for (int i = 1; i < count; ++i) {
        std::snprintf(seconds, sizeof seconds, "%f", Seconds(stamps[i] - stamps[i - 1]));
        text += names[i] + ": " + seconds + "\n";
    }
    return text;
}

// Passed as an argument because a % in a step name would otherwise be read as a format.
void StepTimer::Report() const { support::DebugMessage("%s", Text().c_str()); }

}  // namespace canvora::act
