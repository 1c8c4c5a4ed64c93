// colormap_sheet: a review sheet of one colour map.
//
//   colormap_sheet MAP.cmp OUT.png [PHOTO [HistLight HistCroma]]
//
// Top to bottom: with a photo, the photo (600 pixels wide) as it is and as
// the map corrects it (analysed as a run analyses it; focus 0 everywhere,
// HistLight and HistCroma 0 unless given); then the hue-lightness plane at
// chroma 96 and at chroma 200, as it is and through the map (hue 0..251
// across, mid lightness 255 at the top); last the map's own colours, one
// block per hue group from red to rose, lightness levels downward and
// chroma 0, 128, 256 across.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/color/color_distance.h"
#include "engine2/analysis/abstract.h"
#include "engine2/canvas_sizes.h"
#include "engine2/color/color_corrector.h"
#include "imaging/image.h"
#include "imaging/image_access.h"
#include "imaging/scale/image_scale.h"
#include "imgio/imgio_lib.h"
#include "platform/program_folder.h"
#include "support/ka_failure.h"
#include "support/plain_number.h"
#include "tools/read_photo.h"

namespace {

using canvora::engine2::ColorCorrector;
using canvora::engine::ColorMap;
using canvora::engine::MapColor;

// Pixels left free around the sheet's edge and between neighbouring pictures.
constexpr int kGap = 8;
constexpr int kPhotoWidth = 600;
// Two pixels for each of the 252 hue steps, so 504 across; Plane halves x to get the hue back.
constexpr int kPlaneWidth = 2 * 252;

using Access = canvora::imaging::ImageAccess<Image>;

// The imaging calls used here return zero when they fail; wrapping them turns that into a raised
// failure, so no later step works on a picture that was not made.
void Require(int done) {
    if (!done) canvora::support::RaiseFailure(canvora::support::kUnknownFailure);
}

// Rows are stored bottom up and pixels as blue, green, red. In a picture 256 high, yFromTop 0
// lands in row 255. Callers keep x and yFromTop inside the picture.
void Put(const Access& image, int x, int yFromTop, MapColor c) {
    std::uint8_t* p = image.Row(image->height - 1 - yFromTop, x);
    p[0] = c.blue, p[1] = c.green, p[2] = c.red;
}

// Both pictures must be 24 bit, since a row is copied as width times 3 bytes, and part must fit
// into sheet at left and top. Row numbers are flipped on both sides, so the top row of part lands
// exactly top rows below the sheet's upper edge.
void CopyInto(Image& sheet, Image& part, int left, int top) {
    const Access to(&sheet), from(&part);
    for (int y = 0; y < part.height; ++y)
        std::memcpy(to.Row(sheet.height - 1 - top - y, left), from.Row(part.height - 1 - y),
                    std::size_t(part.width) * 3);
}

// The photo at the review width and the map's correction of it, analysed
// as a painting run analyses its canvas.
struct PhotoRun {
    // The context holds plain pointers to the members below, so a PhotoRun must stay where it was
    // built; MakeSheet keeps it on the heap.
    canvora::engine2::PaintContext context;
    canvora::engine::ColorDistance distance;
    Image before{VMEM_VIRTUAL}, canvas{VMEM_VIRTUAL}, analysis{VMEM_VIRTUAL}, focus{VMEM_VIRTUAL},
        region{VMEM_VIRTUAL};
    // Declared last so that it is destroyed first, while the context and the pictures it was made
    // with still exist.
    std::unique_ptr<canvora::engine2::Abstract> abstract;

    PhotoRun(Image& photo, const ColorMap& map, double histLight, double histCroma) {
        // Keeps the photo's proportions but never goes below 32 rows: 1200 x 800 gives 600 x 400,
        // while 6000 x 100 would give 10 and becomes 32. The 64-bit product cannot overflow as an
        // int product could.
        const int w = kPhotoWidth, h = std::max(32, int(std::int64_t{photo.height} * w / photo.width));
        Require(before.Create(w, h, 24));
        Require(IMAGE_Scale(&before, &photo, nullptr, nullptr, IMAGE_SCALE_BICUBIC | IMAGE_SCALE_MASKED, BOUND_CLAMP));
        Require(canvas.Create(w, h, 24));
        // The correction is applied to canvas, so before keeps the untouched picture for the left
        // half of the sheet.
        Require(IMAGE_CopyRect(&canvas, &before, nullptr, nullptr));
        Require(focus.Create(w, h, 8));
        Require(region.Create(w, h, 8));
        const auto size = canvora::engine2::AnalysisSize({w, h});
        Require(analysis.Create(size.width, size.height, 24));
        Require(IMAGE_Scale(&analysis, &canvas, nullptr, nullptr, 0, BOUND_CLAMP));
        context.canvasWidth = w;
        context.canvasHeight = h;
        context.analysisWidth = size.width;
        context.analysisHeight = size.height;
        context.analysisImage = &analysis;
        context.canvasA = &canvas;
        context.focusPlane = &focus;
        context.regionMap = &region;
        context.colorDistance = &distance;
        // The context's sizes and pictures are filled in before the Abstract is made on it, and
        // the Abstract is created before the corrector runs on the same context.
        abstract = std::make_unique<canvora::engine2::Abstract>(&context);
        context.abstract = abstract.get();
        Require(abstract->Create());
        ColorCorrector corrector(&context);
        corrector.SetMap(map);
        corrector.Build(histLight, histCroma);
        // Only a result of exactly 1 counts as done, so any other value, even a nonzero one,
        // raises a failure.
        Require(corrector.Apply() == 1);
    }
};

// The hue-lightness plane at one chroma, as it is or through the corrector.
void Plane(Image& out, int chroma, const ColorCorrector* corrector) {
    Require(out.Create(kPlaneWidth, 256, 24));
    const Access rows(&out);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < kPlaneWidth; ++x) {
            // Columns 0..503 give hues 0..251 and rows 0..255 give mid lightness 255..0: x 85 and
            // y 55 is hue 42 at mid 200.
            MapColor c = canvora::engine::HcmColor(x / 2, chroma, 255 - y);
            if (corrector) {
                // Recolor changes three ints in place, so the bytes are widened for it and
                // narrowed afterwards.
                int r = c.red, g = c.green, b = c.blue;
                corrector->Recolor(&r, &g, &b);
                c = {std::uint8_t(r), std::uint8_t(g), std::uint8_t(b)};
            }
            Put(rows, x, y, c);
        }
}

// The map's own cells: 12 blocks of 3 x 5 swatches.
void Swatches(Image& out, const ColorMap& map) {
    // A block is 3 * 13 + 4 = 43 pixels wide; the last 4 columns keep the background and separate
    // the groups.
    const int cell = 13, block = 3 * cell + 4;
    Require(out.Create(ColorMap::kGroups * block, ColorMap::kLevels * cell, 24));
    Require(out.Fill(48, 48, 48));
    const Access rows(&out);
    // Swatch corners come from the three indices: group 1 at chroma index 2 starts at x = 43 + 26
    // = 69, and level 3 starts at y = 39.
    for (int g = 0; g < ColorMap::kGroups; ++g)
        for (int l = 0; l < ColorMap::kLevels; ++l)
            for (int c = 0; c < ColorMap::kChromaLevels; ++c)
                for (int y = 0; y < cell; ++y)
                    for (int x = 0; x < cell; ++x) Put(rows, g * block + c * cell + x, l * cell + y, map.colors[g][l][c]);
}

// A file that cannot be opened simply yields no bytes, so the verdict on it, too, is left to
// ReadColorMap.
bool ReadMap(const char* path, ColorMap* map) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return canvora::engine::ReadColorMap(bytes, map);
}

int MakeSheet(int argc, char** argv) {
    ColorMap map;
    if (!ReadMap(argv[1], &map)) {
        std::fprintf(stderr, "%s: not a colour map of %d bytes\n", argv[1], ColorMap::kBytes);
        return 1;
    }
    const std::string folder = canvora::platform::ProgramFolder();
    std::unique_ptr<PhotoRun> run;
    if (argc >= 4) {
        Image photo(VMEM_VIRTUAL);
        if (!canvora::tools::ReadPhoto(folder, argv[3], photo)) return 1;
        // main lets only 3, 4 or 6 arguments through, so both strengths are present or neither is.
        const double histLight = argc == 6 ? canvora::support::ParseDecimal(argv[4]) : 0;
        const double histCroma = argc == 6 ? canvora::support::ParseDecimal(argv[5]) : 0;
        run = std::make_unique<PhotoRun>(photo, map, histLight, histCroma);
    }

    // The planes need only Recolor, so this corrector gets a context without pictures. It is built
    // with strengths 0 and 0, so HistLight and HistCroma from the command line affect the photo
    // alone.
    canvora::engine2::PaintContext context;
    ColorCorrector corrector(&context);
    corrector.SetMap(map);
    corrector.Build(0, 0);
    Image planes[4], swatches;
    Plane(planes[0], 96, nullptr);
    Plane(planes[1], 96, &corrector);
    Plane(planes[2], 200, nullptr);
    Plane(planes[3], 200, &corrector);
    Swatches(swatches, map);

    const int photoWidth = run ? 2 * kPhotoWidth + kGap : 0;
    // The widest row decides: 2 * 600 + 8 + 16 = 1224 with a photo, 2 * 504 + 8 + 16 = 1032
    // without.
    const int width = std::max({photoWidth, 2 * kPlaneWidth + kGap, swatches.width}) + 2 * kGap;
    // Includes the gap below the photo, so without a photo the whole row vanishes from the layout.
    const int photoHeight = run ? run->before.height + kGap : 0;
    const int height = kGap + photoHeight + 2 * (256 + kGap) + swatches.height + kGap;
    Image sheet(VMEM_VIRTUAL);
    Require(sheet.Create(width, height, 24));
    Require(sheet.Fill(48, 48, 48));
    int top = kGap;
    if (run) {
        CopyInto(sheet, run->before, kGap, top);
        CopyInto(sheet, run->canvas, 2 * kGap + kPhotoWidth, top);
        top += photoHeight;
    }
    // Even planes are the plain ones and go left, the odd ones next to them are corrected. After
    // the loop top is where the swatches begin.
    for (int row = 0; row < 2; ++row, top += 256 + kGap) {
        CopyInto(sheet, planes[2 * row], kGap, top);
        CopyInto(sheet, planes[2 * row + 1], 2 * kGap + kPlaneWidth, top);
    }
    CopyInto(sheet, swatches, kGap, top);
    if (!canvora::imgio::ImgioWriteImage(folder, argv[2], &sheet, nullptr, nullptr, 0, 0)) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // argc counts the program name, so 5 would mean HistLight without HistCroma.
    if (argc != 3 && argc != 4 && argc != 6) {
        std::fprintf(stderr, "usage: %s MAP.cmp OUT.png [PHOTO [HistLight HistCroma]]\n", argv[0]);
        return 2;
    }
    try {
        return MakeSheet(argc, argv);
    } catch (...) {
        std::fprintf(stderr, "the sheet could not be made (out of memory or a refused picture)\n");
        return 1;
    }
}
