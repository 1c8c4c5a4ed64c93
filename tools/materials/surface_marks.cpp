/*
 * Draws grains, fibres and woven threads into height fields and scatters points on a torus.
 * RaiseGrain and AddFibre visit a square of pixels around the mark and pass At coordinates that
 * may lie past the edge, relying on the field to wrap them. RaiseGrain keeps the higher value, so
 * grains alone may come in any order, while AddFibre sums, so crossing fibres pile up. TorusCells
 * places its points once, in the constructor, and Find searches them afterwards. Weave builds a
 * field of its own, pixel by pixel.
 */
#include "tools/materials/surface_marks.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace canvora::tools {
namespace {

// The shorter way round between two coordinates, both within 0..size: for 95 and 5 at size 100, d
// is 90 and the result is 10.
double TorusDelta(double a, double b, int size) {
    double d = std::fabs(a - b);
    return std::min(d, size - d);
}

}  // namespace

void RaiseGrain(HeightField& field, double cx, double cy, double radius, double height,
                double roughness, Random* random) {
    // A lumpy outline: the radius varies with the angle by a few harmonics.
    double phase[3] = {0, 0, 0}, amount[3] = {0, 0, 0};
    // A rough grain takes six numbers from random and a smooth one none, so changing roughness
    // also changes every mark drawn later from the same generator.
    if (random && roughness > 0) {
        for (int k = 0; k < 3; ++k) {
            phase[k] = random->Uniform(0, 2 * std::numbers::pi);
            amount[k] = random->Uniform(0, roughness) / (k + 1);
        }
    }
    const int reach = static_cast<int>(std::ceil(radius * (1 + roughness))) + 1;
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            const int x = static_cast<int>(std::floor(cx)) + dx;
            const int y = static_cast<int>(std::floor(cy)) + dy;
            const double ox = x + 0.5 - cx, oy = y + 0.5 - cy;
            const double angle = std::atan2(oy, ox);
            double r = radius;
            for (int k = 0; k < 3; ++k) r *= 1 + amount[k] * std::sin((k + 2) * angle + phase[k]);
            const double q = (ox * ox + oy * oy) / (r * r);
            // Leaves pixels outside the outline alone and keeps the square root below real.
            if (q >= 1) continue;
            const double h = height * std::sqrt(1 - q);
            double& cell = field.At(x, y);
            cell = std::max(cell, h);
        }
    }
}

void AddFibre(HeightField& field, Random& random, double x, double y, double angle, double length,
              double sigma, double height, double bend) {
    const double step = 0.5;
    // At 2.5 sigma the gaussian has fallen to about 0.04, so the square is cut there.
    const int reach = static_cast<int>(std::ceil(sigma * 2.5));
    double turn = 0;
    for (double walked = 0; walked < length; walked += step) {
        // A damped random walk: the decay keeps turn below 20 times bend, so the fibre curves
        // slowly instead of jittering.
        turn = turn * 0.95 + random.Uniform(-bend, bend);
        angle += turn * step;
        x += std::cos(angle) * step;
        y += std::sin(angle) * step;
        // Fibres taper at both ends.
        const double taper = std::min(1.0, std::min(walked, length - walked) / (4 * sigma + 1));
        for (int dy = -reach; dy <= reach; ++dy) {
            for (int dx = -reach; dx <= reach; ++dx) {
                const int px = static_cast<int>(std::floor(x)) + dx;
                const int py = static_cast<int>(std::floor(y)) + dy;
                const double ox = px + 0.5 - x, oy = py + 0.5 - y;
                const double g = std::exp(-(ox * ox + oy * oy) / (2 * sigma * sigma));
                // Scaling by step makes the ridge nearly independent of the step size.
                // Neighbouring stamps overlap, so the middle of a straight fibre rises by about
                // 2.5 * sigma * height, not by height.
                field.At(px, py) += height * taper * g * step;
            }
        }
    }
}

TorusCells::TorusCells(int size, int count, double minimumDistance, Random& random) : size_(size) {
    int tries = 0;
    // Gives up after 200 tries per wanted point, so a large minimumDistance ends with fewer points
    // than count; Count() tells how many there are.
    while (static_cast<int>(xs_.size()) < count && tries < count * 200) {
        ++tries;
        const double x = random.Uniform(0, size), y = random.Uniform(0, size);
        bool free = true;
        for (std::size_t k = 0; k < xs_.size() && free; ++k) {
            const double dx = TorusDelta(x, xs_[k], size), dy = TorusDelta(y, ys_[k], size);
            free = dx * dx + dy * dy >= minimumDistance * minimumDistance;
        }
        if (!free) continue;
        xs_.push_back(x);
        ys_.push_back(y);
    }
}

CellHit TorusCells::Find(double x, double y) const {
    // With no points the cell stays -1; with a single one, second stays 1e300.
    CellHit hit{-1, 1e300, 1e300};
    for (std::size_t k = 0; k < xs_.size(); ++k) {
        const double dx = TorusDelta(x, xs_[k], size_), dy = TorusDelta(y, ys_[k], size_);
        const double d = std::sqrt(dx * dx + dy * dy);
        if (d < hit.nearest) {
            hit.second = hit.nearest;
            hit.nearest = d;
            hit.cell = static_cast<int>(k);
        } else if (d < hit.second) {
            hit.second = d;
        }
    }
    return hit;
}

HeightField Weave(int size, const WeavePattern& pattern, double gapLevel) {
    HeightField field(size);
    const double half = pattern.coverage * 0.5;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Position in threads, taken at the pixel centre: with 8 threads on 256 pixels, x = 32
            // gives 32.5 / 32, just inside thread 1.
            const double u = (x + 0.5) * pattern.threads / size;
            const double v = (y + 0.5) * pattern.threads / size;
            const int i = static_cast<int>(std::floor(u)), j = static_cast<int>(std::floor(v));
            const double fu = u - i, fv = v - j;
            const bool warpOver = pattern.over(i % pattern.threads, j % pattern.threads);
            // A thread rises over its crossing and dives under the next one.
            const double warpLift = (warpOver ? 1 : -1) * std::sin(std::numbers::pi * fv) * pattern.lift;
            // The opposite sign of warpLift. At the centre of a crossing with lift 0.35 the upper
            // thread reaches 0.65 + 0.35 = 1 and the lower one 0.65 - 0.35 = 0.3.
            const double weftLift = (warpOver ? -1 : 1) * std::sin(std::numbers::pi * fu) * pattern.lift;
            double height = gapLevel;
            // Runs from -1 to 1 across the thread. The thickness divides here, so it widens the
            // thread's profile, and it must not be 0.
            const double au = (fu - 0.5) / (half * pattern.thickness(true, i % pattern.threads, v));
            if (std::fabs(au) < 1) {
                height = std::max(height, std::sqrt(1 - au * au) * (1 - pattern.lift) + warpLift);
            }
            const double av = (fv - 0.5) / (half * pattern.thickness(false, j % pattern.threads, u));
            if (std::fabs(av) < 1) {
                height = std::max(height, std::sqrt(1 - av * av) * (1 - pattern.lift) + weftLift);
            }
            field.At(x, y) = height;
        }
    }
    return field;
}

}  // namespace canvora::tools
