#include "imaging/quantize/color_quantizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "imaging/color/color_hcl.h"
#include "imaging/image_access.h"
#include "imaging/math/int_sqrt.h"
#include "imaging/math/tangent_table.h"

namespace canvora::imaging {

namespace {

constexpr int kCells = kQuantizerCells;
constexpr int kCellsSquared = kCells * kCells;
constexpr int kCubeCells = kCells * kCells * kCells;
constexpr int kHues = 252;
constexpr int kCentre = 15;  // chroma-plane cell of a grey
// Larger than any squared distance inside the cube, so the first entry wins.
constexpr int kFarthest = 2884;
// Edge rule: a neighbour closer than this (squared RGB) keeps a pixel flat.
constexpr int kFlatDistance = 768;
constexpr int kEdgeRuleSide = 100;

// Tables that depend on nothing but the cube's geometry, built once.
struct CubeTables {
    std::uint8_t directionHue[kCellsSquared];
    std::uint8_t directionChroma[kCellsSquared];
    int lightnessCell[256];
    // Chroma-plane offset (-15..15) of hue h at chroma c: c * cos(h) / 255 and
    // c * sin(h) / 255 with the 15-step trigonometric tables.
    std::int8_t planeX[kHues * 256];
    std::int8_t planeY[kHues * 256];

    CubeTables() {
        const TangentTable tangents;
        for (int y = -15; y <= 16; ++y) {
            for (int x = -15; x <= 16; ++x) {
                const int at = (y + kCentre) * kCells + (x + kCentre);
                directionHue[at] = static_cast<std::uint8_t>(tangents.VectorAngle(x, y) * 251 / 255);
                directionChroma[at] = static_cast<std::uint8_t>(std::min(255, IntSqrt(x * x + y * y) * 255 / 15));
            }
        }
        for (int k = 0; k < 256; ++k) lightnessCell[k] = 31 * k / 255;
        for (int h = 0; h < kHues; ++h) {
            const int cosine = static_cast<int>(std::cos(h * 0.02492063492063492) * 15);
            const int sine = static_cast<int>(std::sin(h * 0.02492063492063492) * 15);
            for (int c = 0; c < 256; ++c) {
                planeX[h * 256 + c] = static_cast<std::int8_t>(c * cosine / 255);
                planeY[h * 256 + c] = static_cast<std::int8_t>(c * sine / 255);
            }
        }
    }
};

const CubeTables& Tables() {
    static const CubeTables tables;
    return tables;
}

struct CubeCell {
    int x, y, z;  // x and y as chroma-plane offsets (-15..15), z 0..31
};

// The cube cell of a colour.
inline CubeCell CellOf(const CubeTables& t, int r, int g, int b) {
    const int high = std::max({r, g, b});
    const int low = std::min({r, g, b});
    const int plane = HclHue(r, g, b) * 256 + (high - low);
    return {t.planeX[plane], t.planeY[plane], t.lightnessCell[(77 * r + 151 * g + 28 * b) >> 8]};
}

inline int HistogramOffset(int x, int y, int z) { return (x * kCells + y) * kCells + z; }

inline int SquaredDistance(const std::uint8_t* a, const std::uint8_t* b) {
    const int d0 = a[0] - b[0], d1 = a[1] - b[1], d2 = a[2] - b[2];
    return d0 * d0 + d1 * d1 + d2 * d2;
}

}  // namespace

ColorQuantizer::ColorQuantizer()
    : histogram_(new std::int64_t[kCubeCells]()), table_(new std::uint8_t[kCubeCells]()) {}

ColorQuantizer::~ColorQuantizer() = default;

int ColorQuantizer::Attach(ColorQuantizerRequest* request) {
    request_ = nullptr;
    source_ = nullptr;
    index_ = nullptr;
    width_ = height_ = sourceRowBytes_ = indexRowBytes_ = 0;
    if (!request || !request->source || !request->index) return 0;
    const Image& source = *request->source;
    const Image& index = *request->index;
    if (!source.valid || source.bitsPerPixel != 24 || !index.valid || index.bitsPerPixel != 8 ||
        index.width != source.width || index.height != source.height)
        return 0;
    request_ = request;
    source_ = request->source;
    index_ = request->index;
    width_ = source.width;
    height_ = source.height;
    sourceRowBytes_ = source.rowBytes;
    indexRowBytes_ = index.rowBytes;
    return 1;
}

std::int64_t ColorQuantizer::HistogramAt(int x, int y, int z) const {
    if (x < 0 || y < 0 || z < 0 || x >= kCells || y >= kCells || z >= kCells) return 0;
    return histogram_[HistogramOffset(x, y, z)];
}

std::int64_t ColorQuantizer::Histogram(int edgeFlag) {
    std::fill_n(histogram_.get(), kCubeCells, 0);
    if (!request_) return 0;
    const CubeTables& t = Tables();
    const int mask = request_->mask == 0 ? 255 : (request_->mask & 255);
    std::uint8_t masked[256];
    for (int v = 0; v < 256; ++v) masked[v] = static_cast<std::uint8_t>((255 - mask) / 2 + (v & mask));

    // The border is left out, as the edge rule needs all four neighbours; a
    // picture without an inside (under 3 x 3) counts every pixel instead, so
    // it still gets a palette.
    const bool inside = width_ >= 3 && height_ >= 3;
    const int first = inside ? 1 : 0;
    const int lastRow = inside ? height_ - 2 : height_ - 1;
    const int lastColumn = inside ? width_ - 2 : width_ - 1;
    const bool edgeRule = edgeFlag && width_ >= kEdgeRuleSide && height_ >= kEdgeRuleSide;

    const ImageAccess access(source_);
    const std::uint8_t* bits = access.Bits();
    const std::int64_t rowBytes = sourceRowBytes_;
    std::int64_t total = 0;
    for (int y = first; y <= lastRow; ++y) {
        const std::uint8_t* row = bits + y * rowBytes;
        for (int x = first; x <= lastColumn; ++x) {
            const std::uint8_t* p = row + 3 * x;
            if (edgeRule && (SquaredDistance(p, p - 3) >= kFlatDistance || SquaredDistance(p, p + 3) >= kFlatDistance ||
                             SquaredDistance(p, p - rowBytes) >= kFlatDistance ||
                             SquaredDistance(p, p + rowBytes) >= kFlatDistance))
                continue;
            const CubeCell cell = CellOf(t, masked[p[2]], masked[p[1]], masked[p[0]]);
            ++histogram_[HistogramOffset(cell.x + kCentre, cell.y + kCentre, cell.z)];
            ++total;
        }
    }
    // A picture with no flat pixel at all is counted whole rather than left
    // without a palette.
    if (total == 0 && edgeRule) return Histogram(0);
    return total;
}

void ColorQuantizer::AddEntry(int x, int y, int z) {
    if (entries_ >= kQuantizerMaxColors) return;
    const CubeTables& t = Tables();
    ColorHcl colour{};
    colour.hue = t.directionHue[y * kCells + x];
    colour.chroma = t.directionChroma[y * kCells + x];
    colour.lightness = z * 255 / 31;
    HclToRgb(&colour);
    ColorQuantizerRequest& r = *request_;
    const int i = entries_++;
    r.red[i] = static_cast<std::uint8_t>(colour.red);
    r.green[i] = static_cast<std::uint8_t>(colour.green);
    r.blue[i] = static_cast<std::uint8_t>(colour.blue);
    r.hue[i] = static_cast<std::uint8_t>(colour.hue);
    r.chroma[i] = static_cast<std::uint8_t>(colour.chroma);
    r.lightness[i] = static_cast<std::uint8_t>(colour.lightness);
    r.cellX[i] = static_cast<std::uint8_t>(x);
    r.cellY[i] = static_cast<std::uint8_t>(y);
    r.cellZ[i] = static_cast<std::uint8_t>(z);
}

void ColorQuantizer::SplitBox(int x0, int y0, int z0, int size, std::int64_t total, int budget) {
    if (!request_ || budget <= 0 || size < 2) return;
    const int half = size / 2;
    struct SubCube {
        int x, y, z;
        std::int64_t sum;
        int occupied;  // cells with a count
        int budget;
    };
    // Descending sums; equal sums keep scan order, empty sub-cubes come last.
    SubCube list[8];
    int listed = 0;
    for (int dx = 0; dx < size; dx += half) {
        for (int dy = 0; dy < size; dy += half) {
            for (int dz = 0; dz < size; dz += half) {
                SubCube sub{x0 + dx, y0 + dy, z0 + dz, 0, 0, 0};
                for (int x = sub.x; x < sub.x + half; ++x)
                    for (int y = sub.y; y < sub.y + half; ++y) {
                        const std::int64_t* cells = &histogram_[HistogramOffset(x, y, sub.z)];
                        for (int z = 0; z < half; ++z) {
                            sub.sum += cells[z];
                            sub.occupied += cells[z] > 0;
                        }
                    }
                int at = 0;
                while (at < listed && list[at].sum >= sub.sum) ++at;
                std::move_backward(list + at, list + listed, list + listed + 1);
                list[at] = sub;
                ++listed;
            }
        }
    }

    int left = budget;
    bool everyOneServed = true;
    for (SubCube& sub : list) {
        if (sub.sum == 0) continue;
        if (left == 0) {
            everyOneServed = false;
            break;
        }
        sub.budget = 1;
        --left;
    }
    if (everyOneServed && left > 0) {
        int shared = 0;
        for (SubCube& sub : list) {
            if (sub.sum == 0) continue;
            const int share = total > 0 ? static_cast<int>(left * sub.sum / total) : 0;
            sub.budget += share;
            shared += share;
        }
        list[0].budget += left - shared;
    }
    // A sub-cube can make no more entries than it has occupied cells: budget
    // beyond that would be lost (a picture of N colours asked for N would
    // come back with fewer), so it goes on, in list order, to sub-cubes with
    // room.
    int spare = 0;
    for (SubCube& sub : list) {
        if (sub.budget > sub.occupied) {
            spare += sub.budget - sub.occupied;
            sub.budget = sub.occupied;
        }
    }
    for (SubCube& sub : list) {
        const int taken = std::min(spare, sub.occupied - sub.budget);
        sub.budget += taken;
        spare -= taken;
    }

    for (const SubCube& sub : list) {
        if (sub.budget <= 0) continue;
        if (half > 1)
            SplitBox(sub.x, sub.y, sub.z, half, sub.sum, sub.budget);
        else
            AddEntry(sub.x, sub.y, sub.z);
    }
}

void ColorQuantizer::BuildTable() {
    const CubeTables& t = Tables();
    const ColorQuantizerRequest* r = request_;
    // Entries' cells as chroma-plane offsets, like the colours searched.
    int ex[kQuantizerMaxColors], ey[kQuantizerMaxColors], ez[kQuantizerMaxColors];
    for (int i = 0; i < entries_; ++i) {
        ex[i] = r->cellX[i] - kCentre;
        ey[i] = r->cellY[i] - kCentre;
        ez[i] = r->cellZ[i];
    }
    // Many RGB cells fall into one cube cell: search each cube cell once.
    std::int16_t nearest[kCubeCells];
    std::fill_n(nearest, kCubeCells, std::int16_t{-1});
    for (int red = 0; red < kCells; ++red) {
        for (int green = 0; green < kCells; ++green) {
            for (int blue = 0; blue < kCells; ++blue) {
                const CubeCell c = CellOf(t, 255 * red / 31, 255 * green / 31, 255 * blue / 31);
                std::int16_t& found = nearest[HistogramOffset(c.x + kCentre, c.y + kCentre, c.z)];
                if (found < 0) {
                    int best = 0;
                    int bound = kFarthest;
                    for (int i = 0; i < entries_ && bound > 0; ++i) {
                        const int dx = c.x - ex[i], dy = c.y - ey[i], dz = c.z - ez[i];
                        const int d = dx * dx + dy * dy + dz * dz;
                        if (d < bound) {
                            bound = d;
                            best = i;
                        }
                    }
                    found = static_cast<std::int16_t>(best);
                }
                table_[(red * kCells + green) * kCells + blue] = static_cast<std::uint8_t>(found);
            }
        }
    }
}

void ColorQuantizer::MapPixels() {
    if (!request_) return;
    ColorQuantizerRequest& r = *request_;
    std::fill_n(r.usage, kQuantizerMaxColors, 0);
    std::int64_t sums[kQuantizerMaxColors][3] = {};
    {
        const ImageAccess from(source_);
        const ImageAccess to(index_);
        const std::uint8_t* sourceBits = from.Bits();
        std::uint8_t* indexBits = to.Bits();
        const std::uint8_t* table = table_.get();
        for (int y = 0; y < height_; ++y) {
            const std::uint8_t* p = sourceBits + std::int64_t{y} * sourceRowBytes_;
            std::uint8_t* out = indexBits + std::int64_t{y} * indexRowBytes_;
            for (int x = 0; x < width_; ++x, p += 3) {
                const std::uint8_t i = table[(p[2] >> 3) * kCellsSquared + (p[1] >> 3) * kCells + (p[0] >> 3)];
                out[x] = i;
                ++r.usage[i];
                sums[i][0] += p[0];
                sums[i][1] += p[1];
                sums[i][2] += p[2];
            }
        }
    }
    // An entry's colour is the mean of the pixels it took: the cell centre
    // alone misses saturated colours by up to a cell and a half of chroma
    // (the plane coordinates truncate twice), which a palette file shows.
    // Entries no pixel took keep their cell's colour.
    for (int i = 0; i < entries_; ++i) {
        const std::int64_t n = r.usage[i];
        if (n == 0) continue;
        r.blue[i] = static_cast<std::uint8_t>((sums[i][0] + n / 2) / n);
        r.green[i] = static_cast<std::uint8_t>((sums[i][1] + n / 2) / n);
        r.red[i] = static_cast<std::uint8_t>((sums[i][2] + n / 2) / n);
    }
}

void ColorQuantizer::WritePalette() {
    const ImageAccess access(index_);
    std::uint8_t* palette = access.Palette();
    const int slots = std::min(index_->paletteCount, kQuantizerMaxColors);
    const ColorQuantizerRequest& r = *request_;
    for (int i = 0; i < slots; ++i) {
        std::uint8_t* slot = palette + 4 * i;
        // No entry at all (nothing counted) leaves black rather than reading
        // before the palette.
        if (entries_ == 0) {
            std::memset(slot, 0, 4);
            continue;
        }
        const int e = std::min(i, entries_ - 1);
        slot[0] = r.blue[e];
        slot[1] = r.green[e];
        slot[2] = r.red[e];
        slot[3] = 0;
    }
}

int ColorQuantizer::Quantize(int paletteFlag, int edgeFlag) {
    if (!request_) return 0;
    ColorQuantizerRequest& r = *request_;
    const int wanted = std::clamp(r.count, 1, kQuantizerMaxColors);
    entries_ = 0;
    const std::int64_t total = Histogram(edgeFlag);
    SplitBox(0, 0, 0, kCells, total, wanted);
    BuildTable();
    MapPixels();
    r.count = entries_;
    if (paletteFlag) WritePalette();
    return 1;
}

}  // namespace canvora::imaging
