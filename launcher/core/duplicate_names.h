// The name a picture takes when it is opened while a window already shows
// the same file: "a.jpg" again becomes "a_Dup1.jpg", then "a_Dup2.jpg", one
// above the highest copy still open. The copies are never written under
// those names unless the user saves them.
#pragma once

#include <functional>
#include <span>
#include <string>

namespace canvora::launcher {

struct OpeningName {
    enum Action {
        kOpen,       // no window shows the file: open it under its own path
        kDuplicate,  // open it once more, named `name`
        kNothing,    // it is open and its name has no extension: nothing opens
    };
    Action action = kOpen;
    std::string name;
    bool operator==(const OpeningName&) const = default;
};

// openPaths: the path names of the open documents. The extension is cut in
// the file name, never in a folder of the path ("my.photos/pic" has none).
// A copy's name also steps past every name fileExists reports, so a save of
// the copy never replaces a picture already on disk.
OpeningName NameForOpening(const std::string& path, std::span<const std::string> openPaths,
                           const std::function<bool(const std::string&)>& fileExists = {});

}  // namespace canvora::launcher
