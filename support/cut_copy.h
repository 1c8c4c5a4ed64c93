// Copying a value into a caller's fixed-size text buffer.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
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

}  // namespace canvora::support
