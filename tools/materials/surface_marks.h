// Marks drawn into a wrapping height field: grains, fibres, cells of a
// Voronoi pattern on the torus and woven threads. All wrap, so they tile.
#pragma once

#include <functional>
#include <vector>

#include "tools/materials/height_field.h"
#include "tools/materials/tileable_noise.h"

namespace canvora::tools {

// A round grain (a dome of the given radius and height) kept where it is
// higher than what is already there.
void RaiseGrain(HeightField& field, double cx, double cy, double radius, double height,
                double roughness = 0, Random* random = nullptr);

// A fibre from (x, y): a slowly bending line of gaussian cross-section added
// to the field.
void AddFibre(HeightField& field, Random& random, double x, double y, double angle, double length,
              double sigma, double height, double bend);

// Nearest and second-nearest of a set of points on the torus of the field's size.
struct CellHit {
    int cell;
    double nearest;
    double second;
    double Edge() const { return (second - nearest) * 0.5; }  // about the distance to the cell border
};

class TorusCells {
public:
    TorusCells(int size, int count, double minimumDistance, Random& random);
    CellHit Find(double x, double y) const;
    int Count() const { return static_cast<int>(xs_.size()); }

private:
    int size_;
    std::vector<double> xs_, ys_;
};

// A woven cloth: threads threads across the tile in each direction; over(i, j)
// says whether warp thread i (running along y) lies over weft thread j at
// their crossing. coverage is the share of a thread's slot it fills;
// thickness(isWarp, thread, along) scales a thread's height along its length.
struct WeavePattern {
    int threads;
    double coverage;
    std::function<bool(int, int)> over;
    std::function<double(bool, int, double)> thickness;
    double lift = 0.35;  // how much a thread rises where it crosses over
};

HeightField Weave(int size, const WeavePattern& pattern, double gapLevel);

}  // namespace canvora::tools
