// profile_merge BASELINE DEPARTURES OUTPUT: a painter's profile made from its
// generation's baseline and its own departures (profile_merge.h has the
// rules). The output is written through a temporary file and a rename.
// Exits 0 when written, 2 when a file cannot be read or written.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "tools/profile_merge/profile_merge.h"

namespace {

// A profile is a page of text; anything much larger is not one.
constexpr std::uintmax_t kLargestProfile = 1 << 20;

std::optional<std::string> ReadText(const char* path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > kLargestProfile) {
        std::fprintf(stderr, "%s: %s\n", path, error ? error.message().c_str() : "too large for a profile");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.good() && !in.eof()) {
        std::fprintf(stderr, "%s: cannot be read\n", path);
        return std::nullopt;
    }
    return text;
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
    const std::string merged = canvora::tools::MergeProfile(*baseline, *departures);
    const std::filesystem::path output = argv[3];
    std::error_code error;
    const std::filesystem::path temporary = output.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << merged;
        if (!out.flush()) {
            std::fprintf(stderr, "%s: cannot be written\n", temporary.c_str());
            return 2;
        }
    }
    std::filesystem::rename(temporary, output, error);
    if (error) {
        std::fprintf(stderr, "%s: %s\n", argv[3], error.message().c_str());
        std::filesystem::remove(temporary, error);
        return 2;
    }
    return 0;
}
