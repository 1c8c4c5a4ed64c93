#include "act/render/scan_converter.h"

#include "act/render/row_distance_lanes.h"
#include "act/render/row_distance_pairs.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace canvora::act {

namespace {

// How near the row a band's end lies to be measured from first.
constexpr int kNearRows = 2;

// Columns per block of the row whose largest held distance is kept, and the
// shortest part of a band that is measured block by block.
constexpr int kBlockShift = 6;
constexpr int kBlockColumns = 1 << kBlockShift;
constexpr int kBlockedPart = 4 * kBlockColumns;
// Room for rounding when a block is passed on its bounds alone.
constexpr double kBlockMargin = 1 + 1e-6;

// The integer part of the square root of v >= 0.
std::int64_t IntegerRoot(std::int64_t v) {
    std::int64_t r = static_cast<std::int64_t>(std::sqrt(static_cast<double>(v)));
    while (r > 0 && r * r > v) --r;
    while ((r + 1) * (r + 1) <= v) ++r;
    return r;
}

// The quotient rounded down, for a positive divisor b with its reciprocal
// (a product of doubles set right, cheaper than a division). The guess is
// truncated, not floored: the steps after set it right either way, and
// floor is a library call on a plain x86-64 build.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b, double inverseB) {
    std::int64_t q = static_cast<std::int64_t>(double(a) * inverseB);
    while (q * b > a) --q;
    while ((q + 1) * b <= a) ++q;
    return q;
}

using Ranges = std::vector<std::pair<int, int>>;

// Adds `whole` to each of count coverage bytes, held to 255: the pixels a
// covered range spans whole, sixteen at a time where SSE2 is at hand.
void AddWhole(std::uint8_t* coverage, int count, std::uint8_t whole) {
    int p = 0;
#if defined(__SSE2__)
    const __m128i add = _mm_set1_epi8(static_cast<char>(whole));
    for (; p + 16 <= count; p += 16) {
        __m128i* at = reinterpret_cast<__m128i*>(coverage + p);
        _mm_storeu_si128(at, _mm_adds_epu8(_mm_loadu_si128(at), add));
    }
#endif
    for (; p < count; ++p) coverage[p] = static_cast<std::uint8_t>(std::min(255, coverage[p] + whole));
}

// Sorts column ranges and joins those that overlap or touch. The bands of a
// row come along the outline, so neighbours in the list mostly overlap:
// joining those first leaves little to sort.
void Merge(Ranges& ranges) {
    if (ranges.size() < 2) return;
    auto join = [&ranges] {
        std::size_t last = 0;
        for (std::size_t i = 1; i < ranges.size(); ++i) {
            if (ranges[i].first <= ranges[last].second + 1 && ranges[last].first <= ranges[i].second + 1) {
                ranges[last].first = std::min(ranges[last].first, ranges[i].first);
                ranges[last].second = std::max(ranges[last].second, ranges[i].second);
            } else {
                ranges[++last] = ranges[i];
            }
        }
        ranges.resize(last + 1);
    };
    join();
    if (ranges.size() < 2) return;
    std::sort(ranges.begin(), ranges.end());
    join();
}

// visit(left, right) for every range two sorted lists share (the second merged).
template <class Visit>
void ForEachShared(const Ranges& a, const Ranges& b, Visit&& visit) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const int left = std::max(a[i].first, b[j].first), right = std::min(a[i].second, b[j].second);
        if (left <= right) visit(left, right);
        if (a[i].second < b[j].second) ++i;
        else ++j;
    }
}

// visit(left, right) for the parts of from..to inside (or outside) a merged list.
template <class Visit>
void ForEachPart(int from, int to, const Ranges& ranges, bool inside, Visit&& visit) {
    auto at = std::lower_bound(ranges.begin(), ranges.end(), from,
                               [](const std::pair<int, int>& range, int column) { return range.second < column; });
    int next = from;  // the first column not yet visited or passed
    for (; at != ranges.end() && at->first <= to; ++at) {
        const int left = std::max(at->first, from), right = std::min(at->second, to);
        if (inside) visit(left, right);
        else if (next < left) visit(next, left - 1);
        next = right + 1;
    }
    if (!inside && next <= to) visit(next, to);
}

// The point of a centre segment nearest to a column, its offset from the
// column and the half-width there.
struct Nearest {
    double ox, oy, squared, radius;
};

}  // namespace

ScanConverter::Centre ScanConverter::Centre::Of(int x0, int y0, int w0, int x1, int y1, int w1) {
    Centre c;
    c.startX = x0;
    c.startY = y0;
    c.startRadius = w0;
    c.endX = x1;
    c.endY = y1;
    c.endRadius = w1;
    c.x0 = x0;
    c.y0 = y0;
    c.w0 = w0;
    c.dx = double(x1) - x0;
    c.dy = double(y1) - y0;
    c.length = c.dx * c.dx + c.dy * c.dy;
    c.inverse = 1.0 / c.length;
    c.radiusStep = double(w1) - w0;
    c.inverseAcross = c.dx != 0 ? 1.0 / std::abs(c.dx) : 0.0;
    c.leftmost = std::min(x0, x1);
    c.rightmost = std::max(x0, x1);
    c.topmost = std::min(y0, y1);
    c.bottommost = std::max(y0, y1);
    c.widest = std::max(w0, w1);
    return c;
}

void ScanConverter::Segment::Place(int left, int right, int row, int place) {
    from = left;
    to = right;
    ordinal = place;
    insideFrom = 0;
    insideTo = -1;
    startLeft = true;
    rowPart = (double(row) - y0) * dy - double(startX) * dx;
    y = row;
    const double gap = std::max({0.0, double(topmost) - row, double(row) - bottommost});
    rowGapSquared = gap * gap;
}

namespace {

Nearest NearestTo(const auto& s, int x) {
    // The projection parameter, held to the segment.
    double t = (s.rowPart + x * s.dx) * s.inverse;
    t = t < 0 ? 0 : t > 1 ? 1 : t;
    const double radius = s.w0 + t * s.radiusStep;
    const double ox = s.x0 + t * s.dx - x, oy = s.y0 + t * s.dy - s.y;
    return {ox, oy, ox * ox + oy * oy, radius};
}

}  // namespace

int ScanConverter::CoverageIncrement(int shift) {
    if (shift < 0) shift = 0;
    if (shift >= 5) return 0;
    const int increment = 256 >> (2 * shift);
    return increment == 256 ? 255 : increment;
}

void ScanConverter::Prepare(const ScanSettings& settings) {
    settings_ = settings;
    lanes_ = wideLanes_ && RowDistanceLanesAvailable();
    subsampleWidth_ = settings.width << settings.shift;
    increment_ = CoverageIncrement(settings.shift);
    covered_.clear();
    coverage_.assign(settings.width, 0);
    touchedLeft_ = rowLeft_ = std::numeric_limits<int>::max();
    touchedRight_ = rowRight_ = std::numeric_limits<int>::min();
    const std::size_t subsamples = settings.edgeDistance ? subsampleWidth_ : 0;
    const std::size_t pixels = settings.edgeDistance ? settings.width : 0;
    relative_.assign(subsamples, kNoDistance);
    owner_.assign(subsamples, 0);
    distance_.assign(subsamples, 0);
    offsetX_.assign(subsamples, 0);
    offsetY_.assign(subsamples, 0);
    pixelCount_.assign(pixels, 0);
    pixelRelative_.assign(pixels, 0);
    pixelDistance_.assign(pixels, 0);
    pixelOffsetX_.assign(pixels, 0);
    pixelOffsetY_.assign(pixels, 0);
    segments_.clear();
    blockHeld_.assign(settings.edgeDistance ? (subsampleWidth_ + kBlockColumns - 1) >> kBlockShift : 0, kNoDistance);
    measured_.clear();
    interior_.clear();
    doubtful_.clear();
}

void ScanConverter::AddCovered(int left, int right) {
    covered_.emplace_back(left, right);
    touchedLeft_ = std::min(touchedLeft_, left);
    touchedRight_ = std::max(touchedRight_, right);
}

void ScanConverter::FillSpan(std::int64_t left, std::int64_t right) {
    const std::int64_t width = subsampleWidth_;
    if (left > right) return;
    if (!settings_.wrap) {
        left = std::max<std::int64_t>(left, 0);
        right = std::min(right, width - 1);
        if (left <= right) AddCovered(static_cast<int>(left), static_cast<int>(right));
        return;
    }
    if (right - left + 1 >= width) {
        AddCovered(0, static_cast<int>(width - 1));
        return;
    }
    const std::int64_t start = ((left % width) + width) % width;
    const std::int64_t length = right - left + 1;
    if (start + length <= width) {
        AddCovered(static_cast<int>(start), static_cast<int>(start + length - 1));
    } else {
        AddCovered(static_cast<int>(start), static_cast<int>(width - 1));
        AddCovered(0, static_cast<int>(start + length - width - 1));
    }
}

void ScanConverter::Store(int column, double relative, double dist, double ox, double oy) {
    const double cap = std::numeric_limits<int>::max();
    relative_[column] = static_cast<int>(relative);
    distance_[column] = static_cast<int>(std::min(dist * 100.0, cap));
    offsetX_[column] = static_cast<int>(std::clamp(ox * 100.0, -cap, cap));
    offsetY_[column] = static_cast<int>(std::clamp(oy * 100.0, -cap, cap));
}

void ScanConverter::MeasureInOrder(const Segment& s, int x) {
    const Nearest n = NearestTo(s, x);
    // A negative width would give a negative distance that wins every
    // comparison: the column keeps what it has.
    if (!(n.radius > 0)) return;
    // Compare squares first and take the root only for a column this
    // stretch wins.
    const double reach = relative_[x] * n.radius / 10000.0;
    if (!(n.squared < reach * reach)) return;
    const double dist = std::sqrt(n.squared);
    const double relative = dist * 10000.0 / n.radius;
    if (!(relative < relative_[x])) return;
    Store(x, relative, dist, n.ox, n.oy);
}

void ScanConverter::SetLineEdge(int left, int right, int y, int x0, int y0, int w0, int x1, int y1, int w1) {
    if (static_cast<int>(relative_.size()) < subsampleWidth_ || subsampleWidth_ == 0) return;
    Segment s;
    static_cast<Centre&>(s) = Centre::Of(x0, y0, w0, x1, y1, w1);
    s.Place(std::max(left, 0), std::min(right, subsampleWidth_ - 1), y, 0);
    if (s.Empty()) return;
    for (int x = s.from; x <= s.to; ++x) MeasureInOrder(s, x);
}

double ScanConverter::BoundAt(int x, int ordinal) const {
    const int held = relative_[x];
    return held + (held < kNoDistance && ordinal < owner_[x] ? 1.0 : 0.0);
}

// Band by band in list order, a column ends with the first band whose whole
// relative distance is the smallest: a later band takes the column only
// below what it holds. So the bands may be measured in any order, keeping
// the lowest whole distance and on a tie the earlier band; measured nearest
// first, most columns hold their final distance early and the rest of the
// bands are passed over by a comparison of squares. That holds as long as
// the winner's squared comparison agrees with its quotient; a winner too
// near the next whole unit for that to be sure has its column measured
// again the first way.
void ScanConverter::MeasureColumn(const Segment& s, int x) { MeasureColumnFromStretch(Row(), StretchOf(s), x); }

RowDistances ScanConverter::Row() {
    return {relative_.data(), owner_.data(), distance_.data(), offsetX_.data(), offsetY_.data(), &doubtful_};
}

RowStretch ScanConverter::StretchOf(const Segment& s) {
    return {s.x0, s.y0, s.w0, s.dx, s.dy, s.inverse, s.rowPart, s.radiusStep, s.y, s.ordinal};
}


void ScanConverter::MeasureInside(const Segment& s, int from, int to) {
    // Four at a time pays where there are four columns.
    if (lanes_ && to - from >= 3) {
        MeasureFromStretch(Row(), StretchOf(s), from, to);
        return;
    }
    for (int x = MeasurePairsFromStretch(Row(), StretchOf(s), from, to); x <= to; ++x) MeasureColumn(s, x);
}

void ScanConverter::MeasureEnd(const Segment& s, int from, int to, int endX, int endY, int endRadius) {
    // Here the nearest point is the end (endX, endY) itself: a column whose
    // distance from it certainly cannot come below its bound is passed.
    if (lanes_ && to - from >= 7) {
        MeasureFromEndPoint(Row(), from, to, static_cast<int>(s.y), endX, endY, endRadius, s.ordinal);
        return;
    }
    const double gap = double(endY) - s.y;
    const double gapSquared = gap * gap;
    const double scale = double(endRadius) * endRadius * 1e-8 * kCertainly;
    for (int x = MeasurePairsNearEnd(Row(), StretchOf(s), from, to, endX, endY, endRadius); x <= to; ++x) {
        const double across = double(x) - endX;
        const double bound = BoundAt(x, s.ordinal);
        if (across * across + gapSquared < bound * bound * scale) MeasureColumn(s, x);
    }
}

// A block is passed when even the point of the segment's box nearest to it,
// at the segment's widest radius, lies beyond the largest distance a column
// of the block holds plus the whole unit an earlier band may win a tie by:
// measuring would take no column, so passing it leaves every column as it is.
bool ScanConverter::CannotTakeAny(const Segment& s, int block, int left, int right) const {
    const double across = std::max({0.0, double(s.leftmost) - right, double(left) - s.rightmost});
    const double reach = (blockHeld_[block] + 1.0) * s.widest;
    return (across * across + s.rowGapSquared) * 1e8 > reach * reach * kBlockMargin;
}

void ScanConverter::SettleBlock(int block) {
    const int first = block << kBlockShift, last = std::min(first + kBlockColumns, subsampleWidth_);
    int held = 0;
    for (int x = first; x < last; ++x) held = std::max(held, relative_[x]);
    blockHeld_[block] = held;
}

template <class Measure>
void ScanConverter::MeasureUnsettled(const Segment& s, int from, int to, const Measure& measure) {
    // A short part (most of them: strokes are narrow) costs less measured
    // whole than its blocks cost to look at.
    if (to - from < kBlockedPart) {
        if (from <= to) measure(from, to);
        return;
    }
    for (int left = from; left <= to;) {
        const int block = left >> kBlockShift;
        const int right = std::min(to, ((block + 1) << kBlockShift) - 1);
        if (!CannotTakeAny(s, block, left, right)) {
            measure(left, right);
            SettleBlock(block);
        }
        left = right + 1;
    }
}

void ScanConverter::MeasureEndsOfPart(const Segment& s, int left, int right, bool leftEnd, bool rightEnd) {
    if (leftEnd) {
        const int x = s.startLeft ? s.startX : s.endX, y = s.startLeft ? s.startY : s.endY;
        const int radius = s.startLeft ? s.startRadius : s.endRadius;
        MeasureUnsettled(s, left, std::min(right, s.insideFrom - 1),
                         [&](int from, int to) { MeasureEnd(s, from, to, x, y, radius); });
    }
    if (rightEnd) {
        const int x = s.startLeft ? s.endX : s.startX, y = s.startLeft ? s.endY : s.startY;
        const int radius = s.startLeft ? s.endRadius : s.startRadius;
        MeasureUnsettled(s, std::max(left, s.insideTo + 1), right,
                         [&](int from, int to) { MeasureEnd(s, from, to, x, y, radius); });
    }
}

void ScanConverter::SplitAtEnds(Segment& s) {
    // The projection rowPart + x dx in integers: 0 or below meets the start
    // exactly, above length the end; length itself may stop a hair short of
    // the end, so it counts as inside.
    const std::int64_t y = static_cast<std::int64_t>(s.y);
    const std::int64_t dx = std::int64_t{s.endX} - s.startX, dy = std::int64_t{s.endY} - s.startY;
    const std::int64_t length = dx * dx + dy * dy;
    const std::int64_t at0 = (y - s.startY) * dy - std::int64_t{s.startX} * dx;
    std::int64_t first, last;
    if (dx > 0) {
        first = FloorDiv(-at0, dx, s.inverseAcross) + 1;
        last = FloorDiv(length - at0, dx, s.inverseAcross);
    } else if (dx < 0) {
        first = -FloorDiv(length - at0, -dx, s.inverseAcross);
        last = -FloorDiv(-at0, -dx, s.inverseAcross) - 1;
    } else if (at0 > 0 && at0 <= length) {
        first = s.from;
        last = s.to;
    } else {
        first = std::int64_t{s.to} + 1;
        last = s.to;
    }
    s.startLeft = dx > 0 || (dx == 0 && at0 <= 0);
    s.insideFrom = static_cast<int>(std::clamp<std::int64_t>(first, s.from, std::int64_t{s.to} + 1));
    s.insideTo = static_cast<int>(std::clamp<std::int64_t>(last, s.insideFrom - 1, s.to));
}

void ScanConverter::MeasureRow() {
    // Only columns whose distance is summed are measured: painted as the
    // interior alone, those the interior covers; painted both ways, those
    // outside it (its distances are dropped).
    const bool stroke = settings_.paintMode != 2, interior = settings_.paintMode != 1;
    Ranges& parts = stroke ? interior_ : covered_;
    Merge(parts);
    auto forEachPart = [&](const Segment& s, auto&& visit) {
        if (interior) ForEachPart(s.from, s.to, parts, !stroke, visit);
        else visit(s.from, s.to);
    };
    // Short bands first, in their order, then the long ones (measured block
    // by block) nearest the row first, relative to their width: a column then
    // mostly holds its final distance early, and whole blocks of it are
    // passed for the bands after. Only the long ones are sorted: a row may
    // hold thousands of short ones.
    nearestFirst_.clear();
    for (std::size_t i = 0; i < segments_.size(); ++i)
        if (segments_[i]->to - segments_[i]->from < kBlockedPart) nearestFirst_.push_back(static_cast<int>(i));
    const std::size_t shortBands = nearestFirst_.size();
    for (std::size_t i = 0; i < segments_.size(); ++i)
        if (segments_[i]->to - segments_[i]->from >= kBlockedPart) nearestFirst_.push_back(static_cast<int>(i));
    std::stable_sort(nearestFirst_.begin() + static_cast<std::ptrdiff_t>(shortBands), nearestFirst_.end(),
                     [&](int a, int b) {
                         return segments_[a]->rowGapSquared / (segments_[a]->widest * segments_[a]->widest) <
                                segments_[b]->rowGapSquared / (segments_[b]->widest * segments_[b]->widest);
                     });
    for (const int at : nearestFirst_) {
        Segment& s = *segments_[at];
        bool split = false;
        forEachPart(s, [&](int left, int right) {
            if (!split) SplitAtEnds(s);
            split = true;
            MeasureUnsettled(s, std::max(left, s.insideFrom), std::min(right, s.insideTo),
                             [&](int from, int to) { MeasureInside(s, from, to); });
        });
    }
    // Ends within a few rows of this one first: a column then mostly takes
    // its final distance from the first end that reaches it, and farther
    // ends are passed over by the comparison of squares. The bands with a
    // far end are listed on the first pass, so the second visits only them.
    const auto measureEnds = [&](const Segment& s, bool left, bool right) {
        forEachPart(s, [&](int from, int to) { MeasureEndsOfPart(s, from, to, left, right); });
    };
    farEnds_.clear();
    for (const int at : nearestFirst_) {
        const Segment& s = *segments_[at];
        const int y = static_cast<int>(s.y);
        const bool startNear = std::abs(s.startY - y) <= kNearRows, endNear = std::abs(s.endY - y) <= kNearRows;
        const bool leftNear = s.startLeft ? startNear : endNear, rightNear = s.startLeft ? endNear : startNear;
        if (leftNear || rightNear) measureEnds(s, leftNear, rightNear);
        if (!leftNear || !rightNear) farEnds_.push_back({at, !leftNear, !rightNear});
    }
    for (const FarEnds& far : farEnds_) measureEnds(*segments_[far.band], far.left, far.right);
    for (const int x : doubtful_) {
        relative_[x] = kNoDistance;
        blockHeld_[x >> kBlockShift] = kNoDistance;
        for (const Segment* s : segments_)
            if (s->from <= x && x <= s->to) MeasureInOrder(*s, x);
    }
    doubtful_.clear();
}

void ScanConverter::SumDistances(int left, int right) {
    // Summed pixel by pixel before they are added to the pixel's sums.
    const int shift = settings_.shift;
    for (int p = left >> shift; p <= right >> shift; ++p) {
        const int from = std::max(left, p << shift), to = std::min(right, ((p + 1) << shift) - 1);
        int count = 0;
        std::int64_t relative = 0, distance = 0, offsetX = 0, offsetY = 0;
        for (int c = from; c <= to; ++c) {
            if (relative_[c] >= kNoDistance) continue;
            ++count;
            relative += relative_[c];
            distance += distance_[c];
            offsetX += offsetX_[c];
            offsetY += offsetY_[c];
        }
        pixelCount_[p] += count;
        pixelRelative_[p] += relative;
        pixelDistance_[p] += distance;
        pixelOffsetX_[p] += offsetX;
        pixelOffsetY_[p] += offsetY;
    }
}

void ScanConverter::AccumulateRow() {
    const int shift = settings_.shift;
    Merge(covered_);
    // A covered subsample adds the increment to its pixel, capped at 255.
    auto add = [&](int pixel, int subsamples) {
        std::uint8_t& value = coverage_[pixel];
        value = static_cast<std::uint8_t>(std::min(255, value + subsamples * increment_));
    };
    // A whole pixel's subsamples add at most 255 (shift 0: one of 255).
    const std::uint8_t whole = static_cast<std::uint8_t>((1 << shift) * increment_);
    for (const auto& [left, right] : covered_) {
        const int first = left >> shift, last = right >> shift;
        if (first == last) {
            add(first, right - left + 1);
            continue;
        }
        add(first, ((first + 1) << shift) - left);
        if (last - first > 1) AddWhole(&coverage_[first + 1], last - first - 1, whole);
        add(last, right - (last << shift) + 1);
    }
    if (settings_.edgeDistance) {
        // Only the bands' columns can hold a distance.
        for (const Segment* s : segments_) measured_.emplace_back(s->from, s->to);
        segments_.clear();
        Merge(measured_);
        interior_.clear();
        ForEachShared(covered_, measured_, [&](int left, int right) { SumDistances(left, right); });
        // The distances of this subsample row are spent: the next row measures its own.
        for (const auto& [left, right] : measured_) {
            std::fill(relative_.begin() + left, relative_.begin() + right + 1, kNoDistance);
            std::fill(blockHeld_.begin() + (left >> kBlockShift), blockHeld_.begin() + (right >> kBlockShift) + 1,
                      kNoDistance);
        }
        measured_.clear();
    }
    if (touchedLeft_ <= touchedRight_) {
        rowLeft_ = std::min(rowLeft_, touchedLeft_ >> shift);
        rowRight_ = std::max(rowRight_, touchedRight_ >> shift);
    }
    covered_.clear();
    touchedLeft_ = std::numeric_limits<int>::max();
    touchedRight_ = std::numeric_limits<int>::min();
}

void ScanConverter::FlushRow(int pixelRow, CoverageSink& sink) {
    if (rowLeft_ > rowRight_) return;
    const std::int64_t height = settings_.height;
    std::int64_t stored = height - pixelRow - 1;
    if (settings_.wrap) stored = ((stored % height) + height) % height;
    if (stored >= 0 && stored < height) {
        const EdgeDistanceSums sums{pixelCount_.data(), pixelRelative_.data(), pixelDistance_.data(),
                                    pixelOffsetX_.data(), pixelOffsetY_.data()};
        const CoverageRow row{rowLeft_, rowRight_, static_cast<int>(stored), coverage_.data(),
                              settings_.edgeDistance ? &sums : nullptr};
        sink.ShadeRow(row);
    }
    const std::size_t count = rowRight_ - rowLeft_ + 1;
    std::fill_n(coverage_.begin() + rowLeft_, count, 0);
    if (settings_.edgeDistance) {
        std::fill_n(pixelCount_.begin() + rowLeft_, count, 0);
        std::fill_n(pixelRelative_.begin() + rowLeft_, count, 0);
        std::fill_n(pixelDistance_.begin() + rowLeft_, count, 0);
        std::fill_n(pixelOffsetX_.begin() + rowLeft_, count, 0);
        std::fill_n(pixelOffsetY_.begin() + rowLeft_, count, 0);
    }
    rowLeft_ = std::numeric_limits<int>::max();
    rowRight_ = std::numeric_limits<int>::min();
}

bool ScanConverter::OrderRecords(std::int64_t& top, std::int64_t& bottom) {
    const int n = static_cast<int>(records_.size());
    // Each record but the last draws the band to the record after it.
    order_.clear();
    top = std::numeric_limits<std::int64_t>::max();
    bottom = std::numeric_limits<std::int64_t>::min();
    for (int i = 0; i + 1 < n; ++i) {
        if (records_[i].SwitchedOff()) continue;
        order_.push_back(i);
        top = std::min<std::int64_t>(top, records_[i].top);
        bottom = std::max<std::int64_t>(bottom, records_[i].bottom);
    }
    if (order_.empty()) return false;
    std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) { return records_[a].top < records_[b].top; });
    const std::int64_t rows = std::int64_t{settings_.height} << settings_.shift;
    if (!settings_.wrap) {
        top = std::max<std::int64_t>(top, 0);
        bottom = std::min(bottom, rows - 1);
    } else {
        // Wrapped rows beyond one target height either side would only paint
        // rows already painted again; a hostile shape cannot make millions.
        top = std::max(top, -rows);
        bottom = std::min(bottom, 2 * rows - 1);
    }
    if (settings_.edgeDistance) bands_.resize(n);
    chordRow_.assign(n, std::numeric_limits<std::int64_t>::min());
    chord_.resize(n);
    active_.clear();
    nextRecord_ = 0;
    return true;
}

// The steps of a subsample row run for every row, most of them for every
// active record on it: they are kept inline in Fill, as one loop.
[[gnu::always_inline]] inline void ScanConverter::ActivateRecords(std::int64_t y) {
    while (nextRecord_ < order_.size() && records_[order_[nextRecord_]].top <= y) {
        const int index = order_[nextRecord_++];
        active_.insert(std::lower_bound(active_.begin(), active_.end(), index), index);
        if (settings_.edgeDistance)
            static_cast<Centre&>(bands_[index]) = Centre::Of(records_[index].x0, records_[index].y0, std::abs(records_[index].w0),
                                         records_[index + 1].x0, records_[index + 1].y0, std::abs(records_[index + 1].w0));
    }
    std::erase_if(active_, [&](int index) { return records_[index].bottom < y; });
}

[[gnu::always_inline]] inline std::int64_t ScanConverter::ChordAt(int at, std::int64_t y) {
    if (chordRow_[at] != y) {
        const EdgeRecord& c = records_[at];
        const std::int64_t radius = std::abs(std::int64_t{c.w0}), dy = std::int64_t{c.y0} - y;
        chordRow_[at] = y;
        chord_[at] = std::abs(dy) > radius ? -1 : IntegerRoot(radius * radius - dy * dy);
    }
    return chord_[at];
}

[[gnu::always_inline]] inline void ScanConverter::AddBand(int index, std::int64_t y) {
    const EdgeRecord& p = records_[index];
    std::int64_t left = std::numeric_limits<std::int64_t>::max();
    std::int64_t right = std::numeric_limits<std::int64_t>::min();
    // A record's circle is the end of the band before it and the start of
    // its own: its half-chord on this row is worked out once.
    auto circle = [&](int at) {
        const std::int64_t chord = ChordAt(at, y);
        if (chord < 0) return;
        left = std::min(left, records_[at].x0 - chord);
        right = std::max(right, records_[at].x0 + chord);
    };
    auto side = [&](std::int64_t xs, std::int64_t ys, std::int64_t xe, std::int64_t ye) {
        if (y < std::min(ys, ye) || y > std::max(ys, ye)) return;
        std::int64_t x;
        if (xs == xe) x = xs;
        else if (ys == ye) return;
        else x = ((xe - xs) * y + xs * ye - xe * ys) / (ye - ys);
        left = std::min(left, x);
        right = std::max(right, x);
    };
    circle(index);
    circle(index + 1);
    side(p.sideAStartX, p.sideAStartY, p.sideAEndX, p.sideAEndY);
    side(p.sideBStartX, p.sideBStartY, p.sideBEndX, p.sideBEndY);
    if (left > right) return;
    const std::int64_t from = std::max<std::int64_t>(left, 0), to = std::min<std::int64_t>(right, subsampleWidth_ - 1);
    if (settings_.edgeDistance && from <= to) {
        Segment& band = bands_[index];
        band.Place(static_cast<int>(from), static_cast<int>(to), static_cast<int>(y), static_cast<int>(segments_.size()));
        if (!band.Empty()) segments_.push_back(&band);
    }
    if (settings_.paintMode != 2) FillSpan(left, right);
}

[[gnu::always_inline]] inline void ScanConverter::AddCrossing(int index, std::int64_t y) {
    const EdgeRecord& p = records_[index];
    const EdgeRecord& q = records_[index + 1];
    if (p.y0 == q.y0) return;
    const bool down = p.y0 < q.y0;
    const std::int64_t upper = down ? p.y0 : q.y0, lower = down ? q.y0 : p.y0;
    if (y < upper || y >= lower) return;
    // A vertical extreme adds no crossing, so even-odd stays right.
    const int upperWidth = down ? p.w0 : q.w0;
    if (y == upper && upperWidth <= 0) return;
    if (static_cast<int>(crossings_.size()) >= kMaxCrossings) return;
    const std::int64_t x = p.x0 == q.x0 ? p.x0
                                        : (y * (std::int64_t{q.x0} - p.x0) + std::int64_t{q.y0} * p.x0 -
                                           std::int64_t{q.x0} * p.y0) /
                                              (std::int64_t{q.y0} - p.y0);
    crossings_.push_back(static_cast<int>(x));
}

[[gnu::always_inline]] inline void ScanConverter::FillInterior() {
    std::sort(crossings_.begin(), crossings_.end());
    // Painted both ways, the interior takes no part in the edge profile.
    const bool apart = settings_.paintMode != 2 && settings_.edgeDistance;
    for (std::size_t i = 0; i + 1 < crossings_.size(); i += 2) {
        FillSpan(crossings_[i], crossings_[i + 1]);
        if (!apart) continue;
        const int from = std::max(crossings_[i], 0), to = std::min(crossings_[i + 1], subsampleWidth_ - 1);
        if (from <= to) interior_.emplace_back(from, to);
    }
}

[[gnu::always_inline]] inline void ScanConverter::ConvertRow(std::int64_t y) {
    const bool interior = settings_.paintMode != 1;
    crossings_.clear();
    for (const int index : active_) {
        AddBand(index, y);
        if (interior) AddCrossing(index, y);
    }
    if (interior) FillInterior();
    if (settings_.edgeDistance) MeasureRow();
    AccumulateRow();
}

int ScanConverter::Fill(const EdgeList& edges, const ScanSettings& requested, CoverageSink& sink) {
    ScanSettings settings = requested;
    settings.shift = std::max(settings.shift, 0);
    if (settings.width < 1 || settings.height < 1 || CoverageIncrement(settings.shift) == 0) return 0;
    if ((std::int64_t{settings.width} << settings.shift) > kMaxSubsampleWidth) return 0;
    Prepare(settings);
    records_ = edges.Records();
    std::int64_t top = 0, bottom = 0;
    if (!OrderRecords(top, bottom)) return 1;

    std::int64_t pixelRow = 0;
    bool started = false;
    for (std::int64_t y = top; y <= bottom; ++y) {
        ActivateRecords(y);
        if (active_.empty()) {
            // Nothing reaches the rows up to the next record's top.
            if (nextRecord_ == order_.size()) break;
            y = std::max<std::int64_t>(y, records_[order_[nextRecord_]].top - 1);
            continue;
        }
        const std::int64_t rowOfY = y >> settings.shift;
        if (started && rowOfY != pixelRow) FlushRow(static_cast<int>(pixelRow), sink);
        pixelRow = rowOfY;
        started = true;
        ConvertRow(y);
    }
    if (started) FlushRow(static_cast<int>(pixelRow), sink);
    return 1;
}

}  // namespace canvora::act
