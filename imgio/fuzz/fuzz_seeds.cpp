// Writes small pictures of every format and depth into a folder per format,
// the starting corpus of the decoder fuzzers: imgio_fuzz_seeds <folder>.
#include <cstdio>
#include <filesystem>
#include <string>

#include "imaging/image.h"
#include "imgio/imgio_operations.h"

using namespace canvora::imgio;

// Gives each of the four formats up to ten seeds: five depths, each without and with an alpha
// plane, named like 8.png and 8a.png.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path root = argv[1];
    const char* extensions[] = {"bmp", "png", "jpg", "tif"};
    const int depths[] = {1, 4, 8, 24, 32};
    for (const char* extension : extensions) {
        std::filesystem::create_directories(root / extension);
        for (int bits : depths) {
            Image image;
            Image alpha;
            // An odd width of 13 makes 1-bit and 4-bit rows end inside a byte.
            if (!image.Create(13, 7, bits) || !alpha.Create(13, 7, 8)) return 1;
            for (int y = 0; y < 7; ++y) {
                std::uint8_t* row = image.GetRow(y);
                // The cast wraps the sum modulo 256: x = 10, y = 1 gives 297, stored as 41.
                for (int x = 0; x < image.rowBytes; ++x) row[x] = static_cast<std::uint8_t>(x * 29 + y * 7);
                std::uint8_t* a = alpha.GetRow(y);
                // Alpha climbs from 0 to 240 across the row, so it covers full and partial
                // transparency.
                for (int x = 0; x < 13; ++x) a[x] = static_cast<std::uint8_t>(x * 20);
            }
            image.Release();
            alpha.Release();
            for (bool withAlpha : {false, true}) {
                // The descriptors are built anew for each write, so nothing a write changes in
                // them reaches the next one.
                ImgioImageDesc desc = DescribeImage(image);
                ImgioImageDesc alphaDesc = DescribeImage(alpha);
                ImgioRequest request{};
                request.image = &desc;
                request.alpha = withAlpha ? &alphaDesc : nullptr;
                const std::string name = std::to_string(bits) + (withAlpha ? "a." : ".") + extension;
                const std::string path = (root / extension / name).string();
                // A refused combination is reported and skipped over, and the remaining seeds are
                // still written.
                if (int result = WritePicture(path.c_str(), &request))
                    std::fprintf(stderr, "%s: %s\n", path.c_str(), ImgioResultText(result));
            }
        }
    }
    return 0;
}
