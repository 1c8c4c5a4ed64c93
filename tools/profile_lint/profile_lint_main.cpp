// profile_lint: checks a painter's profile against what its program reads
// (profile_lint.h lists the findings). Every painter's program is compiled
// in (engine/profile/painter_declarations.h).
//
//   profile_lint MODULE.ka2        the profile inside a built painter module
//                                  (the painter named by the file name; a
//                                  skill-1 module by its whole file name)
//   profile_lint NAME FILE.pro     a profile file, as painter NAME (while
//                                  tuning; Simmo.ka1 names the skill-1 Simmo)
//
// Prints one line per finding; exits 0 when the profile is clean, 1 with
// findings, 2 when the profile cannot be read.
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/profile/painter_declarations.h"
#include "platform/loaded_module.h"
#include "tools/profile_lint/profile_lint.h"

namespace {

// A profile is a page of text; anything much larger is not one.
constexpr std::uintmax_t kLargestProfile = 1 << 20;

int Report(const char* where, const canvora::engine::DeclaredPainter& painter,
           const canvora::engine::ProfileResource& profile) {
    if (profile.Empty()) {
        std::fprintf(stderr, "%s: no profile of %s\n", where, painter.name);
        return 2;
    }
    const std::vector<std::string> findings =
        canvora::tools::LintProfile(painter.name, painter.declaration(), profile);
    for (const std::string& finding : findings) std::printf("%s: %s\n", where, finding.c_str());
    return findings.empty() ? 0 : 1;
}

const canvora::engine::DeclaredPainter* Painter(const std::string& name) {
    const auto* painter = canvora::engine::FindDeclaredPainter(name);
    if (!painter) std::fprintf(stderr, "profile_lint: no painter %s is built in\n", name.c_str());
    return painter;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2) {
        const std::filesystem::path path = argv[1];
        const bool skill1 = path.extension() == ".ka1";
        const auto* painter = Painter(skill1 ? path.filename().string() : path.stem().string());
        if (!painter) return 2;
        canvora::platform::LoadedModule module(std::filesystem::absolute(path).string());
        if (!module.IsOpen()) {
            std::fprintf(stderr, "%s: %s\n", argv[1], module.Error().c_str());
            return 2;
        }
        std::string upper = path.stem().string();
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        const canvora::engine::ProfileResource profile(module.Resource("PRO", upper.c_str()));
        return Report(argv[1], *painter, profile);
    }
    if (argc == 3) {
        const auto* painter = Painter(argv[1]);
        if (!painter) return 2;
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(argv[2], error);
        if (error || size > kLargestProfile) {
            std::fprintf(stderr, "%s: %s\n", argv[2], error ? error.message().c_str() : "too large for a profile");
            return 2;
        }
        std::ifstream in(argv[2], std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const canvora::engine::ProfileResource profile(
            std::span(reinterpret_cast<const unsigned char*>(text.data()), text.size()));
        return Report(argv[2], *painter, profile);
    }
    std::fprintf(stderr, "usage: %s MODULE.ka2 | %s NAME FILE.pro\n", argv[0], argv[0]);
    return 2;
}
