// A folder of a test's own for the files it makes.
#pragma once

#include <string>

namespace canvora::platform::testing {

// A fresh folder under the system's temporary folder, removed with all it
// holds (links are removed, never followed) when the object goes.
class TempFolder {
public:
    explicit TempFolder(const std::string& stem = "canvora-test");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

}  // namespace canvora::platform::testing
