// Paintings on several threads load the same brushes: they share the kept
// planes and must each get the brush a single thread gets.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine2/strokes/brush_format.h"
#include "engine2/strokes/brush_image.h"
#include "imaging/image_access.h"

namespace canvora::engine2 {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A brush of one shape plane, row runs, each row a ramp of single-pixel runs.
Bytes RampBrush(int width, int height, int start) {
    Bytes payload;
    for (int y = 0; y < height; ++y) {
        // Each row opens with its width, low byte first: 40 becomes the bytes 40, 0.
        payload.push_back(static_cast<std::uint8_t>(width & 0xFF));
        payload.push_back(static_cast<std::uint8_t>(width >> 8));
        // The mask keeps values even and wraps them below 256: with start 90, x 39 and y 0 the sum
        // 285 is stored as 28.
        for (int x = 0; x < width; ++x) payload.push_back(static_cast<std::uint8_t>(((start + 5 * x + 3 * y) & 0xFE)));
    }
    BrushHeader header;
    header.payloadBytes = static_cast<std::int32_t>(payload.size());
    header.width = width;
    header.height = height;
    header.coding[kShapePlane] = kRowRuns;
    Bytes out(kBrushHeaderBytes);
    WriteBrushHeader(header, out.data());
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

Bytes Pixels(const Image& image) {
    Bytes out;
    const imaging::ImageAccess<const Image> rows(&image);
    // Taking just the 3 * width pixel bytes of a row keeps any padding out of the comparison.
    for (int y = 0; y < image.height; ++y) out.insert(out.end(), rows.Row(y), rows.Row(y) + 3 * image.width);
    return out;
}

TEST(BrushThreads, EveryThreadGetsTheBrushOneThreadGets) {
    // Equal sizes but different ramps, so a mix-up of the two brushes shows in the pixels.
    const Bytes brushes[2] = {RampBrush(40, 30, 10), RampBrush(40, 30, 90)};
    Bytes alone[2];
    for (int b = 0; b < 2; ++b) {
        BrushImage loader;
        Image result;
        ASSERT_EQ(loader.Load(brushes[b], &result, 37), 1);
        alone[b] = Pixels(result);
    }
    // One counter per thread, so counting needs no lock; the check waits until after the joins.
    std::vector<int> wrong(4, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 25; ++i) {
                // Threads 0 and 2 start with brush 0, threads 1 and 3 with brush 1, and each
                // alternates, so both brushes are in demand at once.
                const int b = (t + i) % 2;
                BrushImage loader;
                Image result;
                if (loader.Load(brushes[b], &result, 37) != 1 || Pixels(result) != alone[b]) ++wrong[t];
            }
        });
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(wrong, std::vector<int>(4, 0));
}

}  // namespace
}  // namespace canvora::engine2
