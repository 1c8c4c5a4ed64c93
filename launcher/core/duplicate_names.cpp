#include "launcher/core/duplicate_names.h"

#include <algorithm>
#include <cstdlib>

#include "launcher/core/extension_dot.h"

namespace canvora::launcher {

OpeningName NameForOpening(const std::string& path, std::span<const std::string> openPaths,
                           const std::function<bool(const std::string&)>& fileExists) {
    if (std::find(openPaths.begin(), openPaths.end(), path) == openPaths.end()) return {OpeningName::kOpen, path};
    const std::size_t dot = ExtensionDot(path);
    if (dot == std::string::npos) return {OpeningName::kNothing, {}};
    const std::string base = path.substr(0, dot);
    const std::string extension = path.substr(dot + 1);
    const std::string prefix = base + "_Dup";
    long long counter = 1;
    for (const std::string& other : openPaths) {
        if (other == path || !other.starts_with(prefix)) continue;
        // The number after the prefix as the C library reads it: "3.jpg" is 3, "x" is 0.
        const long long number = std::strtoll(other.c_str() + prefix.size(), nullptr, 10);
        if (number >= counter && number < (1LL << 40)) counter = number + 1;
    }
    auto nameOf = [&](long long n) { return prefix + std::to_string(n) + "." + extension; };
    // Bounded: a folder cannot hold more names than this anyway.
    for (int steps = 0; fileExists && steps < 100000 && fileExists(nameOf(counter)); ++steps) ++counter;
    return {OpeningName::kDuplicate, nameOf(counter)};
}

}  // namespace canvora::launcher
