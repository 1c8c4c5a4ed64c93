// The layering of the source folders, written down once, and the check of
// every quoted include ("folder/...") against it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace canvora::tests {

struct IncludeViolation {
    std::string file;     // relative to the checked root, with '/'
    int line = 0;         // 1-based; 0 when the file as a whole breaks a rule
    std::string include;  // the quoted path, empty for a whole file
    std::string rule;     // which rule, in words
};

// Every violation in the sources under root, in file and line order. Hidden
// folders and build trees (a top folder named build* or holding a
// CMakeCache.txt) are not sources.
std::vector<IncludeViolation> CheckIncludes(const std::filesystem::path& root);

// "file:line: #include "path": rule", the form compilers use.
std::string Describe(const IncludeViolation& violation);

}  // namespace canvora::tests
