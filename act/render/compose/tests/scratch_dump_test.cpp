/*
 * Renders the picture texts named in DUMP_LIST and writes each result as a binary PPM beside its
 * source, printing the mean render time. Without that variable the test is skipped. Each name gets
 * a fresh renderer and target; the target is filled from the picture header's colour or from the
 * PPM in DUMP_BG, the records are drawn onto it, and Dump then reads it back.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "act/render/compose/tests/compose_fixture.h"
namespace canvora::act {
namespace {
void Dump(const Image& image, const std::string& path) {
    FILE* f = fopen(path.c_str(), "wb");
    fprintf(f, "P6\n%d %d\n255\n", image.width, image.height);
    for (int y = 0; y < image.height; ++y) {
        // PPM rows run from the top down, so the image's last row goes out first: with height 3
        // the order is 2, 1, 0.
        const std::uint8_t* row = image.GetRow(image.height - 1 - y);
        for (int x = 0; x < image.width; ++x) {
            // Pixels are held blue first, while PPM wants red first.
            fputc(row[3 * x + 2], f);
            fputc(row[3 * x + 1], f);
            fputc(row[3 * x], f);
        }
    }
    image.Release();
    fclose(f);
}
TEST(Scratch, Dump) {
    const char* list = getenv("DUMP_LIST");
    if (!list) GTEST_SKIP();
    std::istringstream names(list);
    std::string name;
    while (names >> name) {
        std::ifstream in(name);
        std::stringstream text;
        text << in.rdbuf();
        PictureRenderer renderer;
        Image target;
        const ActPicture picture = testing::PictureFromText(text.str());
        int w = getenv("DUMP_W") ? atoi(getenv("DUMP_W")) : (int)picture.header.width;
        int h = getenv("DUMP_H") ? atoi(getenv("DUMP_H")) : (int)picture.header.height;
        testing::MakeTarget(target, w, h, {picture.header.red, picture.header.green, picture.header.blue});
        if (const char* bg = getenv("DUMP_BG")) {
            FILE* f = fopen(bg, "rb");
            int bw, bh, mx;
            if (fscanf(f, "P6 %d %d %d", &bw, &bh, &mx) == 3) {
                // One whitespace byte separates the header from the samples, and fscanf leaves it
                // unread; kept in, it would shift every sample by one byte.
                fgetc(f);
                // The background's own size replaces the width and height chosen above.
                target.Create(bw, bh, 24);
                for (int y = 0; y < bh; ++y) {
                    std::uint8_t* row = target.GetRow(bh - 1 - y);
                    for (int x = 0; x < bw; ++x) {
                        row[3 * x + 2] = fgetc(f);
                        row[3 * x + 1] = fgetc(f);
                        row[3 * x] = fgetc(f);
                    }
                }
                target.Release();
            }
            fclose(f);
        }
        auto t0 = std::chrono::steady_clock::now();
        int reps = getenv("DUMP_REPS") ? atoi(getenv("DUMP_REPS")) : 1;
        // The target is not refilled here between repetitions.
        for (int r = 0; r < reps; ++r)
            renderer.Render(picture.body.records, testing::RequestFor(target, picture.header));
        auto t1 = std::chrono::steady_clock::now();
        printf("%s: %.2f ms per render, layers %zu bytes\n", name.c_str(),
               std::chrono::duration<double, std::milli>(t1 - t0).count() / reps, renderer.LastLayerBytes());
        Dump(target, name + ".ppm");
    }
}
}  // namespace
}  // namespace canvora::act
