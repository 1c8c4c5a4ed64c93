#include "imaging/operations/image_trim.h"

#include <cstring>

#include "imaging/image_access.h"
#include "imaging/operations/image_rebuild.h"

int IMAGE_Trim(Image* image, ImageRect* r, int resetRect) {
    if (!image || !image->valid || !r || image->bitsPerPixel < 8) return 0;
    // Where the rectangle lies matters as much as its size: rows and columns
    // outside the picture would be read from outside its pixels.
    if (r->left < 0 || r->top < 0 || r->right > image->width || r->bottom > image->height ||
        r->left >= r->right || r->top >= r->bottom) {
        return 0;
    }
    const int width = r->right - r->left;
    const int height = r->bottom - r->top;
    Image result(image->storageMode);
    canvora::imaging::CreateBeside(result, *image, width, height, false);
    const int firstRow = image->height - r->bottom;  // r counts rows top-down
    const std::size_t rowBytes = static_cast<std::size_t>(width) * image->bytesPerPixel;
    {
        const canvora::imaging::ImageAccess from(image);
        const canvora::imaging::ImageAccess to(&result);
        for (int y = 0; y < height; ++y) std::memcpy(to.Row(y), from.Row(firstRow + y, r->left), rowBytes);
    }
    canvora::imaging::TakeResult(*image, result);
    if (resetRect) *r = {0, 0, width, height};
    return 1;
}
