/*
 * Draws each material as a field of heights, from a random generator with a seed fixed per
 * material. A recipe combines noise, fibres, threads, grains or cells in a HeightField; a step
 * that assigns heights wipes out what was there, so the order of steps is part of the recipe. The
 * heights have no unit, since QuantizeToLevels later stretches them to bytes. Recipes() ties a
 * bitmap name to its function, size and percentiles, and LevelsOf and FileNameOf work from that
 * same name.
 */
#include "tools/materials/material_recipes.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <numbers>

#include "base/material_table.h"
#include "tools/materials/surface_marks.h"
#include "tools/materials/tileable_noise.h"

namespace canvora::tools {
namespace {

constexpr double kPi = std::numbers::pi;

// Rises from 0 at from to 1 at to, level at both ends, and the clamp holds it there outside; from
// and to must differ. SmoothStep(0, 2, 0.5) has t = 0.25 and gives 0.0625 * 2.5 = 0.156.
double SmoothStep(double from, double to, double x) {
    const double t = std::clamp((x - from) / (to - from), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

void AddNoise(HeightField& field, const TileNoise& noise, double weight) {
    for (int y = 0; y < field.Size(); ++y)
        for (int x = 0; x < field.Size(); ++x) field.At(x, y) += weight * (noise.At(x, y) - 0.5);
}

// Scattered fibres, squeezed so crossings do not pile up without bound.
void AddFibres(HeightField& field, Random& random, int count, double minLength, double maxLength,
               double minSigma, double maxSigma, double bend, double weight) {
    // The fibres gather in a field of their own because the squeeze must act on their sum alone:
    // sums of 1 and 2 become 0.63 and 0.86, and the gain does not pass weight.
    HeightField fibres(field.Size());
    for (int k = 0; k < count; ++k) {
        AddFibre(fibres, random, random.Uniform(0, field.Size()), random.Uniform(0, field.Size()),
                 random.Uniform(0, 2 * kPi), random.Uniform(minLength, maxLength),
                 random.Uniform(minSigma, maxSigma), random.Uniform(0.6, 1.0), bend);
    }
    for (int y = 0; y < field.Size(); ++y)
        for (int x = 0; x < field.Size(); ++x) field.At(x, y) += weight * (1 - std::exp(-fibres.At(x, y)));
}

// Thread thickness that swells and thins along each thread and from thread to thread.
struct ThreadThickness {
    ThreadThickness(int size, int threads, double variation, double slubs, Random& random)
        : size(size), threads(threads), variation(variation), slubs(slubs),
          warp(size, threads, 4, 3, 0.6, random), weft(size, threads, 4, 3, 0.6, random),
          warpSlub(size, threads, 16, 1, 1, random), weftSlub(size, threads, 16, 1, 1, random) {}
    // thread picks the line and along the place on it, counted in thread widths; both become
    // pixels. With 10 threads over 250 pixels, thread 3 reads at x = 87.5 and along = 2 at y = 50.
    // The result is a factor around 1.
    double operator()(bool isWarp, int thread, double along) const {
        const double x = (thread + 0.5) * size / threads;
        const double y = along * size / threads;
        const TileNoise& n = isWarp ? warp : weft;
        const TileNoise& s = isWarp ? warpSlub : weftSlub;
        // Just the noise above 0.7 makes a slub, growing from 0 there to 1 at 1.0. A value of 0.85
        // gives 0.5, which Canvas3's slubs of 0.25 turns into 0.125 of extra thickness.
        const double slub = std::max(0.0, s.At(x, y) - 0.7) / 0.3;
        return 1 + variation * (n.At(x, y) - 0.5) * 2 + slubs * slub;
    }
    int size, threads;
    double variation, slubs;
    TileNoise warp, weft, warpSlub, weftSlub;
};

// Fine fibre texture that runs along the threads.
void AddThreadFibres(HeightField& field, int threads, double weight, Random& random) {
    const int size = field.Size();
    const TileNoise along(size, threads * 6, threads / 2 > 0 ? threads / 2 : 1, 2, 0.5, random);
    const TileNoise across(size, threads / 2 > 0 ? threads / 2 : 1, threads * 6, 2, 0.5, random);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Near a warp thread the streaks run along y, near a weft thread along x.
            const double fu = std::fmod((x + 0.5) * threads / size, 1.0) - 0.5;
            const double fv = std::fmod((y + 0.5) * threads / size, 1.0) - 0.5;
            // fu and fv measure the offset from a thread's centre line, -0.5 to 0.5 of its width,
            // so the smaller one names the nearer thread. With 10 threads over 250 pixels, x = 12
            // lies on a centre: 12.5 * 10 / 250 - 0.5 = 0.
            const double n = std::fabs(fu) < std::fabs(fv) ? along.At(x, y) : across.At(x, y);
            field.At(x, y) += weight * (n - 0.5);
        }
    }
}

HeightField Paper(int size) {
    Random random(101);
    HeightField field(size);
    AddNoise(field, TileNoise(size, 8, 8, 4, 0.6, random), 1.0);
    AddNoise(field, TileNoise(size, 32, 32, 2, 0.5, random), 0.35);
    AddFibres(field, random, 70, 8, 24, 0.5, 0.8, 0.05, 0.35);
    return field;
}

HeightField Washi(int size) {
    Random random(102);
    HeightField field(size);
    AddNoise(field, TileNoise(size, 4, 4, 3, 0.5, random), 0.5);
    AddFibres(field, random, 260, 40, 160, 0.55, 1.1, 0.03, 1.4);
    return field;
}

HeightField Pastel(int size) {
    Random random(103);
    HeightField field(size);
    // Few lines: the pastel tile is the smallest of all (a tenth of the usual size).
    const int lines = 4;   // laid lines across the sheet
    const int chains = 1;  // chain lines along it
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Whole numbers of lines and chains make the cosines end where they began, so the tile
            // joins. Four lines over 100 rows repeat every 25 rows.
            const double laid = 0.5 + 0.5 * std::cos(2 * kPi * (y + 0.5) * lines / size);
            const double chain = std::pow(0.5 + 0.5 * std::cos(2 * kPi * (x + 0.5) * chains / size), 12);
            field.At(x, y) = std::pow(laid, 2.5) - 0.35 * chain;
        }
    }
    AddNoise(field, TileNoise(size, 10, 10, 3, 0.5, random), 0.45);
    AddFibres(field, random, 25, 6, 16, 0.5, 0.7, 0.05, 0.25);
    return field;
}

HeightField PlainCanvas(int size, int threads, double coverage, double variation, double slubs,
                        double fibres, std::uint32_t seed) {
    Random random(seed);
    const ThreadThickness thickness(size, threads, variation, slubs, random);
    // Adjacent crossings alternate which thread is on top. The thread count has to be even, or the
    // last and first threads would repeat the same crossing where tiles meet. The pattern refers
    // to thickness, which must outlive it.
    WeavePattern pattern{threads, coverage, [](int i, int j) { return (i + j) % 2 == 0; },
                   [&](bool w, int t, double a) { return thickness(w, t, a); }};
    HeightField field = Weave(size, pattern, -0.6);
    AddThreadFibres(field, threads, fibres, random);
    return field;
}

HeightField Canvas1(int size) { return PlainCanvas(size, 10, 0.86, 0.06, 0.0, 0.25, 104); }

HeightField Canvas2(int size) {
    // Threads lie in pairs, each pair crossing the other pairs as one thread.
    Random random(105);
    // A multiple of 4 keeps the pairs alternating across the tile's edge: 20 threads make pairs 0
    // to 9, and pair 9 differs in parity from pair 0 of the next tile.
    const int threads = 20;
    const ThreadThickness thickness(size, threads, 0.05, 0.0, random);
    WeavePattern pattern{threads, 0.9, [](int i, int j) { return (i / 2 + j / 2) % 2 == 0; },
                   [&](bool w, int t, double a) { return thickness(w, t, a); }, 0.3};
    HeightField field = Weave(size, pattern, -0.5);
    AddThreadFibres(field, threads, 0.2, random);
    return field;
}

HeightField Canvas3(int size) { return PlainCanvas(size, 8, 0.8, 0.16, 0.25, 0.5, 106); }

// Stucco: overlapping trowel strokes, each a flat, slightly tilted flake laid
// over the earlier ones with a little ridge of pushed plaster at its rim.
HeightField Stucco(int size) {
    Random random(107);
    HeightField field(size);
    for (int k = 0; k < 150; ++k) {
        const double cx = random.Uniform(0, size), cy = random.Uniform(0, size);
        const double a = random.Uniform(14, 40), b = a * random.Uniform(0.35, 0.7);
        const double angle = random.Uniform(0, kPi), level = random.Uniform(0.2, 1.0);
        const double tilt = random.Uniform(-0.2, 0.2);
        const double c = std::cos(angle), s = std::sin(angle);
        const int reach = static_cast<int>(std::ceil(a)) + 1;
        for (int dy = -reach; dy <= reach; ++dy) {
            for (int dx = -reach; dx <= reach; ++dx) {
                const int x = static_cast<int>(std::floor(cx)) + dx, y = static_cast<int>(std::floor(cy)) + dy;
                const double ox = x + 0.5 - cx, oy = y + 0.5 - cy;
                // The offset is turned into the flake's own axes and divided by its half lengths,
                // which puts the rim at q = 1. The ridge starts at q = 0.7, about 0.84 of the way
                // out.
                const double u = (ox * c + oy * s) / a, v = (-ox * s + oy * c) / b;
                const double q = u * u + v * v;
                if (q >= 1) continue;
                field.At(x, y) = level + tilt * u + 0.3 * SmoothStep(0.7, 1.0, q);
            }
        }
    }
    AddNoise(field, TileNoise(size, 32, 32, 2, 0.5, random), 0.12);
    return field;
}

HeightField Sand(int size, int grains, double minRadius, double maxRadius, double roughness,
                 std::uint32_t seed) {
    Random random(seed);
    HeightField field(size);
    AddNoise(field, TileNoise(size, 16, 16, 2, 0.5, random), 0.15);
    // Done before the grains, this sinks the ground alone; afterwards it would lower everything
    // alike, a shift that QuantizeToLevels cancels.
    for (double& v : field.Values()) v -= 0.4;
    for (int k = 0; k < grains; ++k) {
        RaiseGrain(field, random.Uniform(0, size), random.Uniform(0, size), random.Uniform(minRadius, maxRadius),
                   random.Uniform(0.55, 1.0), roughness, &random);
    }
    return field;
}

HeightField Sand1(int size) { return Sand(size, 4200, 1.2, 2.8, 0.15, 108); }
HeightField Sand2(int size) { return Sand(size, 1100, 2.5, 6.0, 0.3, 109); }

HeightField Plaster(int size) {
    Random random(110);
    HeightField field(size);
    AddNoise(field, TileNoise(size, 4, 4, 6, 0.6, random), 1.6);
    // Small stones held in the plaster, and pits where others fell out.
    HeightField stones(size);
    // A depth of -10 stands for no stone: in the max below it loses to the plaster. Plaster of 0.4
    // gives 0.12 - 10 there and stays 0.4, while a stone height of 0.5 gives 0.62 and wins.
    for (double& v : stones.Values()) v = -10;
    for (int k = 0; k < 260; ++k) {
        RaiseGrain(stones, random.Uniform(0, size), random.Uniform(0, size), random.Uniform(1.5, 4.5),
                   random.Uniform(0.3, 0.8), 0.3, &random);
    }
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) field.At(x, y) = std::max(field.At(x, y), field.At(x, y) * 0.3 + stones.At(x, y));
    for (int k = 0; k < 140; ++k) {
        const double cx = random.Uniform(0, size), cy = random.Uniform(0, size), r = random.Uniform(1.2, 3.5);
        // A window of 4 pixels each way holds the largest pit, radius 3.5, wherever its centre
        // falls within a pixel; larger radii would need a wider one.
        for (int dy = -4; dy <= 4; ++dy)
            for (int dx = -4; dx <= 4; ++dx) {
                const double ox = std::floor(cx) + dx + 0.5 - cx, oy = std::floor(cy) + dy + 0.5 - cy;
                const double q = (ox * ox + oy * oy) / (r * r);
                if (q < 1) field.At(static_cast<int>(std::floor(cx)) + dx, static_cast<int>(std::floor(cy)) + dy) -= 0.7 * std::sqrt(1 - q);
            }
    }
    return field;
}

// Cork: granules of their own tone pressed together, slightly darker where
// they meet, with small dark pores. Agglomerated "marble" cork mixes dark and
// light granules.
HeightField Cork(int size, int granules, double minDistance, double edgeShade, bool marble, int pores,
                 std::uint32_t seed) {
    Random random(seed);
    const TorusCells cells(size, granules, minDistance, random);
    // One tone per cell, indexed by hit.cell below, gives a granule a single base height. Marble
    // leaves a gap between 0.45 and 0.7 so the two kinds stay distinct.
    std::vector<double> tone(cells.Count());
    for (double& t : tone) {
        if (marble)
            t = random.Uniform() < 0.5 ? random.Uniform(0.15, 0.45) : random.Uniform(0.7, 1.0);
        else
            t = random.Uniform(0.5, 1.0);
    }
    const TileNoise grain(size, 32, 32, 2, 0.5, random);
    HeightField field(size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const CellHit hit = cells.Find(x + 0.5, y + 0.5);
            // Darkest where granules meet and back to the full tone at an Edge() of 2. With
            // edgeShade 0.25, an Edge() of 1 gives 1 - 0.25 * 0.5 = 0.875.
            const double shade = 1 - edgeShade * (1 - SmoothStep(0.0, 2.0, hit.Edge()));
            field.At(x, y) = tone[hit.cell] * shade + 0.3 * (grain.At(x, y) - 0.5);
        }
    }
    // Pores come last because the loop above assigns each pixel. Some spread one pixel along x or
    // y, and At wraps those at the edge.
    for (int k = 0; k < pores; ++k) {
        const int x = random.Below(size), y = random.Below(size);
        field.At(x, y) = -0.2;
        if (random.Uniform() < 0.4) field.At(x + 1, y) = -0.2;
        if (random.Uniform() < 0.2) field.At(x, y + 1) = -0.2;
    }
    return field;
}

HeightField Cork1(int size) { return Cork(size, 330, 3.5, 0.25, false, 420, 111); }
HeightField Cork2(int size) { return Cork(size, 110, 6, 0.3, true, 120, 112); }

HeightField Wood(int size, int rings, double waviness, double latewoodSharpness, double streaks,
                 double eroded, int cracks, std::uint32_t seed) {
    Random random(seed);
    const TileNoise figure(size, 2, 1, 3, 0.5, random);
    const TileNoise pores(size, 96, 3, 2, 0.5, random);
    HeightField field(size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Whole rings across the board, so the grain tiles.
            const double r = (x + 0.5) * rings / size + waviness * (figure.At(x, y) - 0.5);
            const double t = r - std::floor(r);
            // t climbs from 0 to 1 through a ring and drops back at the next, so a higher power
            // confines the late wood to the ring's end: at t = 0.5, sharpness 3 gives 0.125 and 5
            // gives 0.031.
            const double late = std::pow(t, latewoodSharpness);
            // Soft early wood wears away; the hard late wood stands.
            field.At(x, y) = late - eroded * (1 - SmoothStep(0.0, 0.4, t)) + streaks * (pores.At(x, y) - 0.5);
        }
    }
    for (int k = 0; k < cracks; ++k) {
        const double x0 = random.Uniform(0, size), y0 = random.Uniform(0, size), length = random.Uniform(30, 90);
        for (int s = 0; s < length; ++s) {
            const double w = std::sin(kPi * s / length);
            field.At(static_cast<int>(x0 + 1.5 * std::sin(s * 0.05)), static_cast<int>(y0) + s) -= 0.9 * w;
        }
    }
    return field;
}

HeightField Wood1(int size) { return Wood(size, 14, 2.5, 3.0, 0.35, 0.0, 0, 113); }
HeightField Wood2(int size) { return Wood(size, 8, 4.0, 5.0, 0.6, 0.5, 6, 114); }

HeightField Stone(int size) {
    Random random(115);
    const TorusCells cells(size, 30, 26, random);
    std::vector<double> tone(cells.Count());
    for (double& t : tone) t = random.Uniform(0.6, 1.0);
    const TileNoise surface(size, 12, 12, 3, 0.5, random);
    const double grout = 2.2;
    HeightField field(size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const CellHit hit = cells.Find(x + 0.5, y + 0.5);
            // A joint lies near -0.6. A stone starts at 0.55 of its tone where edge is 2.2 and
            // reaches all of it at 9.2, so a tone of 0.8 climbs from 0.44 to 0.8 before the
            // surface noise.
            const double edge = hit.Edge();
            // Stones are rounded towards the grout joints, which lie deep.
            field.At(x, y) = edge < grout ? -0.6 + 0.1 * surface.At(x, y)
                                          : tone[hit.cell] * (0.55 + 0.45 * SmoothStep(grout, grout + 7, edge)) +
                                                0.3 * (surface.At(x, y) - 0.5);
        }
    }
    return field;
}

}  // namespace

const std::vector<Recipe>& Recipes() {
    // Built on the first call and shared after that. A name must match the material table's bitmap
    // exactly, case included, or LevelsOf falls back to its default levels. The last two numbers
    // are percentiles; a low one of 0.1 leaves about a tenth of the pixels flat on the low level.
    static const std::vector<Recipe> recipes = {
        {"Canvas1", 250, Canvas1, 0.08, 0.99}, {"Canvas2", 250, Canvas2, 0.1, 0.99},
        {"Canvas3", 256, Canvas3, 0.1, 0.99},  {"Plaster", 256, Plaster},
        {"Sand1", 256, Sand1, 0.03, 0.99},     {"Sand2", 256, Sand2, 0.05, 0.99},
        {"Stucco", 256, Stucco},               {"Washi", 256, Washi, 0.01, 0.995},
        {"Wood1", 256, Wood1},                 {"Wood2", 256, Wood2, 0.02, 0.99},
        {"Stone", 190, Stone, 0.05, 0.995},    {"Cork1", 128, Cork1, 0.03, 0.99},
        {"Cork2", 128, Cork2, 0.05, 0.99},     {"Paper", 128, Paper},
        {"Pastel", 100, Pastel},
    };
    return recipes;
}

HeightLevels LevelsOf(const char* bitmap) {
    for (int k = 0; k < canvora::base::kMaterialCount; ++k) {
        const auto& row = canvora::base::MaterialAt(k);
        if (std::strcmp(row.bitmap, bitmap) == 0) return {row.lowLevel, row.midLevel, row.highLevel};
    }
    return {0, 128, 255};
}

std::string FileNameOf(const char* bitmap) {
    std::string name = bitmap;
    // The cast keeps negative char values away from tolower, which does not accept them. Canvas1
    // becomes canvas1.dib.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name + ".dib";
}

}  // namespace canvora::tools
