// A square field of heights that wraps at its edges, so everything drawn into
// it tiles without a seam.
#pragma once

#include <cstdint>
#include <vector>

namespace canvora::tools {

class HeightField {
public:
    explicit HeightField(int size) : size_(size), values_(static_cast<std::size_t>(size) * size, 0.0) {}

    int Size() const { return size_; }
    // The value at (x, y), both taken modulo the size.
    double& At(int x, int y) { return values_[Index(x, y)]; }
    double At(int x, int y) const { return values_[Index(x, y)]; }
    std::vector<double>& Values() { return values_; }
    const std::vector<double>& Values() const { return values_; }

private:
    std::size_t Index(int x, int y) const {
        x %= size_;
        y %= size_;
        if (x < 0) x += size_;
        if (y < 0) y += size_;
        return static_cast<std::size_t>(y) * size_ + x;
    }

    int size_;
    std::vector<double> values_;
};

// Levels a height map is laid out to (those of the materials that use it).
struct HeightLevels {
    int low;
    int mid;
    int high;
};

// Bytes of the field: the values at lowPercentile and highPercentile reach the
// low and high levels, those below and above a pivot are stretched separately,
// and the pivot is chosen so that the mean of the bytes is the middle level.
std::vector<std::uint8_t> QuantizeToLevels(const HeightField& field, HeightLevels levels,
                                           double lowPercentile = 0.01, double highPercentile = 0.99);

}  // namespace canvora::tools
