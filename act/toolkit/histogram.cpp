/*
 * Turns 256-level histograms into lookup tables and, through ChannelPeakMap::Build, applies them
 * to a picture. Build counts all pixels, smooths the counts, derives one map per channel with
 * PeakTable and only then may rewrite pixels, since a map depends on the whole picture. Its maps
 * and smoothed counts stay in the public arrays until the next call to Build replaces them.
 */
#include "act/toolkit/histogram.h"

#include <algorithm>
#include <numeric>

#include "imaging/image.h"
#include "imaging/image_access.h"

namespace canvora::act {

// Works in place, so a change travels upwards within one pass: 0, 8, 0 becomes 0, 4, 1, because
// the third entry already sees the 4.
void SmoothHistogram(Histogram& histogram, int passes) {
    for (int pass = 0; pass < passes; ++pass)
        for (int i = 1; i < 255; ++i)
            histogram[i] = (histogram[i] + (histogram[i - 1] + histogram[i + 1]) / 2) / 2;
}

int HistogramPercentile(int count, std::int64_t target, std::span<std::int64_t> histogram) {
    const int n = static_cast<int>(std::clamp<std::int64_t>(count, 0, static_cast<std::int64_t>(histogram.size())));
    if (target < 0) {
        std::fill_n(histogram.begin(), n, 0);
        return 0;
    }
    std::int64_t sum = 0;
    for (int i = 0; i < n; ++i) {
        sum += histogram[i];
        // With counts 2, 3, 4 and target 5 the sums run 2, 5 and the answer is index 1.
        if (sum >= target) return i;
    }
    return std::max(n - 1, 0);
}

engine::ByteTable EqualizingTable(const Histogram& histogram) {
    engine::ByteTable table;
    std::int64_t sums[256];
    std::int64_t sum = 0;
    for (int i = 0; i < 256; ++i) sums[i] = sum += histogram[i];
    // Leaving out level 0's own count makes the table start at 0. Counts 10, 30, 60 in levels 0 to
    // 2 give sums 10, 40, 100 and a range of 90, so level 1 maps to 255 * 30 / 90 = 85 and level 2
    // to 255.
    const std::int64_t range = sums[255] - sums[0];
    if (range <= 0) return table;
    // Negative counts (a hostile histogram) must not leave the byte range.
    for (int i = 0; i < 256; ++i)
        table[i] = static_cast<unsigned char>(std::clamp<std::int64_t>(255 * (sums[i] - sums[0]) / range, 0, 255));
    return table;
}

ChannelPeakMap::ChannelPeakMap() {
    std::iota(red.begin(), red.end(), 0);
    green = blue = red;
}

void ChannelPeakMap::PeakTable(const Histogram& h, std::uint8_t map[256]) {
    enum Mark : std::uint8_t { kNone, kPeak, kValley };
    Mark marks[256] = {};
    marks[0] = h[0] < h[1] ? kValley : kPeak;
    // Equal neighbours change neither the direction nor the marks, so a plateau is decided by the
    // first level that differs after it: 1, 5, 5, 2 puts the peak on level 3.
    bool rising = marks[0] == kValley;
    for (int i = 1; i < 255; ++i) {
        if (rising && h[i] < h[i - 1]) {
            marks[i] = kPeak;
            rising = false;
        } else if (!rising && h[i] > h[i - 1]) {
            marks[i] = kValley;
            rising = true;
        }
    }
    marks[255] = h[254] < h[255] ? kPeak : kValley;

    // Peaks are taken in increasing order, which is what hands a shared valley to the later one. A
    // flat histogram has its peak at 0 and its valley at 255, so every level maps to 0.
    for (int p = 0; p < 256; ++p) {
        if (marks[p] != kPeak) continue;
        map[p] = static_cast<std::uint8_t>(p);
        // Out to the nearest valley, included; two peaks in a row (a rise into
        // the last level) stop at each other.
        for (int i = p - 1; i >= 0 && marks[i] != kPeak; --i) {
            map[i] = static_cast<std::uint8_t>(p);
            if (marks[i] == kValley) break;
        }
        for (int i = p + 1; i < 256 && marks[i] != kPeak; ++i) {
            map[i] = static_cast<std::uint8_t>(p);
            if (marks[i] == kValley) break;
        }
    }
}

int ChannelPeakMap::Build(Image* image, int passes, int apply) {
    if (!image || !image->valid || image->bitsPerPixel != 24) return 0;
    redCount.fill(0);
    greenCount.fill(0);
    blueCount.fill(0);
    imaging::ImageAccess<Image> access(image);
    const int width = image->width;
    for (int y = 0; y < image->height; ++y) {
        const std::uint8_t* p = access.Row(y);
        // Each pixel is three bytes in the order blue, green, red.
        for (int x = 0; x < width; ++x, p += 3) {
            ++blueCount[p[0]];
            ++greenCount[p[1]];
            ++redCount[p[2]];
        }
    }
    // Smoothing has to come before PeakTable, where each small ripple left in the counts would
    // become a peak of its own.
    SmoothHistogram(redCount, passes);
    SmoothHistogram(greenCount, passes);
    SmoothHistogram(blueCount, passes);
    PeakTable(redCount, red.data());
    PeakTable(greenCount, green.data());
    PeakTable(blueCount, blue.data());
    if (apply) {
        for (int y = 0; y < image->height; ++y) {
            std::uint8_t* p = access.Row(y);
            for (int x = 0; x < width; ++x, p += 3) {
                p[0] = blue[p[0]];
                p[1] = green[p[1]];
                p[2] = red[p[2]];
            }
        }
    }
    return 1;
}

}  // namespace canvora::act
