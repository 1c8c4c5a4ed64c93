#include "painters1/nuvar/nuvar_regions.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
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
};

// One region's flood: its unvisited pixels of one label, and every pixel of
// another label met, weighed with the region's pixel beside it.
struct NuvarRegions::Sweep {
    NuvarRegions& painter;
    Contacts& contacts;
    std::uint8_t label;
    int spans = 0;

    bool Inside(int x, int y) const { return painter.labels_.Row(y)[x] == label; }
    void Mark(int x, int y) { painter.labels_.Row(y)[x] |= kVisited; }
    void Meet(int x, int y, int insideX, int insideY) {
        // Bit 7 only says visited: the statistics are by label.
        const int n = painter.labels_.Row(y)[x] & (kLabels - 1);
        if (n == label) return;
        const std::uint8_t* work = painter.work_.Row(y) + 3 * std::int64_t{x};
        const std::uint8_t* out = painter.canvas_.Row(y) + 3 * std::int64_t{x};
        const std::uint8_t* in = painter.canvas_.Row(insideY) + 3 * std::int64_t{insideX};
        const auto i = static_cast<std::size_t>(n);
        if (contacts.count[i]++ == 0) contacts.met.push_back(n);
        ++contacts.total;
        for (int k = 0; k < 3; ++k) {
            contacts.colour[i][k] += work[k];
            contacts.squares[i] += work[k] * work[k];
            contacts.outside[i][k] += out[k];
            contacts.inside[i][k] += in[k];
        }
        contacts.highest[i] = std::max<std::int64_t>(contacts.highest[i], painter.focus_.Row(y)[x]);
    }
    bool Span(int, int, int) { return ++spans < kMaxSpans; }
};

NuvarRegions::NuvarRegions(engine1::PaintContext1& context) : RegionPainter(context) {}
NuvarRegions::~NuvarRegions() = default;

bool NuvarRegions::MergeAll(const std::uint8_t* merge, const std::uint8_t* dark, const std::uint8_t* vivid) {
    if (!Valid() || !merge || !dark || !vivid) return false;
    bool merged = false;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            if (labels_.Row(y)[x] < kLabels) merged |= MergeRegion(x, y, merge, dark, vivid);
    for (int y = 0; y < height_; ++y) {
        std::uint8_t* label = labels_.Row(y);
        for (int x = 0; x < width_; ++x) label[x] = static_cast<std::uint8_t>(label[x] & ~kVisited);
    }
    return merged;
}

bool NuvarRegions::MergeRegion(int x, int y, const std::uint8_t* merge, const std::uint8_t* dark,
                               const std::uint8_t* vivid) {
    const std::uint8_t* seed = work_.Row(y) + 3 * std::int64_t{x};
    const int blue = seed[0], green = seed[1], red = seed[2];
    const int seedFocus = focus_.Row(y)[x];
    const imaging::ColorHcl seedHcl = Hcl(blue, green, red);
    if (!contacts_) contacts_ = std::make_unique<Contacts>();
    Contacts* contacts = contacts_.get();
    contacts->Clear();
    Sweep sweep{*this, *contacts, labels_.Row(y)[x]};
    engine::FloodFrom(Flood(), width_, height_, x, y, sweep);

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
    for (const engine::FloodSpan& span : RegionSpans())
        std::fill(labels_.Row(span.y) + span.x0, labels_.Row(span.y) + span.x1 + 1,
                  static_cast<std::uint8_t>(winner | kVisited));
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
    int written = 1;
    for (int j = 0; j <= n; ++j) {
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
    for (int y = 0; y < height_; ++y) {
        const std::uint8_t* in = work_.Row(y);
        std::uint8_t* out = canvas_.Row(y);
        for (int x = 0; x < width_; ++x, in += 3, out += 3) {
            imaging::ColorHcl c = Hcl(in[0], in[1], in[2]);
            c.lightness = light[std::clamp(c.lightness, 0, 255)];
            c.chroma = chroma[std::clamp(c.chroma, 0, 255)];
            imaging::HclToRgb(&c);
            out[0] = static_cast<std::uint8_t>(c.blue), out[1] = static_cast<std::uint8_t>(c.green),
            out[2] = static_cast<std::uint8_t>(c.red);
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
