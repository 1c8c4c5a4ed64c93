#include "tests/include_rules/include_rules.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace canvora::tests {
namespace {

// Bottom to top. A folder includes its own headers and those of every lower
// layer; the folders of one layer do not include each other. The top layer
// (cross-module tests and benchmarks) may include anything. painters1 and
// host are still to come: their rows hold the place they will take.
const std::vector<std::vector<std::string>> kLayers = {
    {"platform"},
    {"support"},
    {"records"},
    {"imaging"},
    {"imgio"},
    {"engine"},
    {"engine2", "engine1"},
    {"base"},
    {"act"},
    {"painters2", "painters1"},
    {"launcher", "host", "datasweep"},
    {"tools"},
    {"tests", "bench"},
};

// Pairs the layers would allow but the design does not.
struct Forbidden {
    std::string from, to, why;
};
const std::vector<Forbidden> kForbidden = {
    {"base", "engine2", "base serves both engine generations and uses only engine/"},
    {"base", "engine1", "base serves both engine generations and uses only engine/"},
    {"act", "engine2", "act shares engine/ with the engines, never an engine of its own"},
    {"act", "engine1", "act shares engine/ with the engines, never an engine of its own"},
    {"painters2", "engine1", "a skill-2 painter builds on engine2/ only"},
    {"painters1", "engine2", "a skill-1 painter builds on engine1/ only"},
};

// Single headers open to a folder that may not include their own: the
// exports of Base.dl, which the painter frame and the engines bind at run
// time (they never link base), and the ACT button both applications show.
struct OpenHeader {
    std::string from, header;
};
const std::vector<OpenHeader> kOpenHeaders = {
    {"engine", "base/base_api.h"},
    {"engine2", "base/base_api.h"},
    {"engine1", "base/base_api.h"},
    {"host", "launcher/widgets/act_button.h"},
    {"host", "launcher/core/act_button_faces.h"},
    {"host", "launcher/core/act_face_set.h"},
};

std::optional<std::size_t> LayerOf(const std::string& folder) {
    for (std::size_t i = 0; i < kLayers.size(); ++i)
        if (std::find(kLayers[i].begin(), kLayers[i].end(), folder) != kLayers[i].end()) return i;
    return std::nullopt;
}

bool IsSource(const fs::path& path) {
    static const std::set<std::string> kExtensions = {".h", ".hpp", ".inc", ".ipp", ".c", ".cc", ".cpp"};
    return kExtensions.count(path.extension().string()) != 0;
}

bool IsBuildTree(const fs::path& folder) {
    return folder.filename().string().rfind("build", 0) == 0 || fs::exists(folder / "CMakeCache.txt");
}

// Test code: a file in a tests/ or testing/ folder (or one named *_tests).
bool IsTestPath(const std::string& path) {
    std::stringstream parts(path);
    std::string part;
    while (std::getline(parts, part, '/')) {
        if (part == "tests" || part == "testing") return true;
        if (part.size() > 6 && part.compare(part.size() - 6, 6, "_tests") == 0) return true;
    }
    return false;
}

std::string FolderList(std::size_t layer, const std::string& self) {
    std::string out;
    for (std::size_t i = 0; i < layer; ++i)
        for (const std::string& folder : kLayers[i]) {
            bool forbidden = false;
            for (const Forbidden& f : kForbidden) forbidden |= f.from == self && f.to == folder;
            if (forbidden) continue;
            out += (out.empty() ? "" : ", ") + folder;
        }
    return out.empty() ? "nothing but its own files" : out;
}

// Why `from` (the top folder of file) may not include `include`, or nothing.
std::optional<std::string> Broken(const std::string& file, const std::string& from, const std::string& include,
                                  const fs::path& root) {
    const std::string to = include.substr(0, include.find('/'));
    const std::optional<std::size_t> fromLayer = LayerOf(from);
    const std::optional<std::size_t> toLayer = LayerOf(to);
    if (!toLayer) {
        // Not one of ours (a library's header in quotes), unless it names a folder here.
        if (fs::is_directory(root / to)) return "folder " + to + "/ has no place in the layers";
        return std::nullopt;
    }
    if (IsTestPath(include) && !IsTestPath(file) && *fromLayer != kLayers.size() - 1)
        return "only test code includes test helpers";
    if (to == from || *fromLayer == kLayers.size() - 1) return std::nullopt;
    for (const OpenHeader& open : kOpenHeaders)
        if (open.from == from && open.header == include) return std::nullopt;
    for (const Forbidden& f : kForbidden)
        if (f.from == from && f.to == to) return from + " may not include " + to + ": " + f.why;
    if (*toLayer < *fromLayer) return std::nullopt;
    const std::string where = *toLayer == *fromLayer ? " (same layer)" : " (a higher layer)";
    return from + " may include only " + FolderList(*fromLayer, from) + "; " + to + where + " is not below it";
}

void CheckFile(const fs::path& root, const fs::path& path, std::vector<IncludeViolation>& out) {
    const std::string file = fs::relative(path, root).generic_string();
    const std::string from = file.substr(0, file.find('/'));
    if (!LayerOf(from)) {
        out.push_back({file, 0, "", "folder " + from + "/ has no place in the layers"});
        return;
    }
    static const std::regex kInclude(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::ifstream in(path);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::smatch match;
        if (!std::regex_search(line, match, kInclude)) continue;
        const std::string include = match[1];
        if (include.find('/') == std::string::npos) continue;  // beside the including file
        if (auto rule = Broken(file, from, include, root)) out.push_back({file, number, include, *rule});
    }
}

}  // namespace

std::vector<IncludeViolation> CheckIncludes(const fs::path& root) {
    std::vector<IncludeViolation> out;
    std::vector<fs::path> files;
    for (const fs::directory_entry& top : fs::directory_iterator(root)) {
        const std::string name = top.path().filename().string();
        if (!top.is_directory() || name.empty() || name[0] == '.' || IsBuildTree(top.path())) continue;
        for (auto it = fs::recursive_directory_iterator(top.path()); it != fs::recursive_directory_iterator(); ++it) {
            if (it->is_directory() && fs::exists(it->path() / "CMakeCache.txt")) {
                it.disable_recursion_pending();
                continue;
            }
            if (it->is_regular_file() && IsSource(it->path())) files.push_back(it->path());
        }
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& path : files) CheckFile(root, path, out);
    return out;
}

std::string Describe(const IncludeViolation& v) {
    std::string text = v.file + ":" + std::to_string(v.line) + ": ";
    if (!v.include.empty()) text += "#include \"" + v.include + "\": ";
    return text + v.rule;
}

}  // namespace canvora::tests
