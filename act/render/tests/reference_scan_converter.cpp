/*
 * Turns an edge list into rows of pixel coverage by walking the subsample rows from top to bottom.
 * For each row, Fill keeps the bands that reach it, works out the columns each one spans, measures
 * edge distances there, and paints the stroke, the even-odd interior or both. AccumulateRow then
 * folds the subsample row into per-pixel sums, and FlushRow hands a pixel row to the sink once the
 * walk leaves it. The stages share row buffers, and each clears only the range it used, so this
 * order must hold.
 */
#include "act/render/tests/reference_scan_converter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace canvora::act {

namespace {

// Relative distances are in ten-thousandths of the radius, so 10000 lies on the stroke's edge and
// this value at twice the radius. A column farther out than that keeps no distance.
constexpr int kNoDistance = 20000;

// The integer part of the square root of v >= 0.
std::int64_t IntegerRoot(std::int64_t v) {
    // The floating-point root can land one off once v is too large for a double to hold exactly,
    // so the loops settle it in integers. For v = 24 the result is 4, as 16 <= 24 < 25.
    std::int64_t r = static_cast<std::int64_t>(std::sqrt(static_cast<double>(v)));
    while (r > 0 && r * r > v) --r;
    while ((r + 1) * (r + 1) <= v) ++r;
    return r;
}

}  // namespace

void ReferenceScanConverter::Prepare(const ScanSettings& settings) {
    settings_ = settings;
    subsampleWidth_ = settings.width << settings.shift;
    increment_ = ScanConverter::CoverageIncrement(settings.shift);
    subsamples_.assign(subsampleWidth_, 0);
    coverage_.assign(settings.width, 0);
    // An empty range has left above right, so the first min and max set both ends and a left <=
    // right test tells whether anything was marked.
    touchedLeft_ = rowLeft_ = edgeLeft_ = std::numeric_limits<int>::max();
    touchedRight_ = rowRight_ = edgeRight_ = std::numeric_limits<int>::min();
    // Without edge distances these vectors are emptied, which SetLineEdge takes as its sign to do
    // nothing.
    const std::size_t subsamples = settings.edgeDistance ? subsampleWidth_ : 0;
    const std::size_t pixels = settings.edgeDistance ? settings.width : 0;
    relative_.assign(subsamples, kNoDistance);
    distance_.assign(subsamples, 0);
    offsetX_.assign(subsamples, 0);
    offsetY_.assign(subsamples, 0);
    pixelCount_.assign(pixels, 0);
    pixelRelative_.assign(pixels, 0);
    pixelDistance_.assign(pixels, 0);
    pixelOffsetX_.assign(pixels, 0);
    pixelOffsetY_.assign(pixels, 0);
}

void ReferenceScanConverter::MarkColumns(int left, int right) {
    // Sets the increment instead of adding it, so spans that overlap within one subsample row
    // count once. Callers must pass left <= right, already inside the row.
    std::memset(subsamples_.data() + left, increment_, right - left + 1);
    touchedLeft_ = std::min(touchedLeft_, left);
    touchedRight_ = std::max(touchedRight_, right);
}

// Clips the span to the row, or wraps it round when wrapping is on; both ends are inclusive. With
// width 8, the wrapped span -3..2 has length 6 and starts at 5, so it marks 5..7 and then 0..2.
void ReferenceScanConverter::FillSpan(std::int64_t left, std::int64_t right) {
    const std::int64_t width = subsampleWidth_;
    if (left > right) return;
    if (!settings_.wrap) {
        left = std::max<std::int64_t>(left, 0);
        right = std::min(right, width - 1);
        if (left <= right) MarkColumns(static_cast<int>(left), static_cast<int>(right));
        return;
    }
    if (right - left + 1 >= width) {
        MarkColumns(0, static_cast<int>(width - 1));
        return;
    }
    // The % operator keeps the sign of its left operand, so the width is added before the second
    // remainder to bring negative columns into range.
    const std::int64_t start = ((left % width) + width) % width;
    const std::int64_t length = right - left + 1;
    if (start + length <= width) {
        MarkColumns(static_cast<int>(start), static_cast<int>(start + length - 1));
    } else {
        MarkColumns(static_cast<int>(start), static_cast<int>(width - 1));
        MarkColumns(0, static_cast<int>(start + length - width - 1));
    }
}

void ReferenceScanConverter::SetLineEdge(int left, int right, int y, int x0, int y0, int w0, int x1, int y1, int w1) {
    if (static_cast<int>(relative_.size()) < subsampleWidth_ || subsampleWidth_ == 0) return;
    const double dx = double(x1) - x0, dy = double(y1) - y0;
    const double length = dx * dx + dy * dy;
    // Both ends at the same point give no direction to project on, and the division below would be
    // by zero.
    if (length == 0) return;
    const int from = std::max(left, 0), to = std::min(right, subsampleWidth_ - 1);
    // The projection parameter is linear along the row.
    const double inverse = 1.0 / length;
    // The part of the dot product (x - x0) * dx + (y - y0) * dy that stays the same along the row;
    // the loop adds only x * dx.
    const double rowPart = (double(y) - y0) * dy - double(x0) * dx;
    const double radiusStep = double(w1) - w0;
    for (int x = from; x <= to; ++x) {
        double t = (rowPart + x * dx) * inverse;
        t = t < 0 ? 0 : t > 1 ? 1 : t;
        const double radius = w0 + t * radiusStep;
        // A negative width would give a negative distance that wins every
        // comparison: the column keeps what it has.
        if (!(radius > 0)) continue;
        const double ox = x0 + t * dx - x, oy = y0 + t * dy - y;
        // Most columns are already nearer to another stretch: compare squares
        // first and take the root only for a column this stretch wins.
        const double reach = relative_[x] * radius / 10000.0;
        const double squared = ox * ox + oy * oy;
        if (!(squared < reach * reach)) continue;
        const double dist = std::sqrt(squared);
        const double relative = dist * 10000.0 / radius;
        if (!(relative < relative_[x])) continue;
        // Converting a double outside the range of int is undefined, so distance and offsets are
        // capped. The relative value needs no cap, being below kNoDistance here.
        const double cap = std::numeric_limits<int>::max();
        // Stored values are truncated. A distance of 7.5 at radius 10 gives relative 7500 and
        // distance 750, in hundredths of a subsample; the offsets point from the column to the
        // nearest point on the centre segment.
        relative_[x] = static_cast<int>(relative);
        distance_[x] = static_cast<int>(std::min(dist * 100.0, cap));
        offsetX_[x] = static_cast<int>(std::clamp(ox * 100.0, -cap, cap));
        offsetY_[x] = static_cast<int>(std::clamp(oy * 100.0, -cap, cap));
        edgeLeft_ = std::min(edgeLeft_, x);
        edgeRight_ = std::max(edgeRight_, x);
    }
}

// Adds the subsample row to its pixels, with coverage saturating at 255. Only columns that are
// both painted and hold a distance enter the sums, and pixelCount_ records how many did.
void ReferenceScanConverter::AccumulateRow() {
    const int shift = settings_.shift;
    if (touchedLeft_ <= touchedRight_) {
        for (int c = touchedLeft_; c <= touchedRight_; ++c) {
            const int add = subsamples_[c];
            if (add == 0) continue;
            std::uint8_t& pixel = coverage_[c >> shift];
            pixel = static_cast<std::uint8_t>(std::min(255, pixel + add));
            if (settings_.edgeDistance && relative_[c] < kNoDistance) {
                const int p = c >> shift;
                ++pixelCount_[p];
                pixelRelative_[p] += relative_[c];
                pixelDistance_[p] += distance_[c];
                pixelOffsetX_[p] += offsetX_[c];
                pixelOffsetY_[p] += offsetY_[c];
            }
        }
        std::memset(subsamples_.data() + touchedLeft_, 0, touchedRight_ - touchedLeft_ + 1);
        rowLeft_ = std::min(rowLeft_, touchedLeft_ >> shift);
        rowRight_ = std::max(rowRight_, touchedRight_ >> shift);
    }
    // The distances of this subsample row are spent: the next row measures its own.
    if (settings_.edgeDistance) {
        // The two ranges can differ, since distances are also measured on columns that end up
        // unpainted and wrapped paint lands on columns never measured. Resetting their union keeps
        // old distances out of the next row.
        const int from = std::min(touchedLeft_, edgeLeft_), to = std::max(touchedRight_, edgeRight_);
        for (int c = from; c <= to; ++c) relative_[c] = kNoDistance;
    }
    touchedLeft_ = edgeLeft_ = std::numeric_limits<int>::max();
    touchedRight_ = edgeRight_ = std::numeric_limits<int>::min();
}

void ReferenceScanConverter::FlushRow(int pixelRow, CoverageSink& sink) {
    if (rowLeft_ > rowRight_) return;
    const std::int64_t height = settings_.height;
    // Rows are stored bottom up: with height 100, row 0 is stored as 99. When wrapping, row -1
    // gives 100, which comes round to 0.
    std::int64_t stored = height - pixelRow - 1;
    if (settings_.wrap) stored = ((stored % height) + height) % height;
    if (stored >= 0 && stored < height) {
        const EdgeDistanceSums sums{pixelCount_.data(), pixelRelative_.data(), pixelDistance_.data(),
                                    pixelOffsetX_.data(), pixelOffsetY_.data()};
        const CoverageRow row{rowLeft_, rowRight_, static_cast<int>(stored), coverage_.data(),
                              settings_.edgeDistance ? &sums : nullptr};
        sink.ShadeRow(row);
    }
    // The sink reads these same buffers, so they are cleared only after ShadeRow returns. This
    // happens even for a row that was not handed over, or its sums would leak into the next.
    const std::size_t count = rowRight_ - rowLeft_ + 1;
    std::memset(coverage_.data() + rowLeft_, 0, count);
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

// Returns 0 when the settings are refused and 1 otherwise, even if no row reaches the sink.
int ReferenceScanConverter::Fill(const EdgeList& edges, const ScanSettings& requested, CoverageSink& sink) {
    ScanSettings settings = requested;
    settings.shift = std::max(settings.shift, 0);
    if (settings.width < 1 || settings.height < 1 || ScanConverter::CoverageIncrement(settings.shift) == 0) return 0;
    if ((std::int64_t{settings.width} << settings.shift) > ScanConverter::kMaxSubsampleWidth) return 0;
    Prepare(settings);

    const std::span<const EdgeRecord> records = edges.Records();
    const int n = static_cast<int>(records.size());
    // Each record but the last draws the band to the record after it.
    std::vector<int> order;
    order.reserve(n > 0 ? n - 1 : 0);
    std::int64_t top = std::numeric_limits<std::int64_t>::max();
    std::int64_t bottom = std::numeric_limits<std::int64_t>::min();
    for (int i = 0; i + 1 < n; ++i) {
        if (records[i].SwitchedOff()) continue;
        order.push_back(i);
        top = std::min<std::int64_t>(top, records[i].top);
        bottom = std::max<std::int64_t>(bottom, records[i].bottom);
    }
    if (order.empty()) return 1;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return records[a].top < records[b].top; });
    const std::int64_t rows = std::int64_t{settings.height} << settings.shift;
    if (!settings.wrap) {
        top = std::max<std::int64_t>(top, 0);
        bottom = std::min(bottom, rows - 1);
    } else {
        // Wrapped rows beyond one target height either side would only paint
        // rows already painted again; a hostile shape cannot make millions.
        top = std::max(top, -rows);
        bottom = std::min(bottom, 2 * rows - 1);
    }

    const bool stroke = settings.paintMode != 2;
    const bool interior = settings.paintMode != 1;
    active_.clear();
    std::size_t next = 0;
    std::int64_t pixelRow = 0;
    bool started = false;
    for (std::int64_t y = top; y <= bottom; ++y) {
        // The right shift rounds down, so at shift 2 the rows -4..-1 form pixel row -1. A division
        // would merge some of them with row 0.
        const std::int64_t rowOfY = y >> settings.shift;
        if (started && rowOfY != pixelRow) FlushRow(static_cast<int>(pixelRow), sink);
        pixelRow = rowOfY;
        started = true;

        while (next < order.size() && records[order[next]].top <= y) {
            const int index = order[next++];
            // Active bands stay in record order, not in order of top. On equal distances
            // SetLineEdge keeps the earlier band, and the crossing limit drops the later ones, so
            // the order affects the result.
            active_.insert(std::lower_bound(active_.begin(), active_.end(), index), index);
        }
        std::erase_if(active_, [&](int index) { return records[index].bottom < y; });

        crossings_.clear();
        for (const int index : active_) {
            const EdgeRecord& p = records[index];
            const EdgeRecord& q = records[index + 1];
            // A band is the discs at its two ends joined by two sides; its span on this row runs
            // from the leftmost to the rightmost column any of them reaches.
            std::int64_t left = std::numeric_limits<std::int64_t>::max();
            std::int64_t right = std::numeric_limits<std::int64_t>::min();
            auto circle = [&](std::int64_t cx, std::int64_t cy, std::int64_t radius) {
                radius = std::abs(radius);
                const std::int64_t dy = cy - y;
                if (std::abs(dy) > radius) return;
                // Half the chord of the disc on this row: radius 5 at a vertical distance of 3
                // gives 4, so the disc covers cx - 4 to cx + 4.
                const std::int64_t j = IntegerRoot(radius * radius - dy * dy);
                left = std::min(left, cx - j);
                right = std::max(right, cx + j);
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
            circle(p.x0, p.y0, p.w0);
            circle(q.x0, q.y0, q.w0);
            side(p.sideAStartX, p.sideAStartY, p.sideAEndX, p.sideAEndY);
            side(p.sideBStartX, p.sideBStartY, p.sideBEndX, p.sideBEndY);
            if (left <= right) {
                if (settings.edgeDistance)
                    SetLineEdge(static_cast<int>(left), static_cast<int>(right), static_cast<int>(y), p.x0, p.y0,
                                std::abs(p.w0), q.x0, q.y0, std::abs(q.w0));
                if (stroke) FillSpan(left, right);
            }
            if (interior && p.y0 != q.y0) {
                const bool down = p.y0 < q.y0;
                const std::int64_t upper = down ? p.y0 : q.y0, lower = down ? q.y0 : p.y0;
                // The lower end is left out, so a corner shared by two edges running on downwards
                // counts once. With edges 10..20 and 20..30, row 20 belongs to the second alone.
                if (y >= upper && y < lower) {
                    const std::int64_t x = p.x0 == q.x0 ? p.x0
                                                        : (y * (std::int64_t{q.x0} - p.x0) + std::int64_t{q.y0} * p.x0 -
                                                           std::int64_t{q.x0} * p.y0) /
                                                              (std::int64_t{q.y0} - p.y0);
                    // A vertical extreme adds no crossing, so even-odd stays right.
                    const int upperWidth = down ? p.w0 : q.w0;
                    const bool extremeTop = y == upper && upperWidth <= 0;
                    if (!extremeTop && static_cast<int>(crossings_.size()) < ScanConverter::kMaxCrossings)
                        crossings_.push_back(static_cast<int>(x));
                }
            }
        }
        if (interior) {
            std::sort(crossings_.begin(), crossings_.end());
            // Sorted crossings pair up as entry and exit: 3, 10, 15, 40 fills 3..10 and 15..40. An
            // unpaired last crossing paints nothing.
            for (std::size_t i = 0; i + 1 < crossings_.size(); i += 2) {
                FillSpan(crossings_[i], crossings_[i + 1]);
                // Painted both ways, the interior takes no part in the edge profile.
                if (stroke && settings.edgeDistance) {
                    const int from = std::max(crossings_[i], 0);
                    const int to = std::min(crossings_[i + 1], subsampleWidth_ - 1);
                    // This must follow the measuring of all active bands, or a later one would put
                    // distances back. The columns still add coverage.
                    for (int c = from; c <= to; ++c) relative_[c] = kNoDistance;
                }
            }
        }
        AccumulateRow();
    }
    // The loop flushes only on a change of pixel row, so the last one is still pending.
    if (started) FlushRow(static_cast<int>(pixelRow), sink);
    return 1;
}

}  // namespace canvora::act
