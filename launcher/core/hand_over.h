// What a second start of KaLaunch hands to the first: the pictures named on
// its command line, as absolute paths. The message crosses from one process
// to another, so the first reads it as outside data: its size is capped and
// what it carries is only ever opened as a picture.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace canvora::launcher {

inline constexpr std::size_t kMaxHandOverBytes = 64 * 1024;
inline constexpr std::size_t kMaxHandOverPaths = 64;
inline constexpr std::size_t kMaxHandOverPath = 4096;

// "KaLaunch 1\n" followed by each path and a NUL byte. Paths that would not
// be read back (empty, relative, too long, holding NUL) are left out, and no
// more than the caps allow are written.
std::string EncodeHandOver(const std::vector<std::string>& paths);

// The paths of a message: nothing for a message without the header or over
// kMaxHandOverBytes; paths that are empty, relative, longer than
// kMaxHandOverPath or hold a control character other than a tab are dropped,
// and an unterminated last one too; at most kMaxHandOverPaths.
std::vector<std::string> DecodeHandOver(const std::string& message);

}  // namespace canvora::launcher
