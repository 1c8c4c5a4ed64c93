// The mouse's rules on a picture window: hit types with their grab margins,
// the band a Shift-drag draws and what its release selects.
#include <gtest/gtest.h>

#include "launcher/core/selection_band.h"

namespace canvora::launcher {
namespace {

TEST(SelectionBand, HitTypesWithMarginsOfAThirdUpToSixteen) {
    const ImageRect small{100, 100, 130, 130};  // 30 x 30: margins 10
    const ImageRect large{100, 100, 400, 400};  // 300 x 300: margins 16
    const struct {
        ImageRect selection;
        int x, y;
        HitType expected;
    } cases[] = {
        {small, 100, 100, kHitTopLeft},     {small, 89, 100, kHitNewSelection}, {small, 130, 100, kHitTopRight},
        {small, 115, 110, kHitTop},         {small, 115, 120, kHitBottom},      {small, 100, 120, kHitBottomLeft},
        {small, 130, 125, kHitBottomRight}, {small, 100, 118, kHitLeft},        {small, 131, 125, kHitNewSelection},
        {small, 200, 200, kHitNewSelection},
        {large, 116, 250, kHitLeft},      {large, 117, 250, kHitMove},        {large, 384, 250, kHitRight},
        {large, 250, 116, kHitTop},       {large, 250, 383, kHitMove},        {large, 250, 384, kHitBottom},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HitTest(true, false, false, c.selection, 1000, 1000, PicturePoint{c.x, c.y}), c.expected)
            << c.x << ", " << c.y;
    // The whole picture selected: any Shift-press starts a new selection.
    EXPECT_EQ(HitTest(true, true, false, {0, 0, 1000, 1000}, 1000, 1000, PicturePoint{500, 500}), kHitNewSelection);
    // Without Shift: a drag scrolls only a picture shown in part, in Actual mode.
    EXPECT_EQ(HitTest(false, false, true, small, 1000, 1000, PicturePoint{0, 0}), kHitScroll);
    EXPECT_EQ(HitTest(false, false, false, small, 1000, 1000, PicturePoint{0, 0}), kHitNothing);
    EXPECT_EQ(HitTest(false, true, true, small, 1000, 1000, PicturePoint{0, 0}), kHitNothing);
}

TEST(SelectionBand, ATinyFullWindowMapsNoPointAndHitsNothing) {
    EXPECT_EQ(ClientToPicture(10, 10, true, {0, 0, 0, 0}, 400, 300, 0, 0), std::nullopt);
    EXPECT_EQ(ClientToPicture(10, 10, true, {0, 5, 40, 5}, 400, 300, 0, 0), std::nullopt);
    EXPECT_EQ(HitTest(true, true, false, {10, 10, 20, 20}, 400, 300, std::nullopt), kHitNothing);
    EXPECT_EQ(ClientToPicture(20, 15, true, {0, 0, 40, 30}, 400, 300, 0, 0), (PicturePoint{200, 150}));
    EXPECT_EQ(ClientToPicture(20, 15, false, {}, 400, 300, 7, 9), (PicturePoint{27, 24}));
}

TEST(SelectionBand, DragsMoveTheirEdges) {
    const ImageRect selection{10, 20, 50, 60};
    BandDrag drag = StartBand(kHitMove, false, {30, 40}, selection, 100, 50);
    EXPECT_EQ(drag.band, (Band{10, 20, 49, 59}));
    EXPECT_EQ(MoveBand(drag, {35, 38}), (Band{15, 18, 54, 57}));
    drag = StartBand(kHitTopLeft, false, {10, 20}, selection, 100, 50);
    EXPECT_EQ(MoveBand(drag, {4, 5}), (Band{4, 5, 49, 59}));
    drag = StartBand(kHitRight, false, {49, 40}, selection, 100, 50);
    EXPECT_EQ(MoveBand(drag, {60, 0}), (Band{10, 20, 60, 59}));
    drag = StartBand(kHitNewSelection, false, {70, 80}, selection, 100, 50);
    EXPECT_EQ(drag.band, (Band{70, 80, 70, 80}));
    EXPECT_EQ(MoveBand(drag, {60, 95}), (Band{70, 80, 60, 95}));
    // Ctrl places the remembered size centred on the point, dragged whole.
    drag = StartBand(kHitNewSelection, true, {100, 100}, selection, 40, 20);
    EXPECT_EQ(drag.kind, kHitMove);
    EXPECT_EQ(drag.band, (Band{80, 90, 119, 109}));
    drag = StartBand(kHitNewSelection, true, {100, 100}, selection, 1, 1);
    EXPECT_EQ(drag.band, (Band{100, 100, 100, 100}));
}

TEST(SelectionBand, ReleaseSelectsRemembersAndClamps) {
    const auto same = [](const std::optional<ImageRect>& r, ImageRect e) {
        return r && r->left == e.left && r->top == e.top && r->right == e.right && r->bottom == e.bottom;
    };
    // 10 x 40: too narrow to select, but its size is remembered.
    BandRelease release = ReleaseBand({5, 5, 14, 44}, 200, 100);
    EXPECT_FALSE(release.selection);
    EXPECT_EQ(release.rememberedWidth, 10);
    EXPECT_EQ(release.rememberedHeight, 40);
    // Drawn right to left it selects the same.
    EXPECT_TRUE(same(ReleaseBand({40, 50, 10, 20}, 200, 100).selection, {10, 20, 41, 51}));
    // A click selects the whole picture and remembers 1 x 1.
    release = ReleaseBand({70, 30, 70, 30}, 200, 100);
    EXPECT_TRUE(same(release.selection, {0, 0, 200, 100}));
    EXPECT_EQ(release.rememberedWidth, 1);
    // Past the edges: held to the picture.
    EXPECT_TRUE(same(ReleaseBand({-30, 80, 250, 130}, 200, 100).selection, {0, 80, 200, 100}));
}

}  // namespace
}  // namespace canvora::launcher
