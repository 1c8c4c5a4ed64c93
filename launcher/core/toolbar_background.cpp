#include "launcher/core/toolbar_background.h"

#include <cstring>

#include "imaging/image_access.h"

namespace canvora::launcher {

int ToolbarRowGrey(int i, int height) {
    const int c = 8 * height / 10;
    if (i == height - 1) return 128;
    if (i <= c) return 255;
    // Rows strictly between c and the top exist only when height - c - 1 >= 2.
    return 255 + 55 * (c - i) / (height - c - 1);
}

void PaintToolbarBackground(Image& bar) {
    if (!bar.valid || bar.bitsPerPixel != 24) return;
    imaging::ImageAccess access(&bar);
    for (int i = 0; i < bar.height; ++i)
        std::memset(access.Row(i), ToolbarRowGrey(i, bar.height), static_cast<std::size_t>(bar.width) * 3);
}

}  // namespace canvora::launcher
