/*
 * Cleans up the 24-bit source and the 8-bit index picture of an attached request, and derives a
 * map of the index regions. Attach caches the picture pointers and sizes that the filters read, so
 * it has to come first. The region members share state: a flood leaves its spans in flood_ and its
 * totals in regionTotal_, sums_ or neighbours_, and the paint or merge step reads them, so no
 * other flood may come between the two. RegionMap works on its own copy of the index, where byte
 * values from kProcessed up record the progress of each region.
 */
#include "act/quantize/color_quantizer.h"

#include <algorithm>
#include <cstring>

#include "engine/planes/label_mode_filter.h"
#include "imaging/image_access.h"

namespace canvora::act {

namespace {

constexpr int kCells = imaging::kQuantizerCells;

inline int Squared(int v) { return v * v; }

}  // namespace

// First room for seeds and spans; the flood store grows from there.
ColorQuantizer::ColorQuantizer() : work_(VMEM_SECTION), flood_(1024, 1024) {}

ColorQuantizer::~ColorQuantizer() = default;

// The base class decides whether the request is accepted. On refusal the cached pointers become
// null and the sizes 0, which is what the guards of the other members test. The pointers are
// borrowed and read again by later calls, so the request and its pictures must outlive them.
int ColorQuantizer::Attach(ColorQuantizerRequest* request) {
    const int attached = imaging::ColorQuantizer::Attach(request);
    request_ = attached ? request : nullptr;
    source_ = attached ? request->source : nullptr;
    index_ = attached ? request->index : nullptr;
    // The index picture is walked with the source's width and height, so it must be at least as
    // large.
    width_ = attached ? source_->width : 0;
    height_ = attached ? source_->height : 0;
    sourceRowBytes_ = attached ? source_->rowBytes : 0;
    indexRowBytes_ = attached ? index_->rowBytes : 0;
    return attached;
}

// The upper clamp matters because the count bounds a loop over neighbours_, which has 256 entries.
int ColorQuantizer::PaletteCount() const { return request_ ? std::clamp(request_->count, 0, 256) : 0; }

// Reads the palette through request_ without a test, so callers must have checked that something
// is attached. The result stays squared; MergeRegion compares it with a squared limit.
int ColorQuantizer::PaletteDistance(int a, int b) const {
    const ColorQuantizerRequest& r = *request_;
    return Squared(r.red[a] - r.red[b]) + Squared(r.green[a] - r.green[b]) + Squared(r.blue[a] - r.blue[b]);
}

// The first pass goes from the quantiser's cells to scratch and the second goes back, so the
// result ends in the quantiser's own histogram and each pass reads counts it has not altered
// itself.
std::int64_t ColorQuantizer::SharpenHistogram() {
    std::int64_t* cells = HistogramCells();
    std::vector<std::int64_t> scratch(kCells * kCells * kCells);
    auto at = [](int x, int y, int z) { return (x * kCells + y) * kCells + z; };
    std::int64_t sum = 0;
    auto pass = [&](const std::int64_t* from, std::int64_t* to) {
        // Reset in each pass, so the value returned belongs to the second one.
        sum = 0;
        for (int x = 0; x < kCells; ++x)
            for (int y = 0; y < kCells; ++y)
                for (int z = 0; z < kCells; ++z) {
                    const std::int64_t b = from[at(x, y, z)];
                    std::int64_t value = b;
                    // Empty cells stay empty: sharpening never spreads counts into colours the
                    // picture does not have, and a cell emptied by the first pass is not revived
                    // by the second.
                    if (b > 0) {
                        std::int64_t total = 0;
                        int count = 0;
                        // The clamped bounds drop neighbours past the cube's faces, and count
                        // follows: 26 for an inner cell, 7 in a corner. The mean therefore divides
                        // by what was really added.
                        for (int i = std::max(x - 1, 0); i <= std::min(x + 1, kCells - 1); ++i)
                            for (int j = std::max(y - 1, 0); j <= std::min(y + 1, kCells - 1); ++j)
                                for (int k = std::max(z - 1, 0); k <= std::min(z + 1, kCells - 1); ++k) {
                                    if (i == x && j == y && k == z) continue;
                                    total += from[at(i, j, k)];
                                    ++count;
                                }
                        const std::int64_t c = total / count;
                        // A peak grows and a cell in the shadow of larger ones shrinks. With b =
                        // 10 and c = 4 the result is 10 + 3 = 13; with b = 2 and c = 9 it is 2 - 3
                        // = -1, raised to 0.
                        value = std::max<std::int64_t>(0, b + (b - c) / 2);
                    }
                    to[at(x, y, z)] = value;
                    sum += value;
                }
    };
    pass(cells, scratch.data());
    pass(scratch.data(), cells);
    return sum;
}

void ColorQuantizer::ModeFilter(int passes) {
    if (!index_) return;
    const imaging::ImageAccess access(index_);
    engine::LabelModePasses({access.Bits(), width_, height_, indexRowBytes_, 1}, passes);
}

// Each pass reads one buffer and writes the other, so no pixel sees a label changed in the same
// pass. The second pass brings the result back into the index picture.
void ColorQuantizer::MajorityFilter(int radius) {
    if (!index_) return;
    // A radius beyond the longer side would reach no further pixels. A negative one becomes 0,
    // where each pixel meets only itself and keeps its label.
    radius = std::clamp(radius, 0, std::max(width_, height_));
    const imaging::ImageAccess access(index_);
    std::uint8_t* bits = access.Bits();
    const int w = width_, h = height_;
    const std::int64_t rowBytes = indexRowBytes_;
    // The copy has the picture's row stride, so one offset formula serves both buffers.
    std::vector<std::uint8_t> other(static_cast<std::size_t>(rowBytes) * h);
    // Every entry must be 0 between two pixels; the pass restores this itself instead of clearing
    // all 256 entries each time.
    int counts[256] = {};
    auto pass = [&](const std::uint8_t* from, std::uint8_t* to) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const int own = from[y * rowBytes + x];
                int best = own, bestCount = 1;
                counts[own] = 1;
                auto visit = [&](int label) {
                    // Ties stay with the label that reached the count first. If a pixel of label 7
                    // meets 3, 3, 7, the second 3 takes the lead with 2, and the returning 7 also
                    // reaches 2 but does not pass it, so 3 wins.
                    if (++counts[label] > bestCount) {
                        best = label;
                        bestCount = counts[label];
                    }
                };
                // The order of these four walks settles ties, so swapping them changes the
                // picture.
                for (int k = 1; k <= radius && y - k >= 0; ++k) visit(from[(y - k) * rowBytes + x]);
                for (int k = 1; k <= radius && y + k < h; ++k) visit(from[(y + k) * rowBytes + x]);
                for (int k = 1; k <= radius && x - k >= 0; ++k) visit(from[y * rowBytes + x - k]);
                for (int k = 1; k <= radius && x + k < w; ++k) visit(from[y * rowBytes + x + k]);
                to[y * rowBytes + x] = static_cast<std::uint8_t>(best);
                // Only the labels just counted are cleared.
                counts[own] = 0;
                // These walks must cover the same pixels as the counting ones; a label missed here
                // would carry its count into the next pixel.
                for (int k = 1; k <= radius && y - k >= 0; ++k) counts[from[(y - k) * rowBytes + x]] = 0;
                for (int k = 1; k <= radius && y + k < h; ++k) counts[from[(y + k) * rowBytes + x]] = 0;
                for (int k = 1; k <= radius && x - k >= 0; ++k) counts[from[y * rowBytes + x - k]] = 0;
                for (int k = 1; k <= radius && x + k < w; ++k) counts[from[y * rowBytes + x + k]] = 0;
            }
        }
    };
    pass(bits, other.data());
    pass(other.data(), bits);
}

// Works in place, so a pixel replaced early in a sweep already counts with its new label for the
// pixels after it. The outermost rows and columns are never changed but do count as neighbours,
// and a picture under 3 x 3 has no inside pixels.
void ColorQuantizer::RemoveSpecks(int passes) {
    if (!index_ || width_ < 3 || height_ < 3) return;
    const imaging::ImageAccess access(index_);
    std::uint8_t* bits = access.Bits();
    const std::int64_t rowBytes = indexRowBytes_;
    for (int pass = 0; pass < passes; ++pass) {
        bool changed = false;
        for (int y = 1; y < height_ - 1; ++y) {
            for (int x = 1; x < width_ - 1; ++x) {
                const int own = bits[y * rowBytes + x];
                int same = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) same += bits[(y + dy) * rowBytes + x + dx] == own;
                // The count includes the pixel itself, so one with three like neighbours is
                // replaced and one with four stays.
                if (same > 4) continue;
                int best = own, bestDistance = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int label = bits[(y + dy) * rowBytes + x + dx];
                        if (label == own) continue;
                        const int d = PaletteDistance(own, label);
                        // best == own means that no candidate has been found yet, as labels equal
                        // to own were skipped above. Of equally near labels the first in row order
                        // stays.
                        if (best == own || d < bestDistance) {
                            best = label;
                            bestDistance = d;
                        }
                    }
                if (best != own) {
                    bits[y * rowBytes + x] = static_cast<std::uint8_t>(best);
                    changed = true;
                }
            }
        }
        // Another sweep would see the same picture and again change nothing.
        if (!changed) break;
    }
}

// Two passes through a second buffer, as in MajorityFilter: the means of a pass come from
// unchanged pixels, and the result ends in the source. From 2 x 2 up, each pixel has at least one
// diagonal neighbour.
void ColorQuantizer::SmoothDiagonal() {
    if (!source_ || width_ < 2 || height_ < 2) return;
    const imaging::ImageAccess access(source_);
    std::uint8_t* bits = access.Bits();
    const int w = width_, h = height_;
    const std::int64_t rowBytes = sourceRowBytes_;
    std::vector<std::uint8_t> other(static_cast<std::size_t>(rowBytes) * h);
    auto energy = [](int a, int b, int c) { return a * a + b * b + c * c; };
    auto pass = [&](const std::uint8_t* from, std::uint8_t* to) {
        // The order counts: the first neighbour of equal cost wins.
        const int neighbours[4][2] = {{1, -1}, {-1, -1}, {-1, 1}, {1, 1}};
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const std::uint8_t* p = from + y * rowBytes + 3 * x;
                const int own = energy(p[0], p[1], p[2]);
                int bestCost = 0;
                std::uint8_t mean[3] = {p[0], p[1], p[2]};
                bool found = false;
                for (const auto& n : neighbours) {
                    const int nx = x + n[0], ny = y + n[1];
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                    const std::uint8_t* q = from + ny * rowBytes + 3 * nx;
                    const int m0 = (p[0] + q[0]) / 2, m1 = (p[1] + q[1]) / 2, m2 = (p[2] + q[2]) / 2;
                    // With exact means this is half the squared distance of the two colours: in
                    // one channel 10 and 14 have the mean 12 and cost 100 + 196 - 288 = 8.
                    // Truncation raises the cost: 10 and 13 have the mean 11 and cost 100 + 169 -
                    // 242 = 27.
                    const int cost = own + energy(q[0], q[1], q[2]) - 2 * energy(m0, m1, m2);
                    if (!found || cost < bestCost) {
                        found = true;
                        bestCost = cost;
                        mean[0] = static_cast<std::uint8_t>(m0);
                        mean[1] = static_cast<std::uint8_t>(m1);
                        mean[2] = static_cast<std::uint8_t>(m2);
                    }
                }
                std::memcpy(to + y * rowBytes + 3 * x, mean, 3);
            }
        }
    };
    pass(bits, other.data());
    pass(other.data(), bits);
}

// The first of a pixel's three bytes is blue. Clearing its lowest bit alters the picture slightly,
// a blue of 201 becoming 200, and the old bit is not kept.
void ColorQuantizer::ClearTakenMarks(std::uint8_t* sourceBits) {
    for (int y = 0; y < height_; ++y) {
        std::uint8_t* p = sourceBits + std::int64_t{y} * sourceRowBytes_;
        for (int x = 0; x < width_; ++x, p += 3) p[0] &= 0xFE;
    }
}

void ColorQuantizer::FlattenRegions() {
    if (!source_) return;
    const imaging::ImageAccess access(source_);
    std::uint8_t* bits = access.Bits();
    // Without this, source pixels that happen to have an odd blue would pass for taken and be
    // skipped.
    ClearTakenMarks(bits);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const std::uint8_t* p = bits + std::int64_t{y} * sourceRowBytes_ + 3 * x;
            // Painting leaves blue odd, so pixels of finished regions are passed over here and
            // each pixel is flooded once.
            if (p[0] & 1) continue;
            // The seed colour goes in by value, since the flood changes the seed's own blue byte
            // when it marks it.
            FloodColorRegion(bits, x, y, p[2], p[1], p[0]);
            PaintRegionMean(bits);
        }
    }
}

// The marks are not cleared first, unlike in FlattenRegions: a pixel whose blue is already odd
// stays outside the region.
void ColorQuantizer::FillColorRegion(int x, int y, int red, int green, int blue) {
    if (!source_) return;
    const imaging::ImageAccess access(source_);
    FloodColorRegion(access.Bits(), x, y, red, green, blue);
    PaintRegionMean(access.Bits());
}

// Starts fresh sums, floods from the seed and leaves the spans in flood_ for PaintRegionMean.
void ColorQuantizer::FloodColorRegion(std::uint8_t* sourceBits, int x, int y, int red, int green, int blue) {
    sums_[0] = sums_[1] = sums_[2] = 0;
    regionTotal_ = 0;
    struct ColourRegion {
        ColorQuantizer& q;
        std::uint8_t* bits;
        int red, green, blue;
        std::uint8_t* At(int px, int py) const { return bits + std::int64_t{py} * q.sourceRowBytes_ + 3 * px; }
        bool Inside(int px, int py) const {
            const std::uint8_t* p = At(px, py);
            if (p[0] & 1) return false;
            // The distance is taken to the seed, not to the adjoining pixel, so a slow gradient
            // cannot carry the region away. A difference of 8 in each channel gives 192 and still
            // joins. The seed's blue is made even to match the cleared bytes it is compared with.
            return Squared(p[2] - red) + Squared(p[1] - green) + Squared(p[0] - blue) <= kColorThreshold;
        }
        // The sums take the blue byte with its mark, as the mean is made odd anyway.
        void Mark(int px, int py) {
            std::uint8_t* p = At(px, py);
            p[0] |= 1;
            q.sums_[0] += p[2];
            q.sums_[1] += p[1];
            q.sums_[2] += p[0];
        }
        void Meet(int, int) {}
        bool Span(int x0, int x1, int) {
            // Both span ends are inclusive, hence the 1.
            q.regionTotal_ += x1 - x0 + 1;
            return true;
        }
    } region{*this, sourceBits, red, green, blue & 0xFE};
    engine::FloodFrom(flood_, width_, height_, x, y, region);
}

// Belongs after a colour flood. A label flood replaces the spans and regionTotal_ but leaves sums_
// as they were.
void ColorQuantizer::PaintRegionMean() {
    if (!source_) return;
    const imaging::ImageAccess access(source_);
    PaintRegionMean(access.Bits());
}

void ColorQuantizer::PaintRegionMean(std::uint8_t* sourceBits) {
    std::uint8_t mean[3] = {1, 0, 0};  // blue, green, red of an empty region
    if (regionTotal_ > 0) {
        // The odd blue keeps the painted pixels marked as taken: a sum of 1005 over 10 pixels
        // gives 100 and is painted as 101.
        mean[0] = static_cast<std::uint8_t>((sums_[2] / regionTotal_) | 1);
        mean[1] = static_cast<std::uint8_t>(sums_[1] / regionTotal_);
        mean[2] = static_cast<std::uint8_t>(sums_[0] / regionTotal_);
    }
    for (const engine::FloodSpan& span : flood_.Spans()) {
        std::uint8_t* p = sourceBits + std::int64_t{span.y} * sourceRowBytes_ + 3 * span.x0;
        for (int px = span.x0; px <= span.x1; ++px, p += 3) std::memcpy(p, mean, 3);
    }
}

// The index has no spare bit for a mark, so the taken marks sit in the source's blue bytes at the
// same position. They are not cleared at the end.
void ColorQuantizer::MergeSmallRegions() {
    if (!source_) return;
    const imaging::ImageAccess source(source_);
    const imaging::ImageAccess index(index_);
    std::uint8_t* sourceBits = source.Bits();
    std::uint8_t* indexBits = index.Bits();
    ClearTakenMarks(sourceBits);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            // A merged region keeps its marks, so it is not flooded again under its new label, and
            // each pixel is relabelled at most once per call. Regions flooded later do meet the
            // new label as their neighbour.
            if (sourceBits[std::int64_t{y} * sourceRowBytes_ + 3 * x] & 1) continue;
            const int label = indexBits[std::int64_t{y} * indexRowBytes_ + x];
            FloodLabelRegion(sourceBits, indexBits, x, y, label);
            MergeRegion(indexBits, label);
        }
    }
}

// Marks from earlier fills still count, so pixels already taken do not join the region even when
// they have its label.
void ColorQuantizer::FillLabelRegion(int x, int y, int label) {
    if (!source_) return;
    const imaging::ImageAccess source(source_);
    const imaging::ImageAccess index(index_);
    FloodLabelRegion(source.Bits(), index.Bits(), x, y, label);
    MergeRegion(index.Bits(), label);
}

// Gathers what MergeRegion needs: the spans, the region's size and the labels it touches. The
// index is only read here; the marks go into the source.
void ColorQuantizer::FloodLabelRegion(std::uint8_t* sourceBits, const std::uint8_t* indexBits, int x, int y,
                                      int label) {
    regionTotal_ = 0;
    std::fill(std::begin(neighbours_), std::end(neighbours_), 0);
    contacts_ = 0;
    struct LabelRegion {
        ColorQuantizer& q;
        std::uint8_t* sourceBits;
        const std::uint8_t* indexBits;
        int label;
        int LabelAt(int px, int py) const { return indexBits[std::int64_t{py} * q.indexRowBytes_ + px]; }
        std::uint8_t& TakenMark(int px, int py) const {
            return sourceBits[std::int64_t{py} * q.sourceRowBytes_ + 3 * px];
        }
        bool Inside(int px, int py) const { return LabelAt(px, py) == label && !(TakenMark(px, py) & 1); }
        void Mark(int px, int py) const { TakenMark(px, py) |= 1; }
        void Meet(int px, int py) {
            const int other = LabelAt(px, py);
            // A pixel with the region's own label can fail Inside because it is already taken; it
            // must not count as a neighbour to merge into.
            if (other == label) return;
            ++q.neighbours_[other];
            ++q.contacts_;
        }
        bool Span(int x0, int x1, int) {
            q.regionTotal_ += x1 - x0 + 1;
            return true;
        }
    } region{*this, sourceBits, indexBits, label};
    engine::FloodFrom(flood_, width_, height_, x, y, region);
}

// Relabels the region of the last label flood, so label must be the one that flood was given.
int ColorQuantizer::MergeRegion(int label) {
    if (!index_) return 0;
    const imaging::ImageAccess access(index_);
    return MergeRegion(access.Bits(), label);
}

int ColorQuantizer::MergeRegion(std::uint8_t* indexBits, int label) {
    if (label < 0 || label > 255) return 0;
    // The limit 3a² falls quickly with size. Up to 4 pixels a is 255 and the limit 195075, the
    // largest distance between two 8-bit colours, so any touching palette label will do. At 100
    // pixels a is 10 and the limit 300; above 1020 pixels a is 0 and only an identical colour is
    // accepted.
    const int a = regionTotal_ > 0 ? static_cast<int>(std::min<std::int64_t>(255, 1020 / regionTotal_)) : 0;
    int nearest = -1, nearestDistance = 0;
    for (int other = 0; other < PaletteCount(); ++other) {
        if (other == label || neighbours_[other] <= 0) continue;
        const int d = PaletteDistance(label, other);
        // Of equally near neighbours the lowest label wins.
        if (nearest < 0 || d < nearestDistance) {
            nearest = other;
            nearestDistance = d;
        }
    }
    if (nearest < 0 || 3 * a * a < nearestDistance) return 0;
    for (const engine::FloodSpan& span : flood_.Spans())
        std::memset(indexBits + std::int64_t{span.y} * indexRowBytes_ + span.x0, nearest, span.x1 - span.x0 + 1);
    return 1;
}

// Copies the index into work_, handles its regions one by one, then turns the working values into
// the result. The returned picture is work_ itself, so the next call overwrites it.
Image* ColorQuantizer::RegionMap(int mode) {
    distance_.clear();
    depth_.clear();
    if (!index_ || (mode != 1 && mode != 2)) {
        work_.Clear();
        mapMode_ = 0;
        return nullptr;
    }
    mapMode_ = mode;
    if (!work_.Create(width_, height_, 8)) return nullptr;
    const std::size_t pixels = static_cast<std::size_t>(width_) * height_;
    if (mode == 1) {
        // Only the distance mode needs these planes. The zeros in depth_ remain for pixels that
        // belong to no region.
        distance_.assign(pixels, 0);
        depth_.assign(pixels, 0);
    }
    const imaging::ImageAccess access(&work_);
    std::uint8_t* work = access.Bits();
    const std::int64_t rowBytes = work_.rowBytes;
    {
        const imaging::ImageAccess index(index_);
        for (int y = 0; y < height_; ++y)
            std::memcpy(work + y * rowBytes, index.Bits() + std::int64_t{y} * indexRowBytes_, width_);
    }
    // MarkRegion leaves the region's pixels at kProcessed or above, so the scan starts each region
    // only once, at its first pixel in row order.
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            if (work[y * rowBytes + x] < kProcessed) MarkRegion(x, y, work);
    for (int y = 0; y < height_; ++y) {
        std::uint8_t* row = work + y * rowBytes;
        for (int x = 0; x < width_; ++x) {
            if (mode == 2) {
                // Pixels on the picture's edge become 0 even when they were marked as skeleton.
                const bool border = x == 0 || y == 0 || x == width_ - 1 || y == height_ - 1;
                if (row[x] != kSkeleton || border) row[x] = 0;
            } else {
                row[x] = depth_[static_cast<std::size_t>(y) * width_ + x];
            }
        }
    }
    distance_.clear();
    depth_.clear();
    return &work_;
}

// Floods the region holding (x, y), turns its label into kCurrent and collects its bounding box,
// then hands both to the step that mapMode_ selects. The box starts as the seed alone and grows
// with each span.
void ColorQuantizer::MarkRegion(int x, int y, std::uint8_t* work) {
    struct WorkRegion {
        std::uint8_t* work;
        std::int64_t rowBytes;
        std::uint8_t value;
        Box box;
        // The seed's label is below kProcessed, so a pixel set to kCurrent no longer matches and
        // is not entered twice.
        bool Inside(int px, int py) const { return work[py * rowBytes + px] == value; }
        void Mark(int px, int py) const { work[py * rowBytes + px] = kCurrent; }
        void Meet(int, int) {}
        bool Span(int x0, int x1, int py) {
            box.left = std::min(box.left, x0);
            box.right = std::max(box.right, x1);
            box.top = std::min(box.top, py);
            box.bottom = std::max(box.bottom, py);
            return true;
        }
    } region{work, work_.rowBytes, work[y * std::int64_t{work_.rowBytes} + x], {x, y, x, y}};
    engine::FloodFrom(flood_, width_, height_, x, y, region);
    if (mapMode_ == 1)
        RegionDistance(region.box, work);
    else
        ThinRegion(region.box, work);
}

// City-block distance to the outside in two sweeps, then scaled to bytes. Results go to depth_,
// not to work, where the values still have to tell regions apart.
void ColorQuantizer::RegionDistance(const Box& box, std::uint8_t* work) {
    const std::int64_t rowBytes = work_.rowBytes;
    auto d = [&](int x, int y) -> std::int32_t& { return distance_[static_cast<std::size_t>(y) * width_ + x]; };
    for (int y = box.top; y <= box.bottom; ++y)
        for (int x = box.left; x <= box.right; ++x) {
            std::uint8_t& w = work[y * rowBytes + x];
            // The box can overlap those of finished regions and zero their distances. That does no
            // harm, as their results already lie in depth_.
            d(x, y) = w == kCurrent ? 1 : 0;
            if (w == kCurrent) w = kProcessed;
        }
    // A neighbour outside the box counts as 0, so the rim gets 1.
    auto inBox = [&](int x, int y) { return x >= box.left && x <= box.right && y >= box.top && y <= box.bottom; };
    auto near = [&](int x, int y) { return inBox(x, y) ? d(x, y) : 0; };
    // The forward sweep knows only the way to the left and upper rim; the backward one adds right
    // and lower. The middle row of a 5 x 5 square reads 1 2 3 3 3 after the first and 1 2 3 2 1
    // after the second.
    for (int y = box.top; y <= box.bottom; ++y)
        for (int x = box.left; x <= box.right; ++x)
            if (d(x, y) != 0) d(x, y) = std::min(near(x - 1, y) + 1, near(x, y - 1) + 1);
    // Starting at 1 keeps the division below defined.
    std::int32_t deepest = 1;
    for (int y = box.bottom; y >= box.top; --y)
        for (int x = box.right; x >= box.left; --x)
            if (d(x, y) != 0) {
                d(x, y) = std::min({d(x, y), near(x + 1, y) + 1, near(x, y + 1) + 1});
                deepest = std::max(deepest, d(x, y));
            }
    // With a deepest value of 3, the distances 1, 2 and 3 become 85, 170 and 255. The added 1
    // keeps region pixels apart from the 0 of the rest, and the 64-bit product cannot overflow.
    for (int y = box.top; y <= box.bottom; ++y)
        for (int x = box.left; x <= box.right; ++x)
            if (d(x, y) != 0)
                depth_[static_cast<std::size_t>(y) * width_ + x] =
                    static_cast<std::uint8_t>(std::int64_t{d(x, y)} * 254 / deepest + 1);
}

// Peels the region from four sides in turn. A pixel exposed on the current side is removed, or
// fixed as skeleton when its removal would cut its neighbours apart.
void ColorQuantizer::ThinRegion(const Box& box, std::uint8_t* work) {
    const std::int64_t rowBytes = work_.rowBytes;
    auto inBox = [&](int x, int y) { return x >= box.left && x <= box.right && y >= box.top && y <= box.bottom; };
    auto value = [&](int x, int y) -> std::uint8_t& { return work[y * rowBytes + x]; };
    // Removed marks still count as present, so all pixels of a sweep are judged on the same shape.
    // Positions outside the box count as absent.
    auto present = [&](int x, int y) { return inBox(x, y) && value(x, y) > kProcessed; };
    // Sweep directions: right, row after, left, row before.
    const int directions[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    // Within a sweep no decision changes another: an examined pixel becomes a
    // skeleton or removed mark, both still present and neither below
    // kCurrent. So a sweep needs only the region's pixels beside something
    // below kCurrent (the frontier), in any order, and the frontier grows
    // only round the pixels a sweep removes.
    auto exposed = [&](int x, int y) {
        if (value(x, y) != kCurrent) return false;
        for (const auto& dir : directions) {
            const int nx = x + dir[0], ny = y + dir[1];
            if (inBox(nx, ny) && value(nx, ny) < kCurrent) return true;
        }
        return false;
    };
    std::vector<engine::FloodSeed> frontier, removed;
    for (int y = box.top; y <= box.bottom; ++y)
        for (int x = box.left; x <= box.right; ++x)
            if (exposed(x, y)) frontier.push_back({x, y});
    const int iterations = std::max(box.right - box.left, box.bottom - box.top);
    for (int iteration = 0; iteration < iterations; ++iteration) {
        bool examined = false;
        for (const auto& dir : directions) {
            removed.clear();
            for (const engine::FloodSeed& p : frontier) {
                const int x = p.x, y = p.y;
                if (value(x, y) != kCurrent) continue;
                const int nx = x + dir[0], ny = y + dir[1];
                if (!inBox(nx, ny) || value(nx, ny) >= kCurrent) continue;
                // Set for kept pixels too. Each examined pixel loses kCurrent for good, so the
                // work left shrinks with every one.
                examined = true;
                const bool R = present(x + 1, y), L = present(x - 1, y);
                const bool U = present(x, y - 1), D = present(x, y + 1);
                const bool UR = present(x + 1, y - 1), UL = present(x - 1, y - 1);
                const bool DR = present(x + 1, y + 1), DL = present(x - 1, y + 1);
                // The first two cases keep a pixel that bridges the rows or columns on either side
                // of it. The other four keep one that alone links a diagonal neighbour to the
                // rest: with DR and L present but D and R absent, removal would cut DR off. A
                // pixel with a single present neighbour meets no case and is removed.
                const bool keep = (!R && !L && (UL || U || UR) && (DL || D || DR)) ||
                                  (!U && !D && (R || UR || DR) && (L || UL || DL)) ||
                                  (DR && !D && !R && (DL || L || UL || U || UR)) ||
                                  (UR && !U && !R && (DR || D || DL || L || UL)) ||
                                  (UL && !L && !U && (DR || D || DL || UR || R)) ||
                                  (DL && !D && !L && (DR || UL || U || UR || R));
                value(x, y) = keep ? kSkeleton : kRemoved;
                if (!keep) removed.push_back(p);
            }
            // Only now do the removed pixels turn into outside, so the next direction sees the
            // peeled shape.
            for (const engine::FloodSeed& p : removed) value(p.x, p.y) = kProcessed;
            // The frontier keeps its region pixels and takes those the removed ones expose.
            std::erase_if(frontier, [&](const engine::FloodSeed& p) { return value(p.x, p.y) != kCurrent; });
            for (const engine::FloodSeed& p : removed)
                for (const auto& near : directions) {
                    const int nx = p.x + near[0], ny = p.y + near[1];
                    if (inBox(nx, ny) && value(nx, ny) == kCurrent) frontier.push_back({nx, ny});
                }
            // A pixel beside two removed ones is added twice, and one still in the frontier may be
            // added again. Sorting brings the copies together, as std::unique drops only adjacent
            // ones.
            std::sort(frontier.begin(), frontier.end(),
                      [](const engine::FloodSeed& a, const engine::FloodSeed& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
            frontier.erase(std::unique(frontier.begin(), frontier.end(),
                                       [](const engine::FloodSeed& a, const engine::FloodSeed& b) { return a.x == b.x && a.y == b.y; }),
                           frontier.end());
        }
        // Four directions without an exposed pixel leave the shape as it was, so further rounds
        // would find nothing.
        if (!examined) break;
    }
}

}  // namespace canvora::act
