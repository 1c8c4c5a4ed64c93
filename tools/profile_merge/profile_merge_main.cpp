// profile_merge BASELINE DEPARTURES OUTPUT: a painter's profile made from its
// generation's baseline and its own departures (profile_merge.h has the
// rules). The output is replaced whole or left as it was.
// Exits 0 when written, 2 when a file cannot be read or written.
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "platform/file_replace.h"
#include "platform/plain_files.h"
#include "tools/profile_merge/profile_merge.h"

namespace {

// A profile is a page of text; anything much larger is not one.
constexpr std::uint64_t kLargestProfile = 1 << 20;

std::optional<std::string> ReadText(const char* path) {
    std::string text;
    switch (canvora::platform::ReadWholeFile(path, kLargestProfile, text)) {
        case canvora::platform::ReadResult::Ok:
            return text;
        case canvora::platform::ReadResult::Missing:
            std::fprintf(stderr, "%s: no such file\n", path);
            break;
        case canvora::platform::ReadResult::TooLarge:
            std::fprintf(stderr, "%s: too large for a profile\n", path);
            break;
        case canvora::platform::ReadResult::Unreadable:
            std::fprintf(stderr, "%s: cannot be read\n", path);
            break;
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s BASELINE DEPARTURES OUTPUT\n", argv[0]);
        return 2;
    }
    const std::optional<std::string> baseline = ReadText(argv[1]);
    const std::optional<std::string> departures = ReadText(argv[2]);
    if (!baseline || !departures) return 2;
    if (!canvora::platform::ReplaceFileContents(argv[3], canvora::tools::MergeProfile(*baseline, *departures))) {
        std::fprintf(stderr, "%s: cannot be written\n", argv[3]);
        return 2;
    }
    return 0;
}
