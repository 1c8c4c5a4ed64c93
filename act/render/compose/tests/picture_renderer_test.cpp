// Rendering whole pictures: records onto the target, height layers hiding
// and blending, shadows from the side the light says, and the layers holding
// only what the picture reaches.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "act/render/compose/tests/compose_fixture.h"
#include "support/ka_failure.h"

namespace canvora::act {
namespace {

using testing::BytesOf;
using testing::MakeTarget;
using testing::PixelAt;
using testing::RenderText;
using testing::Rgb;

std::string Header(int width, int height, const std::string& more = "") {
    return "extent " + std::to_string(width) + " " + std::to_string(height) + "\nshift 2\n" + more + "\n";
}

std::string Square(int left, int top, int right, int bottom, const std::string& paint, const std::string& layer = "") {
    auto n = [](int v) { return std::to_string(v); };
    return "record\n shape closed\n  subpath\n   corner " + n(left) + " " + n(top) + " 1\n   corner " + n(right) + " " +
           n(top) + " 1\n   corner " + n(right) + " " + n(bottom) + " 1\n   corner " + n(left) + " " + n(bottom) +
           " 1\n paint " + paint + "\n" + layer + "\n";
}

// A layer whose surface stands at height h / 2 everywhere.
std::string LevelLayer(int layer, int h) {
    return " layer " + std::to_string(layer) + " profile custom gloss 0 straight\n  point 0 " + std::to_string(h) +
           "\n  point 255 " + std::to_string(h) + "\n";
}

TEST(PictureRenderer, NothingToDrawLeavesTheTargetAsItWas) {
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"no records", Header(40, 30, "bevel 2\nintensity 128")},
        {"a paint kind that draws nothing",
         Header(40, 30, "bevel 1") + Square(5, 5, 30, 20, "both kind 7", LevelLayer(1, 200))},
        {"a record without paint", Header(40, 30) + "record\n shape closed\n  subpath\n   corner 1 1 1\n"
                                                    "   corner 30 1 1\n   corner 30 20 1\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PictureRenderer renderer;
        Image target;
        const ActPicture picture = testing::PictureFromText(c.text);
        MakeTarget(target, 40, 30, {12, 34, 56});
        const auto before = BytesOf(target);
        renderer.Render(picture.body.records, testing::RequestFor(target, picture.header));
        EXPECT_EQ(BytesOf(target), before);
        EXPECT_EQ(renderer.LastLayerBytes(), 0u);
    }
    // Weight 0 draws nothing, in layers or not.
    PictureRenderer renderer;
    const ActPicture picture =
        testing::PictureFromText(Header(40, 30, "bevel 1") + Square(5, 5, 30, 20, "fill flat 255 0 0 255") +
                                 Square(5, 5, 30, 20, "fill flat 0 255 0 255", LevelLayer(1, 200)));
    Image target;
    MakeTarget(target, 40, 30, {12, 34, 56});
    const auto before = BytesOf(target);
    RenderRequest request = testing::RequestFor(target, picture.header);
    request.weight = 0;
    renderer.Render(picture.body.records, request);
    EXPECT_EQ(BytesOf(target), before);
}

TEST(PictureRenderer, AFlatPaintBlendsByItsAlphaAndCoverage) {
    PictureRenderer renderer;
    Image target;
    RenderText(renderer, Header(40, 40) + Square(10, 10, 30, 30, "fill flat 255 0 0 128"), target, 40, 40);
    // Fully covered: 255 x 128 / 255 = 128 of the way from white to red.
    EXPECT_EQ(PixelAt(target, 20, 20), (Rgb{255, 255 - 128, 255 - 128}));
    EXPECT_EQ(PixelAt(target, 5, 5), (Rgb{255, 255, 255}));
    EXPECT_EQ(renderer.LastLayerBytes(), 0u);  // no layer block, no layer
    // Edges are anti-aliased: the outline at x = 9.5 half covers column 9.
    const Rgb edge = PixelAt(target, 9, 20);
    EXPECT_GT(edge.green, 255 - 128);
    EXPECT_LT(edge.green, 255);
}

TEST(PictureRenderer, AnOpenShapeIsStrokedWhateverItsPaintSays) {
    PictureRenderer renderer;
    Image target;
    RenderText(renderer,
               Header(40, 40) +
                   "record\n shape open\n  subpath\n   corner 5 5 2\n   corner 35 5 2\n"
                   "   corner 35 35 2\n paint fill flat 0 0 0 255\n",
               target, 40, 40);
    EXPECT_EQ(PixelAt(target, 20, 5), (Rgb{0, 0, 0}));         // on the line
    EXPECT_EQ(PixelAt(target, 28, 15), (Rgb{255, 255, 255}));  // inside the triangle it would close
}

TEST(PictureRenderer, ShapesInOneLayerHideBlendOrReplaceByHeight) {
    // A red square at height 100; a blue one over its right half at a lower,
    // the same or a higher surface.
    const struct {
        const char* what;
        int level, alpha;
        Rgb overlap;
    } cases[] = {
        {"lower is hidden", 100, 255, {255, 0, 0}},
        {"equal blends", 200, 128, {255 - 128, 0, 128}},
        {"higher lays on by its coverage", 250, 128, {255 - 128, 0, 128}},
        {"higher and opaque replaces", 250, 255, {0, 0, 255}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PictureRenderer renderer;
        Image target;
        const std::string blue = "fill flat 0 0 255 " + std::to_string(c.alpha);
        RenderText(renderer,
                   Header(60, 40, "intensity 0") + Square(10, 10, 30, 30, "fill flat 255 0 0 255", LevelLayer(0, 200)) +
                       Square(20, 10, 40, 30, blue, LevelLayer(0, c.level)),
                   target, 60, 40);
        EXPECT_EQ(PixelAt(target, 15, 20), (Rgb{255, 0, 0}));
        EXPECT_EQ(PixelAt(target, 25, 20), c.overlap);
        // Where it is alone it lies over the white background.
        EXPECT_EQ(PixelAt(target, 35, 20), (Rgb{255 - c.alpha, 255 - c.alpha, 255}));
    }
}

TEST(PictureRenderer, ALayerBeyondTheCountDrawsIntoTheTopLayer) {
    // Layer 1 at height 100; then a lower blue surface named layer 2. With
    // three layers it lies over layer 1; with two it shares layer 1 and hides.
    const struct {
        int count;
        Rgb overlap;
    } cases[] = {{3, {0, 0, 255}}, {2, {255, 0, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        PictureRenderer renderer;
        Image target;
        RenderText(renderer,
                   Header(60, 40, "intensity 0\nlayers " + std::to_string(c.count) + " 256 512 768") +
                       Square(10, 10, 30, 30, "fill flat 255 0 0 255", LevelLayer(1, 200)) +
                       Square(20, 10, 40, 30, "fill flat 0 0 255 255", LevelLayer(2, 100)),
                   target, 60, 40);
        EXPECT_EQ(PixelAt(target, 25, 20), c.overlap);
    }
}

// Layer 0 (base 256): a green square 55..85 standing 50 above its base;
// layer 1 (base 512): a blue square 80..100 over its right edge. Light from
// +x, nearly grazing: layer 1's shadow meets layer 0 14-15 pixels to its
// left and the ground 37; layer 0's own falls 18 onto the ground. (A surface
// standing at its base shows no shadow.)
std::string ShadowPicture(int bevel) {
    return Header(120, 60,
                  "azimuth 0\ntilt 64\nintensity 128\nbevel " + std::to_string(bevel) + "\nlayers 2 256 512 768") +
           Square(55, 20, 85, 40, "fill flat 0 200 0 255", LevelLayer(0, 100)) +
           Square(80, 20, 100, 40, "fill flat 0 0 200 255", LevelLayer(1, 0));
}

TEST(PictureRenderer, ARaisedLayerShadowsTheLayerBelowAndTheGroundAwayFromTheLight) {
    PictureRenderer renderer;
    Image target;
    RenderText(renderer, ShadowPicture(1), target, 120, 60);
    const Rgb litFloor = PixelAt(target, 58, 30);
    const Rgb shadedFloor = PixelAt(target, 70, 30);
    EXPECT_GT(litFloor.green, 0);
    EXPECT_LT(shadedFloor.green, litFloor.green);
    // On the ground left of the squares, none on the lit side.
    EXPECT_LT(PixelAt(target, 45, 30).red, 255);
    EXPECT_EQ(PixelAt(target, 110, 30), (Rgb{255, 255, 255}));
    EXPECT_EQ(PixelAt(target, 45, 10), (Rgb{255, 255, 255}));

    // Bevel 0 casts nothing.
    Image flat;
    RenderText(renderer, ShadowPicture(0), flat, 120, 60);
    EXPECT_EQ(PixelAt(flat, 70, 30), litFloor);
    EXPECT_EQ(PixelAt(flat, 45, 30), (Rgb{255, 255, 255}));
}

TEST(PictureRenderer, HardShadowsHaveSharpEdgesAndSofterBevelsBlurThem) {
    auto inBetween = [](int bevel) {
        PictureRenderer renderer;
        Image target;
        RenderText(renderer, ShadowPicture(bevel), target, 120, 60);
        std::set<int> values;
        for (int x = 30; x < 55; ++x) values.insert(PixelAt(target, x, 30).red);
        for (int y = 10; y < 20; ++y) values.insert(PixelAt(target, 45, y).red);
        values.erase(0);
        values.erase(255);
        return values.size();
    };
    const std::size_t hard = inBetween(1), soft = inBetween(2), softer = inBetween(3);
    EXPECT_LE(hard, 2u);  // only the anti-aliased edge of the caster
    EXPECT_GT(soft, hard);
    EXPECT_GE(softer, soft);
}

TEST(PictureRenderer, ShadowsFallOnTheSideAwayFromTheAzimuth) {
    // A square at the centre on layer 0; its ground shadow falls 19 pixels
    // away from the light.
    const struct {
        int azimuth;
        int darkX, darkY, lightX, lightY;
    } cases[] = {{0, 30, 50, 70, 50}, {128, 70, 50, 30, 50}, {64, 50, 70, 50, 30}, {192, 50, 30, 50, 70}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.azimuth);
        PictureRenderer renderer;
        Image target;
        RenderText(renderer,
                   Header(100, 100, "tilt 64\nbevel 1\nazimuth " + std::to_string(c.azimuth)) +
                       Square(40, 40, 60, 60, "fill flat 0 0 200 255", " layer 0 profile flat gloss 0\n"),
                   target, 100, 100);
        EXPECT_LT(PixelAt(target, c.darkX, c.darkY).red, 128);
        EXPECT_EQ(PixelAt(target, c.lightX, c.lightY), (Rgb{255, 255, 255}));
    }
}

TEST(PictureRenderer, WrapCarriesWhatLeavesOneSideOntoTheOtherInLayersToo) {
    for (const std::string& layer : {std::string(), LevelLayer(1, 100)}) {
        SCOPED_TRACE(layer.empty() ? "onto the target" : "in a layer");
        PictureRenderer renderer;
        Image target;
        RenderText(
            renderer,
            Header(40, 30, "wrap 1\nintensity 0\nbevel 2") + Square(30, 20, 50, 40, "fill flat 0 0 255 255", layer),
            target, 40, 30);
        EXPECT_EQ(PixelAt(target, 35, 25), (Rgb{0, 0, 255}));
        EXPECT_EQ(PixelAt(target, 5, 25), (Rgb{0, 0, 255}));  // off the right edge
        EXPECT_EQ(PixelAt(target, 5, 5), (Rgb{0, 0, 255}));   // and the bottom
        EXPECT_EQ(PixelAt(target, 20, 15), (Rgb{255, 255, 255}));
    }
}

std::set<int> GreensInside(const Image& target, int left, int top, int right, int bottom) {
    std::set<int> greens;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) greens.insert(PixelAt(target, x, y).green);
    return greens;
}

TEST(PictureRenderer, ATextureBlockJittersTheRecordsAfterItInItsRenderingOnly) {
    const std::string texture = "record\n texture\n  generator 2 amount 120 seed 7 falloff 60 smoothing 0 tile 0\n";
    const std::string square = Square(5, 5, 35, 25, "fill flat 100 100 100 255");
    PictureRenderer renderer;
    Image before, textured, later;
    RenderText(renderer, Header(40, 30) + square + texture, before, 40, 30);
    EXPECT_EQ(GreensInside(before, 8, 8, 32, 22).size(), 1u);  // the block comes after the square
    RenderText(renderer, Header(40, 30) + texture + square, textured, 40, 30);
    EXPECT_GT(GreensInside(textured, 8, 8, 32, 22).size(), 10u);
    // A later rendering starts without noise: a picture without a block, or
    // drawn before its block, is drawn plain and alike every time...
    RenderText(renderer, Header(40, 30) + square, later, 40, 30);
    EXPECT_EQ(BytesOf(later), BytesOf(before));
    // ...and a seeded block repeats its fields.
    Image again;
    RenderText(renderer, Header(40, 30) + texture + square, again, 40, 30);
    EXPECT_EQ(BytesOf(again), BytesOf(textured));

    // A block of another version leaves the textures as they are.
    PictureRenderer fresh;
    ActPicture picture = testing::PictureFromText(Header(40, 30) + texture + square);
    picture.body.records[0].texture->version = 2;
    Image untouched;
    MakeTarget(untouched, 40, 30, {255, 255, 255});
    fresh.Render(picture.body.records, testing::RequestFor(untouched, picture.header));
    EXPECT_EQ(GreensInside(untouched, 8, 8, 32, 22).size(), 1u);
}

TEST(PictureRenderer, AnEdgeRampIsMeasuredFromTheOutline) {
    // A stroke of half-width 8 whose colour runs from black on its centre
    // line to white at its edges.
    PictureRenderer renderer;
    Image target;
    RenderText(renderer,
               Header(60, 40) +
                   "record\n shape open\n  subpath\n   corner 5 20 8\n   corner 55 20 8\n"
                   " paint stroke edge\n  stop 0 0 0 0 255\n  stop 255 255 255 255 255\n",
               target, 60, 40);
    const int centre = PixelAt(target, 30, 19).green, near = PixelAt(target, 30, 15).green;
    EXPECT_LT(centre, 60);
    EXPECT_GT(near, centre + 60);
}

// A half-width beyond the target's diagonal (in subsamples) reaches nothing
// more than the diagonal does: it is drawn as the diagonal, so two such
// widths draw alike, the ramp still runs across the target, and measuring
// the band costs what a band that reaches the whole target costs.
TEST(PictureRenderer, AHalfWidthBeyondTheDiagonalDrawsAsTheDiagonal) {
    auto render = [](int halfWidth, Image& target) {
        PictureRenderer renderer;
        const std::string w = std::to_string(halfWidth);
        RenderText(renderer,
                   Header(60, 40) + "record\n shape open\n  subpath\n   corner 5 20 " + w + "\n   corner 55 20 " + w +
                       "\n paint stroke edge\n  stop 0 0 0 0 255\n  stop 255 255 255 255 255\n",
                   target, 60, 40);
    };
    Image widest, wide;
    render(65535, widest);
    render(30000, wide);
    EXPECT_EQ(BytesOf(widest), BytesOf(wide));
    EXPECT_GT(PixelAt(widest, 30, 0).green, PixelAt(widest, 30, 20).green + 30);
}

TEST(PictureRenderer, RenderingTwiceGivesTheSameBytes) {
    // The first record has no profile: it must not take the last rendering's.
    const std::string text = Header(80, 60, "bevel 2\nazimuth 40\ntilt 40") +
                             Square(5, 5, 50, 40, "both flat 200 100 50 255", " layer 0 profile flat gloss 50\n") +
                             Square(20, 15, 70, 55, "fill flat 20 100 250 200", " layer 1 profile round gloss 200\n") +
                             Square(30, 10, 40, 50, "stroke flat 250 250 0 255", " layer 2 profile shoulder gloss 9\n");
    PictureRenderer renderer;
    Image first, second;
    RenderText(renderer, text, first, 80, 60);
    RenderText(renderer, text, second, 80, 60);
    EXPECT_EQ(BytesOf(first), BytesOf(second));
    PictureRenderer fresh;
    Image third;
    RenderText(fresh, text, third, 80, 60);
    EXPECT_EQ(BytesOf(first), BytesOf(third));
}

TEST(PictureRenderer, LayersHoldOnlyWhatThePictureReaches) {
    // One small raised square on a large target: its layer and the ground
    // its shadow falls on, not six pictures of the target's size.
    PictureRenderer renderer;
    Image target;
    RenderText(renderer,
               Header(1000, 800, "bevel 3\nlayers 3 256 512 768") +
                   Square(500, 400, 510, 410, "fill flat 0 0 200 255", " layer 2 profile round gloss 0\n"),
               target, 1000, 800);
    const std::size_t wholeLayers = std::size_t{1000} * 800 * 6 * 3;
    EXPECT_GT(renderer.LastLayerBytes(), 0u);
    EXPECT_LT(renderer.LastLayerBytes(), wholeLayers / 1000);
    // The shadow was still cast and applied.
    // Light from the upper right: 27 pixels left and down.
    EXPECT_LT(PixelAt(target, 478, 432).red, 255);
    EXPECT_EQ(PixelAt(target, 530, 380), (Rgb{255, 255, 255}));
}

TEST(PictureRenderer, ShadowsLeavingTheTargetAndWildLightStayInside) {
    // Casters at every edge with long shadows off the target, then light
    // settings no picture has: nothing is read or written outside (the
    // sanitizer build checks) and the rendering ends.
    const std::string shapes = Square(0, 0, 8, 60, "fill flat 0 0 200 255", " layer 1 profile round gloss 0\n") +
                               Square(52, 0, 60, 60, "fill flat 0 0 200 255", " layer 1 profile round gloss 0\n") +
                               Square(0, 0, 60, 6, "fill flat 0 0 200 255", " layer 0 profile flat gloss 0\n") +
                               Square(0, 54, 60, 60, "fill flat 0 0 200 255", " layer 1 profile flat gloss 0\n");
    for (int azimuth : {0, 64, 128, 192, 32}) {
        PictureRenderer renderer;
        Image target;
        RenderText(renderer, Header(60, 60, "tilt 64\nbevel 3\nazimuth " + std::to_string(azimuth)) + shapes, target,
                   60, 60);
    }
    const ActPicture picture = testing::PictureFromText(Header(60, 60) + shapes);
    for (int tilt : {-60, -64, 1 << 20}) {
        PictureRenderer renderer;
        Image target;
        MakeTarget(target, 60, 60, {255, 255, 255});
        RenderRequest request = testing::RequestFor(target, picture.header);
        request.light = {17, tilt, 1 << 30, 3, 1 << 30};
        request.layerHeights = {30000, -30000, 1 << 20};
        renderer.Render(picture.body.records, request);
    }
}

TEST(PictureRenderer, RecordsNoReaderWouldPassAreDrawnWithinBounds) {
    // Made in code, past the reader's checks: layer numbers off either end,
    // an unknown profile, wild gloss, an unknown paint mode, no subpaths.
    ActPicture picture = testing::PictureFromText(
        Header(50, 40, "bevel 3\ntilt 50") +
        Square(5, 5, 45, 35, "both flat 200 100 50 255", " layer 1 profile round gloss 0\n") +
        Square(10, 10, 40, 30, "both flat 20 100 250 255", " layer 1 profile round gloss 0\n") +
        Square(15, 15, 35, 25, "both flat 20 200 50 255", " layer 1 profile round gloss 0\n"));
    auto& records = picture.body.records;
    records[0].layer->layer = 40;
    records[0].layer->gloss = -5000;
    records[1].layer->layer = -3;
    records[1].layer->profile = 9;
    records[1].paint->mode = 7;
    records[2].shape->subpaths.clear();
    PictureRenderer renderer;
    Image first, second;
    MakeTarget(first, 50, 40, {255, 255, 255});
    MakeTarget(second, 50, 40, {255, 255, 255});
    renderer.Render(records, testing::RequestFor(first, picture.header));
    renderer.Render(records, testing::RequestFor(second, picture.header));
    EXPECT_EQ(BytesOf(first), BytesOf(second));
    Image blank;
    MakeTarget(blank, 50, 40, {255, 255, 255});
    EXPECT_NE(BytesOf(first), BytesOf(blank));
}

TEST(PictureRenderer, WithoutKeepingTheTargetTheBackgroundColourComesFirst) {
    PictureRenderer renderer;
    const ActPicture picture =
        testing::PictureFromText(Header(20, 20, "background 10 20 30") + Square(5, 5, 15, 15, "fill flat 255 0 0 255"));
    Image target;
    MakeTarget(target, 20, 20, {255, 255, 255});
    RenderRequest request = testing::RequestFor(target, picture.header);
    request.keepTarget = false;
    renderer.Render(picture.body.records, request);
    EXPECT_EQ(PixelAt(target, 1, 1), (Rgb{10, 20, 30}));
    EXPECT_EQ(PixelAt(target, 10, 10), (Rgb{255, 0, 0}));
}

TEST(PictureRenderer, ATargetThatIsNotA24BitPictureIsRefused) {
    PictureRenderer renderer;
    const ActPicture picture = testing::PictureFromText(Header(20, 20) + Square(5, 5, 15, 15, "fill flat 255 0 0 255"));
    Image grey;
    ASSERT_EQ(grey.Create(20, 20, 8), 1);
    Image none;
    for (Image* target : {static_cast<Image*>(nullptr), &grey, &none}) {
        RenderRequest request;
        request.target = target;
        try {
            renderer.Render(picture.body.records, request);
            ADD_FAILURE() << "not refused";
        } catch (const support::KaFailure& failure) {
            EXPECT_EQ(failure.code, support::kBadParameters);
        }
    }
}

}  // namespace
}  // namespace canvora::act
