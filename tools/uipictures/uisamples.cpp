// uisamples: the pictures around the painters' sample paintings.
//
//   uisamples placeholder PHOTO OUTPUT --size W H LINE...
//       The sample of a painter whose module is not built yet: the photo at
//       W x H, washed out to a pale grey, with the LINEs (its name, "not
//       painted yet") written large across it, so nobody takes it for a
//       painting.
//   uisamples gallery OUTPUT --photo PHOTO [--columns N] LABEL=PICTURE...
//       The README's picture: the photo and each painting of it side by
//       side, every one labelled, in rows of N [3], the photo first and at the
//       paintings' size.
//
// Pictures are read and written through Imgio.dl in the program folder (the
// format by OUTPUT's extension; JPEG at quality 90); OUTPUT is written beside
// its name and renamed over it. Exits 0 when written, 1 when a picture cannot
// be read or written, 2 for a usage error.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "imaging/image.h"
#include "imaging/image_access.h"
#include "imaging/scale/image_scale.h"
#include "imgio/imgio_lib.h"
#include "platform/program_folder.h"
#include "support/failure_code.h"
#include "support/int_list.h"
#include "support/ka_failure.h"
#include "tools/brushes/tool_main.h"
#include "tools/gallery/label_font.h"
#include "tools/read_photo.h"

namespace {

namespace fs = std::filesystem;
using canvora::imaging::ImageAccess;

constexpr const char* kUsage =
    "usage: uisamples placeholder PHOTO OUTPUT --size W H LINE...\n"
    "       uisamples gallery OUTPUT --photo PHOTO [--columns N] LABEL=PICTURE...\n";
constexpr int kJpegQuality = 90;
constexpr int kMaxSide = 4096;

int Usage(const std::string& why) {
    std::fprintf(stderr, "uisamples: %s\n%s", why.c_str(), kUsage);
    return 2;
}

void Require(bool ok) {
    if (!ok) canvora::support::RaiseFailure(canvora::support::kOutOfMemory);
}

// picture resampled to width x height (24-bit).
void ScaleInto(const Image& picture, int width, int height, Image& out) {
    Require(out.Create(width, height, 24));
    Require(IMAGE_Scale(&out, &picture, nullptr, nullptr, IMAGE_SCALE_BICUBIC | IMAGE_SCALE_MASKED, BOUND_CLAMP));
}

// Copies picture onto sheet with its top-left corner at (left, top), rows from the top.
void Place(const Image& picture, Image& sheet, int left, int top) {
    const ImageAccess from(&picture);
    const ImageAccess to(&sheet);
    for (int y = 0; y < picture.height; ++y)
        std::memcpy(to.Row(sheet.height - 1 - (top + y), left), from.Row(picture.height - 1 - y),
                    std::size_t(picture.width) * 3);
}

bool Write(const std::string& programFolder, const std::string& output, Image& picture) {
    const fs::path target(output);
    const fs::path partial = target.parent_path() / (target.stem().string() + ".partial" + target.extension().string());
    std::error_code failed;
    if (canvora::imgio::ImgioWriteImage(programFolder, partial.string().c_str(), &picture, nullptr, nullptr, 0,
                                        kJpegQuality) == 1) {
        fs::rename(partial, target, failed);
        if (!failed) return true;
    }
    fs::remove(partial, failed);
    std::fprintf(stderr, "uisamples: cannot write %s\n", output.c_str());
    return false;
}

// A pale grey copy of the photo: no one mistakes it for a painting.
void WashOut(Image& picture) {
    const ImageAccess access(&picture);
    for (int y = 0; y < picture.height; ++y) {
        std::uint8_t* row = access.Row(y);
        for (int x = 0; x < picture.width; ++x) {
            std::uint8_t* p = row + 3 * x;
            const int grey = (28 * p[0] + 151 * p[1] + 77 * p[2]) >> 8;
            const int washed = 250 - (255 - grey) * 30 / 100;
            p[0] = p[1] = p[2] = static_cast<std::uint8_t>(washed);
        }
    }
}

int Placeholder(const std::string& programFolder, int argc, char** argv) {
    if (argc < 4) return Usage("placeholder takes a photo and an output");
    const std::string photo = argv[2], output = argv[3];
    int width = 0, height = 0;
    std::vector<std::string> lines;
    for (int i = 4; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--size")) {
            if (i + 2 >= argc || !canvora::support::ParseIntIn(argv[i + 1], 1, kMaxSide, width) ||
                !canvora::support::ParseIntIn(argv[i + 2], 1, kMaxSide, height))
                return Usage("--size takes two sides from 1 to " + std::to_string(kMaxSide));
            i += 2;
        } else {
            lines.emplace_back(argv[i]);
        }
    }
    if (width == 0) return Usage("--size is needed");
    if (lines.empty()) return Usage("a placeholder needs its label");

    Image source(VMEM_VIRTUAL), picture(VMEM_VIRTUAL);
    if (!canvora::tools::ReadPhoto(programFolder, photo.c_str(), source)) return 1;
    ScaleInto(source, width, height, picture);
    WashOut(picture);

    // The lines as large as the widest allows, centred one under the other.
    std::size_t longest = 0;
    for (const std::string& line : lines) longest = std::max(longest, line.size());
    const int textWidth = canvora::tools::TextWidth(std::string(longest, 'M'));
    const int scale = std::max(1, std::min(4, (width * 8 / 10) / std::max(1, textWidth)));
    const int lineHeight = (canvora::tools::kGlyphHeight + 4) * scale;
    constexpr std::uint8_t kInk[3] = {60, 46, 36};  // B, G, R: the pictures' umber ink
    int top = (height - lineHeight * int(lines.size())) / 2;
    for (const std::string& line : lines) {
        const int left = (width - canvora::tools::TextWidth(line) * scale) / 2;
        canvora::tools::DrawLabel(picture, left, top, line, scale, kInk);
        top += lineHeight;
    }
    return Write(programFolder, output, picture) ? 0 : 1;
}

int Gallery(const std::string& programFolder, int argc, char** argv) {
    if (argc < 3) return Usage("gallery takes an output");
    const std::string output = argv[2];
    std::string photo;
    int columns = 3;
    std::vector<std::pair<std::string, std::string>> cells;  // label, picture
    for (int i = 3; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--photo" && i + 1 < argc) {
            photo = argv[++i];
        } else if (a == "--columns") {
            if (i + 1 >= argc || !canvora::support::ParseIntIn(argv[++i], 1, 16, columns))
                return Usage("--columns takes 1 to 16");
        } else if (const auto equals = a.find('='); equals != std::string::npos && equals > 0) {
            // Labels in capitals: the font draws a lower-case x as the times sign.
            std::string label = a.substr(0, equals);
            for (char& c : label) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            cells.emplace_back(label, a.substr(equals + 1));
        } else {
            return Usage("not LABEL=PICTURE: " + a);
        }
    }
    if (photo.empty()) return Usage("--photo is needed");
    if (cells.empty()) return Usage("no painting named");

    std::vector<Image> pictures(cells.size() + 1);
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (!canvora::tools::ReadPhoto(programFolder, cells[i].second.c_str(), pictures[i + 1])) return 1;
    const int cellWidth = pictures[1].width, cellHeight = pictures[1].height;
    Image source(VMEM_VIRTUAL);
    if (!canvora::tools::ReadPhoto(programFolder, photo.c_str(), source)) return 1;
    ScaleInto(source, cellWidth, cellHeight, pictures[0]);
    cells.insert(cells.begin(), {"PHOTO", photo});

    constexpr int kGap = 12, kScale = 2;
    constexpr int kLabel = canvora::tools::kGlyphHeight * kScale + 10;
    constexpr std::uint8_t kGround[3] = {44, 48, 52};  // B, G, R: warm dark grey
    constexpr std::uint8_t kInk[3] = {228, 236, 242};
    const int count = int(cells.size());
    const int used = std::min(columns, count), rows = (count + columns - 1) / columns;
    Image sheet(VMEM_VIRTUAL);
    Require(sheet.Create(kGap + used * (cellWidth + kGap), kGap + rows * (cellHeight + kLabel + kGap), 24));
    sheet.Fill(kGround[2], kGround[1], kGround[0]);
    for (int i = 0; i < count; ++i) {
        const int left = kGap + (i % columns) * (cellWidth + kGap);
        const int top = kGap + (i / columns) * (cellHeight + kLabel + kGap);
        Image& picture = pictures[std::size_t(i)];
        if (picture.width != cellWidth || picture.height != cellHeight) {
            Image resized(VMEM_VIRTUAL);
            ScaleInto(picture, cellWidth, cellHeight, resized);
            picture.SwapContents(resized);
        }
        Place(picture, sheet, left, top);
        canvora::tools::DrawLabel(sheet, left, top + cellHeight + 5, cells[std::size_t(i)].first, kScale, kInk);
    }
    return Write(programFolder, output, sheet) ? 0 : 1;
}

int Run(int argc, char** argv) {
    if (argc < 2) return Usage("placeholder or gallery?");
    const std::string programFolder = canvora::platform::ProgramFolder();
    const std::string what = argv[1];
    if (what == "placeholder") return Placeholder(programFolder, argc, argv);
    if (what == "gallery") return Gallery(programFolder, argc, argv);
    return Usage("unknown command " + what);
}

}  // namespace

int main(int argc, char** argv) { return canvora::tools::RunReportingFailures("uisamples", Run, argc, argv, 1); }
