// Renders every brush of a brush folder large, one PNG per painter, for
// review: each brush is decoded through BrushImage and laid on paper as the
// stroke renderer lays a stamp (paint where the shape is, along each brush
// line only from its first to its last value above 32; the colour moved by
// the texture). Per brush a cell: the stroke at 400 pixels, below it the
// stroke at two painting sizes, the texture plane and the hole plane. With a
// photo, a panel below the cells paints it with the painter's brushes, coarse
// to fine, each stroke in the photo's colour at its centre: a rough preview
// of the brushes at work, not the painter's own passes.
//
// usage: brush_contact_sheet <brush folder> <output folder> [photo]
//   reads <brush folder>/<painter>/*.brs, writes <output folder>/<painter>.png
//        brush_contact_sheet --skill1 <output folder>
//   the skill-1 bitmaps as their modules load them (bitmap_sheet1.h)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine2/strokes/brush_image.h"
#include "imaging/image.h"
#include "imaging/block/block_border.h"
#include "imaging/scale/image_scale.h"
#include "imgio/imgio_lib.h"
#include "platform/program_folder.h"
#include "tools/brushes/bitmap_sheet1.h"
#include "tools/brushes/brush_file.h"
#include "tools/brushes/tool_main.h"
#include "tools/read_photo.h"

namespace {

using canvora::engine2::BrushImage;

constexpr int kLarge = 400;      // longer side of the big stroke
constexpr int kStrip = 110;      // height of the strip below it
constexpr int kGap = 8;
constexpr int kColumns = 3;
constexpr int kPaper[3] = {236, 240, 245};  // B, G, R
constexpr int kInk[3] = {125, 85, 70};      // B, G, R: a blue-grey, so texture shows both ways
constexpr int kSheet[3] = {60, 60, 60};
constexpr int kScaleFlags = IMAGE_SCALE_BICUBIC | IMAGE_SCALE_MASKED;

struct Sheet {
    Image image;
    // Stored rows count from the bottom; top is measured from the top edge.
    std::uint8_t* Pixel(int x, int top) { return image.GetRow(image.height - 1 - top, x); }
    void Fill(int left, int top, int width, int height, const int bgr[3]) {
        for (int y = top; y < top + height; ++y)
            for (int x = left; x < left + width; ++x) {
                std::uint8_t* p = Pixel(x, y);
                p[0] = static_cast<std::uint8_t>(bgr[0]);
                p[1] = static_cast<std::uint8_t>(bgr[1]);
                p[2] = static_cast<std::uint8_t>(bgr[2]);
            }
    }
};

struct Area {
    int left, top, right, bottom;  // right and bottom exclusive
};

// The brush image laid in colour (B, G, R) at (left, top), as one stamp of
// the stroke renderer; only pixels inside the area are painted.
void Stamp(Sheet& sheet, Image& brush, int left, int top, const int colour[3], const Area& area) {
    const bool vertical = brush.width < brush.height;
    const int lines = vertical ? brush.height : brush.width;
    const int length = vertical ? brush.width : brush.height;
    for (int line = 0; line < lines; ++line) {
        auto pixelAt = [&](int i) { return vertical ? brush.GetRow(line, i) : brush.GetRow(i, line); };
        int first = -1, last = -1;
        for (int i = 0; i < length; ++i) {
            if (pixelAt(i)[2] > canvora::engine2::kBrushPaintThreshold) {
                if (first < 0) first = i;
                last = i;
            }
        }
        for (int i = first; first >= 0 && i <= last; ++i) {
            const std::uint8_t* b = pixelAt(i);
            const int x = vertical ? i : line;
            const int y = vertical ? line : i;
            const int sheetX = left + x, sheetY = top + brush.height - 1 - y;
            if (sheetX < area.left || sheetX >= area.right || sheetY < area.top || sheetY >= area.bottom) continue;
            std::uint8_t* p = sheet.Pixel(sheetX, sheetY);
            for (int c = 0; c < 3; ++c) {
                const int paint = std::clamp(colour[c] + b[1] - 128, 0, 255);
                p[c] = static_cast<std::uint8_t>(p[c] + (paint - p[c]) * b[2] / 256);
            }
        }
    }
}

// A decoded plane as grey, reduced to fit size x size, at (left, top).
bool ShowPlane(Sheet& sheet, const Image& plane, int left, int top, int size) {
    const double factor = std::min(1.0, double(size) / std::max(plane.width, plane.height));
    Image small;
    if (!small.Create(std::max(1, int(plane.width * factor)), std::max(1, int(plane.height * factor)), 8) ||
        !IMAGE_Scale(&small, &plane, nullptr, nullptr, kScaleFlags, BOUND_CLAMP))
        return false;
    for (int y = 0; y < small.height; ++y)
        for (int x = 0; x < small.width; ++x) {
            std::uint8_t* p = sheet.Pixel(left + x, top + small.height - 1 - y);
            p[0] = p[1] = p[2] = small.GetRow(y, x)[0];
        }
    return true;
}

// The diagonal that makes the brush's longer side about `side` pixels.
int DiagonalFor(const canvora::engine2::BrushHeader& h, int side) {
    const double d = std::sqrt(double(h.width) * h.width + double(h.height) * h.height);
    return static_cast<int>(side * d / std::max(h.width, h.height));
}

bool DrawBrush(Sheet& sheet, const std::vector<std::uint8_t>& bytes, int left, int top) {
    BrushImage brush;
    Image result;
    if (brush.Load(bytes, &result, 2) != 1) return false;
    sheet.Fill(left, top, kLarge, kLarge + kStrip, kPaper);
    const Area cell{left, top, left + kLarge, top + kLarge + kStrip};
    brush.Scale(&result, DiagonalFor(brush.Header(), kLarge - 10));
    Stamp(sheet, result, left + (kLarge - result.width) / 2, top + (kLarge - result.height) / 2, kInk, cell);
    int x = left + 4;
    const int stripTop = top + kLarge + 4;
    for (int side : {100, 40}) {
        brush.Scale(&result, DiagonalFor(brush.Header(), side));
        Stamp(sheet, result, x, stripTop, kInk, cell);
        x += side + 10;
    }
    for (auto plane : {canvora::engine2::kTexturePlane, canvora::engine2::kHolePlane}) {
        if (!brush.HasPlane(plane)) continue;
        if (!ShowPlane(sheet, brush.Plane(plane), x, stripTop, 100)) return false;
        x += 110;
    }
    return true;
}

// The photo painted into area with the brushes in turn, each smaller than
// the one before, on a jittered grid (a fixed sequence, so sheets repeat).
void PaintPhoto(Sheet& sheet, Image& photo, const std::vector<std::vector<std::uint8_t>>& brushes, const Area& area) {
    sheet.Fill(area.left, area.top, area.right - area.left, area.bottom - area.top, kPaper);
    std::uint32_t state = 12345;
    auto jitter = [&state](int amount) {
        state = state * 1664525u + 1013904223u;
        return amount > 0 ? static_cast<int>((state >> 8) % static_cast<std::uint32_t>(2 * amount + 1)) - amount : 0;
    };
    double diagonal = 150;
    for (const auto& bytes : brushes) {
        BrushImage brush;
        Image result;
        if (brush.Load(bytes, &result, static_cast<int>(diagonal)) != 1) continue;
        const int stepX = std::max(2, result.width * 11 / 20), stepY = std::max(2, result.height * 11 / 20);
        for (int y = area.top - result.height / 2; y < area.bottom; y += stepY) {
            for (int x = area.left - result.width / 2; x < area.right; x += stepX) {
                const int cx = std::clamp(x + jitter(stepX / 3) + result.width / 2, area.left, area.right - 1);
                const int cy = std::clamp(y + jitter(stepY / 3) + result.height / 2, area.top, area.bottom - 1);
                const std::uint8_t* source = photo.GetRow(photo.height - 1 - (cy - area.top), cx - area.left);
                const int colour[3] = {source[0], source[1], source[2]};
                Stamp(sheet, result, cx - result.width / 2, cy - result.height / 2, colour, area);
            }
        }
        diagonal = std::max(20.0, diagonal * 0.72);
    }
}

int Run(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: %s <brush folder> <output folder> [photo] | --skill1 <output folder>\n", argv[0]);
        return 2;
    }
    const std::string programFolder = canvora::platform::ProgramFolder();
    if (argc == 3 && std::strcmp(argv[1], "--skill1") == 0) return canvora::tools::WriteBitmapSheets1(programFolder, argv[2]);
    Image photo;
    if (argc == 4 && !canvora::tools::ReadPhoto(programFolder, argv[3], photo)) return 1;
    namespace fs = std::filesystem;
    std::map<std::string, std::vector<fs::path>> painters;
    std::error_code error;
    for (const auto& folder : fs::directory_iterator(argv[1], error)) {
        if (!folder.is_directory()) continue;
        for (const auto& file : fs::directory_iterator(folder.path(), error))
            if (file.path().extension() == ".brs") painters[folder.path().filename().string()].push_back(file.path());
    }
    if (painters.empty()) {
        std::fprintf(stderr, "no brushes under %s\n", argv[1]);
        return 1;
    }
    fs::create_directories(argv[2], error);
    for (auto& [painter, files] : painters) {
        std::sort(files.begin(), files.end());
        const int count = static_cast<int>(files.size());
        const int rows = (count + kColumns - 1) / kColumns;
        const int width = kColumns * (kLarge + kGap) + kGap;
        const int cellsHeight = rows * (kLarge + kStrip + kGap) + kGap;
        // The photo panel spans the sheet, at the photo's aspect.
        const int panelWidth = width - 2 * kGap;
        const int panelHeight = photo.valid ? static_cast<int>(std::int64_t{panelWidth} * photo.height / photo.width) : 0;
        Sheet sheet;
        if (!sheet.image.Create(width, cellsHeight + (panelHeight > 0 ? panelHeight + kGap : 0), 24)) return 1;
        sheet.Fill(0, 0, sheet.image.width, sheet.image.height, kSheet);
        std::vector<std::vector<std::uint8_t>> brushes(files.size());
        for (int k = 0; k < count; ++k) {
            const int left = kGap + (k % kColumns) * (kLarge + kGap);
            const int top = kGap + (k / kColumns) * (kLarge + kStrip + kGap);
            if (!canvora::tools::ReadFileBytes(files[k].string(), brushes[k]) || !DrawBrush(sheet, brushes[k], left, top)) {
                std::fprintf(stderr, "%s: cannot be read as a brush\n", files[k].string().c_str());
                return 1;
            }
            std::printf("%s: %s at row %d, column %d\n", painter.c_str(), files[k].stem().string().c_str(),
                        k / kColumns + 1, k % kColumns + 1);
        }
        if (panelHeight > 0) {
            Image scaled;
            if (!scaled.Create(panelWidth, panelHeight, 24) ||
                !IMAGE_Scale(&scaled, &photo, nullptr, nullptr, kScaleFlags, BOUND_CLAMP)) {
                std::fprintf(stderr, "cannot scale the photo\n");
                return 1;
            }
            PaintPhoto(sheet, scaled, brushes, {kGap, cellsHeight, kGap + panelWidth, cellsHeight + panelHeight});
        }
        const std::string out = (fs::path(argv[2]) / (painter + ".png")).string();
        if (!canvora::imgio::ImgioWriteImage(programFolder, out.c_str(), &sheet.image, nullptr, nullptr, 0, 0)) {
            std::fprintf(stderr, "cannot write %s\n", out.c_str());
            return 1;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    return canvora::tools::RunReportingFailures("brush_contact_sheet", Run, argc, argv, 1);
}
