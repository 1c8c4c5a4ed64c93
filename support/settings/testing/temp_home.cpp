/*
 * Gives a test a home folder of its own by changing the process's environment, and offers helpers
 * to list, read and write files for comparison. The constructor saves the variables before it
 * changes them and the destructor puts them back, so lifetimes of several TempHome objects have to
 * nest.
 */
#include "support/settings/testing/temp_home.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace canvora::support::testing {

TempHome::TempHome() : folder_("canvora-home") {
    for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME"}) {
        const char* value = std::getenv(name);
        // Copied at once, as a later setenv may invalidate the pointer. An unset variable is kept
        // apart from an empty one.
        saved_[name] = value ? std::optional<std::string>(value) : std::nullopt;
    }
    ::setenv("HOME", folder_.Path().c_str(), 1);
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("XDG_CONFIG_HOME");
}

TempHome::~TempHome() {
    for (const auto& [name, value] : saved_) {
        if (value) ::setenv(name.c_str(), value->c_str(), 1);
        else ::unsetenv(name.c_str());
    }
}

std::vector<std::string> TreeListing(const std::string& folder) {
    std::vector<std::string> entries;
    std::error_code error;
    // An error ends the walk without throwing, so a missing folder lists as empty.
    for (auto it = fs::recursive_directory_iterator(folder, error); !error && it != fs::end(it);
         it.increment(error)) {
        std::string name = it->path().lexically_relative(folder).string();
        // Links are tested first because is_directory follows them and would show a link to a
        // folder as a folder.
        if (it->is_symlink()) name += " -> " + fs::read_symlink(it->path()).string();
        else if (it->is_directory()) name += "/";
        entries.push_back(name);
    }
    // Directory order is unspecified; sorting makes listings comparable.
    std::sort(entries.begin(), entries.end());
    return entries;
}

// A file that cannot be opened reads as "".
std::string ReadFileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFileText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace canvora::support::testing
