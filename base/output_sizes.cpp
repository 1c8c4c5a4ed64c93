/*
 * Holds the output size table and works out the resolution of a picture on each entry. The first
 * two rows carry no millimetres, so OutputSizeDpi answers them before it looks at the picture's
 * width and height. The other rows fit the picture inside the sheet and divide its width by the
 * fitted width.
 */
#include "base/output_sizes.h"

#include <array>
#include <climits>
#include <cmath>
#include <cstdint>

#include "base/table_index.h"
#include "imaging/image.h"

namespace canvora::base {
namespace {

constexpr std::array<OutputSize, kOutputSizeCount> kOutputSizes{{
    {"Master", 0, 0},
    {"Screen", 0, 0},
    {"Letter", 216, 279},
    {"Legal", 216, 356},
    {"B3 (14x20)", 364, 515},
    {"A3 (12x17)", 297, 420},
    {"B4 (10x14)", 257, 364},
    {"A4 (8x12)", 210, 297},
    {"B5 (7x10)", 182, 257},
    {"A5 (6x.8)", 148, 210},
    {"B6 (5x7)", 128, 182},
    {"PostCard", 105, 148},
    {"NameCard", 51, 89},
}};

}  // namespace

const OutputSize& OutputSizeAt(int index) {
    return kOutputSizes[ClampTableIndex(index, kOutputSizeCount)];
}

int OutputSizeDpi(int index, const Image* image, int displayDpi) {
    if (index < 0 || index >= kOutputSizeCount) return 0;
    if (index == kMasterSize) return image && image->dpi > 0 ? image->dpi : displayDpi;
    if (index == kScreenSize) return displayDpi;

    const OutputSize& paper = kOutputSizes[index];
    if (!image || image->width <= 0 || image->height <= 0) return 0;
    if (paper.widthMm <= 0 || paper.heightMm <= 0) return 0;

    const std::int64_t width = image->width;
    const std::int64_t height = image->height;
    // The paper's long side lies along the image's long side.
    const bool landscape = width > height;
    const std::int64_t paperWidth = landscape ? paper.heightMm : paper.widthMm;
    const std::int64_t paperHeight = landscape ? paper.widthMm : paper.heightMm;

    // height / width > paperHeight / paperWidth, compared exactly.
    std::int64_t fittedWidth = paperWidth;
    // The height limits the picture here. 1000 x 2000 on A4 fits to 1000 * 297 / 2000 = 148 mm,
    // with the half millimetre dropped, and ends at 172 dpi after rounding up. The products are
    // 64-bit because large pixel counts times millimetres can exceed an int.
    if (height * paperWidth > paperHeight * width) fittedWidth = width * paperHeight / height;
    // A very tall picture fits to less than a millimetre; never divide by zero.
    if (fittedWidth < 1) fittedWidth = 1;

    const double dpi = std::ceil(static_cast<double>(width) / static_cast<double>(fittedWidth) * 25.4);
    return dpi >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(dpi);
}

}  // namespace canvora::base
