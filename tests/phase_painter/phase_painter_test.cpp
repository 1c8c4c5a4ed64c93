// The phase painter end to end: loaded as a host loads it, beside the real
// base, painting through Entry with the sliders of a script.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "imaging/image.h"
#include "imaging/testing/test_pictures.h"
#include "records/ka_param.h"
#include "tests/painter_testing/loaded_painter.h"

namespace {

// A red disc on a grey-blue gradient with some noise, 120 x 80.
void DrawPicture(Image& image) {
    canvora::imaging::testing::CreatePicture(image, 120, 80, 24);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 120; ++x) {
            std::uint8_t* p = image.GetRow(y, x);
            // The noise is a fixed function of the position, 0 to 12, so the picture is the same
            // in each call. The sums stay within a byte: the largest blue is 140 + 79 + 12 = 231,
            // the smallest red in the disc 220 - 12 = 208.
            const int dx = x - 70, dy = y - 45, noise = (x * 37 + y * 91) % 13;
            const bool disc = dx * dx + dy * dy < 20 * 20;
            p[0] = static_cast<std::uint8_t>(disc ? 30 + noise : 140 + y + noise);
            p[1] = static_cast<std::uint8_t>(disc ? 40 + noise : 120 + noise);
            p[2] = static_cast<std::uint8_t>(disc ? 220 - noise : 100 + x / 2 + noise);
        }
    image.Release();
}

// The outcome stays -1 and both vectors stay empty when the module offers no entry.
struct Painting {
    int outcome = -1;
    std::vector<std::uint8_t> picture, painted;
};

// Loads the painter and draws the picture anew for each call, so two calls with one script can be
// compared for repeatability. The painter works in place on the image, which is why the input rows
// are copied before entry runs and the painted ones after it.
Painting Paint(const std::string& script) {
    canvora::tests::LoadedPainter painter(CANVORA_PHASE_PAINTER);
    EXPECT_TRUE(painter.Ready());
    Painting out;
    // EXPECT_TRUE above records a failure but does not stop, so this return keeps a null entry
    // from being called.
    if (!painter.entry) return out;
    Image image;
    DrawPicture(image);
    out.picture = canvora::imaging::testing::StoredRows(image);
    int cancel = 0;
    KaParam param{};
    // Ten times the picture's 120 x 80, so the output has the same proportions.
    param.outWidth = 1200;
    param.outHeight = 800;
    param.image = &image;
    param.Script = script.c_str();
    param.cancel = &cancel;
    out.outcome = painter.entry(&param);
    out.painted = canvora::imaging::testing::StoredRows(image);
    // A message box counts as a failure even when entry reports success.
    for (const auto& box : painter.boxes.Messages()) ADD_FAILURE() << "box \"" << box.caption << "\": " << box.text;
    return out;
}

// Largest and mean absolute difference between two pictures of equal size.
struct Difference {
    int largest = 0;
    double mean = 0;
};
Difference Compare(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    Difference d;
    // 256 is more than two bytes can differ, so pictures of unequal size or without bytes fail the
    // upper bounds the tests set.
    if (a.size() != b.size() || a.empty()) return {256, 256};
    long long sum = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Widened to int before subtracting, so the sign survives until abs. The mean is per byte,
        // not per pixel: differences of 0, 2 and 7 give largest 7 and mean 3.
        const int v = std::abs(int(a[i]) - int(b[i]));
        d.largest = std::max(d.largest, v);
        sum += v;
    }
    d.mean = double(sum) / double(a.size());
    return d;
}

// Neutral settings: no deformation (Deform 0), no filter and no detail
// (Touch 0), the neutral colour map at Color 50, no material.
const char* const kNeutral = "ImageID=5,Material=0,Scale=50,Base=50,Touch=0,Color=50,Deform=0,Focus=50";

}  // namespace

TEST(PhasePainter, NeutralSettingsStayCloseToThePicture) {
    const Painting p = Paint(kNeutral);
    EXPECT_EQ(p.outcome, 1);
    const Difference d = Compare(p.painted, p.picture);
    // Only the neutral colour map's round trip through its colour model.
    EXPECT_LE(d.largest, 12);
    EXPECT_LT(d.mean, 2.0);
}

TEST(PhasePainter, EveryPhaseShowsAndARunRepeatsItsBytes) {
    const Painting neutral = Paint(kNeutral);
    struct Case {
        const char* what;
        const char* script;
    };
    // Each script departs from kNeutral in a single setting (Touch 60, Deform 80, Color 100,
    // Material 6), so a changed painting can be put down to that setting. Keep the other values in
    // step with kNeutral when editing either.
    const Case cases[] = {
        {"filter and detail", "ImageID=5,Material=0,Scale=50,Base=50,Touch=60,Color=50,Deform=0,Focus=50"},
        {"deformation", "ImageID=5,Material=0,Scale=50,Base=50,Touch=0,Color=50,Deform=80,Focus=50"},
        {"colour shift", "ImageID=5,Material=0,Scale=50,Base=50,Touch=0,Color=100,Deform=0,Focus=50"},
        {"canvas material", "ImageID=5,Material=6,Scale=50,Base=50,Touch=0,Color=50,Deform=0,Focus=50"},
    };
    for (const Case& c : cases) {
        const Painting first = Paint(c.script), second = Paint(c.script);
        EXPECT_EQ(first.outcome, 1) << c.what;
        EXPECT_NE(first.painted, neutral.painted) << c.what << " changes the painting";
        EXPECT_EQ(second.painted, first.painted) << c.what << " paints the same bytes twice";
    }
}

TEST(PhasePainter, TheMaterialIsATextureNotADamage) {
    const Painting plain = Paint(kNeutral);
    const Painting textured = Paint("ImageID=5,Material=6,Scale=50,Base=50,Touch=0,Color=50,Deform=0,Focus=50");
    // Compared with the neutral painting rather than the input, so the colour map's own rounding
    // does not count as material. The lower bound catches a material that has no effect, the upper
    // one a material that swamps the picture.
    const Difference d = Compare(textured.painted, plain.painted);
    EXPECT_GT(d.mean, 0.5) << "the weave shows";
    EXPECT_LT(d.mean, 20.0) << "and the picture stays";
}
