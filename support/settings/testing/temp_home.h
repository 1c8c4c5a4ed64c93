// Tests of data files run in a home of their own: the real one is never
// touched.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/testing/temp_folder.h"

namespace canvora::support::testing {

using platform::testing::TempFolder;

// Points HOME at a temporary folder and clears XDG_DATA_HOME and
// XDG_CONFIG_HOME (so they default below it) for its lifetime; restores the
// variables after.
class TempHome {
public:
    TempHome();
    ~TempHome();
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;
    const std::string& Path() const { return folder_.Path(); }
    std::string DataHome() const { return folder_.Path() + "/.local/share"; }

private:
    TempFolder folder_;
    std::map<std::string, std::optional<std::string>> saved_;
};

// Every entry below folder (relative paths, folders with a trailing '/',
// links as "name -> target"), sorted: a picture of a tree to compare.
std::vector<std::string> TreeListing(const std::string& folder);

std::string ReadFileText(const std::string& path);
void WriteFileText(const std::string& path, const std::string& text);

}  // namespace canvora::support::testing
