/*
 * Makes the two background pictures: a 24-bit tile, and a strip of darkened copies of the tile's
 * last rows. LoadGroundTile comes first; MakeGroundStrip then takes each row's source from
 * StripSourceRow and its brightness from StripFactor.
 */
#include "launcher/core/ground_pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "imaging/image_access.h"
#include "imgio/imgio_lib.h"

namespace canvora::launcher {

// Row 5 gives trunc(49.2) + 160 = 209. A negative y counts as 0, which keeps the square root
// defined, and the cap holds later rows: row 20 would give 258.
int StripFactor(int y) {
    static const double k = 96.0 / std::sqrt(19.0);
    const int m = static_cast<int>(std::sqrt(static_cast<double>(std::max(y, 0))) * k) + 160;
    return std::min(m, 256);
}

int StripSourceRow(int y, int tileHeight) { return std::max(0, tileHeight - kGroundStripRows + y); }

void LoadGroundTile(const std::string& libraryFolder, const std::string& path, Image& tile) {
    // The order counts: depth and conversion are looked at only after a successful read of a valid
    // picture.
    const bool read = imgio::ImgioReadImage(libraryFolder, path.c_str(), &tile, nullptr, nullptr, 1) == 1 &&
                      tile.valid && (tile.bitsPerPixel == 24 || tile.ConvertTo24() == 1);
    if (read) return;
    if (!tile.Create(kGreyTileSide, kGreyTileSide, 24)) return;
    tile.Fill(128, 128, 128);
}

// The strip is cleared first, so tile and strip must be different objects.
bool MakeGroundStrip(const Image& tile, Image& strip) {
    strip.Clear();
    if (!tile.valid || tile.bitsPerPixel != 24) return false;
    if (!strip.Create(tile.width, kGroundStripRows, 24)) return false;
    const imaging::ImageAccess<const Image> from(&tile);
    const imaging::ImageAccess<Image> to(&strip);
    const std::size_t rowBytes = std::size_t(tile.width) * 3;
    for (int y = 0; y < kGroundStripRows; ++y) {
        // Rows counted from the top; the bitmaps store them bottom-up.
        const int sourceRow = std::min(StripSourceRow(y, tile.height), tile.height - 1);
        // In a 64-row tile, strip row 0 takes row 44 from the top, which is stored as row 19.
        const std::uint8_t* in = from.Row(tile.height - 1 - sourceRow);
        std::uint8_t* out = to.Row(kGroundStripRows - 1 - y);
        const int m = StripFactor(y);
        // The factor is at most 256, so the result fits a byte: 200 x 160 / 256 gives 125.
        for (std::size_t i = 0; i < rowBytes; ++i) out[i] = static_cast<std::uint8_t>(in[i] * m / 256);
    }
    return true;
}

}  // namespace canvora::launcher
