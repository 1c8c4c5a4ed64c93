// uipicture: renders one ACT picture through Act.dl into a picture file, the
// way the build makes the pictures that ship as files (the MDI ground tile,
// the application icon's sizes).
//
//   uipicture PICTURE.act OUTPUT --size W H [--wrap 0|1] [--alpha]
//
// OUTPUT's extension picks the format (.bmp, .png, .jpg, .tif, as Imgio.dl
// writes them). The picture is drawn with its own header settings over white,
// its extent stretched over the whole target; --wrap overrides the header's
// wrap; --alpha draws it over black and over white and writes its colours
// with their coverage as the alpha plane (for a PNG). The file is written
// beside OUTPUT and renamed over it, so a failed run leaves no half file.
// Exits 0 when written, 1 when the picture cannot be drawn or written (or
// Act.dl showed a box), 2 for a usage error.
#include <cstdio>
#include <filesystem>
#include <string>

#include "act/client/act_lib.h"
#include "imaging/image.h"
#include "imgio/imgio_lib.h"
#include "platform/program_folder.h"
#include "support/debug_message.h"
#include "support/int_list.h"
#include "tools/actrender/act_file_render.h"
#include "tools/actrender/box_counter.h"
#include "tools/brushes/tool_main.h"
#include "tools/uipictures/picture_alpha.h"

namespace {

namespace fs = std::filesystem;
using canvora::tools::ActRenderSettings;

constexpr const char* kUsage = "usage: uipicture PICTURE.act OUTPUT --size W H [--wrap 0|1] [--alpha]\n";

struct Options {
    std::string picture, output;
    ActRenderSettings settings;
    bool alpha = false;
    bool sized = false;
};

int Usage(const std::string& why) {
    std::fprintf(stderr, "uipicture: %s\n%s", why.c_str(), kUsage);
    return 2;
}

bool ParseOptions(int argc, char** argv, Options& o, std::string& why) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--size") {
            constexpr int kLargest = canvora::tools::kMaxRenderSide;
            if (i + 2 >= argc || !canvora::support::ParseIntIn(argv[i + 1], 1, kLargest, o.settings.width) ||
                !canvora::support::ParseIntIn(argv[i + 2], 1, kLargest, o.settings.height)) {
                why = "--size takes two sides from 1 to " + std::to_string(canvora::tools::kMaxRenderSide);
                return false;
            }
            o.sized = true;
            i += 2;
        } else if (a == "--wrap") {
            if (i + 1 >= argc || !canvora::support::ParseIntIn(argv[++i], 0, 1, o.settings.wrap)) {
                why = "--wrap takes 0 or 1";
                return false;
            }
        } else if (a == "--alpha") {
            o.alpha = true;
        } else if (a.size() > 1 && a[0] == '-') {
            why = "unknown option " + a;
            return false;
        } else if (o.picture.empty()) {
            o.picture = a;
        } else if (o.output.empty()) {
            o.output = a;
        } else {
            why = "more than one picture and one output";
            return false;
        }
    }
    if (o.output.empty()) why = "a picture and an output are needed";
    else if (!o.sized) why = "--size is needed";
    return why.empty();
}

bool Render(const canvora::act::ActLib& library, const Options& o, unsigned char backdrop, Image& picture) {
    ActRenderSettings settings = o.settings;
    settings.backdrop.red = settings.backdrop.green = settings.backdrop.blue = backdrop;
    std::string failure;
    if (canvora::tools::RenderActFile(library, o.picture, settings, picture, failure)) return true;
    std::fprintf(stderr, "uipicture: %s: %s\n", o.picture.c_str(), failure.c_str());
    return false;
}

int Run(int argc, char** argv) {
    Options o;
    std::string why;
    if (!ParseOptions(argc, argv, o, why)) return Usage(why);

    const std::string programFolder = canvora::platform::ProgramFolder();
    const canvora::act::ActLib library(programFolder);
    if (!library.Loaded()) {
        std::fprintf(stderr, "uipicture: cannot load Act.dl: %s\n", library.Failure().c_str());
        return 1;
    }
    Image picture(VMEM_VIRTUAL), alpha(VMEM_VIRTUAL);
    bool drawn = false;
    canvora::tools::BoxCounter boxes("uipicture");
    boxes.Begin(o.picture);
    if (o.alpha) {
        Image overBlack(VMEM_VIRTUAL), overWhite(VMEM_VIRTUAL);
        drawn = Render(library, o, 0, overBlack) && Render(library, o, 255, overWhite) &&
                canvora::tools::RecoverAlpha(overBlack, overWhite, picture, alpha);
    } else {
        drawn = Render(library, o, 255, picture);
    }
    if (!drawn || boxes.Count() > 0) return 1;

    // The binding's debug note on every write with an alpha plane is no news here.
    canvora::support::SetDebugMessages(false);
    // The partial name keeps OUTPUT's extension, which picks the format.
    const fs::path output(o.output);
    const fs::path partial = output.parent_path() / (output.stem().string() + ".partial" + output.extension().string());
    if (canvora::imgio::ImgioWriteImage(programFolder, partial.string().c_str(), &picture, o.alpha ? &alpha : nullptr,
                                        nullptr, 0, 95) != 1) {
        std::fprintf(stderr, "uipicture: cannot write %s\n", o.output.c_str());
        std::error_code ignored;
        fs::remove(partial, ignored);
        return 1;
    }
    std::error_code failed;
    fs::rename(partial, output, failed);
    if (failed) {
        std::fprintf(stderr, "uipicture: cannot write %s: %s\n", o.output.c_str(), failed.message().c_str());
        fs::remove(partial, failed);
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) { return canvora::tools::RunReportingFailures("uipicture", Run, argc, argv, 1); }
