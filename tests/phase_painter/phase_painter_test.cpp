// The phase painter end to end: loaded as a host loads it, beside the real
// base, painting through Entry with the sliders of a script.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "imaging/image.h"
#include "imaging/testing/test_pictures.h"
#include "platform/loaded_module.h"
#include "platform/message_recorder.h"
#include "records/ka_param.h"

namespace {

using EntryFn = int (*)(KaParam*);

// A red disc on a grey-blue gradient with some noise, 120 x 80.
void DrawPicture(Image& image) {
    canvora::imaging::testing::CreatePicture(image, 120, 80, 24);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 120; ++x) {
            std::uint8_t* p = image.GetRow(y, x);
            const int dx = x - 70, dy = y - 45, noise = (x * 37 + y * 91) % 13;
            const bool disc = dx * dx + dy * dy < 20 * 20;
            p[0] = static_cast<std::uint8_t>(disc ? 30 + noise : 140 + y + noise);
            p[1] = static_cast<std::uint8_t>(disc ? 40 + noise : 120 + noise);
            p[2] = static_cast<std::uint8_t>(disc ? 220 - noise : 100 + x / 2 + noise);
        }
    image.Release();
}

struct Painting {
    int outcome = -1;
    std::vector<std::uint8_t> picture, painted;
};

Painting Paint(const std::string& script) {
    canvora::platform::MessageRecorder boxes;
    canvora::platform::LoadedModule module(CANVORA_PHASE_PAINTER);
    EXPECT_TRUE(module.IsOpen()) << module.Error();
    const auto entry = module.Function<EntryFn>("Entry");
    Painting out;
    if (!entry) return out;
    Image image;
    DrawPicture(image);
    out.picture = canvora::imaging::testing::StoredRows(image);
    int cancel = 0;
    KaParam param{};
    param.outWidth = 1200;
    param.outHeight = 800;
    param.image = &image;
    param.Script = script.c_str();
    param.cancel = &cancel;
    out.outcome = entry(&param);
    out.painted = canvora::imaging::testing::StoredRows(image);
    for (const auto& box : boxes.Messages()) ADD_FAILURE() << "box \"" << box.caption << "\": " << box.text;
    return out;
}

}  // namespace

TEST(PhasePainter, TouchZeroAndDeformZeroPaintThePictureItself) {
    const Painting p = Paint("ImageID=5,Scale=50,Base=50,Touch=0,Color=50,Deform=0,Focus=50");
    EXPECT_EQ(p.outcome, 1);
    EXPECT_EQ(p.painted, p.picture) << "no deformation, no filter";
}

TEST(PhasePainter, TheFilterChangesThePictureTheSameWayEveryRun) {
    const std::string script = "ImageID=5,Scale=50,Base=50,Touch=50,Color=50,Deform=0,Focus=50";
    const Painting first = Paint(script), second = Paint(script);
    EXPECT_EQ(first.outcome, 1);
    EXPECT_NE(first.painted, first.picture);
    EXPECT_EQ(second.painted, first.painted);
}
