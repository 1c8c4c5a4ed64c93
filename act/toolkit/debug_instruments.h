// Debugging instruments of act's build: a capped text log beside the running
// program and two timers that report through the "Debug" box. Nothing a
// picture depends on uses them.
#pragma once

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace canvora::act {

// A text log in the running program's folder, truncated on opening. Lines end
// in "\r\n"; once the lines written would pass 31,999 bytes nothing more is
// written. A file that cannot be opened leaves a log that writes nothing.
class DebugLog {
public:
    static constexpr long kCapBytes = 31999;

    explicit DebugLog(const char* name);
    ~DebugLog();
    DebugLog(const DebugLog&) = delete;
    DebugLog& operator=(const DebugLog&) = delete;

    void Close();
    // Formats one line (printf rules, any length) and appends it.
    void Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));

    bool IsOpen() const { return file != nullptr; }
    long BytesWritten() const { return bytes; }

private:
    std::FILE* file = nullptr;
    long bytes = 0;
};

using DebugClock = std::chrono::steady_clock;

// Shows the seconds since construction: "%s : %f(sec)" with the label, or
// "Time : %f(sec)".
class DebugTimer {
public:
    DebugTimer() : start(DebugClock::now()) {}
    void Report(const char* label = nullptr) const;

private:
    DebugClock::time_point start;
};

// Up to 19 named steps after a start, then one report of each step's time.
class StepTimer {
public:
    static constexpr int kStamps = 20;

    StepTimer() { Reset(); }
    // Count 1, stamp 0 now, the steps forgotten.
    void Reset();
    // Records now as the next step, named (at most 255 characters) or
    // "step<count>"; nothing once 20 stamps are held. Returns the count.
    int Mark(const char* name = nullptr);
    // The report: one line "<name>: <seconds>\n" per step, any length.
    std::string Text() const;
    // Shows Text() in the "Debug" box.
    void Report() const;

    int Count() const { return count; }

private:
    int count = 1;
    std::vector<DebugClock::time_point> stamps;
    std::vector<std::string> names;
};

}  // namespace canvora::act
