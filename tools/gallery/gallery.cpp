// gallery: paints photos with every painter module (or a chosen few) at the
// sliders' ends and middle and at two materials, and writes one contact
// sheet per photo, for reviewing the painters side by side.
//
//   gallery [--painters Kelvo,Brisa,...] [--out DIR] [--size N] [--cell N]
//           [--materials A,B] [--image-id N] [PHOTO ...]
//
// Photos default to the shared review photos (../shared/photos beside the
// repository, or the folder CANVORA_PHOTOS names); painters to every .ka2 module of the program
// folder. Each photo is first reduced so that its longer side is at most
// --size (600) pixels, so a sheet is quick enough to remake after every
// profile change. Each painter gets a row of twelve paintings, each slider
// varied alone:
//   all sliders 50 at material A (1, "Paper (Medium)"),
//   Touch 0, Touch 100, Color 0, Color 100, Deform 0, Deform 100,
//   Focus 0, Focus 100, Base 0, Base 100 (the others at 50, material A),
//   all sliders 50 at material B (6, "Canvas (Medium)").
// Cells are the paintings at their size, or reduced to --cell pixels on the
// longer side. The sheet is DIR/<photo name>.png (DIR defaults to
// ./gallery); each painter's time for its row is printed and written beside
// its name. Exits non-zero when a photo cannot be read or a painting fails.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "imaging/image.h"
#include "imaging/image_access.h"
#include "imaging/scale/image_scale.h"
#include "imgio/imgio_lib.h"
#include "platform/loaded_module.h"
#include "platform/program_folder.h"
#include "records/ka_param.h"
#include "support/failure_code.h"
#include "support/int_list.h"
#include "support/ka_failure.h"
#include "tools/brushes/tool_main.h"
#include "tools/gallery/label_font.h"
#include "tools/read_photo.h"

namespace {

namespace fs = std::filesystem;
using EntryFn = int (*)(KaParam*);

constexpr const char* kDefaultPhotos = "../shared/photos";
constexpr int kScaleFlags = IMAGE_SCALE_BICUBIC | IMAGE_SCALE_MASKED;
constexpr int kGap = 6;
constexpr int kLabelScale = 2;
constexpr int kNameColumn = 170;
constexpr std::uint8_t kBackground[3] = {48, 48, 48};  // B, G, R
constexpr std::uint8_t kInk[3] = {235, 235, 235};

// Height of a line of labels.
constexpr int kHeader = canvora::tools::kGlyphHeight * kLabelScale + 12;

struct Options {
    std::vector<std::string> painters;
    std::vector<std::string> photos;
    std::string out = "gallery";
    int size = 600;
    int cell = 0;
    int materials[2] = {1, 6};
    int imageId = 7;
};

// One painting of a row: its label and the script values that differ from
// all sliders at 50 with the first material.
struct Variant {
    const char* label;
    const char* slider;  // null: none moves
    int value;
    int material;        // 0: the first, 1: the second
};

const Variant kVariants[] = {
    {"ALL 50", nullptr, 50, 0},     {"TOUCH 0", "Touch", 0, 0},   {"TOUCH 100", "Touch", 100, 0},
    {"COLOR 0", "Color", 0, 0},     {"COLOR 100", "Color", 100, 0}, {"DEFORM 0", "Deform", 0, 0},
    {"DEFORM 100", "Deform", 100, 0}, {"FOCUS 0", "Focus", 0, 0},   {"FOCUS 100", "Focus", 100, 0},
    {"BASE 0", "Base", 0, 0},       {"BASE 100", "Base", 100, 0}, {"MATERIAL B", nullptr, 50, 1},
};
constexpr int kColumns = sizeof kVariants / sizeof kVariants[0];

std::string ScriptOf(const Variant& v, const Options& o) {
    std::string script = "ImageID=" + std::to_string(o.imageId) + ",Scale=50,Material=" +
                         std::to_string(o.materials[v.material]);
    for (const char* slider : {"Base", "Touch", "Color", "Deform", "Focus"}) {
        const int value = v.slider && !std::strcmp(v.slider, slider) ? v.value : 50;
        script += std::string(",") + slider + "=" + std::to_string(value);
    }
    return script;
}

std::vector<std::string> SplitList(const char* text) {
    std::vector<std::string> out;
    std::string item;
    for (const char* p = text;; ++p) {
        if (*p == ',' || *p == 0) {
            if (!item.empty()) out.push_back(item);
            item.clear();
            if (*p == 0) break;
        } else {
            item += *p;
        }
    }
    return out;
}

bool ParseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (!std::strcmp(a, "--painters") && hasValue) o.painters = SplitList(argv[++i]);
        else if (!std::strcmp(a, "--out") && hasValue) o.out = argv[++i];
        else if (!std::strcmp(a, "--size") && hasValue) { if (!canvora::support::ParseInt(argv[++i], o.size) || o.size < 32) return false; }
        else if (!std::strcmp(a, "--cell") && hasValue) { if (!canvora::support::ParseInt(argv[++i], o.cell) || o.cell < 0) return false; }
        else if (!std::strcmp(a, "--image-id") && hasValue) { if (!canvora::support::ParseInt(argv[++i], o.imageId)) return false; }
        else if (!std::strcmp(a, "--materials") && hasValue) { if (!canvora::support::ParseIntList(argv[++i], ',', o.materials, 2)) return false; }
        else if (a[0] == '-' && a[1] == '-') return false;
        else o.photos.push_back(a);
    }
    return true;
}

// Every .ka2 module of the program folder, by name.
std::vector<std::string> AllPainters(const std::string& folder) {
    std::vector<std::string> out;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".ka2") out.push_back(entry.path().stem().string());
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::string> DefaultPhotos() {
    const char* named = std::getenv("CANVORA_PHOTOS");
    const fs::path folder = named ? named : kDefaultPhotos;
    std::vector<std::string> out;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string ext = entry.path().extension().string();
        if (ext == ".jpg" || ext == ".jpeg" || ext == ".png" || ext == ".bmp" || ext == ".tif") out.push_back(entry.path().string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

// A picture of at most `longest` pixels on its longer side (a copy when it already is).
void Reduce(const Image& photo, int longest, Image& out) {
    int w = photo.width, h = photo.height;
    if (w > longest || h > longest) {
        if (w >= h) h = std::max(1, int(std::int64_t{h} * longest / w)), w = longest;
        else w = std::max(1, int(std::int64_t{w} * longest / h)), h = longest;
    }
    if (!out.Create(w, h, 24) || !IMAGE_Scale(&out, &photo, nullptr, nullptr, kScaleFlags, BOUND_CLAMP))
        canvora::support::RaiseFailure(canvora::support::kOutOfMemory);
}

class Sheet {
public:
    Sheet(int width, int height) {
        if (!image.Create(width, height, 24)) canvora::support::RaiseFailure(canvora::support::kOutOfMemory);
        image.Fill(kBackground[2], kBackground[1], kBackground[0]);
    }
    // Copies picture with its top left corner at (left, top), rows counted from the top.
    void Place(const Image& picture, int left, int top) {
        const canvora::imaging::ImageAccess from(&picture);
        const canvora::imaging::ImageAccess to(&image);
        for (int y = 0; y < picture.height; ++y) {
            const std::uint8_t* row = from.Row(picture.height - 1 - y);
            std::uint8_t* out = to.Row(image.height - 1 - (top + y), left);
            std::memcpy(out, row, std::size_t(picture.width) * 3);
        }
    }
    void Text(int left, int top, std::string_view text) {
        canvora::tools::DrawLabel(image, left, top, text, kLabelScale, kInk);
    }
    Image image{VMEM_VIRTUAL};
};

int Run(int argc, char** argv) {
    Options o;
    if (!ParseOptions(argc, argv, o)) {
        std::fprintf(stderr, "usage: gallery [--painters A,B] [--out DIR] [--size N] [--cell N] [--materials A,B] "
                             "[--image-id N] [PHOTO ...]\n");
        return 2;
    }
    const std::string folder = canvora::platform::ProgramFolder();
    if (o.painters.empty()) o.painters = AllPainters(folder);
    if (o.photos.empty()) o.photos = DefaultPhotos();
    if (o.painters.empty() || o.photos.empty()) {
        std::fprintf(stderr, "gallery: no %s\n", o.painters.empty() ? "painter modules" : "photos");
        return 2;
    }
    std::vector<std::unique_ptr<canvora::platform::LoadedModule>> modules;
    std::vector<EntryFn> entries;
    for (const std::string& name : o.painters) {
        auto module = std::make_unique<canvora::platform::LoadedModule>(canvora::platform::JoinPath(folder, name + ".ka2"));
        const EntryFn entry = module->IsOpen() ? module->Function<EntryFn>("Entry") : nullptr;
        if (!entry) {
            std::fprintf(stderr, "gallery: no painter %s: %s\n", name.c_str(), module->Error().c_str());
            return 1;
        }
        modules.push_back(std::move(module));
        entries.push_back(entry);
    }
    fs::create_directories(o.out);

    int failures = 0;
    for (const std::string& path : o.photos) {
        Image photo(VMEM_VIRTUAL), small(VMEM_VIRTUAL);
        if (!canvora::tools::ReadPhoto(folder, path.c_str(), photo)) return 1;
        Reduce(photo, o.size, small);
        int cellW = small.width, cellH = small.height;
        if (o.cell > 0 && (cellW > o.cell || cellH > o.cell)) {
            if (cellW >= cellH) cellH = std::max(1, cellH * o.cell / cellW), cellW = o.cell;
            else cellW = std::max(1, cellW * o.cell / cellH), cellH = o.cell;
        }
        const int rowHeight = cellH + kGap;
        Sheet sheet(kNameColumn + kColumns * (cellW + kGap), kHeader * 2 + int(o.painters.size()) * rowHeight);
        const std::string title = fs::path(path).filename().string() + "  " + std::to_string(small.width) + "x" +
                                  std::to_string(small.height) + "  MATERIALS " + std::to_string(o.materials[0]) +
                                  " AND " + std::to_string(o.materials[1]);
        sheet.Text(kGap, 6, title);
        for (int c = 0; c < kColumns; ++c) sheet.Text(kNameColumn + c * (cellW + kGap), kHeader + 6, kVariants[c].label);

        for (std::size_t p = 0; p < o.painters.size(); ++p) {
            const int top = kHeader * 2 + int(p) * rowHeight;
            double seconds = 0;
            for (int c = 0; c < kColumns; ++c) {
                Image picture(VMEM_VIRTUAL);
                picture.Copy(&small);
                const std::string script = ScriptOf(kVariants[c], o);
                int cancel = 0;
                KaParam param{};
                param.outWidth = static_cast<std::uint32_t>(picture.width);
                param.outHeight = static_cast<std::uint32_t>(picture.height);
                param.image = &picture;
                param.Script = script.c_str();
                param.cancel = &cancel;
                const auto start = std::chrono::steady_clock::now();
                const int painted = entries[p](&param);
                seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                if (painted != 1) {
                    std::fprintf(stderr, "gallery: %s failed on %s (%s)\n", o.painters[p].c_str(), path.c_str(),
                                 script.c_str());
                    ++failures;
                    continue;
                }
                Image cell(VMEM_VIRTUAL);
                if (!cell.Create(cellW, cellH, 24) ||
                    !IMAGE_Scale(&cell, &picture, nullptr, nullptr, kScaleFlags, BOUND_CLAMP))
                    canvora::support::RaiseFailure(canvora::support::kOutOfMemory);
                sheet.Place(cell, kNameColumn + c * (cellW + kGap), top);
            }
            char timing[32];
            std::snprintf(timing, sizeof timing, "%.0f MS", seconds * 1000);
            sheet.Text(kGap, top + 8, o.painters[p]);
            sheet.Text(kGap, top + 8 + kHeader, timing);
            std::printf("%s %s: %s for %d paintings\n", fs::path(path).filename().c_str(), o.painters[p].c_str(),
                        timing, kColumns);
        }
        const std::string out = (fs::path(o.out) / (fs::path(path).stem().string() + ".png")).string();
        if (!canvora::imgio::ImgioWriteImage(folder, out.c_str(), &sheet.image, nullptr, nullptr, 0, 0)) {
            std::fprintf(stderr, "gallery: cannot write %s\n", out.c_str());
            return 1;
        }
        std::printf("wrote %s\n", out.c_str());
    }
    return failures ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) { return canvora::tools::RunReportingFailures("gallery", Run, argc, argv, 1); }
