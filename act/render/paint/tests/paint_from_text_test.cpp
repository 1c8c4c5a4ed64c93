// Paints as a picture's author writes them in the text form, read back from
// the picture's bytes as the renderer gets them: the bitmap's first row is its
// top on the target, and a linear gradient's angle turns it the way a shape's
// angle turns the shape (y grows downward).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "act/format/act_text.h"
#include "act/render/paint/paint_sampler.h"
#include "act/render/shape_outline.h"

namespace canvora::act {
namespace {

constexpr int kSide = 32;

std::vector<ActRecord> RecordsOf(const char* text) {
    std::string error;
    std::optional<ActPicture> picture = ReadActText(text, error);
    EXPECT_TRUE(picture) << error;
    if (!picture) return {};
    return DecodeActPicture(EncodeActPicture(*picture)).body.records;
}

// Prepares the record's paint over a kSide x kSide target at one pixel per
// document unit, as the record loop would.
PaintSampler Prepared(const ActRecord& record) {
    const ViewTransform view = ViewTransform::ForRendering({0, 0, kSide, kSide}, {0, 0, kSide, kSide}, 0);
    EdgeList edges;
    AddShapeOutline(edges, *record.shape, view);
    ShapeFrame frame;
    frame.bounds = edges.Bounds();
    frame.placement = PlacementOf(*record.shape);
    frame.view = view;
    frame.targetWidth = frame.targetHeight = kSide;
    PaintSampler sampler;
    sampler.Prepare(*record.paint, record.paint->mode, *record.shape, frame);
    return sampler;
}

PaintedPixel At(PaintSampler& sampler, int x, int displayRow) {
    PaintedPixel p;
    EXPECT_TRUE(sampler.Sample(x, kSide - 1 - displayRow, 0, 0, p));
    return p;
}

TEST(PaintFromText, TheBitmapsFirstRowIsItsTop) {
    const auto records = RecordsOf(R"(
extent 32 32
record
  shape closed
    subpath
      corner 0 0 1
      corner 16 0 1
      corner 16 16 1
      corner 0 16 1
  paint both bitmap 2 2 rect 0 0 16 16
    row ff000080 00ff0081
    row 0000ff82 01020383
)");
    ASSERT_EQ(records.size(), 1u);
    PaintSampler sampler = Prepared(records[0]);
    const struct {
        int x, y, red, green, blue, alpha;
    } cases[] = {{3, 3, 255, 0, 0, 0x80}, {12, 3, 0, 255, 0, 0x81}, {3, 12, 0, 0, 255, 0x82},
                 {12, 12, 1, 2, 3, 0x83}, {20, 3, 0, 0, 0, 0}};
    for (const auto& c : cases) {
        const PaintedPixel p = At(sampler, c.x, c.y);
        EXPECT_EQ(p.red, c.red) << c.x << ", " << c.y;
        EXPECT_EQ(p.green, c.green) << c.x << ", " << c.y;
        EXPECT_EQ(p.blue, c.blue) << c.x << ", " << c.y;
        EXPECT_EQ(p.alpha, c.alpha) << c.x << ", " << c.y;
    }
}

TEST(PaintFromText, ALinearGradientTurnsWithItsAngle) {
    // A square 24 units a side, red to blue at the given angle.
    auto square = [](int angle) {
        const std::string text = R"(
extent 32 32
record
  shape closed
    subpath
      corner 4 4 1
      corner 28 4 1
      corner 28 28 1
      corner 4 28 1
  paint both linear angle )" + std::to_string(angle) + R"( offset 0 0 length 100
    stop 0 255 0 0 255
    stop 255 0 0 255 255
)";
        std::vector<ActRecord> records = RecordsOf(text.c_str());
        EXPECT_EQ(records.size(), 1u);
        return records;
    };
    const std::vector<ActRecord> records{square(0).at(0), square(64).at(0)};
    // The gradient spans half the box's diagonal each way from its centre,
    // a little beyond the square's sides.
    auto reddish = [](const PaintedPixel& p) { return p.red > 200 && p.blue < 55; };
    auto bluish = [](const PaintedPixel& p) { return p.blue > 200 && p.red < 55; };
    PaintSampler across = Prepared(records[0]);
    EXPECT_TRUE(reddish(At(across, 4, 16)));  // red on the left
    EXPECT_TRUE(bluish(At(across, 27, 16)));  // blue on the right
    EXPECT_EQ(At(across, 10, 4).red, At(across, 10, 27).red);
    // A quarter turn clockwise on the target: red at the top, blue at the bottom.
    PaintSampler down = Prepared(records[1]);
    EXPECT_TRUE(reddish(At(down, 16, 4)));
    EXPECT_TRUE(bluish(At(down, 16, 27)));
    EXPECT_EQ(At(down, 4, 10).red, At(down, 27, 10).red);
}

}  // namespace
}  // namespace canvora::act
