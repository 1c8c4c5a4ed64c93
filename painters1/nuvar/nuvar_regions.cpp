#include "painters1/nuvar/nuvar_regions.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/random/random_seed.h"
#include "engine1/profile/curve_records.h"
#include "engine1/profile/interpolate_slider.h"
#include "imaging/color/color_hcl.h"

namespace canvora::painters1 {

namespace {

constexpr std::uint8_t kVisited = 0x80;
constexpr std::uint8_t kBorder = 255;
constexpr int kLabels = 128;

imaging::ColorHcl Hcl(int blue, int green, int red) {
    imaging::ColorHcl c{red, green, blue, 0, 0, 0};
    imaging::RgbToHcl(&c);
    return c;
}

}  // namespace

// What a region meets at its border, per neighbour label. Only the labels
// met are cleared for the next region: a sweep weighs thousands of regions.
struct NuvarRegions::Contacts {
    std::array<std::int64_t, kLabels> count{}, squares{}, highest{};
    std::array<std::array<std::int64_t, 3>, kLabels> colour{}, outside{}, inside{};
    std::int64_t total = 0;
    std::vector<int> met;

    void Clear() {
        for (int n : met) {
            const auto i = static_cast<std::size_t>(n);
            count[i] = squares[i] = highest[i] = 0;
            colour[i] = outside[i] = inside[i] = {};
        }
        met.clear();
        total = 0;
    }

    // The pixel (x, y) met beside the region's (insideX, from), of label n.
    void Weigh(const NuvarRegions& painter, int n, int x, int y, int insideX, int from) {
        const std::uint8_t* w = painter.work_.Row(y) + 3 * std::int64_t{x};
        const std::uint8_t* o = painter.canvas_.Row(y) + 3 * std::int64_t{x};
        const std::uint8_t* i = painter.canvas_.Row(from) + 3 * std::int64_t{insideX};
        const auto k = static_cast<std::size_t>(n);
        if (count[k]++ == 0) met.push_back(n);
        ++total;
        squares[k] += w[0] * w[0] + w[1] * w[1] + w[2] * w[2];
        for (std::size_t c = 0; c < 3; ++c) {
            colour[k][c] += w[c];
            outside[k][c] += o[c];
            inside[k][c] += i[c];
        }
        highest[k] = std::max<std::int64_t>(highest[k], painter.focus_.Row(y)[x]);
    }

    // The pixels x0..x1 of row y beside the region's pixels on row from
    // (the same columns, or one pixel beside the region's insideX0), met by
    // the fill. Each one of another label than own (bit 7 only says
    // visited) is weighed. Most are the region's own: eight labels are
    // passed over at a time.
    void Meet(const NuvarRegions& painter, std::uint8_t own, int x0, int x1, int y, int insideX0, int from) {
        const std::uint8_t* labels = painter.labels_.Row(y);
        const int shift = insideX0 - x0;
        int x = x0;
        if constexpr (std::endian::native == std::endian::little) {
            constexpr std::uint64_t kOnes = 0x0101010101010101ull, kLow7 = 0x7f7f7f7f7f7f7f7full;
            const std::uint64_t pattern = kOnes * own;
            for (; x1 + 1 - x >= 8; x += 8) {
                std::uint64_t word;
                std::memcpy(&word, labels + x, sizeof word);
                // 0x80 in each byte whose label (bit 7 cleared) is not own.
                const std::uint64_t v = (word & kLow7) ^ pattern;
                for (std::uint64_t others = ((v & kLow7) + kLow7) & ~kLow7; others; others &= others - 1) {
                    const int met = x + std::countr_zero(others) / 8;
                    Weigh(painter, labels[met] & (kLabels - 1), met, y, met + shift, from);
                }
            }
        }
        for (; x <= x1; ++x) {
            const int n = labels[x] & (kLabels - 1);
            if (n != own) Weigh(painter, n, x, y, x + shift, from);
        }
    }

    // Every pixel the fill of these spans met at the region's edge: where
    // each walk stopped, and the rows above and below each span, except
    // those of the last span of a fill cut at its limit.
    void Gather(const NuvarRegions& painter, std::span<const engine::FloodSpan> spans, bool cut, std::uint8_t own) {
        for (std::size_t s = 0; s < spans.size(); ++s) {
            const engine::FloodSpan& span = spans[s];
            if (span.x0 > 0) Meet(painter, own, span.x0 - 1, span.x0 - 1, span.y, span.x0, span.y);
            if (span.x1 + 1 < painter.width_) Meet(painter, own, span.x1 + 1, span.x1 + 1, span.y, span.x1, span.y);
            if (cut && s + 1 == spans.size()) break;
            if (span.y > 0) Meet(painter, own, span.x0, span.x1, span.y - 1, span.x0, span.y);
            if (span.y + 1 < painter.height_) Meet(painter, own, span.x0, span.x1, span.y + 1, span.x0, span.y);
        }
    }
};

NuvarRegions::NuvarRegions(engine1::PaintContext1& context) : RegionPainter(context) {}
NuvarRegions::~NuvarRegions() = default;

bool NuvarRegions::MergeAll(const std::uint8_t* merge, const std::uint8_t* dark, const std::uint8_t* vivid) {
    if (!Valid() || !merge || !dark || !vivid) return false;
    bool merged = false;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; (x = engine::NextUnmarked(labels_.Row(y), x, width_, kVisited)) < width_; ++x) {
            // The region's unvisited pixels of its label; what it meets is gathered from its spans.
            const bool whole = engine::FloodEqualBytes(Flood(), labels_, x, y, kVisited, kMaxSpans);
            merged |= MergeRegion(Flood().Spans(), !whole, kVisited, merge, dark, vivid);
        }
    ClearVisits();
    return merged;
}

bool NuvarRegions::PaintAndMerge(const std::uint8_t* merge, const std::uint8_t* dark, const std::uint8_t* vivid) {
    keptSpans_.clear();
    keptEnds_.clear();
    keepSpans_ = true;
    const bool painted = PaintRegions() != 0;
    keepSpans_ = false;
    if (!painted || !merge || !dark || !vivid) return false;
    bool merged = false;
    std::size_t first = 0;
    for (const std::size_t end : keptEnds_) {
        const std::span<const engine::FloodSpan> spans(keptSpans_.data() + first, end - first);
        first = end;
        // A fill ends early exactly at its limit: the limit's span is the last one looked at.
        merged |= MergeRegion(spans, spans.size() >= std::size_t{kMaxSpans}, 0, merge, dark, vivid);
    }
    // A span list of a noisy print-size picture runs to a hundred megabytes:
    // not kept for the rest of the painting.
    std::vector<engine::FloodSpan>().swap(keptSpans_);
    std::vector<std::size_t>().swap(keptEnds_);
    return merged;
}

void NuvarRegions::PaintRegion() {
    RegionPainter::PaintRegion();
    if (!keepSpans_) return;
    const std::span<const engine::FloodSpan> spans = RegionSpans();
    keptSpans_.insert(keptSpans_.end(), spans.begin(), spans.end());
    keptEnds_.push_back(keptSpans_.size());
}

void NuvarRegions::ClearVisits() {
    for (int y = 0; y < height_; ++y) engine::ClearMarks(labels_.Row(y), width_, kVisited);
}

bool NuvarRegions::MergeRegion(std::span<const engine::FloodSpan> spans, bool cut, std::uint8_t visit,
                               const std::uint8_t* merge, const std::uint8_t* dark, const std::uint8_t* vivid) {
    if (spans.empty()) return false;
    // The fill's seed: the first pixel of its first span.
    const int x = spans.front().x0, y = spans.front().y;
    const std::uint8_t* seed = work_.Row(y) + 3 * std::int64_t{x};
    const int blue = seed[0], green = seed[1], red = seed[2];
    const int seedFocus = focus_.Row(y)[x];
    const imaging::ColorHcl seedHcl = Hcl(blue, green, red);
    if (!contacts_) contacts_ = std::make_unique<Contacts>();
    Contacts* contacts = contacts_.get();
    contacts->Clear();
    contacts->Gather(*this, spans, cut, static_cast<std::uint8_t>(labels_.Row(y)[x] & (kLabels - 1)));

    int winner = -1;
    std::int64_t lowest = 0;
    std::sort(contacts->met.begin(), contacts->met.end());  // ties go to the lower label
    for (int n : contacts->met) {
        const auto i = static_cast<std::size_t>(n);
        const std::int64_t count = contacts->count[i];
        const std::int64_t b = contacts->colour[i][0] / count, g = contacts->colour[i][1] / count,
                           r = contacts->colour[i][2] / count;
        const std::int64_t variance = (contacts->squares[i] - count * (b * b + g * g + r * r)) / count;
        if (variance >= kMaxBorderVariance) continue;
        const imaging::ColorHcl meanHcl = Hcl(int(b), int(g), int(r));
        std::int64_t step = 0;
        for (int k = 0; k < 3; ++k) step += std::abs((contacts->outside[i][k] - contacts->inside[i][k]) / count);
        const std::int64_t focus = std::max<std::int64_t>(seedFocus, contacts->highest[i]);
        const std::int64_t cost =
            merge[focus] *
            (contacts->total * 20 / count + std::abs(r - red) + std::abs(g - green) + std::abs(b - blue) +
             dark[std::min(seedHcl.lightness, meanHcl.lightness)] + vivid[std::max(seedHcl.chroma, meanHcl.chroma)] +
             8 * step) /
            256;
        if (winner < 0 || cost < lowest) winner = n, lowest = cost;
    }
    if (winner < 0 || lowest >= kMergeBelow) return false;
    for (const engine::FloodSpan& span : spans)
        std::fill(labels_.Row(span.y) + span.x0, labels_.Row(span.y) + span.x1 + 1,
                  static_cast<std::uint8_t>(winner | visit));
    return true;
}

void NuvarRegions::GrowBorders(int n, int percent, const std::uint8_t* table) {
    if (!Valid() || n <= 0 || percent <= 0 || !table) return;
    std::array<int, 256> passes{};
    for (int v = 0; v < 256; ++v) passes[static_cast<std::size_t>(v)] = n * table[v] / 255;
    const std::uint32_t chance =
        static_cast<std::uint32_t>(std::min(4294967295.0, static_cast<double>(percent) * 42949672.95));
    // Two mark planes, read and written in turn.
    const std::size_t size = std::size_t(width_) * std::size_t(height_);
    std::vector<std::uint8_t> marks[2] = {std::vector<std::uint8_t>(size), std::vector<std::uint8_t>(size)};
    const auto at = [&](int x, int y) { return std::size_t(y) * std::size_t(width_) + std::size_t(x); };
    const auto anyNeighbour = [&](int x, int y, auto&& test) {
        return (x + 1 < width_ && test(x + 1, y)) || (y + 1 < height_ && test(x, y + 1)) || (x > 0 && test(x - 1, y)) ||
               (y > 0 && test(x, y - 1));
    };
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const std::uint8_t own = labels_.Row(y)[x];
            const bool border = passes[focus_.Row(y)[x]] >= 1 &&
                                anyNeighbour(x, y, [&](int u, int v) { return labels_.Row(v)[u] != own; });
            marks[0][at(x, y)] = marks[1][at(x, y)] = border;
        }
    // Pass j widens the marks of pixels given more than j + 1 passes: past
    // the most any focus gives, a pass would change nothing.
    const int most = *std::max_element(passes.begin(), passes.end());
    int written = 0;  // both planes hold the first marks
    for (int j = 0; j + 1 < most; ++j) {
        const std::vector<std::uint8_t>& from = marks[j % 2];
        std::vector<std::uint8_t>& to = marks[1 - j % 2];
        written = 1 - j % 2;
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                bool marked = from[at(x, y)];
                if (!marked && j + 1 < passes[focus_.Row(y)[x]]) {
                    const auto draw = static_cast<std::uint32_t>(engine::RandomNext());
                    marked = draw <= chance && anyNeighbour(x, y, [&](int u, int v) { return from[at(u, v)] != 0; });
                }
                to[at(x, y)] = marked;
            }
    }
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            if (marks[written][at(x, y)]) {
                labels_.Row(y)[x] = kBorder;
                std::fill_n(work_.Row(y) + 3 * std::int64_t{x}, 3, std::uint8_t{0});
            }
}

void NuvarRegions::RemapLightCroma(const std::uint8_t* light, const std::uint8_t* chroma) {
    if (!Valid() || !light || !chroma) return;
    // The work image is flat regions and black borders: a pixel mostly
    // repeats the one before it, and so does its mapped colour.
    std::array<std::uint8_t, 3> from{}, to{};
    bool known = false;
    for (int y = 0; y < height_; ++y) {
        const std::uint8_t* in = work_.Row(y);
        std::uint8_t* out = canvas_.Row(y);
        for (int x = 0; x < width_; ++x, in += 3, out += 3) {
            if (!known || in[0] != from[0] || in[1] != from[1] || in[2] != from[2]) {
                imaging::ColorHcl c = Hcl(in[0], in[1], in[2]);
                c.lightness = light[std::clamp(c.lightness, 0, 255)];
                c.chroma = chroma[std::clamp(c.chroma, 0, 255)];
                imaging::HclToRgb(&c);
                from = {in[0], in[1], in[2]};
                to = {static_cast<std::uint8_t>(c.blue), static_cast<std::uint8_t>(c.green),
                      static_cast<std::uint8_t>(c.red)};
                known = true;
            }
            std::copy_n(to.data(), 3, out);
        }
    }
}

MergeCurves NuvarMergeCurves(int touch) {
    const double i = std::clamp(engine1::InterpolateSlider(0.35, 0.25, 0.15, touch), 0.1, 0.45);
    const double j = std::clamp(engine1::InterpolateSlider(0.45, 0.35, 0.35, touch), 0.3, 0.55);
    return {engine1::BuiltInLogistic("Merge Wight / Focus", {0.02, 1.0, i, j}), engine1::BuiltInLogistic("Dark Wight", {0.1, 0.1, 1.0, 0.0}),
            engine1::BuiltInLogistic("Vivid Wight", {0.04, 0.8, 0.0, 1.0})};
}

int NuvarFilterPasses(int touch) {
    return std::clamp(engine1::TruncatedSlider(1, 2, 3, touch), 1, 4);
}

int NuvarBorderPasses(int width, int height, int dpi, int touch) {
    const double diagonal = std::hypot(double(width), double(height));
    const double g = std::pow(diagonal, 0.3) * std::clamp(dpi, 1, 400) * engine1::InterpolateSlider(0.001, 0.0015, 0.002, touch);
    return std::clamp(static_cast<int>(std::min(g, 1e6)), 1, 20);
}

engine::CurveTable NuvarLightCurve(int color) {
    const double h = engine1::InterpolateSlider(0.01, 0, 0.02, color), w = std::clamp(engine1::InterpolateSlider(0, 0, 0.5, color), 0.0, 0.5);
    return engine1::BuiltInLogistic("Light correction", {h, w, 0.0, engine1::InterpolateSlider(1.1, 1, 1, color)});
}

engine::CurveTable NuvarChromaCurve(int color) { return engine1::BuiltInLogistic("Croma correction", {0.0, 0.0, 0.0, engine1::InterpolateSlider(1, 1, 2, color)}); }

}  // namespace canvora::painters1
