// Whole renderings, byte for byte: the benchmark's button and portrait and a
// few fixtures that between them use every paint kind, seeded textures,
// built-in and custom profiles, interior-only paint, each bevel and wrap.
// The hashes were taken before the renderer's speed work (and again when a
// higher surface came to be laid over a covered pixel by its coverage); any
// change of a byte is a change of the pictures, not of their speed.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>

#include "act/renderer/act_renderer.h"
#include "bench/act_pictures/act_bench_pictures.h"
#include "imaging/image.h"

namespace canvora::act {
namespace {

std::uint64_t Fnv1a(const std::uint8_t* bytes, std::size_t size) {
    std::uint64_t hash = 14695981039346656037ull;
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    return hash;
}

// The picture drawn as the library draws it, onto a target filled with its
// background; the hash of the target's bytes.
std::uint64_t RenderedHash(const std::string& text, int width, int height) {
    ActRenderer renderer;
    EXPECT_TRUE(renderer.ReadBytes(bench::ActPictureBytes(text)));
    renderer.ApplyHeader();
    Image target;
    EXPECT_EQ(target.Create(width, height, 24), 1);
    EXPECT_EQ(renderer.Rendering(&target, {0, 0, width, height}, false), 1);
    const std::uint8_t* bits = target.MapBits();
    const std::uint64_t hash = Fnv1a(bits, target.pixelBytes);
    target.Release();
    return hash;
}

std::string Header(const std::string& light) {
    return "name \"pins\"\nextent 200 150\nbackground 230 220 200\nshift 2\n" + light + "\n";
}

std::string Ellipse(int cx, int cy, int rx, int ry, int w) {
    std::ostringstream out;
    out << "record\n shape closed\n  subpath\n";
    for (int i = 0; i < 8; ++i) {
        static constexpr int kCos[] = {100, 71, 0, -71, -100, -71, 0, 71};
        static constexpr int kSin[] = {0, 71, 100, 71, 0, -71, -100, -71};
        out << "   smooth " << cx + rx * kCos[i] / 100 << ' ' << cy + ry * kSin[i] / 100 << ' ' << w << '\n';
    }
    return out.str();
}

std::string Stroke(int x0, int y0, int x1, int y1, int x2, int y2, int w) {
    std::ostringstream out;
    out << "record\n shape open\n  subpath\n   corner " << x0 << ' ' << y0 << ' ' << w << "\n   smooth " << x1 << ' '
        << y1 << ' ' << w + 3 << "\n   corner " << x2 << ' ' << y2 << ' ' << w << '\n';
    return out.str();
}

std::string Box(int left, int top, int right, int bottom) {
    std::ostringstream out;
    out << "record\n shape closed\n  subpath\n   corner " << left << ' ' << top << " 2\n   corner " << right << ' '
        << top << " 2\n   corner " << right << ' ' << bottom << " 2\n   corner " << left << ' ' << bottom << " 2\n";
    return out.str();
}

const std::string kTwoStops = "  stop 0 250 240 40 255\n  stop 255 40 60 200 230\n";
const std::string kThreeStops = "  stop 0 20 20 20 255\n  stop 128 250 120 30 200\n  stop 255 240 240 250 255\n";

// Every paint kind, each in a layer with a profile, and two without one.
std::string LayeredKinds(const std::string& light) {
    return Header(light) + Box(0, 0, 199, 149) + " paint fill linear angle 30 offset 5 -5 length 90\n" + kTwoStops +
           " layer 0 profile flat gloss 0\n" + Ellipse(60, 60, 45, 35, 4) +
           " paint both radial angle 10 offset -10 5 radius 40 30\n" + kThreeStops +
           " layer 1 profile round gloss 60\n" + Ellipse(140, 70, 40, 45, 3) + " paint fill edge\n" + kThreeStops +
           " layer 1 profile shoulder gloss 120\n" + Stroke(20, 120, 100, 90, 180, 130, 6) +
           " paint stroke pick seed 9 colour 200 30 30 255 colour 30 200 30 200 colour 30 30 200 255\n"
           " layer 2 profile hollow gloss 30\n" +
           Ellipse(100, 40, 30, 18, 2) +
           " paint fill bitmap 2 2 rect 80 30 120 50\n  row FF000080 00FF00FF\n  row 0000FFFF FFFFFF40\n"
           " layer 2 profile ramp gloss 200\n" +
           Ellipse(150, 120, 25, 15, 5) + " paint fill linear angle 200 offset 0 0 length 40\n" + kTwoStops +
           " layer 2 profile custom gloss 90 spline\n  point 0 255\n  point 100 180\n  point 200 40\n  point 255 0\n" +
           Ellipse(40, 30, 20, 12, 3) + " paint both flat 20 120 90 180\n" + Stroke(10, 10, 100, 5, 190, 40, 3) +
           " paint stroke pass\n";
}

// Seeded textures on every colour generator and alpha, some tiled and
// smoothed, under flat and gradient paints raised and not.
std::string Textured() {
    return Header("azimuth 200\ntilt 50\nintensity 160\nbevel 3\nlayers 2 128 400 700") +
           "record\n texture\n  generator 0 amount 40 seed 11 falloff 50 smoothing 1 tile 0\n"
           "  generator 1 amount 60 seed 12 falloff 70 smoothing 0 tile 1\n"
           "  generator 2 amount 90 seed 13 falloff 30 smoothing 2 tile 1\n"
           "  generator 3 amount 50 seed 14 falloff 60 smoothing 0 tile 0\n" +
           Box(10, 10, 190, 140) + " paint fill flat 120 160 200 255\n" + Ellipse(70, 75, 50, 50, 4) +
           " paint both radial angle 0 offset 0 0 radius 50 50\n" + kThreeStops + " layer 0 profile round gloss 80\n" +
           Ellipse(140, 75, 45, 60, 3) + " paint fill flat 200 90 60 220\n layer 1 profile linear gloss 10\n" +
           Stroke(20, 20, 100, 140, 180, 20, 8) + " paint stroke linear angle 90 offset 0 0 length 120\n" + kTwoStops +
           " layer 1 profile round gloss 150\n";
}

TEST(ActRenderPins, RenderingsKeepTheirBytes) {
    const struct {
        const char* what;
        std::string text;
        int width, height;
        std::uint64_t hash;
    } cases[] = {
        {"benchmark button", bench::ActButtonText(), 64, 64, 0x487bb76da0d24272},
        {"benchmark portrait", bench::ActPortraitText(), 1024, 1024, 0x64b98928ceb74fdb},
        {"benchmark portrait, smaller and not square", bench::ActPortraitText(), 301, 257, 0x383d4d69a2072f5c},
        {"every kind, bevel 2", LayeredKinds("azimuth 40\ntilt 40\nintensity 128\nbevel 2\nlayers 3 256 512 768"),
         400, 300, 0x7adef16dbc0fa2f6},
        {"every kind, bevel 1, steep light, close layers",
         LayeredKinds("azimuth 170\ntilt 70\nintensity 200\nbevel 1\nlayers 3 100 200 300"), 203, 151,
         0x3738148e1f44c6a},
        {"every kind, no shadows, wrapped", LayeredKinds("azimuth 10\ntilt 20\nbevel 0\nwrap 1\nlayers 3 256 512 768"),
         250, 190, 0x261120e6a69f80a6},
        {"textured, bevel 3", Textured(), 320, 240, 0xa8dbb8294bcbcde0},
        {"strong light, far-apart and negative layers",
         LayeredKinds("azimuth 300\ntilt 90\nintensity 30000\nbevel 2\nlayers 3 -300 9000 30000"), 240, 180,
         0x8319e375040c866c},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::uint64_t hash = RenderedHash(c.text, c.width, c.height);
        EXPECT_EQ(hash, c.hash) << std::hex << "0x" << hash;
    }
}

}  // namespace
}  // namespace canvora::act
