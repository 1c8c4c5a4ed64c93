// The brush painters judged on small synthetic pictures as a painter would
// judge them, at every slider in the middle: flat pictures keep their
// lightness, a smooth gradient stays smooth and in order, a thin dark line
// stays one line, and no bright fleck appears in a dark area. A row says
// where its medium truly leaves the paper white.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "tests/all_painters/painter_rows.h"

namespace {

using namespace all_painters;

constexpr int kW = 192;
constexpr int kH = 128;

// The checks a row may still be known to fail: a known fault is reported,
// not failed, and a known fault that no longer shows fails, so the row is
// brought up to date when a painter is mended.
enum Fault : unsigned {
    kNone = 0,
    kWhiteFlecks = 1,    // near-white pixels inside a dark flat area
    kStraightEdge = 2,   // a long straight edge across a smooth gradient
    kBrokenLine = 4,     // a thin dark line falls apart
};

struct Medium {
    const char* name;
    bool paperInLight;  // light areas may turn to paper white
    unsigned known;     // Fault bits still to mend
};

// Kelvo draws ink on white paper; Jembre leaves the paper for highlights.
constexpr std::array<Medium, 8> kMedia = {{{"Simmo", false, kNone},
                                            {"Brisa", false, kNone},
                                            {"Harlix", false, kNone},
                                            {"Ornaly", false, kNone},
                                            {"Kelvo", true, kNone},
                                            {"Jembre", true, kNone},
                                            {"Dravet", false, kNone},
                                            {"Quenby", false, kNone}}};

void PrintTo(const Medium& medium, std::ostream* out) { *out << medium.name; }

// Fails when a check fails that the row does not know of, or passes when the
// row says it fails; a known fault is recorded in the test's report.
void Judge(const Medium& medium, Fault fault, bool ok, const std::string& what) {
    const bool known = (medium.known & fault) != 0;
    if (!ok && !known) ADD_FAILURE() << medium.name << ": " << what;
    if (!ok && known) testing::Test::RecordProperty("known_fault", what);
    if (ok && known) ADD_FAILURE() << medium.name << " no longer shows a fault its row names (" << what
                                   << "): take it off the row";
}

// CIE lightness on 0..1 of an sRGB pixel given as B, G, R.
double Lightness(const std::uint8_t* bgr) {
    auto linear = [](int v) {
        const double c = v / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const double y = 0.2126 * linear(bgr[2]) + 0.7152 * linear(bgr[1]) + 0.0722 * linear(bgr[0]);
    const double f = y > 216.0 / 24389 ? std::cbrt(y) : (24389.0 / 27 * y + 16) / 116;
    return (116 * f - 16) / 100;
}

using Picture = std::vector<std::uint8_t>;  // B, G, R; top row first
using Plane = std::vector<double>;          // kW x kH, top row first

// A small hash so flat areas carry the grain of a real photo, not a constant.
int Grain(int x, int y) {
    std::uint32_t h = std::uint32_t(x) * 73856093u ^ std::uint32_t(y) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return int(h % 7) - 3;
}

template <typename Color>
Picture Make(Color color) {
    Picture p(std::size_t(kW) * kH * 3);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            int r = 0, g = 0, b = 0;
            color(x, y, r, g, b);
            const int n = Grain(x, y);
            std::uint8_t* px = &p[(std::size_t(y) * kW + x) * 3];
            px[0] = Byte(b + n), px[1] = Byte(g + n), px[2] = Byte(r + n);
        }
    return p;
}

Picture Flat(int r, int g, int b) {
    return Make([&](int, int, int& R, int& G, int& B) { R = r, G = g, B = b; });
}

// A clear sky going from a deep blue on the left to a pale one on the right.
Picture Gradient() {
    return Make([](int x, int, int& r, int& g, int& b) {
        const double t = double(x) / (kW - 1);
        r = int(40 + t * 180), g = int(70 + t * 160), b = int(120 + t * 120);
    });
}

// The line's centre row at column x: a gentle slant across the picture.
double LineRow(int x) { return kH * 0.5 + (x - kW * 0.5) * 0.12; }

Picture ThinLine() {
    return Make([](int x, int y, int& r, int& g, int& b) {
        const bool on = std::abs(y - LineRow(x)) < 1.0;
        r = on ? 30 : 232, g = on ? 30 : 226, b = on ? 36 : 214;
    });
}

Plane LightnessOf(const Picture& p) {
    Plane l(std::size_t(kW) * kH);
    for (std::size_t i = 0; i < l.size(); ++i) l[i] = Lightness(&p[i * 3]);
    return l;
}

double Mean(const Plane& l) {
    double sum = 0;
    for (double v : l) sum += v;
    return sum / double(l.size());
}

// The painting of source by module at every slider in the middle, no material.
Picture Paint(EntryFn entry, const Picture& source) {
    canvora::tests::HostCall call("ImageID=7,Material=0,Scale=50,Base=50,Touch=50,Color=50,Deform=50,Focus=50",
                                  kW, kH);
    canvora::imaging::testing::MakePicture(call.image, kW, kH, 24, [&](int x, int storedRow, std::uint8_t* px) {
        std::memcpy(px, &source[(std::size_t(kH - 1 - storedRow) * kW + x) * 3], 3);
    });
    EXPECT_EQ(entry(&call.param), 1);
    Picture out = PixelsOf(call.image);
    // BRUSH_QUALITY_DUMP=folder keeps every painting as a PPM, to look at.
    if (const char* folder = std::getenv("BRUSH_QUALITY_DUMP")) {
        static int count = 0;
        std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(test.begin(), test.end(), '/', '-');
        const std::string name = std::string(folder) + "/" + test + "-" + std::to_string(count++) + ".ppm";
        if (std::FILE* file = std::fopen(name.c_str(), "wb")) {
            std::fprintf(file, "P6 %d %d 255\n", kW, kH);
            for (std::size_t i = 0; i < out.size(); i += 3) {
                const std::uint8_t rgb[3] = {out[i + 2], out[i + 1], out[i]};
                std::fwrite(rgb, 1, 3, file);
            }
            std::fclose(file);
        }
    }
    return out;
}

// Box blur of radius r, clamped at the borders.
Plane Blur(const Plane& l, int r) {
    Plane across(l.size()), out(l.size());
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            double s = 0;
            for (int k = -r; k <= r; ++k) s += l[std::size_t(y) * kW + std::clamp(x + k, 0, kW - 1)];
            across[std::size_t(y) * kW + x] = s / (2 * r + 1);
        }
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            double s = 0;
            for (int k = -r; k <= r; ++k) s += across[std::size_t(std::clamp(y + k, 0, kH - 1)) * kW + x];
            out[std::size_t(y) * kW + x] = s / (2 * r + 1);
        }
    return out;
}

// The longest straight edge: edge pixels (a lightness step above 0.04 over
// four pixels of the painting blurred over 5 x 5, so a medium's own fine
// texture does not count, only a step between areas) followed along every
// line of 36 directions, a pixel counting only where its step runs along the
// line (within 20 degrees of the line's normal, one way), gaps of up to 3
// pixels bridged; the longest such run, as a share of the height. Scattered
// edges of a texture make no long run, however long the line they lie on.
// Only columns left of width count.
double LongestStraightEdge(const Plane& painting, int width) {
    const Plane soft = Blur(painting, 2);
    constexpr int kAngles = 36, kGap = 3;
    constexpr double kAlong = 20 * std::numbers::pi / 180, kLeast = 0.04;
    const int columns = std::min(width, kW);
    // The direction of each edge pixel's step; NaN where there is no edge.
    std::vector<double> normal(soft.size(), std::numeric_limits<double>::quiet_NaN());
    for (int y = 2; y + 2 < kH; ++y)
        for (int x = 2; x + 2 < columns; ++x) {
            auto at = [&](int u, int v) { return soft[std::size_t(v) * kW + u]; };
            const double gx = at(x + 2, y) - at(x - 2, y), gy = at(x, y + 2) - at(x, y - 2);
            if (std::hypot(gx, gy) >= kLeast) normal[std::size_t(y) * kW + x] = std::atan2(gy, gx);
        }
    const int diagonal = int(std::ceil(std::hypot(kW, kH)));
    int longest = 0;
    for (int a = 0; a < 2 * kAngles; ++a) {
        const double t = a * std::numbers::pi / kAngles;  // the normal, either way
        const double c = std::cos(t), s = std::sin(t);
        for (int rho = -diagonal; rho <= diagonal; ++rho) {
            int run = 0, gap = 0;
            for (int q = -diagonal; q <= diagonal; ++q) {
                const int x = int(std::lround(rho * c - q * s)), y = int(std::lround(rho * s + q * c));
                const bool inside = x >= 0 && y >= 0 && x < columns && y < kH;
                const double n = inside ? normal[std::size_t(y) * kW + x] : std::numeric_limits<double>::quiet_NaN();
                if (!std::isnan(n) && std::abs(std::remainder(n - t, 2 * std::numbers::pi)) <= kAlong) {
                    run += gap + 1, gap = 0;
                    longest = std::max(longest, run);
                } else if (run > 0 && ++gap > kGap) {
                    run = 0, gap = 0;
                }
            }
        }
    }
    return longest / double(kH);
}

// Columns where the largest 8-connected dark area (below threshold) has a pixel.
int ColumnsOfLargestDarkArea(const Plane& l, double threshold) {
    std::vector<int> label(l.size(), -1);
    int best = 0, bestSize = 0, next = 0;
    std::vector<std::size_t> stack;
    for (std::size_t start = 0; start < l.size(); ++start) {
        if (l[start] >= threshold || label[start] >= 0) continue;
        int size = 0;
        stack.assign(1, start);
        label[start] = next;
        while (!stack.empty()) {
            const std::size_t i = stack.back();
            stack.pop_back();
            ++size;
            const int x = int(i % kW), y = int(i / kW);
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int u = x + dx, v = y + dy;
                    if (u < 0 || v < 0 || u >= kW || v >= kH) continue;
                    const std::size_t j = std::size_t(v) * kW + u;
                    if (l[j] < threshold && label[j] < 0) label[j] = next, stack.push_back(j);
                }
        }
        if (size > bestSize) bestSize = size, best = next;
        ++next;
    }
    int columns = 0;
    for (int x = 0; x < kW; ++x)
        for (int y = 0; y < kH; ++y)
            if (label[std::size_t(y) * kW + x] == best && bestSize > 0) {
                ++columns;
                break;
            }
    return columns;
}

class BrushQuality : public testing::TestWithParam<Medium> {
protected:
    void SetUp() override {
        // The brush painters of skill 2; their skill-1 namesakes paint otherwise.
        for (const PainterRow& row : kRows)
            if (row.skill == 2 && std::string(row.name) == GetParam().name) path = row.path;
        ASSERT_FALSE(path.empty()) << GetParam().name << " is not among the built painters";
    }
    std::string path;
};

TEST_P(BrushQuality, FlatPicturesKeepTheirLightness) {
    const Medium& medium = GetParam();
    canvora::tests::LoadedPainter painter(path);
    ASSERT_TRUE(painter.Ready());
    struct Flat3 {
        const char* name;
        int r, g, b;
    };
    // A slate storm sky, a mid green field, a pale wooden board.
    for (const Flat3& f : {Flat3{"dark", 52, 58, 72}, Flat3{"mid", 112, 128, 96}, Flat3{"light", 214, 200, 178}}) {
        const Picture source = Flat(f.r, f.g, f.b);
        const Plane painted = LightnessOf(Paint(painter.entry, source));
        const double before = Mean(LightnessOf(source)), after = Mean(painted);
        const bool paper = medium.paperInLight && std::string(f.name) == "light";
        if (paper)
            EXPECT_GT(after, before - 0.08) << f.name << ": paper white may show, but no darker";
        else
            EXPECT_NEAR(after, before, 0.08) << f.name << " flat picture, lightness " << before << " -> " << after;
        if (std::string(f.name) != "dark") continue;
        int bright = 0;
        for (double v : painted) bright += v > 0.85;
        Judge(medium, kWhiteFlecks, bright == 0,
              std::to_string(bright) + " near-white pixels inside the dark flat area");
    }
}

TEST_P(BrushQuality, SmoothGradientStaysSmoothAndInOrder) {
    canvora::tests::LoadedPainter painter(path);
    ASSERT_TRUE(painter.Ready());
    const Plane painted = LightnessOf(Paint(painter.entry, Gradient()));
    // Where the medium leaves the lights paper, the hatching ends at the
    // paper: only the darker half of the gradient must stay free of edges.
    const double edge = LongestStraightEdge(painted, GetParam().paperInLight ? kW / 2 : kW);
    Judge(GetParam(), kStraightEdge, edge < 0.5,
          "a straight edge " + std::to_string(edge) + " of the height long across the smooth gradient");
    // Blurred over a strip of the width, each column's mean lightness rises.
    const Plane blurred = Blur(painted, kW / 16);
    double previous = -1;
    for (int x = kW / 16; x < kW - kW / 16; ++x) {
        double column = 0;
        for (int y = 0; y < kH; ++y) column += blurred[std::size_t(y) * kW + x];
        column /= kH;
        if (column < previous - 0.01) {
            ADD_FAILURE() << "the blurred gradient turns darker at column " << x << ": " << previous << " -> "
                          << column;
            break;
        }
        previous = std::max(previous, column);
    }
}

TEST_P(BrushQuality, ThinDarkLineStaysOneLine) {
    canvora::tests::LoadedPainter painter(path);
    ASSERT_TRUE(painter.Ready());
    const Plane painted = LightnessOf(Paint(painter.entry, ThinLine()));
    // The line is what is clearly darker than the painted ground (its median).
    Plane sorted = painted;
    std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
    const double ground = sorted[sorted.size() / 2];
    const int columns = ColumnsOfLargestDarkArea(painted, ground - 0.25);
    Judge(GetParam(), kBrokenLine, columns >= kW * 9 / 10,
          "the line breaks: its largest piece spans " + std::to_string(columns) + " of " + std::to_string(kW) +
              " columns");
}

INSTANTIATE_TEST_SUITE_P(Painters, BrushQuality, testing::ValuesIn(kMedia),
                         [](const testing::TestParamInfo<Medium>& info) { return std::string(info.param.name); });

}  // namespace
