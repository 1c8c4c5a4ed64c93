/*
 * Turns a 24-bit picture into a small palette and a plane of labels, in two steps that share the
 * cell tables, the curve and the palette. Quantize collects a histogram indexed by curved cells,
 * splits it recursively into palette entries, then builds a table indexed by plain, uncurved
 * cells. MapPixels reads only that table and adds up the entries' counts, so it depends on
 * Quantize having run. The curve enters both the histogram and the table, which is why it has to
 * be set before Quantize.
 */
#include "engine1/quantizer/low_quantizer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/planes/image_plane.h"
#include "engine/color/recent_colours.h"
#include "engine1/quantizer/flat_pixels.h"
#include "imaging/color/color_hcl.h"
#include "imaging/image.h"

namespace canvora::engine1 {

using engine::PlaneOf;

LowQuantizer::LowQuantizer(Image* source, Image* plane, const LowColor* palette, int count)
    : source_(source), plane_(plane) {
    // The pointers are tested first, since the later terms read through them. When this is false
    // the width and height stay 0, but a given palette is still copied below, so MergeColors works
    // without pictures.
    valid_ = source && plane && source->valid && plane->valid && source->bitsPerPixel == 24 &&
             plane->bitsPerPixel == 8 && source->width == plane->width && source->height == plane->height;
    if (valid_) {
        width_ = source->width;
        height_ = source->height;
    }
    if (palette && count > 0) {
        count_ = std::min(count, kMaxLowColors);
        std::copy(palette, palette + count_, palette_.begin());
    }
    // The tables start at shift 0, one cell for each 16 values: red 200 gives 12 * 256. Quantize
    // refills them for its own shift.
    for (int i = 0; i < 256; ++i) {
        redCell_[i] = (i >> 4) * 256;
        greenCell_[i] = (i >> 4) * 16;
        blueCell_[i] = i >> 4;
    }
}

void LowQuantizer::SetCurve(double gain, double centre, double low, double high) {
    curve_.Logistic(gain, centre, low, high);
}

int LowQuantizer::CurvedCell(int red, int green, int blue) const {
    imaging::ColorHcl c{red, green, blue, 0, 0, 0};
    imaging::RgbToHcl(&c);
    // Only the chroma passes through the curve; hue and lightness go back as they were read. The
    // resulting cell also follows the shift, through the three tables.
    c.chroma = curve_[c.chroma];
    imaging::HclToRgb(&c);
    return redCell_[c.red] + greenCell_[c.green] + blueCell_[c.blue];
}

int LowQuantizer::Quantize(int colors, int shift) {
    // Emptied before the checks, so that a refused call leaves no palette of an earlier run
    // behind.
    count_ = 0;
    if (!valid_ || colors < 2 || colors > kMaxLowColors) return 0;
    const int s = std::clamp(shift, 0, 4);
    for (int i = 0; i < 256; ++i) {
        // The cell number is cut down to a multiple of 2^s. With s = 1, 200 and 220 both give 6
        // after the first shift and 12 after the second; with s = 4 every value gives 0 and a
        // single cell remains.
        const int c = (i >> (s + 4)) << s;
        redCell_[i] = c * 256;
        greenCell_[i] = c * 16;
        blueCell_[i] = c;
    }
    const std::uint64_t weight = Histogram();
    // The root box covers the whole grid. Its weight must be the exact sum of the histogram,
    // because SplitBox divides by it when sharing out colours.
    SplitBox({weight, colors, 0, 0, 0}, 16);
    for (LowColor& entry : palette_) entry.total = entry.inside = entry.outside = 0;
    BuildTable();

    std::uint8_t* table = plane_->GetPalette();
    const int entries = std::min(plane_->paletteCount, kMaxLowColors);
    for (int i = 0; table && i < entries; ++i) {
        const bool used = i < count_;
        table[4 * i] = used ? palette_[i].blue : 0;
        table[4 * i + 1] = used ? palette_[i].green : 0;
        table[4 * i + 2] = used ? palette_[i].red : 0;
        table[4 * i + 3] = 0;
    }
    plane_->Release();
    return 1;
}

std::uint64_t LowQuantizer::Histogram() {
    std::vector<std::uint64_t> counts(4096, 0);
    // Flat areas repeat their colours: the cells of recent colours are
    // remembered.
    engine::RecentColours<std::uint32_t> recent;
    const engine::ImagePlane picture = PlaneOf(source_);
    const int w = width_, h = height_;
    // At least 1, so that a picture one pixel wide or high doesn't divide by zero in the weights.
    const int half = std::max(std::min(w, h) / 2, 1);
    // From 1 at the border to 6 in the middle: d * 5 / half + 1 of the
    // distance d to the nearest border, the smaller of a column's and a
    // row's weights (the weight grows with d).
    auto weightAt = [half](int d) { return d * 5 / half + 1; };
    std::vector<int> columnWeight(static_cast<std::size_t>(w));
    for (int x = 0; x < w; ++x) columnWeight[static_cast<std::size_t>(x)] = weightAt(std::min(x, w - 1 - x));
    // Pixels on an edge stay out of the histogram.
    FlatRows flatRows(w);
    std::vector<std::uint8_t> flat(static_cast<std::size_t>(w));
    // The border rows and columns are left out because the flat test needs all four neighbours. A
    // picture less than 3 pixels wide or high therefore counts nothing and ends in the fallback
    // below.
    for (int y = 1; y < h - 1; ++y) {
        const std::uint8_t* row = picture.Row(y);
        flatRows.Mark(picture.Row(y - 1), row, picture.Row(y + 1), flat.data());
        const int rowWeight = weightAt(std::min(y, h - 1 - y));
        for (int x = 1; x < w - 1; ++x) {
            if (!flat[static_cast<std::size_t>(x)]) continue;
            const std::uint8_t* p = row + 3 * x;
            const std::uint32_t cell = recent.Find(engine::ColourKey(p[0], p[1], p[2]), [&] {
                return static_cast<std::uint32_t>(CurvedCell(p[2], p[1], p[0]));
            });
            // The smaller weight also bounds the long side: at 100 x 40, half is 20 and a middle
            // column alone would weigh 49 * 5 / 20 + 1 = 13, but no row of that picture weighs
            // more than 5.
            counts[cell] += static_cast<std::uint64_t>(std::min(columnWeight[static_cast<std::size_t>(x)], rowWeight));
        }
    }
    // Square roots, scaled to bytes, keep the box weights small sums.
    std::uint64_t largest = 0;
    for (std::uint64_t& c : counts) {
        c = static_cast<std::uint64_t>(std::sqrt(static_cast<double>(c)));
        largest = std::max(largest, c);
    }
    // Without a flat pixel the black cell gets the only weight. The palette then has one entry,
    // which the table and MapPixels need to point at.
    if (largest == 0) {
        counts[0] = 1;
        largest = 1;
    }
    std::uint64_t sum = 0;
    for (int i = 0; i < 4096; ++i) {
        std::uint64_t b = counts[static_cast<std::size_t>(i)] * 255 / largest;
        // A cell that was seen keeps a weight of at least 1: with a largest root of 1000, a root
        // of 3 gives 765 / 1000 = 0 and would otherwise vanish.
        if (b == 0 && counts[static_cast<std::size_t>(i)] > 0) b = 1;
        histogram_[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(b);
        sum += b;
    }
    return sum;
}

// Shares box.colors among the eight halves-by-side of the box and recurses through sizes 16, 8, 4
// and 2; at size 2 the octants are single cells and become entries. Colours beyond the first in a
// single cell are not used, so the palette can be smaller than asked for.
void LowQuantizer::SplitBox(const Box& box, int size) {
    const int half = size / 2;
    // The eight octants, heaviest first; equal weights keep their order of
    // making (blue origin fastest, red slowest).
    std::vector<Box> octants;
    octants.reserve(8);
    for (int r = box.r0; r <= box.r0 + half; r += half)
        for (int g = box.g0; g <= box.g0 + half; g += half)
            for (int b = box.b0; b <= box.b0 + half; b += half) {
                std::uint64_t weight = 0;
                for (int i = r; i < r + half; ++i)
                    for (int j = g; j < g + half; ++j)
                        for (int k = b; k < b + half; ++k) weight += histogram_[static_cast<std::size_t>(i * 256 + j * 16 + k)];
                const Box octant{weight, 0, r, g, b};
                const auto place = std::find_if(octants.begin(), octants.end(),
                                                [&](const Box& o) { return octant.weight > o.weight; });
                octants.insert(place, octant);
            }
    // One colour to each octant with weight, heaviest first, while colours
    // last; what remains goes out by weight, the rest of it to the heaviest.
    int remaining = box.colors;
    for (Box& o : octants) {
        if (remaining == 0) break;
        if (o.weight == 0) continue;
        o.colors = 1;
        --remaining;
    }
    // For 10 colours and weights 60, 30 and 10, one each leaves 7. The shares of those are 4, 2
    // and 0, and the 1 lost to truncation goes to the first octant: 6, 3 and 1. The octant weights
    // sum to box.weight, so the shares can't exceed what remains.
    if (remaining > 0 && box.weight > 0) {
        int given = 0;
        for (Box& o : octants) {
            if (o.weight == 0) continue;
            const int share = static_cast<int>(o.weight * static_cast<std::uint64_t>(remaining) / box.weight);
            o.colors += share;
            given += share;
        }
        octants.front().colors += remaining - given;
    }
    for (const Box& o : octants) {
        // This also drops the octants without weight, so a box passed on always has weight and
        // colours.
        if (o.colors < 1) continue;
        if (half > 1) {
            SplitBox(o, half);
        } else if (count_ < kMaxLowColors) {
            LowColor& entry = palette_[static_cast<std::size_t>(count_++)];
            entry = LowColor{};
            // A factor of 17 spreads cells 0 to 15 over 0 to 255: cell 12 becomes 204 and cell 15
            // becomes 255.
            entry.red = static_cast<std::uint8_t>(17 * o.r0);
            entry.green = static_cast<std::uint8_t>(17 * o.g0);
            entry.blue = static_cast<std::uint8_t>(17 * o.b0);
            imaging::ColorHcl c{entry.red, entry.green, entry.blue, 0, 0, 0};
            imaging::RgbToHcl(&c);
            entry.hue = static_cast<std::uint8_t>(c.hue);
            entry.chroma = static_cast<std::uint8_t>(c.chroma);
            entry.lightness = static_cast<std::uint8_t>(c.lightness);
            entry.cellR = static_cast<std::uint8_t>(o.r0);
            entry.cellG = static_cast<std::uint8_t>(o.g0);
            entry.cellB = static_cast<std::uint8_t>(o.b0);
        }
    }
}

// Folds the curve into the table, so that MapPixels can look pixels up by their plain colour. Each
// cell is represented by the colour 17 times its numbers.
void LowQuantizer::BuildTable() {
    for (int r = 0; r < 16; ++r)
        for (int g = 0; g < 16; ++g)
            for (int b = 0; b < 16; ++b) {
                imaging::ColorHcl c{17 * r, 17 * g, 17 * b, 0, 0, 0};
                imaging::RgbToHcl(&c);
                c.chroma = curve_[c.chroma];
                imaging::HclToRgb(&c);
                // 17 * r / 16 is r again for 0 to 15, so a colour that comes back unchanged stays
                // in its own cell.
                const int cr = c.red / 16, cg = c.green / 16, cb = c.blue / 16;
                int best = 0;
                int bestDistance = -1;
                for (int i = 0; i < count_; ++i) {
                    const LowColor& e = palette_[static_cast<std::size_t>(i)];
                    const int d = (cr - e.cellR) * (cr - e.cellR) + (cg - e.cellG) * (cg - e.cellG) +
                                  (cb - e.cellB) * (cb - e.cellB);
                    // A tie keeps the earlier entry, and distance 0 can't be beaten, so the search
                    // may stop there.
                    if (bestDistance < 0 || d < bestDistance) {
                        best = i;
                        bestDistance = d;
                        if (d == 0) break;
                    }
                }
                cellTable_[static_cast<std::size_t>(r * 256 + g * 16 + b)] = static_cast<std::uint8_t>(best);
            }
}

int LowQuantizer::MapPixels() {
    if (!valid_) return 0;
    const engine::ImagePlane picture = PlaneOf(source_);
    const engine::ImagePlane labels = PlaneOf(plane_);
    const CentralArea centre = CentralArea::Of(width_, height_);
    for (int y = 0; y < height_; ++y) {
        const std::uint8_t* p = picture.Row(y);
        std::uint8_t* out = labels.Row(y);
        const bool rowInside = centre.yLow < y && y < centre.yHigh;
        for (int x = 0; x < width_; ++x, p += 3) {
            const int index = cellTable_[static_cast<std::size_t>(redCell_[p[2]] + greenCell_[p[1]] + blueCell_[p[0]])];
            out[x] = static_cast<std::uint8_t>(index);
            LowColor& entry = palette_[static_cast<std::size_t>(index)];
            // Border and edge pixels count here too, unlike in the histogram. The counts add to
            // what is there; Quantize is what sets them back to 0.
            ++entry.total;
            if (rowInside && centre.xLow < x && x < centre.xHigh) ++entry.inside;
            else ++entry.outside;
        }
    }
    return 1;
}

}  // namespace canvora::engine1
