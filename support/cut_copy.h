// Cutting a text to the room a field has: into a caller's fixed-size text
// buffer, or as a string of at most so many characters.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace canvora::support {

// Copies at most outSize - 1 characters of text and a NUL; nothing for no
// buffer. The text may lie inside out.
inline void CutCopy(std::string_view text, char* out, std::size_t outSize) {
    if (!out || outSize == 0) return;
    const std::size_t n = std::min(text.size(), outSize - 1);
    std::memmove(out, text.data(), n);
    out[n] = '\0';
}

// text without what lies beyond its first room characters (bytes).
inline std::string CutText(std::string text, std::size_t room) {
    if (text.size() > room) text.resize(room);
    return text;
}

}  // namespace canvora::support
