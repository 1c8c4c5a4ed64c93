/*
 * Collects labelled pictures and lays them out on one near-square grid under a title. Add keeps
 * its own copy of each picture, shrunk if too large, so the caller's may go away at once. Compose
 * then measures the cells, sizes every slot for the largest and paints them in the order they were
 * added.
 */
#include "tools/actrender/contact_sheet.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "imaging/image_access.h"
#include "imaging/scale/image_scale.h"
#include "support/failure_code.h"
#include "support/ka_failure.h"
#include "tools/gallery/label_font.h"

namespace canvora::tools {
namespace {

constexpr int kGap = 10;
constexpr std::uint8_t kGround = 96;
constexpr std::uint8_t kInk = 240;

constexpr std::uint8_t kInkColour[3] = {kInk, kInk, kInk};

// The labels in capitals (the font draws a lower-case x as the times sign).
void DrawText(Image& to, int left, int top, std::string text, int scale) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    DrawLabel(to, left, top, text, scale, kInkColour);
}

}  // namespace

void ContactSheet::Add(const Image& picture, std::string label) {
    auto copy = std::make_unique<Image>(VMEM_VIRTUAL);
    const int longer = std::max(picture.width, picture.height);
    if (longer <= kMaxSheetCell) {
        copy->Copy(&picture);
    } else {
        // The longer side becomes kMaxSheetCell and the other keeps the proportion, in 64 bits so
        // the product cannot overflow. At a limit of 512, 2000 x 1 gives 512 x 0, which max raises
        // to 1.
        const int width = std::max(1, int(std::int64_t{picture.width} * kMaxSheetCell / longer));
        const int height = std::max(1, int(std::int64_t{picture.height} * kMaxSheetCell / longer));
        if (!copy->Create(width, height, 24) ||
            !IMAGE_Scale(copy.get(), &picture, nullptr, nullptr, IMAGE_SCALE_AVERAGE, BOUND_CLAMP))
            support::RaiseFailure(support::kOutOfMemory);
    }
    cells_.push_back({std::move(copy), std::move(label)});
}

void ContactSheet::Compose(Image& sheet) const {
    int pictureWidth = 1, pictureHeight = 1, labelWidth = 0;
    for (const Cell& cell : cells_) {
        pictureWidth = std::max(pictureWidth, cell.picture->width);
        pictureHeight = std::max(pictureHeight, cell.picture->height);
        labelWidth = std::max(labelWidth, TextWidth(cell.label));
    }
    // Labels twice the font's size when the pictures are wide enough for them.
    const int scale = labelWidth * 2 <= pictureWidth ? 2 : 1;
    // The 6 spare pixels leave 3 above and 3 below a label's glyphs.
    const int lineHeight = kGlyphHeight * scale + 6;
    const int cellWidth = std::max(pictureWidth, labelWidth * scale);
    const int count = int(cells_.size());
    // Five cells: the root 2.24 rounds up to 3 columns, and (5 + 2) / 3 gives 2 rows. No cells
    // give 1 column and 0 rows, leaving the title alone.
    const int columns = std::max(1, int(std::ceil(std::sqrt(double(count)))));
    const int rows = (count + columns - 1) / columns;
    // A title longer than the grid widens the sheet.
    const int width = std::max(kGap + columns * (cellWidth + kGap), 2 * kGap + TextWidth(title_) * scale);
    const int height = kGap + lineHeight + rows * (pictureHeight + lineHeight + kGap);
    if (!sheet.Create(width, height, 24)) support::RaiseFailure(support::kOutOfMemory);
    sheet.Fill(kGround, kGround, kGround);

    const imaging::ImageAccess to(&sheet);
    DrawText(sheet, kGap, kGap / 2, title_, scale);
    for (int i = 0; i < count; ++i) {
        const Cell& cell = cells_[std::size_t(i)];
        const int left = kGap + (i % columns) * (cellWidth + kGap);
        const int top = kGap + lineHeight + (i / columns) * (pictureHeight + lineHeight + kGap);
        const imaging::ImageAccess from(static_cast<const Image*>(cell.picture.get()));
        for (int y = 0; y < cell.picture->height; ++y) {
            // Rows are counted from the bottom, so both indices are turned over; turning only one
            // would flip the picture.
            const std::uint8_t* row = from.Row(cell.picture->height - 1 - y);
            // Three bytes per pixel, so the kept pictures must be 24-bit like the sheet.
            std::memcpy(to.Row(height - 1 - (top + y), left), row, std::size_t(cell.picture->width) * 3);
        }
        DrawText(sheet, left, top + pictureHeight + 3, cell.label, scale);
    }
}

}  // namespace canvora::tools
