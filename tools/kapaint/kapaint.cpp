// kapaint: paints one picture with one painter module from the command line.
//   kapaint MODULE INPUT OUTPUT [--script TEXT] [--size WxH] [--cancel-at PERCENT] [--quality Q]
// Reads and writes pictures through Imgio.dl in the program folder, prints
// every progress report, and exits non-zero when the module did not paint.
// --size is the print size the painting is meant for: the module scales its
// strokes and material to it, as a host's output size does; the picture is
// painted at its own size, never resized.
// A skill-1 module (.ka1) gets the picture itself as its analysis picture,
// as a host's direct painting gives it; a skill-2 module makes its own.
// Arguments are checked before anything is painted: a bad option or an output
// name without a picture format is a usage error (exit 2).
#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "imaging/image.h"
#include "imgio/imgio_lib.h"
#include "platform/loaded_module.h"
#include "platform/program_folder.h"
#include "records/ka_param.h"
#include "support/int_list.h"

namespace canvora::tools {
namespace {

constexpr std::uint32_t kProgressMessage = 0x464;

struct Options {
    std::string module, input, output;
    std::string script = "ImageID=1";
    int width = 0, height = 0;
    int cancelAt = -1;
    int quality = 90;
};

struct Progress {
    int* cancel = nullptr;
    int cancelAt = -1;
};

std::intptr_t OnProgress(void* context, std::uint32_t, std::uintptr_t wParam, std::intptr_t percent) {
    auto* progress = static_cast<Progress*>(context);
    std::printf("progress %3ld%% (wParam %lu)\n", static_cast<long>(percent),
                static_cast<unsigned long>(wParam));
    if (progress->cancelAt >= 0 && percent >= progress->cancelAt && wParam != 0)
        std::atomic_ref<int>(*progress->cancel).store(1);
    return 0;
}

int OnPost(void* context, std::uint32_t message, std::uintptr_t wParam, std::intptr_t percent) {
    OnProgress(context, message, wParam, percent);
    return 1;
}

// True for a skill-1 module: its file name ends in ".ka1" (any case).
bool IsSkill1Module(const std::string& path) {
    const std::string ending = ".ka1";
    if (path.size() < ending.size()) return false;
    for (std::size_t i = 0; i < ending.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(path[path.size() - ending.size() + i])) != ending[i]) return false;
    return true;
}

// The largest output side: as large as the largest picture the image-file
// library reads. Stroke and tile sizes grow with it (up to twice), far inside an int.
constexpr int kLargestOutputSide = 65535;

bool ParseSize(const char* text, Options& o) {
    int size[2];
    if (!canvora::support::ParseIntList(text, 'x', size, 2)) return false;
    for (int side : size)
        if (side < 1 || side > kLargestOutputSide) return false;
    o.width = size[0];
    o.height = size[1];
    return true;
}

// An integer option within [low, high].
bool ParseIntIn(const char* text, int low, int high, int& value) {
    int parsed;
    if (!canvora::support::ParseInt(text, parsed) || parsed < low || parsed > high) return false;
    value = parsed;
    return true;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: kapaint MODULE INPUT OUTPUT [--script TEXT] [--size WxH] "
                 "[--cancel-at PERCENT] [--quality Q]\n"
                 "  OUTPUT ends in .bmp .dib .jpg .jpeg .jpe .png .tif or .tiff\n"
                 "  --size: the print size the strokes and material are scaled for, each side\n"
                 "          1 to %d (the picture's own size by default); the painting keeps\n"
                 "          the picture's size\n"
                 "  --cancel-at: 0 to 100; --quality: the JPEG quality, 1 to 100 (90)\n",
                 kLargestOutputSide);
    return 2;
}

bool ParseOptions(int argc, char** argv, Options& o) {
    int positional = 0;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (!std::strcmp(a, "--script") && hasValue) o.script = argv[++i];
        else if (!std::strcmp(a, "--size") && hasValue) { if (!ParseSize(argv[++i], o)) return false; }
        else if (!std::strcmp(a, "--cancel-at") && hasValue) { if (!ParseIntIn(argv[++i], 0, 100, o.cancelAt)) return false; }
        else if (!std::strcmp(a, "--quality") && hasValue) { if (!ParseIntIn(argv[++i], 1, 100, o.quality)) return false; }
        else if (a[0] == '-' && a[1] == '-') return false;
        else if (positional == 0) { o.module = a; ++positional; }
        else if (positional == 1) { o.input = a; ++positional; }
        else if (positional == 2) { o.output = a; ++positional; }
        else return false;
    }
    return positional == 3;
}

}  // namespace
}  // namespace canvora::tools

int main(int argc, char** argv) {
    using namespace canvora::tools;
    Options o;
    if (!ParseOptions(argc, argv, o)) return Usage();
    const std::string folder = canvora::platform::ProgramFolder();
    if (canvora::imgio::ImgioGetType(folder, o.output.c_str()) <= 0) {
        std::fprintf(stderr, "kapaint: %s names no picture format that can be written\n", o.output.c_str());
        return Usage();
    }

    canvora::platform::LoadedModule module(canvora::platform::AbsolutePath(o.module));
    if (!module.IsOpen()) {
        std::fprintf(stderr, "kapaint: cannot load %s: %s\n", o.module.c_str(), module.Error().c_str());
        return 1;
    }
    auto entry = module.Function<int (*)(KaParam*)>("Entry");
    if (!entry) {
        std::fprintf(stderr, "kapaint: %s has no Entry\n", o.module.c_str());
        return 1;
    }

    Image picture(VMEM_SECTION);
    if (!canvora::imgio::ImgioReadImage(folder, o.input.c_str(), &picture, nullptr, nullptr, 1) || !picture.valid) {
        std::fprintf(stderr, "kapaint: cannot read %s\n", o.input.c_str());
        return 1;
    }

    int cancel = 0;
    Progress progress{&cancel, o.cancelAt};
    canvora::platform::WindowEndpoint window{&progress, &OnProgress, &OnPost};
    KaParam param{};
    param.hwnd = &window;
    param.flags = kKaSendProgress;
    param.outWidth = static_cast<std::uint32_t>(o.width ? o.width : picture.width);
    param.outHeight = static_cast<std::uint32_t>(o.height ? o.height : picture.height);
    param.image = &picture;
    param.AbstDib = IsSkill1Module(o.module) ? &picture : nullptr;
    param.Script = o.script.c_str();
    param.cancel = &cancel;
    param.message = kProgressMessage;
    param.progressWParam = 1;
    param.finalWParam = 0;

    if (entry(&param) != 1) {
        std::fprintf(stderr, "kapaint: the painting was cancelled or failed; %s not written\n",
                     o.output.c_str());
        return 1;
    }
    if (!canvora::imgio::ImgioWriteImage(folder, o.output.c_str(), &picture, nullptr, nullptr, 0, o.quality)) {
        std::fprintf(stderr, "kapaint: cannot write %s\n", o.output.c_str());
        return 1;
    }
    std::printf("painted %s\n", o.output.c_str());
    return 0;
}
