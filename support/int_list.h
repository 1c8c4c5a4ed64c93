// Command-line numbers of the tools: "640x480", "10,20,30,40", "75".
#pragma once

#include <charconv>
#include <cstring>
#include <system_error>

namespace canvora::support {

// Exactly count integers separated by separator, nothing else.
inline bool ParseIntList(const char* text, char separator, int* values, int count) {
    const char* end = text + std::strlen(text);
    for (int i = 0; i < count; ++i) {
        auto [next, error] = std::from_chars(text, end, values[i]);
        if (error != std::errc()) return false;
        if (i == count - 1) return next == end;
        if (next == end || *next != separator) return false;
        text = next + 1;
    }
    return false;
}

inline bool ParseInt(const char* text, int& value) { return ParseIntList(text, ',', &value, 1); }

// One integer from low to high.
inline bool ParseIntIn(const char* text, int low, int high, int& value) {
    return ParseInt(text, value) && value >= low && value <= high;
}

}  // namespace canvora::support
