#include "engine2/passes/dry_brush.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

#include "engine/planes/image_plane.h"
#include "engine2/paint_context.h"

namespace canvora::engine2 {

using engine::ImagePlane;
using engine::PlaneOf;

namespace {

constexpr int kDirections = 4;

// One run's channel sums, the sum of its squared channel values and its
// length. A run holds at most 255 pixels, so 32 bits hold every sum.
struct Run {
    std::int32_t sum[3] = {};
    std::int32_t squares = 0;
    int n = 1;
};

// The four runs of one length at a pixel judged: the smoothest run's means
// and spread, and each channel's sum of the four means.
struct RunTry {
    int best[3] = {};
    std::int64_t bestSpread = 0;
    int meanSum[3] = {};
};

// Quotients by a run length (1..255) as a multiplication: floor(x / n) =
// (x * ceil(2^36 / n)) >> 36 exactly for 0 <= x < 2^28, which holds every
// channel sum and every summed squared deviation of a run.
class RunDivider {
public:
    constexpr RunDivider() {
        for (int n = 1; n < 256; ++n) magic_[n] = ((std::uint64_t{1} << kShift) + n - 1) / n;
    }
    constexpr std::int64_t operator()(std::int64_t x, int n) const {
        return static_cast<std::int64_t>((static_cast<std::uint64_t>(x) * magic_[n]) >> kShift);
    }

private:
    static constexpr int kShift = 36;
    std::array<std::uint64_t, 256> magic_{};
};

constexpr RunDivider kDivide;
static_assert(kDivide(65025, 255) == 255 && kDivide(49744125, 255) == 195075 && kDivide(254, 255) == 0);

[[gnu::always_inline]] inline RunTry Judge(const Run (&runs)[kDirections]) {
    RunTry out;
    for (int d = 0; d < kDirections; ++d) {
        const Run& run = runs[d];
        const int n = run.n;
        const int b = static_cast<int>(kDivide(run.sum[0], n));
        const int g = static_cast<int>(kDivide(run.sum[1], n));
        const int r = static_cast<int>(kDivide(run.sum[2], n));
        out.meanSum[0] += b;
        out.meanSum[1] += g;
        out.meanSum[2] += r;
        // The squared differences from the integer means, summed without a
        // second walk: sum(p - m)^2 = sum p^2 - 2 m sum p + n m^2, exactly.
        const std::int64_t deviation = std::int64_t{run.squares} + std::int64_t{b} * (n * b - 2 * run.sum[0]) +
                                       std::int64_t{g} * (n * g - 2 * run.sum[1]) +
                                       std::int64_t{r} * (n * r - 2 * run.sum[2]);
        const std::int64_t spread = kDivide(deviation, n);
        if (d == 0 || spread < out.bestSpread) {
            out.bestSpread = spread;
            out.best[0] = b;
            out.best[1] = g;
            out.best[2] = r;
        }
    }
    return out;
}

// The runs of a pixel walked pixel by pixel (any length, any position).
void WalkRuns(const std::uint8_t* pixel, const int room[kDirections], const std::ptrdiff_t step[kDirections],
              int length, Run (&runs)[kDirections]) {
    for (int d = 0; d < kDirections; ++d) {
        Run& run = runs[d];
        run = Run{};
        run.n = std::min(length, room[d]);
        const std::uint8_t* p = pixel;
        for (int k = 0; k < run.n; ++k, p += step[d]) {
            for (int c = 0; c < 3; ++c) {
                run.sum[c] += p[c];
                run.squares += p[c] * p[c];
            }
        }
    }
}

// The runs of every pixel of a row at one length, from running sums: along
// the row from its prefix sums, across the rows from windows of column sums
// that move with the row. Each sum is kept per channel plus the squares.
class RunWindows {
public:
    RunWindows(const ImagePlane& plane, int length)
        : plane_(plane), n_(length), w_(plane.width), prefix_(4 * (std::size_t(w_) + 1)),
          down_(4 * std::size_t(w_)), up_(4 * std::size_t(w_)) {}

    // Moves to stored row y; rows are visited 0, 1, 2, ...
    void MoveTo(int y) {
        if (y == 0) {
            for (int k = 0; k < std::min(n_, plane_.height); ++k) Add<1>(up_, k);
        } else {
            Add<-1>(up_, y - 1);
            if (y + n_ - 1 < plane_.height) Add<1>(up_, y + n_ - 1);
            if (y - n_ >= 0) Add<-1>(down_, y - n_);
        }
        Add<1>(down_, y);
        y_ = y;
        // Prefix sums wrap at 32 bits on long rows; the difference of two
        // stays exact, being a run's sum.
        const std::uint8_t* p = plane_.Row(y);
        std::uint32_t* to = prefix_.data();
        std::uint32_t b = 0, g = 0, r = 0, q = 0;
        to[0] = to[1] = to[2] = to[3] = 0;
        for (int x = 0; x < w_; ++x, p += 3) {
            to += 4;
            to[0] = b += p[0];
            to[1] = g += p[1];
            to[2] = r += p[2];
            to[3] = q += Squares(p);
        }
    }

    // Right, down the stored rows, left, up, as the walk orders them.
    [[gnu::always_inline]] void RunsAt(int x, Run (&runs)[kDirections]) const {
        const int right = std::min(n_, w_ - x), left = std::min(n_, x + 1);
        FromPrefix(x, x + right, runs[0]);
        FromWindow(down_, x, std::min(n_, y_ + 1), runs[1]);
        FromPrefix(x + 1 - left, x + 1, runs[2]);
        FromWindow(up_, x, std::min(n_, plane_.height - y_), runs[3]);
    }

private:
    static std::uint32_t Squares(const std::uint8_t* p) {
        return std::uint32_t{p[0]} * p[0] + std::uint32_t{p[1]} * p[1] + std::uint32_t{p[2]} * p[2];
    }

    template <int kSign>
    void Add(std::vector<std::int32_t>& window, int y) const {
        const std::uint8_t* p = plane_.Row(y);
        std::int32_t* s = window.data();
        for (int x = 0; x < w_; ++x, p += 3, s += 4) {
            s[0] += kSign * p[0];
            s[1] += kSign * p[1];
            s[2] += kSign * p[2];
            s[3] += kSign * static_cast<std::int32_t>(Squares(p));
        }
    }
    void FromPrefix(int from, int to, Run& run) const {
        const std::uint32_t* a = &prefix_[4 * std::size_t(from)];
        const std::uint32_t* b = &prefix_[4 * std::size_t(to)];
        run.sum[0] = static_cast<std::int32_t>(b[0] - a[0]);
        run.sum[1] = static_cast<std::int32_t>(b[1] - a[1]);
        run.sum[2] = static_cast<std::int32_t>(b[2] - a[2]);
        run.squares = static_cast<std::int32_t>(b[3] - a[3]);
        run.n = to - from;
    }
    static void FromWindow(const std::vector<std::int32_t>& window, int x, int n, Run& run) {
        const std::int32_t* s = &window[4 * std::size_t(x)];
        run.sum[0] = s[0];
        run.sum[1] = s[1];
        run.sum[2] = s[2];
        run.squares = s[3];
        run.n = n;
    }

    const ImagePlane& plane_;
    int n_;
    int w_;
    int y_ = 0;
    std::vector<std::uint32_t> prefix_;  // along the row: sums of pixels 0..x-1 at 4x
    std::vector<std::int32_t> down_;     // per column: rows y-n+1..y
    std::vector<std::int32_t> up_;       // per column: rows y..y+n-1
};

void WritePixel(const int (&color)[3], const RunTry& runs, const LevelTable& contrast, std::uint8_t* out) {
    for (int c = 0; c < 3; ++c) {
        const int d = color[c] - (runs.meanSum[c] >> 2);
        const int v = d >= 0 ? color[c] + contrast[std::min(d, 255)] : color[c] - contrast[std::min(-d, 255)];
        out[c] = static_cast<std::uint8_t>(std::clamp(v, 0, 255));
    }
}

}  // namespace

int DryBrushFilter(Image* destination, Image* source, const LevelTable& contrast, const DryBrushRuns& runs,
                   const int* cancel) {
    if (!source || destination == source || !Fits(source, 24, source->width, source->height) ||
        !Fits(destination, 24, source->width, source->height))
        return 0;
    const int w = source->width, h = source->height;
    const int longest = std::clamp(runs.length, 1, 255);
    const ImagePlane from = PlaneOf(source);
    const ImagePlane to = PlaneOf(destination);
    // Right, down the stored rows, left, up.
    const std::ptrdiff_t step[kDirections] = {3, -from.rowBytes, -3, from.rowBytes};
    // Runs every pixel takes at the first try come from running sums.
    RunWindows windows(from, longest);
    Run found[kDirections];
    for (int y = 0; y < h; ++y) {
        windows.MoveTo(y);
        const std::uint8_t* row = from.Row(y);
        std::uint8_t* out = to.Row(y);
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* pixel = row + 3 * std::ptrdiff_t{x};
            int color[3] = {pixel[0], pixel[1], pixel[2]};
            windows.RunsAt(x, found);
            RunTry runTry = Judge(found);
            for (int n = longest;;) {
                if (runTry.bestSpread <= runs.acceptSpread) {
                    std::copy(runTry.best, runTry.best + 3, color);
                    break;
                }
                n /= 2;
                if (n <= 1) break;  // every length refused: the pixel keeps its own colour
                const int room[kDirections] = {w - x, y + 1, x + 1, h - y};
                WalkRuns(pixel, room, step, n, found);
                runTry = Judge(found);
            }
            WritePixel(color, runTry, contrast, out + 3 * std::ptrdiff_t{x});
        }
        if (y + 1 < h && CancelRequested(cancel)) return 0;
    }
    return 1;
}

}  // namespace canvora::engine2
