#include "act/image/image_rows.h"

#include <algorithm>
#include <cstring>

#include "support/ka_failure.h"

namespace canvora::act {

std::uint8_t* MapRows(Image& image, int first, int last) {
    if (!image.valid || !image.pixels.HasBlock() || image.height < 1) return nullptr;
    if (first > last || last < 0 || first >= image.height) return nullptr;
    first = std::max(first, 0);
    last = std::min(last, image.height - 1);
    const std::uint64_t rowBytes = static_cast<std::uint64_t>(image.rowBytes);
    const std::uint64_t offset = static_cast<std::uint64_t>(image.pixels.rowOffset) + std::uint64_t(first) * rowBytes;
    std::uint8_t* view = image.pixels.MapRange(offset, std::uint64_t(last - first + 1) * rowBytes);
    if (!view) support::RaiseFailure(support::kOutOfMemory);
    return view;
}

void PutBlockRow(Image& image, int y) {
    if (!image.blockBase || !image.BlockOrigin || y < 0 || y >= image.height) return;
    // A buffer made for other pixels (contents swapped since) has other rows.
    if (image.ux != image.bytesPerPixel) return;
    // The pixels only: a buffer row without border pixels holds no row padding.
    std::uint8_t* row = image.GetRow(y);
    if (row) std::memcpy(row, image.BlockOrigin, std::size_t(image.width) * std::size_t(image.bytesPerPixel));
}

}  // namespace canvora::act
