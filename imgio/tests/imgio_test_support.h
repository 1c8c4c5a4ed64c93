// Shared helpers of the image-file tests: temporary folders, deterministic
// pictures, comparisons, and Imgio.dl's functions loaded from the program folder.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "imaging/image.h"
#include "imaging/testing/test_pictures.h"
#include "imgio/imgio_request.h"
#include "platform/loaded_module.h"

namespace imgio_test {

using canvora::imaging::testing::ColourAt;
using canvora::imaging::testing::MeanDifference;
using canvora::imaging::testing::SamePicture;

// A fresh folder under the system temporary folder, removed with its contents.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& Folder() const { return folder_; }
    std::string Path(const std::string& name) const { return folder_ + "/" + name; }
    // Names of the entries in the folder, sorted.
    std::vector<std::string> Entries() const;

private:
    std::string folder_;
};

std::vector<std::uint8_t> ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);

// Busy pictures (every pixel different from its neighbours) test exact
// formats; smooth ones suit JPEG.
enum class Pattern { Busy, Smooth };

// A width x height picture of bits 1, 4, 8, 24 or 32 filled with pattern
// (palette pictures: the index of the mean of its first two channels).
// Palette pictures get a colourful palette unless grey is true.
void MakePicture(Image& image, int width, int height, int bits, Pattern pattern, bool grey = false);
// An 8-bit alpha plane with transparent, half and opaque areas.
void MakeAlpha(Image& alpha, int width, int height);

// What work did in a child process of its own: its result, or that it had to
// be stopped (it ran past its seconds), and the most memory it added to what
// the child started with.
struct ChildRun {
    int result = -1;
    bool stopped = false;
    std::int64_t peakBytes = 0;
};
// Runs work in a forked child (so a hang or a huge allocation cannot take the
// test with it), stopping it after seconds.
ChildRun RunInChild(const std::function<int()>& work, unsigned seconds);

// Imgio.dl of a folder with its four functions.
struct ImgioFunctions {
    explicit ImgioFunctions(const std::string& folder);
    canvora::platform::LoadedModule module;
    ImgioTypeFunction type = nullptr;
    ImgioInfoFunction info = nullptr;
    ImgioReadFunction read = nullptr;
    ImgioWriteFunction write = nullptr;

    // Imgio_Write of image (and alpha); the library's result.
    int Write(const std::string& path, Image& image, Image* alpha = nullptr, int option = 0) const;
    // Imgio_Info, then the image (and alpha) created at the reported size and
    // Imgio_Read into it, palette copied; the first non-zero result, or 0.
    int Read(const std::string& path, Image& image, Image* alpha = nullptr) const;
};

// The library in the program folder, loaded once per test program.
const ImgioFunctions& Library();

}  // namespace imgio_test
