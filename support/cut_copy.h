// Cutting a text to the room a field has: into a caller's fixed-size text
// buffer, or as a string of at most so many bytes that ends on a character.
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

// The length of text's longest start of at most room bytes that does not
// end inside a UTF-8 character: a cut sequence is not text.
inline std::size_t WholeCharacters(std::string_view text, std::size_t room) {
    if (text.size() <= room) return text.size();
    std::size_t n = room;
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    return n;
}

// text without what lies beyond its first room bytes, and without the
// start of a character those bytes would split.
inline std::string CutText(std::string text, std::size_t room) {
    text.resize(WholeCharacters(text, room));
    return text;
}

}  // namespace canvora::support
