// Channel histograms: smoothing, percentiles, the equalising table, and the
// peak posterisation that moves each channel value to the top of its
// histogram hill. Counts are 64-bit: a picture's pixel count may exceed an int.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "engine/curves/byte_table.h"

class Image;

namespace canvora::act {

using Histogram = std::array<std::int64_t, 256>;

// passes rounds over entries 1..254 in increasing order, each becoming
// (entry + (left + right) / 2) / 2 with the left one already updated
// (integer divisions); the end entries stay.
void SmoothHistogram(Histogram& histogram, int passes);

// The first index of histogram[0..count) whose running sum reaches target,
// else count - 1 (count limited to the entries held; 0 when none). A negative
// target clears those entries and gives 0.
int HistogramPercentile(int count, std::int64_t target, std::span<std::int64_t> histogram);

// The table that spreads the histogram's levels evenly: entry i =
// trunc(255 (S_i - S_0) / (S_255 - S_0)) with S the running sums; the
// identity when that range is 0 or less.
engine::ByteTable EqualizingTable(const Histogram& histogram);

class ChannelPeakMap {
public:
    // Identity maps, empty histograms.
    ChannelPeakMap();

    // Counts the red, green and blue values of a 24-bit picture, smooths each
    // histogram passes times, builds each channel's peak map and, when apply
    // is not 0, maps every pixel's channels through them in place. Returns 1;
    // 0 without effect for a null or invalid picture or one of another depth.
    int Build(Image* image, int passes, int apply);

    // The peak map of one histogram: turning points are marked walking up
    // the levels (a peak on the first lower level after a rise, a valley on
    // the first higher level after a fall; the ends by their neighbour), and
    // every peak takes the levels out to the nearest valley on either side,
    // the valley included (one between two peaks goes to the later peak).
    static void PeakTable(const Histogram& histogram, std::uint8_t map[256]);

    std::array<std::uint8_t, 256> red, green, blue;
    Histogram redCount{}, greenCount{}, blueCount{};
};

}  // namespace canvora::act
