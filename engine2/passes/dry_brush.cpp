#include "engine2/passes/dry_brush.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

#include "engine2/analysis/image_plane.h"
#include "engine2/paint_context.h"

namespace canvora::engine2 {
namespace {

constexpr int kDirections = 4;

// One run's channel sums, the sum of its squared channel values and its length.
struct Run {
    std::int64_t sum[3] = {};
    std::int64_t squares = 0;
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

RunTry Judge(const Run (&runs)[kDirections]) {
    RunTry out;
    for (int d = 0; d < kDirections; ++d) {
        const Run& run = runs[d];
        // The squared differences from the integer means, summed without a
        // second walk: sum(p - m)^2 = sum p^2 - 2 m sum p + n m^2, exactly.
        int mean[3];
        std::int64_t deviation = run.squares;
        for (int c = 0; c < 3; ++c) {
            mean[c] = static_cast<int>(kDivide(run.sum[c], run.n));
            deviation += std::int64_t{mean[c]} * (std::int64_t{run.n} * mean[c] - 2 * run.sum[c]);
            out.meanSum[c] += mean[c];
        }
        const std::int64_t spread = kDivide(deviation, run.n);
        if (d == 0 || spread < out.bestSpread) {
            out.bestSpread = spread;
            std::copy(mean, mean + 3, out.best);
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
            for (int k = 0; k < std::min(n_, plane_.height); ++k) Add(up_, k, 1);
        } else {
            Add(up_, y - 1, -1);
            if (y + n_ - 1 < plane_.height) Add(up_, y + n_ - 1, 1);
            if (y - n_ >= 0) Add(down_, y - n_, -1);
        }
        Add(down_, y, 1);
        y_ = y;
        const std::uint8_t* row = plane_.Row(y);
        for (int c = 0; c < 4; ++c) prefix_[c] = 0;
        for (int x = 0; x < w_; ++x) {
            const std::uint8_t* p = row + 3 * std::ptrdiff_t{x};
            std::int64_t* from = &prefix_[4 * std::size_t(x)];
            std::int64_t* to = from + 4;
            for (int c = 0; c < 3; ++c) to[c] = from[c] + p[c];
            to[3] = from[3] + Squares(p);
        }
    }

    // Right, down the stored rows, left, up, as the walk orders them.
    void RunsAt(int x, Run (&runs)[kDirections]) const {
        const int right = std::min(n_, w_ - x), left = std::min(n_, x + 1);
        FromPrefix(x, x + right, runs[0]);
        FromWindow(down_, x, std::min(n_, y_ + 1), runs[1]);
        FromPrefix(x + 1 - left, x + 1, runs[2]);
        FromWindow(up_, x, std::min(n_, plane_.height - y_), runs[3]);
    }

private:
    static std::int64_t Squares(const std::uint8_t* p) { return p[0] * p[0] + p[1] * p[1] + p[2] * p[2]; }

    void Add(std::vector<std::int64_t>& window, int y, int sign) const {
        const std::uint8_t* row = plane_.Row(y);
        for (int x = 0; x < w_; ++x) {
            const std::uint8_t* p = row + 3 * std::ptrdiff_t{x};
            std::int64_t* s = &window[4 * std::size_t(x)];
            for (int c = 0; c < 3; ++c) s[c] += sign * p[c];
            s[3] += sign * Squares(p);
        }
    }
    void FromPrefix(int from, int to, Run& run) const {
        const std::int64_t* a = &prefix_[4 * std::size_t(from)];
        const std::int64_t* b = &prefix_[4 * std::size_t(to)];
        for (int c = 0; c < 3; ++c) run.sum[c] = b[c] - a[c];
        run.squares = b[3] - a[3];
        run.n = to - from;
    }
    static void FromWindow(const std::vector<std::int64_t>& window, int x, int n, Run& run) {
        const std::int64_t* s = &window[4 * std::size_t(x)];
        for (int c = 0; c < 3; ++c) run.sum[c] = s[c];
        run.squares = s[3];
        run.n = n;
    }

    const ImagePlane& plane_;
    int n_;
    int w_;
    int y_ = 0;
    std::vector<std::int64_t> prefix_;  // along the row: sums of pixels 0..x-1 at 4x
    std::vector<std::int64_t> down_;    // per column: rows y-n+1..y
    std::vector<std::int64_t> up_;      // per column: rows y..y+n-1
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
