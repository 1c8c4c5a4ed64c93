/*
 * Draws one contact sheet per brush set, a row for each bitmap with its small picture left and its
 * large one right. WriteSheet gets the lookup function from the set's module, loads each bitmap
 * twice into an engine, and has PictureOf copy the mask out after each load. It runs in two
 * passes, since the sheet can be created only once every row has been measured. The first failure
 * ends the whole run.
 */
#include "tools/brushes/bitmap_sheet1.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "engine1/strokes/brush_engine.h"
#include "painters1/common/brush_steps.h"
#include "imaging/image.h"
#include "imgio/imgio_lib.h"
#include "platform/loaded_module.h"
#include "platform/program_folder.h"
#include "platform/resource_table.h"

namespace canvora::tools {
namespace {

struct BitmapSet {
    const char* name;    // the sheet's name
    const char* module;  // a module that embeds the set
    bool pen;            // loaded by LoadPen, else LoadBrush
    double largestScale;
    std::vector<const char*> bitmaps;
};

// Copies the table back to front, so its last name gets the top row of the sheet.
std::vector<const char*> Names(std::span<const char* const> names) { return {names.rbegin(), names.rend()}; }

// The largest scales are those the passes can reach (knives and threads 4,
// Kelvo's pens 6, Dravet's 10, Jembre's and Quenby's 6).
const std::vector<BitmapSet>& Sets() {
    static const std::vector<BitmapSet> sets = {
        {"knife", "Simmo.ka1", false, 4, Names(painters1::kKnives)},
        {"string", "Brisa.ka1", false, 4, Names(painters1::kStrings)},
        {"kelvo", "Kelvo.ka1", true, 6, {"PEN0", "PEN1", "PEN2", "PEN3"}},
        {"dravet", "Dravet.ka1", true, 10, {"PEN1", "PEN2", "PEN3"}},
        {"jembre", "Jembre.ka1", false, 6, {"FLAT_V0", "FLAT_V1", "FLAT_V2", "FLAT_H2", "GLAZE"}},
        {"quenby", "Quenby.ka1", true, 6, {"PAS0", "PAS1", "PAS2", "PAS3"}},
    };
    return sets;
}

constexpr int kGap = 10;
constexpr int kSmallSide = 160;  // a bitmap at scale 1 is enlarged to about this
constexpr int kLargeSide = 480;  // one at its largest scale is reduced to at most this
constexpr std::uint8_t kPaper[3] = {236, 240, 245};  // B, G, R
constexpr std::uint8_t kInk[3] = {125, 85, 70};
constexpr std::uint8_t kSheet[3] = {60, 60, 60};

// A loaded mask as weight and texture planes of the brush's bounding box.
struct MaskPicture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> weight, texture;
};

// Unpacks the engine's line-by-line mask into a full rectangle. Pixels that no line covers keep
// weight 0 and texture 128, which Draw shows as bare paper.
MaskPicture PictureOf(const engine1::BrushEngine& engine) {
    int low = 0, high = -1;
    for (int line = 0; line < engine.Lines(); ++line) {
        if (engine.LineCount(line) == 0) continue;
        // high < low means no line has been seen yet, so the box starts at this line, not at 0.
        // Lines covering 3..6 and 2..4 give low 2 and high 6, a box 5 long; a brush with no
        // samples gives 0.
        if (high < low) low = engine.LineStart(line), high = low - 1;
        low = std::min(low, engine.LineStart(line));
        high = std::max(high, engine.LineStart(line) + engine.LineCount(line) - 1);
    }
    MaskPicture picture;
    const int along = std::max(0, high - low + 1);
    picture.width = engine.Tall() ? along : engine.Lines();
    picture.height = engine.Tall() ? engine.Lines() : along;
    picture.weight.assign(static_cast<std::size_t>(picture.width) * picture.height, 0);
    picture.texture.assign(picture.weight.size(), 128);
    // Samples are numbered straight through all lines, counting covered pixels only, so this index
    // must never restart at a new line.
    int sample = 0;
    for (int line = 0; line < engine.Lines(); ++line) {
        for (int j = 0; j < engine.LineCount(line); ++j, ++sample) {
            const int a = engine.LineStart(line) + j - low;
            // A tall brush has its lines as rows, any other has them as columns; a is the place
            // along the line, counted from the box's edge.
            const int x = engine.Tall() ? a : line, y = engine.Tall() ? line : a;
            const std::size_t i = static_cast<std::size_t>(y) * picture.width + x;
            picture.weight[i] = static_cast<std::uint8_t>(engine.MaskWeight(sample));
            picture.texture[i] = static_cast<std::uint8_t>(engine.MaskTexture(sample));
        }
    }
    return picture;
}

// What the measuring pass keeps for the drawing pass: both pictures and the whole-number factors
// they are shown at.
struct Row {
    MaskPicture small, large;
    int enlarge = 1, reduce = 1;
};

// Ink laid by weight on paper, its lightness moved by the texture; each
// sheet pixel shows the mask sample at (x / enlarge x reduce).
void Draw(Image& sheet, const MaskPicture& mask, int left, int top, int enlarge, int reduce) {
    const int width = mask.width * enlarge / reduce, height = mask.height * enlarge / reduce;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y * reduce / enlarge) * mask.width + x * reduce / enlarge;
            // top counts down from the sheet's upper edge while an Image's row 0 is the bottom
            // one, hence the flip.
            std::uint8_t* p = sheet.GetRow(sheet.height - 1 - (top + y), left + x);
            for (int c = 0; c < 3; ++c) {
                // Texture 128 leaves the ink as it is; 228 lifts each channel by 50, so blue goes
                // from 125 to 175.
                const int ink = std::clamp(kInk[c] + (mask.texture[i] - 128) / 2, 0, 255);
                // 127 counts as full weight and gives pure ink, 0 gives paper. Blue at weight 64
                // with neutral texture is 236 - 111 * 64 / 127 = 181.
                p[c] = static_cast<std::uint8_t>(kPaper[c] + (ink - kPaper[c]) * mask.weight[i] / 127);
            }
        }
}

// Does no clipping: the rectangle must lie within the sheet, with top counted from the upper edge
// as in Draw.
void Fill(Image& sheet, int left, int top, int width, int height, const std::uint8_t bgr[3]) {
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x) std::copy(bgr, bgr + 3, sheet.GetRow(sheet.height - 1 - y, x));
}

bool Load(engine1::BrushEngine& engine, platform::ResourceLookup lookup, const BitmapSet& set, const char* name,
          double scale) {
    // Full weight and texture: the sheet shows the bitmap itself, not one
    // pass's settings.
    return set.pen ? engine.LoadPen(lookup, name, 1, scale, 1) == 1
                   : engine.LoadBrush(lookup, name, 1, scale, 1) == 1;
}

bool WriteSheet(const std::string& programFolder, const BitmapSet& set, const std::string& out) {
    // lookup points into this module, so the module has to stay open for as long as bitmaps are
    // loaded.
    platform::LoadedModule module(platform::JoinPath(programFolder, set.module));
    const auto lookup = module.Function<platform::ResourceLookup>(platform::kResourceLookupName);
    if (lookup == nullptr) {
        std::fprintf(stderr, "%s: %s\n", set.module, module.Error().c_str());
        return false;
    }
    std::vector<Row> rows;
    int width = 0, height = kGap;
    // A pen loads only into an engine with pictures; any small ones do.
    Image canvas, work, focus, labels;
    if (!canvas.Create(4, 4, 24) || !work.Create(4, 4, 24) || !focus.Create(4, 4, 8) || !labels.Create(4, 4, 8))
        return false;
    for (const char* name : set.bitmaps) {
        Row row;
        engine1::BrushEngine engine(&canvas, &work, &focus, &labels);
        if (!Load(engine, lookup, set, name, 1)) return std::fprintf(stderr, "%s: %s not loaded\n", set.module, name), false;
        // The picture is copied out before the same engine is loaded again at the larger scale.
        row.small = PictureOf(engine);
        if (!Load(engine, lookup, set, name, set.largestScale))
            return std::fprintf(stderr, "%s: %s not loaded at %g\n", set.module, name, set.largestScale), false;
        row.large = PictureOf(engine);
        // Whole factors only: a 50-pixel brush is shown x3, 150 wide, and one over 160 stays at
        // x1. The inner 1 avoids a division by zero for an empty mask.
        row.enlarge = std::max(1, kSmallSide / std::max({1, row.small.width, row.small.height}));
        // Rounded up so the result never exceeds kLargeSide: 480 stays at 1, while 600 gives 2 and
        // is shown 300 long.
        row.reduce = std::max(1, (std::max(row.large.width, row.large.height) + kLargeSide - 1) / kLargeSide);
        // These sizes must be worked out just as in the drawing pass below, or the pictures would
        // run past the sheet.
        const int rowWidth = kGap + row.small.width * row.enlarge + kGap + row.large.width / row.reduce + kGap;
        const int rowHeight = std::max(row.small.height * row.enlarge, row.large.height / row.reduce);
        width = std::max(width, rowWidth);
        height += rowHeight + kGap;
        std::printf("%s %s: %dx%d at 1 (shown x%d), %dx%d at %g (shown /%d)\n", set.name, name, row.small.width,
                    row.small.height, row.enlarge, row.large.width, row.large.height, set.largestScale, row.reduce);
        rows.push_back(std::move(row));
    }
    Image sheet;
    if (!sheet.Create(width, height, 24)) return false;
    Fill(sheet, 0, 0, width, height, kSheet);
    int top = kGap;
    for (const Row& row : rows) {
        const int smallWidth = row.small.width * row.enlarge, smallHeight = row.small.height * row.enlarge;
        const int largeWidth = row.large.width / row.reduce, largeHeight = row.large.height / row.reduce;
        Fill(sheet, kGap, top, smallWidth, smallHeight, kPaper);
        Draw(sheet, row.small, kGap, top, row.enlarge, 1);
        // The large picture starts one gap after this row's own small one, so the large ones need
        // not line up between rows.
        const int left = 2 * kGap + smallWidth;
        Fill(sheet, left, top, largeWidth, largeHeight, kPaper);
        Draw(sheet, row.large, left, top, 1, row.reduce);
        // Moves down by the same row height that was added to the sheet's height, which leaves one
        // gap under the last row.
        top += std::max(smallHeight, largeHeight) + kGap;
    }
    if (!imgio::ImgioWriteImage(programFolder, out.c_str(), &sheet, nullptr, nullptr, 0, 0)) {
        std::fprintf(stderr, "cannot write %s\n", out.c_str());
        return false;
    }
    return true;
}

}  // namespace

int WriteBitmapSheets1(const std::string& programFolder, const std::string& outputFolder) {
    namespace fs = std::filesystem;
    std::error_code error;
    // With an error_code the call does not throw, and a folder that already exists is no error.
    fs::create_directories(outputFolder, error);
    // Sheets written before a failing set stay on disk.
    for (const BitmapSet& set : Sets())
        if (!WriteSheet(programFolder, set, (fs::path(outputFolder) / (std::string(set.name) + ".png")).string()))
            return 1;
    return 0;
}

}  // namespace canvora::tools
