// Relief shading: the painted regions lit as if each rose from its borders.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/planes/image_plane.h"
#include "engine2/mask/ka_mask.h"
#include "engine2/passes/image_pass.h"

namespace canvora::engine2 {

using engine::ImagePlane;
using engine::PlaneOf;

namespace {

// Distances are chamfer steps in tenths of a pixel: 10 across, 14 diagonal.
constexpr int kStraight = 10;
constexpr int kDiagonal = 14;
constexpr int kMaxReach = 65535;
// The degree as the lighting has always turned it (a hair above pi / 180).
constexpr double kRadiansPerDegree = 0.017444444444444446;

// The chamfer distance of every pixel to the nearest region border, at most
// reach; image borders count as far from any region border.
class DistanceMap {
public:
    DistanceMap(int width, int height) : width_(width), height_(height), values_(std::size_t(width) * height) {}

    std::uint16_t& At(int x, int y) { return values_[std::size_t(y) * width_ + x]; }
    std::uint16_t At(int x, int y) const { return values_[std::size_t(y) * width_ + x]; }

    // false when a cancel stopped it.
    bool Build(const ImagePlane& index, int reach, const PaintContext& context) {
        const int w = width_, h = height_;
        const auto far = static_cast<std::uint16_t>(reach);
        for (int y = 0; y < h; ++y) {
            const std::uint8_t* row = index.Row(y);
            const std::uint8_t* below = y > 0 ? index.Row(y - 1) : row;
            const std::uint8_t* above = y + 1 < h ? index.Row(y + 1) : row;
            for (int x = 0; x < w; ++x) {
                if (x == 0 || y == 0 || x == w - 1 || y == h - 1) {
                    At(x, y) = far;
                    continue;
                }
                const int c = row[x];
                const bool border = row[x - 1] != c || row[x + 1] != c || below[x] != c || above[x] != c;
                At(x, y) = border ? 0 : kStraight;
            }
        }
        auto limit = [&](int v) { return static_cast<std::uint16_t>(std::min(v, reach)); };
        for (int y = 1; y < h; ++y) {
            for (int x = 1; x < w; ++x) {
                if (At(x, y) == 0) continue;
                At(x, y) = limit(std::min({At(x - 1, y) + kStraight, At(x, y - 1) + kStraight,
                                           At(x - 1, y - 1) + kDiagonal}));
            }
            if (context.Cancelled()) return false;
        }
        for (int y = h - 2; y >= 0; --y) {
            for (int x = w - 2; x >= 0; --x) {
                if (At(x, y) == 0) continue;
                At(x, y) = limit(std::min({int{At(x, y)}, At(x + 1, y) + kStraight, At(x, y + 1) + kStraight,
                                           At(x + 1, y + 1) + kDiagonal}));
            }
            if (context.Cancelled()) return false;
        }
        return true;
    }

private:
    int width_;
    int height_;
    std::vector<std::uint16_t> values_;
};

// Smooths a plane of bytes along its rows and then its columns: each line
// is averaged in runs of s values and rebuilt from the averages with a cubic
// B-spline, so the cost does not grow with s. The columns are done a row at
// a time, all columns together, to read the plane in order.
class SplineSmoother {
public:
    explicit SplineSmoother(int s) : s_(s), weights_(static_cast<std::size_t>(s)) {
        for (int j = 0; j < s; ++j) {
            const double e = 1.0 / 3.0 + double(j) / (3.0 * s);
            Weights& wj = weights_[std::size_t(j)];
            wj.w0 = static_cast<int>(256 * (1 - e) * (1 - e) * (1 - e));
            wj.w1 = static_cast<int>(768 * e * (1 - e) * (1 - e));
            wj.w2 = static_cast<int>(768 * e * e * (1 - e));
            wj.w3 = 256 - wj.w0 - wj.w1 - wj.w2;
        }
    }

    void Plane(std::uint8_t* plane, int width, int height) {
        for (int y = 0; y < height; ++y) Row(plane + std::size_t(y) * width, width);
        Columns(plane, width, height);
    }

private:
    struct Weights {
        int w0, w1, w2, w3;
    };
    static std::uint8_t Mix(int a0, int a1, int a2, int a3, const Weights& w) {
        return static_cast<std::uint8_t>((a0 * w.w0 + a1 * w.w1 + a2 * w.w2 + a3 * w.w3) / 256);
    }

    void Row(std::uint8_t* line, int n) {
        averages_.clear();
        averages_.push_back(0);  // the leading copy, set below
        for (int start = 0; start < n; start += s_) {
            const int end = std::min(start + s_, n);
            int sum = 0;
            for (int i = start; i < end; ++i) sum += line[i];
            averages_.push_back(sum / (end - start));
        }
        // One copy of the first average before, two of the last after.
        averages_[0] = averages_[1];
        averages_.push_back(averages_.back());
        averages_.push_back(averages_.back());
        for (int x = 0; x < n; ++x) {
            const int* a = averages_.data() + x / s_;
            line[x] = Mix(a[0], a[1], a[2], a[3], weights_[std::size_t(x % s_)]);
        }
    }

    void Columns(std::uint8_t* plane, int width, int height) {
        const int runs = (height + s_ - 1) / s_;
        // Average rows 1..runs, with the copies at 0, runs + 1 and runs + 2.
        rows_.assign(std::size_t(runs + 3) * width, 0);
        std::vector<int> sums(static_cast<std::size_t>(width));
        for (int r = 0; r < runs; ++r) {
            const int start = r * s_, end = std::min(start + s_, height);
            std::fill(sums.begin(), sums.end(), 0);
            for (int y = start; y < end; ++y) {
                const std::uint8_t* row = plane + std::size_t(y) * width;
                for (int x = 0; x < width; ++x) sums[std::size_t(x)] += row[x];
            }
            std::uint8_t* average = rows_.data() + std::size_t(r + 1) * width;
            for (int x = 0; x < width; ++x)
                average[x] = static_cast<std::uint8_t>(sums[std::size_t(x)] / (end - start));
        }
        auto averageRow = [&](int k) { return rows_.data() + std::size_t(k) * width; };
        std::copy_n(averageRow(1), width, averageRow(0));
        std::copy_n(averageRow(runs), width, averageRow(runs + 1));
        std::copy_n(averageRow(runs), width, averageRow(runs + 2));
        for (int y = 0; y < height; ++y) {
            const int k = y / s_;
            const Weights& w = weights_[std::size_t(y % s_)];
            const std::uint8_t *a0 = averageRow(k), *a1 = averageRow(k + 1), *a2 = averageRow(k + 2),
                               *a3 = averageRow(k + 3);
            std::uint8_t* row = plane + std::size_t(y) * width;
            for (int x = 0; x < width; ++x) row[x] = Mix(a0[x], a1[x], a2[x], a3[x], w);
        }
    }

    int s_;
    std::vector<Weights> weights_;
    std::vector<int> averages_;
    std::vector<std::uint8_t> rows_;
};

// What the light does to a pixel of slope (gx, gy): the highlight added and
// the diffuse level in 1/256. Slopes are whole numbers in -128..127, so
// every answer is worked out once.
class LightTable {
public:
    LightTable(const ShadingParams& p, int reach) {
        const double s = 2560000.0 / (double(reach) * std::max(p.height, 1));
        const double v = p.angleV * kRadiansPerDegree, hAngle = p.angleH * kRadiansPerDegree;
        const double lx = std::sin(v) * std::cos(-hAngle), ly = std::sin(v) * std::sin(-hAngle), lz = std::cos(v);
        for (int gy = -128; gy < 128; ++gy)
            for (int gx = -128; gx < 128; ++gx) {
                const double n = 1.0 / std::sqrt(double(gx) * gx + double(gy) * gy + s * s);
                const double dot = std::clamp(n * (s * lz + gy * ly + gx * lx), 0.0, 1.0);
                // A negative power of a zero dot is infinite (and times a
                // zero strength not a number): the highlight is held to
                // what a byte can take.
                double shine = std::pow(dot, p.specularPow) * p.specular;
                shine = std::isnan(shine) ? 0.0 : std::clamp(shine, -255.0, 255.0);
                Entry& e = entries_[Slot(gx + 128, gy + 128)];
                e.highlight = static_cast<int>(shine);
                e.diffuse = static_cast<int>(256 * dot);
            }
    }
    struct Entry {
        int highlight, diffuse;
    };
    const Entry& At(int gxByte, int gyByte) const { return entries_[Slot(gxByte, gyByte)]; }

private:
    static std::size_t Slot(int gxByte, int gyByte) { return std::size_t(gyByte) * 256 + gxByte; }
    std::vector<Entry> entries_ = std::vector<Entry>(256 * 256);
};

}  // namespace

int ImagePass::Shading(const KaMask& mask, const ShadingParams& p) {
    Image* front = context_->Front();
    if (!Fits(front, 24, width_, height_) || !Fits(focusPlane_, 8, width_, height_) ||
        !Fits(regionMap_, 8, width_, height_))
        return 0;
    // Nothing is lit where no focus value has a weight.
    if (std::all_of(p.wight.begin(), p.wight.end(), [](std::uint8_t v) { return v == 0; })) return 1;

    const int w = width_, h = height_;
    const int reach =
        static_cast<int>(std::clamp<std::int64_t>(std::int64_t{kStraight} * p.length, kStraight, kMaxReach));
    const ImagePlane index = PlaneOf(regionMap_);
    DistanceMap distance(w, h);
    if (!distance.Build(index, reach, *context_)) return 0;

    // The bevelled height of every pixel, then its slopes (+128), one plane each.
    std::vector<std::uint8_t> heightOf(std::size_t(reach) + 1);
    for (int d = 0; d <= reach; ++d) heightOf[std::size_t(d)] = p.bevel[std::size_t(d * 255 / reach)];
    std::vector<std::uint8_t> relief(std::size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) relief[std::size_t(y) * w + x] = heightOf[distance.At(x, y)];
    std::vector<std::uint8_t> slopeX(std::size_t(w) * h), slopeY(std::size_t(w) * h);
    auto slope = [](int a, int b) { return static_cast<std::uint8_t>(std::clamp(a - b, -128, 127) + 128); };
    for (int y = 0; y < h; ++y) {
        // Beyond the picture's edge the edge pixel repeats.
        const std::uint8_t* row = relief.data() + std::size_t(y) * w;
        const std::uint8_t* next = relief.data() + std::size_t(std::min(y + 1, h - 1)) * w;
        const std::uint8_t* previous = relief.data() + std::size_t(std::max(y - 1, 0)) * w;
        std::uint8_t* sx = slopeX.data() + std::size_t(y) * w;
        std::uint8_t* sy = slopeY.data() + std::size_t(y) * w;
        for (int x = 0; x < w; ++x) {
            sx[x] = slope(row[std::max(x - 1, 0)], row[std::min(x + 1, w - 1)]);
            sy[x] = slope(next[x], previous[x]);
        }
    }
    SplineSmoother smoother(std::clamp(p.smooth, 2, 256));
    smoother.Plane(slopeX.data(), w, h);
    smoother.Plane(slopeY.data(), w, h);

    const LightTable light(p, reach);
    // The diffuse change of a channel c at diffuse level k (0..256), worked
    // out once. A light base of 0 would divide by zero: the diffuse part then
    // leaves the channel alone and only the highlight acts.
    std::vector<int> diffuseOf(257 * 256, 0);
    if (p.lightBase != 0) {
        for (int k = 0; k <= 256; ++k)
            for (int c = 0; c < 256; ++c) {
                const std::int64_t change = (std::int64_t{k} * c / p.lightBase - c) * p.diffusive / 256;
                diffuseOf[std::size_t(k) * 256 + c] = static_cast<int>(std::clamp<std::int64_t>(change, -1024, 1024));
            }
    }
    const int background = mask.BackgroundIndex();
    const ImagePlane canvas = PlaneOf(front);
    const ImagePlane focus = PlaneOf(focusPlane_);
    for (int y = 0; y < h; ++y) {
        std::uint8_t* pixel = canvas.Row(y);
        const std::uint8_t* f = focus.Row(y);
        const std::uint8_t* in = index.Row(y);
        const std::uint8_t* sx = slopeX.data() + std::size_t(y) * w;
        const std::uint8_t* sy = slopeY.data() + std::size_t(y) * w;
        for (int x = 0; x < w; ++x, pixel += 3) {
            const int weight = p.wight[f[x]];
            if (weight == 0 || in[x] == background) continue;
            const LightTable::Entry& e = light.At(sx[x], sy[x]);
            const int* diffuse = diffuseOf.data() + std::size_t(e.diffuse) * 256;
            for (int k = 0; k < 3; ++k) {
                const int c = pixel[k];
                const int lit = std::clamp(c + e.highlight + diffuse[c], 0, 255);
                pixel[k] = static_cast<std::uint8_t>(c + (lit - c) * (weight + 1) / 256);
            }
        }
        if (context_->Cancelled()) return 0;
    }
    return 1;
}

}  // namespace canvora::engine2
