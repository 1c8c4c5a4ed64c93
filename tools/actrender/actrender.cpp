// actrender: renders ACT pictures through Act.dl to PNG files and lays them
// out on one labelled contact sheet, to look at what the renderer draws.
//
//   actrender [options] INPUT...
//
// INPUT is an .act file or a folder, whose .act files are taken in name
// order. Each picture is drawn over the backdrop into a target of the given
// size, the document's extent stretched over the whole target, and written
// as OUT/<name>.png; the sheet of all of them goes to OUT/contact_sheet.png
// (or --sheet; renderings above 512 pixels are reduced on it). Options (the
// picture's own header settings where not given):
//   --size W H            target size in pixels, 1..4096 [256 256]
//   --shift N             2^N x 2^N subsamples per pixel, 0..4
//   --light A T I B S     azimuth, tilt, intensity, bevel, light scale; a
//                         value below 0 keeps the picture's
//   --weight N            coverage weight, 0..256 [256]
//   --wrap 0|1            drawing wraps round the target's edges
//   --background B        white, black, checker or R,G,B [white]
//   --out DIR             where the PNGs go [.]
//   --sheet FILE          the contact sheet's file [OUT/contact_sheet.png]
//   --library DIR         the folder of Act.dl [the program folder]
// Prints one line per picture: its number on the sheet, name, time, the
// hash of its pixels (as the test pictures' table holds them) and its file.
// Exits 0 when every picture was drawn, 1 when one could not be read, drawn
// or written (or Act.dl showed a box while drawing it), 2 for a usage error.
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "act/client/act_lib.h"
#include "imaging/image.h"
#include "imgio/imgio_lib.h"
#include "platform/program_folder.h"
#include "support/int_list.h"
#include "tools/actrender/act_file_render.h"
#include "tools/actrender/box_counter.h"
#include "tools/actrender/contact_sheet.h"
#include "tools/actrender/picture_hash.h"
#include "tools/brushes/tool_main.h"

namespace {

namespace fs = std::filesystem;
using canvora::tools::ActRenderSettings;

constexpr const char* kUsage =
    "usage: actrender [--size W H] [--shift N] [--light AZIMUTH TILT INTENSITY BEVEL LIGHTSCALE] [--weight N]\n"
    "                 [--wrap 0|1] [--background white|black|checker|R,G,B] [--out DIR] [--sheet FILE]\n"
    "                 [--library DIR] INPUT...   (INPUT: an .act file or a folder of them)\n";

struct Options {
    ActRenderSettings settings;
    std::vector<std::string> inputs;
    std::string out = ".";
    std::string sheet;
    std::string library;
};

int Usage(const std::string& why) {
    std::fprintf(stderr, "actrender: %s\n%s", why.c_str(), kUsage);
    return 2;
}

// The integer at argv[i] within [low, high]; false with why otherwise.
bool TakeInt(char** argv, int i, int low, int high, int& value, std::string& why) {
    if (canvora::support::ParseInt(argv[i], value) && value >= low && value <= high) return true;
    why = std::string("\"") + argv[i] + "\" is not a number from " + std::to_string(low) + " to " + std::to_string(high);
    return false;
}

// Fills o from the command line; false with why on a usage error.
bool ParseOptions(int argc, char** argv, Options& o, std::string& why) {
    auto& s = o.settings;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto values = [&](int n) {
            if (i + n < argc) return true;
            why = a + " takes " + std::to_string(n) + (n == 1 ? " value" : " values");
            return false;
        };
        if (a == "--size") {
            if (!values(2) || !TakeInt(argv, ++i, 1, canvora::tools::kMaxRenderSide, s.width, why) ||
                !TakeInt(argv, ++i, 1, canvora::tools::kMaxRenderSide, s.height, why))
                return false;
        } else if (a == "--shift") {
            if (!values(1) || !TakeInt(argv, ++i, 0, 4, s.shift, why)) return false;
        } else if (a == "--light") {
            if (!values(5)) return false;
            for (int& v : s.light)
                if (!TakeInt(argv, ++i, -1, 32767, v, why)) return false;
        } else if (a == "--weight") {
            if (!values(1) || !TakeInt(argv, ++i, 0, 256, s.weight, why)) return false;
        } else if (a == "--wrap") {
            if (!values(1) || !TakeInt(argv, ++i, 0, 1, s.wrap, why)) return false;
        } else if (a == "--background") {
            if (!values(1)) return false;
            const auto backdrop = canvora::tools::ParseBackdrop(argv[++i]);
            if (!backdrop) {
                why = std::string("unknown background \"") + argv[i] + "\"";
                return false;
            }
            s.backdrop = *backdrop;
        } else if (a == "--out" || a == "--sheet" || a == "--library") {
            if (!values(1)) return false;
            (a == "--out" ? o.out : a == "--sheet" ? o.sheet : o.library) = argv[++i];
        } else if (a.size() > 1 && a[0] == '-') {
            why = "unknown option " + a;
            return false;
        } else {
            o.inputs.push_back(a);
        }
    }
    if (o.inputs.empty()) why = "no picture given";
    return !o.inputs.empty();
}

bool IsActFile(const fs::path& path) {
    std::string ext = path.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return ext == ".act";
}

// The files of the inputs, folders expanded in name order; false with why
// when an input is neither an .act file nor a folder holding one.
bool CollectPictures(const std::vector<std::string>& inputs, std::vector<fs::path>& pictures, std::string& why) {
    for (const std::string& input : inputs) {
        std::error_code error;
        if (fs::is_directory(input, error)) {
            std::vector<fs::path> found;
            for (const auto& entry : fs::directory_iterator(input, error))
                if (entry.is_regular_file(error) && IsActFile(entry.path())) found.push_back(entry.path());
            if (found.empty()) {
                why = "no .act file in " + input;
                return false;
            }
            std::sort(found.begin(), found.end());
            pictures.insert(pictures.end(), found.begin(), found.end());
        } else if (fs::is_regular_file(input, error)) {
            pictures.emplace_back(input);
        } else {
            why = "no file or folder " + input;
            return false;
        }
    }
    return true;
}

// The settings the sheet was made with; those left to the pictures are not named.
std::string Title(const ActRenderSettings& s) {
    std::string title = std::to_string(s.width) + "x" + std::to_string(s.height);
    if (s.shift >= 0) title += "  SHIFT " + std::to_string(s.shift);
    if (std::any_of(s.light.begin(), s.light.end(), [](int v) { return v >= 0; })) {
        title += "  LIGHT";
        for (int v : s.light) title += v < 0 ? std::string(" -") : " " + std::to_string(v);
    }
    if (s.wrap >= 0) title += "  WRAP " + std::to_string(s.wrap);
    return title + "  WEIGHT " + std::to_string(s.weight);
}

int Run(int argc, char** argv) {
    Options o;
    std::string why;
    std::vector<fs::path> pictures;
    if (!ParseOptions(argc, argv, o, why) || !CollectPictures(o.inputs, pictures, why)) return Usage(why);

    const std::string programFolder = canvora::platform::ProgramFolder();
    const canvora::act::ActLib library(o.library);
    if (!library.Loaded()) {
        std::fprintf(stderr, "actrender: cannot load Act.dl: %s\n", library.Failure().c_str());
        return 1;
    }
    std::error_code error;
    fs::create_directories(o.out, error);
    const std::string sheetPath = o.sheet.empty() ? (fs::path(o.out) / "contact_sheet.png").string() : o.sheet;

    canvora::tools::BoxCounter boxes("actrender");
    canvora::tools::ContactSheet sheet(Title(o.settings));
    std::map<std::string, int> stems;  // a name met twice gets a number
    int failures = 0;
    for (const fs::path& path : pictures) {
        std::string stem = path.stem().string();
        if (const int seen = stems[stem]++; seen > 0) stem += "_" + std::to_string(seen + 1);
        const std::string pathText = path.string();
        boxes.Begin(pathText);

        Image picture(VMEM_VIRTUAL);
        std::string failure;
        const auto start = std::chrono::steady_clock::now();
        const bool drawn = canvora::tools::RenderActFile(library, pathText, o.settings, picture, failure);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (!drawn || boxes.Count() > 0) {
            std::fprintf(stderr, "actrender: %s: %s\n", pathText.c_str(),
                         drawn ? "Act.dl showed a box while drawing it" : failure.c_str());
            ++failures;
            if (!drawn) continue;
        }
        const std::string png = (fs::path(o.out) / (stem + ".png")).string();
        if (canvora::imgio::ImgioWriteImage(programFolder, png.c_str(), &picture, nullptr, nullptr, 0, 0) != 1) {
            std::fprintf(stderr, "actrender: cannot write %s\n", png.c_str());
            ++failures;
        }
        sheet.Add(picture, stem);
        std::printf("%2zu %-24s %8.2f ms  %s  %s\n", sheet.Count(), stem.c_str(), ms,
                    canvora::tools::PixelHash(picture).c_str(), png.c_str());
    }

    if (sheet.Count() > 0) {
        Image composed(VMEM_VIRTUAL);
        sheet.Compose(composed);
        if (canvora::imgio::ImgioWriteImage(programFolder, sheetPath.c_str(), &composed, nullptr, nullptr, 0, 0) != 1) {
            std::fprintf(stderr, "actrender: cannot write %s\n", sheetPath.c_str());
            ++failures;
        } else {
            std::printf("sheet %s\n", sheetPath.c_str());
        }
    }
    return failures ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) { return canvora::tools::RunReportingFailures("actrender", Run, argc, argv, 1); }
