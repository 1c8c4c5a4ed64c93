/*
 * Gives the image-file tests their scratch folders, whole-file access, repeatable pictures, a
 * measured child process and calls into the loaded library. A round trip fills an Image, passes it
 * to Write, and gets it back through Read, which asks for the size, creates the target and then
 * has the rows decoded into it.
 */
#include "imgio/tests/imgio_test_support.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/program_folder.h"
#include "imaging/testing/test_pictures.h"


namespace fs = std::filesystem;

namespace imgio_test {

TempFolder::TempFolder() {
    // mkdtemp replaces the six X characters in place, so the string must be writable and
    // afterwards holds the real folder name.
    std::string pattern = (fs::temp_directory_path() / "imgio-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    folder_ = pattern;
}

TempFolder::~TempFolder() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
}

std::vector<std::string> TempFolder::Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) names.push_back(entry.path().filename());
    // Directory iteration has no defined order; sorting lets tests compare against a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

namespace {
// Resident kilobytes of this process now.
std::int64_t ResidentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    std::int64_t size = 0, resident = 0;
    // statm counts in pages: with 4096-byte pages, 1000 resident pages are 4000 kilobytes.
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}
}  // namespace

ChildRun RunInChild(const std::function<int()>& work, unsigned seconds) {
    int channel[2];
    if (pipe(channel) != 0) throw std::runtime_error("pipe");
    // Output still buffered at the fork would be copied into the child and could appear twice.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("fork");
    if (child == 0) {
        close(channel[0]);
        // The alarm's default action kills the child, which the parent then sees as a missing
        // report.
        alarm(seconds);
        const std::int64_t before = ResidentKilobytes();
        const std::int64_t result = work();
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        // ru_maxrss is in kilobytes on Linux, like before. A peak of 90000 from a start of 50000
        // is sent as 40000 * 1024 bytes.
        const std::int64_t sent[2] = {result, (usage.ru_maxrss - before) * 1024};
        if (write(channel[1], sent, sizeof sent) != sizeof sent) _exit(1);
        // _exit skips the exit handlers and stream buffers inherited from the parent.
        _exit(0);
    }
    // While the parent held this end open, its read would never see the end of the pipe if the
    // child died silently.
    close(channel[1]);
    std::int64_t got[2] = {-1, 0};
    const bool reported = read(channel[0], got, sizeof got) == sizeof got;
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ChildRun run;
    // A crash counts as stopped too, not just running out of time.
    run.stopped = !reported || WIFSIGNALED(status);
    run.result = static_cast<int>(got[0]);
    run.peakBytes = got[1];
    return run;
}

void MakePicture(Image& image, int width, int height, int bits, Pattern pattern, bool grey) {
    namespace pictures = canvora::imaging::testing;
    auto channel = [&](int x, int y, int c) {
        return pattern == Pattern::Smooth ? pictures::SmoothByte(x, y, c, width, height) : pictures::BusyByte(x, y, c);
    };
    if (bits > 8) {
        pictures::MakePicture(image, width, height, bits, [&](int x, int y, std::uint8_t* p) {
            for (int c = 0; c < 3; ++c) p[c] = channel(x, y, c);
            if (bits == 32) p[3] = 0x5A;
        });
        return;
    }
    const int colours = 1 << bits;
    pictures::MakeIndexedPicture(image, width, height, bits, [&](int x, int y) {
        // Scales the mean to the palette: channels 200 and 100 with 16 colours give 150 * 16 / 256
        // = 9.
        return (channel(x, y, 0) + channel(x, y, 1)) / 2 * colours / 256;
    });
    if (grey) return;
    const canvora::imaging::ImageAccess access(&image);
    std::uint8_t* palette = access.Palette();
    for (int i = 0; i < image.paletteCount; ++i) {
        // Colourful, yet smooth along the indices (JPEG tests expand it).
        const int level = i * 255 / (image.paletteCount - 1);
        // Index 128 of 256 has level 128 and becomes 128, 127, 128.
        palette[4 * i + 0] = static_cast<std::uint8_t>(level);
        palette[4 * i + 1] = static_cast<std::uint8_t>(255 - level);
        palette[4 * i + 2] = static_cast<std::uint8_t>(64 + level / 2);
    }
}

void MakeAlpha(Image& alpha, int width, int height) {
    // For width 21, columns 0 to 6 are 0, 7 to 13 are 128 and 14 to 20 are 255.
    canvora::imaging::testing::MakePicture(alpha, width, height, 8, [&](int x, int, std::uint8_t* p) {
        *p = x < width / 3 ? 0 : (x < 2 * width / 3 ? 128 : 255);
    });
}

ImgioFunctions::ImgioFunctions(const std::string& folder)
    : module(canvora::platform::JoinPath(folder, kImgioLibraryName)) {
    type = module.Function<ImgioTypeFunction>(kImgioTypeName);
    info = module.Function<ImgioInfoFunction>(kImgioInfoName);
    read = module.Function<ImgioReadFunction>(kImgioReadName);
    write = module.Function<ImgioWriteFunction>(kImgioWriteName);
}

int ImgioFunctions::Write(const std::string& path, Image& image, Image* alpha, int option) const {
    ImgioImageDesc desc = DescribeImage(image);
    ImgioImageDesc alphaDesc = alpha ? DescribeImage(*alpha) : ImgioImageDesc{};
    ImgioRequest request{};
    request.image = &desc;
    request.alpha = alpha ? &alphaDesc : nullptr;
    request.writeFlag = 1;
    request.option = option;
    const canvora::imaging::ImageAccess rows(&image);
    return write(path.c_str(), &request);
}

int ImgioFunctions::Read(const std::string& path, Image& image, Image* alpha) const {
    ImgioImageDesc desc{};
    ImgioImageDesc alphaDesc{};
    ImgioRequest request{};
    request.image = &desc;
    if (int result = info(path.c_str(), &request)) return result;
    canvora::imaging::testing::CreatePicture(image, desc.width, desc.height, desc.bitsPerPixel);
    // request.image already points at desc, so this assignment turns the request from a size query
    // into one aimed at the new picture.
    desc = DescribeImage(image);
    if (alpha) {
        canvora::imaging::testing::CreatePicture(*alpha, desc.width, desc.height, 8);
        alphaDesc = DescribeImage(*alpha);
        request.alpha = &alphaDesc;
    }
    const canvora::imaging::ImageAccess rows(&image);
    if (int result = read(path.c_str(), &request)) return result;
    // Without the flag the created picture keeps its own palette.
    if (request.paletteFlag == 1) std::memcpy(rows.Palette(), request.palette, image.paletteBytes);
    return 0;
}

const ImgioFunctions& Library() {
    // Loaded on the first call, and kept until the program exits so the function pointers stay
    // valid.
    static const ImgioFunctions library(CANVORA_PROGRAM_DIR);
    return library;
}

}  // namespace imgio_test
