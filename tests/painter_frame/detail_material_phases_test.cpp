// The Detail and Material phases of a painter object built against the
// stand-in base: what they do to the canvases, the percent and the tag.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine2/expert_base.h"
#include "imaging/testing/test_pictures.h"
#include "platform/program_folder.h"
#include "tests/painter_frame/test_texture.h"

namespace {

using canvora::engine2::ExpertBase;

std::vector<std::uint8_t> Pixels(Image* image) { return canvora::imaging::testing::PixelBytes(*image); }

// Runs Setup, then one step that calls the phase under test.
class PhaseProbe : public ExpertBase {
public:
    PhaseProbe(const char* profile, std::function<void(PhaseProbe&)> step)
        : ExpertBase(canvora::platform::JoinPath(canvora::platform::ProgramFolder(), "standin")), step_(std::move(step)) {
        SetProgram(profile, 1);
    }
    int Step() override {
        step_(*this);
        return 0;
    }
    std::string Tag() const { return context.tag; }

private:
    std::function<void(PhaseProbe&)> step_;
};

struct Record {
    Image image{VMEM_VIRTUAL};
    int cancel = 0;
    KaParam param{};
    std::string script;
    explicit Record(std::string text) : script(std::move(text)) {
        canvora::imaging::testing::MakePicture(image, 64, 48, 24, [](int x, int y, std::uint8_t* p) {
            p[0] = static_cast<std::uint8_t>(60 + x * 2), p[1] = static_cast<std::uint8_t>(90 + y), p[2] = 150;
        });
        param.outWidth = 64;
        param.outHeight = 48;
        param.image = &image;
        param.cancel = &cancel;
        param.Script = script.c_str();
    }
};

// What one phase call left behind.
struct Outcome {
    int result = -1;
    int percent = -1;
    int front = -1;
    std::string tag;
    std::vector<std::uint8_t> before, after, back;
};

Outcome RunPhase(const char* profile, const std::string& script, const MaterialData* material,
                 const std::function<int(PhaseProbe&)>& phase) {
    Outcome o;
    PhaseProbe probe(profile, [&](PhaseProbe& p) {
        auto& context = p.Context();
        if (material) context.materialData = material;
        context.Back()->Fill(10, 200, 30);
        o.before = Pixels(context.Front());
        p.Context().SetTag("Before");
        o.result = phase(p);
        o.percent = p.Percent();
        o.front = context.front;
        o.tag = p.Tag();
        o.after = Pixels(context.Front());
        o.back = Pixels(context.Back());
    });
    Record r(script);
    probe.Exe(&r.param);
    return o;
}

using Texture = canvora::testing::TestTexture;

TEST(MaterialPhase, MaterialZeroSkipsThePhase) {
    // The stand-in base answers every material with tile size 0.
    const Outcome o = RunPhase("PhaseProbe", "ImageID=5,Material=0", nullptr,
                               [](PhaseProbe& p) { return p.Material(40); });
    EXPECT_EQ(o.result, 1);
    EXPECT_EQ(o.percent, 40);
    EXPECT_EQ(o.tag, "Before") << "a skipped phase leaves the tag";
    EXPECT_EQ(o.after, o.before);
}

TEST(MaterialPhase, ATextureIsLaidOnTheFrontCanvasInPlace) {
    const Texture texture;
    struct Case {
        const char* profile;
        const char* script;
        bool changes;
    };
    const Case cases[] = {
        {"PhaseProbe", "ImageID=5,Base=50", true},
        {"NoProfile", "ImageID=5,Base=50", false},  // no section: weights 0
    };
    for (const Case& c : cases) {
        const Outcome o = RunPhase(c.profile, c.script, &texture.record, [](PhaseProbe& p) { return p.Material(60); });
        EXPECT_EQ(o.result, 1) << c.profile;
        EXPECT_EQ(o.percent, 60) << c.profile;
        EXPECT_EQ(o.tag, "Material") << c.profile;
        EXPECT_EQ(o.front, 1) << c.profile << ": the phase works in place";
        EXPECT_EQ(o.after != o.before, c.changes) << c.profile << " " << c.script;
    }
}

TEST(MaterialPhase, ProfileValuesBeyondAnyNumberReadAsTheEndsOfTheirRange) {
    // +infinity reads as 255 and lightens every pixel above the middle level
    // to white; not a number reads as the low end, -255, and darkens every
    // pixel below it to black.
    const Texture texture;
    const Outcome o = RunPhase("PhaseWild", "ImageID=5", &texture.record, [](PhaseProbe& p) { return p.Material(60); });
    int white = 0, black = 0;
    for (std::size_t i = 0; i < o.after.size(); i += 3) {
        const bool isWhite = o.after[i] == 255 && o.after[i + 1] == 255 && o.after[i + 2] == 255;
        const bool isBlack = o.after[i] == 0 && o.after[i + 1] == 0 && o.after[i + 2] == 0;
        white += isWhite;
        black += isBlack;
        ASSERT_TRUE(isWhite || isBlack || std::equal(&o.after[i], &o.after[i] + 3, &o.before[i])) << i / 3;
    }
    EXPECT_GT(white, 0);
    EXPECT_GT(black, 0);
}

TEST(DetailPhase, ADiffOfZeroMakesTheFrontTheBack) {
    const Outcome o = RunPhase("PhaseProbe", "ImageID=5", nullptr, [](PhaseProbe& p) { return p.Detail(70); });
    EXPECT_EQ(o.result, 1);
    EXPECT_EQ(o.percent, 70);
    EXPECT_EQ(o.tag, "Detail");
    EXPECT_EQ(o.front, 1);
    EXPECT_EQ(o.after, o.back);
}

TEST(DetailPhase, AProfileWithoutTheSectionLeavesThePictureAlone) {
    // Absent curves read as zeros; as a limit that would copy the back canvas
    // over the picture, so an absent limit is no limit.
    const Outcome o = RunPhase("NoProfile", "ImageID=5", nullptr, [](PhaseProbe& p) { return p.Detail(70); });
    EXPECT_EQ(o.result, 1);
    EXPECT_EQ(o.after, o.before);
    EXPECT_NE(o.after, o.back);
}

}  // namespace
