/*
 * Clips a top-down rectangle against both pictures, then copies the surviving rows one at a time
 * through a buffer, translating row numbers into the bottom-up storage order.
 */
#include "host/layout/copy_image_rect.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "imaging/image_access.h"

namespace canvora::host {

int CopyImageRect(const Image& source, Image& destination, ImageRect rect) {
    if (!source.valid || !destination.valid || source.bitsPerPixel != 24 || destination.bitsPerPixel != 24)
        return 0;
    // Columns and rows of the rectangle that lie in both pictures.
    const int left = std::max(rect.left, 0);
    // The destination ends at source column rect.left + destination.width. With rect.left = -5 and
    // a destination 20 wide that is column 15, so at most columns 0 to 14 are copied, landing at 5
    // to 19.
    const int right = std::min({rect.right, source.width, rect.left + destination.width});
    const int top = std::max(rect.top, 0);
    const int bottom = std::min({rect.bottom, source.height, rect.top + destination.height});
    if (right <= left || bottom <= top) return 0;
    const std::size_t bytes = static_cast<std::size_t>(right - left) * 3;
    std::vector<std::uint8_t> row(bytes);
    imaging::ImageAccess<const Image> from(&source);
    imaging::ImageAccess<Image> to(&destination);
    for (int y = top; y < bottom; ++y) {
        // Stored rows count from the bottom in both pictures.
        std::memcpy(row.data(), from.Row(source.height - 1 - y, left), bytes);
        std::memcpy(to.Row(destination.height - 1 - (y - rect.top), left - rect.left), row.data(), bytes);
    }
    return bottom - top;
}

}  // namespace canvora::host
