/*
 * Packs picture paths into one message and unpacks them again. Both directions apply the same path
 * test, so what EncodeHandOver writes is what DecodeHandOver accepts.
 */
#include "launcher/core/hand_over.h"

#include <algorithm>
#include <string_view>

namespace canvora::launcher {

namespace {

constexpr std::string_view kHeader = "KaLaunch 1\n";

// Bytes are compared unsigned, so those of non-ASCII names (0x80 and up) pass. A NUL fails as a
// control character, which keeps it free as the separator.
bool Acceptable(std::string_view path) {
    if (path.empty() || path.front() != '/' || path.size() > kMaxHandOverPath) return false;
    return std::none_of(path.begin(), path.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && c != '\t') || byte == 0x7F;
    });
}

}  // namespace

std::string EncodeHandOver(const std::vector<std::string>& paths) {
    std::string message(kHeader);
    std::size_t count = 0;
    for (const std::string& path : paths) {
        if (count == kMaxHandOverPaths) break;
        // The size counts the header and the closing NUL. A path that does not fit is skipped, and
        // a shorter one after it may still go in.
        if (!Acceptable(path) || message.size() + path.size() + 1 > kMaxHandOverBytes) continue;
        message += path;
        message += '\0';
        ++count;
    }
    return message;
}

std::vector<std::string> DecodeHandOver(const std::string& message) {
    std::vector<std::string> paths;
    if (message.size() > kMaxHandOverBytes || !message.starts_with(kHeader)) return paths;
    std::string_view rest = std::string_view(message).substr(kHeader.size());
    while (paths.size() < kMaxHandOverPaths) {
        const std::size_t end = rest.find('\0');
        if (end == std::string_view::npos) break;
        const std::string_view path = rest.substr(0, end);
        if (Acceptable(path)) paths.emplace_back(path);
        rest.remove_prefix(end + 1);
    }
    return paths;
}

}  // namespace canvora::launcher
