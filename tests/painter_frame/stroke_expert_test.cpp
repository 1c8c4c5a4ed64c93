// The brush painters' base: its run objects, the focus bands of the mask and
// the mask and canvas phases end to end. The painters are built in this
// program against the stand-in base.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/profile/section_reader.h"
#include "engine2/step_program.h"
#include "engine2/strokes/stroke_expert.h"
#include "imaging/testing/test_pictures.h"
#include "platform/message_recorder.h"
#include "platform/program_folder.h"
#include "tests/painter_frame/test_texture.h"

using canvora::engine2::CanvasAfter;
using canvora::engine2::KaMask;
using canvora::engine2::kKeepTag;
using canvora::engine2::RegionParts;
using canvora::imaging::testing::ByteAt;
using canvora::imaging::testing::StoredRows;

namespace {

// Each test sets options on a MaskProbe, runs it through Exe with a Record as the caller's picture
// and script, and then checks what the probe copied out along the way. The first step notes the
// state the run began with, the region map is then built and filled, and snapshots of the front
// canvas are taken before and after shading. The material comes next, and the last step copies the
// region map and its counts. Those copies have to be made inside the run, since the mask no longer
// exists once Exe has returned. Lists on the probe grow with each run, while single values hold
// the latest one.
std::string StandIn() { return canvora::platform::JoinPath(canvora::platform::ProgramFolder(), "standin"); }

// A brush painter without brush passes: analysis, mask, the region fill as
// its picture, shading and the masked material. It keeps what the run made
// for the tests to read. Profiles: "StrokeProbe" has no Shading or Material
// section (both change nothing), "ShadeProbe" has both.
class MaskProbe : public canvora::engine2::StepProgram<MaskProbe, canvora::engine2::StrokeExpert> {
public:
    explicit MaskProbe(const char* profile = "StrokeProbe") : StepProgram(StandIn(), profile) {}

    // The array is static because the returned span merely refers to it and must stay valid after
    // the call.
    static std::span<const Row> Program() {
        // Each Snap row repeats the target of the row before it, so taking a copy adds no
        // progress. The flip after PrepareCanvas brings the filled picture to the front, which is
        // where Snap reads. "Shaded" is the last tag set, since the rows after it keep the tag.
        static constexpr Row steps[] = {
            {"Analyse", 30, &MaskProbe::Analyse},
            {kKeepTag, 60, &MaskProbe::Mask},
            {kKeepTag, 80, &MaskProbe::PrepareCanvas, CanvasAfter::Flip},
            {"Filled", 80, &MaskProbe::Snap},
            {kKeepTag, 85, &MaskProbe::Shading},
            {"Shaded", 85, &MaskProbe::Snap},
            {kKeepTag, 90, &MaskProbe::MaterialMasked},
            {kKeepTag, 100, &MaskProbe::Keep},
        };
        return steps;
    }

    // What the analysis step found when it started.
    int lowAtStart = -1;
    int backgroundAtStart = -1;
    // Starting at -1 keeps a step that never ran from passing for the 0 passes the tests expect.
    int passesAtStart = -1;
    // What the run left.
    std::vector<std::uint8_t> regionMap;
    int width = 0, height = 0;
    // Copied by Keep, because RegionMask() is null after the run.
    int background = -1;
    int numberOfLow = -1;
    std::string tag;
    // Set before Exe. While it is empty, the first step reads no extra sections.
    std::vector<std::string> readSections;
    // One entry for each name in readSections, in the same order. It is not cleared between runs,
    // so a second run would append its entries after the first run's.
    std::vector<RegionParts> read;
    bool setupAgain = false;
    // Borrowed, not owned: the record pointed to must outlive Exe.
    const MaterialData* texture = nullptr;  // in place of the stand-in base's (none)
    std::vector<std::vector<std::uint8_t>> snaps;  // the front canvas after filling and after shading
    std::vector<std::string> tags;                 // the tag at the end of each step

private:
    // Everything noted before Abstract is the state left by the start of the run, so these lines
    // must stay ahead of it. The step's own result is that of Abstract.
    int Analyse(int target) {
        lowAtStart = context.paletteCount;
        backgroundAtStart = RegionMask()->BackgroundIndex();
        passesAtStart = PassCounter();
        // The mask's rows, read from each section named.
        for (const std::string& section : readSections) {
            // The keys hold a plain pointer into the section's name, which stays valid because
            // readSections is not changed during the loop.
            const canvora::engine::SectionKeys keys{section.c_str(), canvora::engine2::mask_rows::kRows, false,
                                                    &canvora::engine::kRecordTag<canvora::engine2::MaskKeys>};
            canvora::engine2::MaskKeys mask{};
            // Read at the run's Touch value, so one section can give different bands: "TwoBands"
            // gives 1 part at Touch 0 and 3 at Touch 100.
            canvora::engine::ReadKeys(profile.get(), canvora::engine::AnchorsAtEnds, keys, context.Touch, 0, &mask);
            read.push_back(canvora::engine2::RegionPartsOf(mask));
        }
        // Exe has already called Setup by now, so this is the second call within one run.
        if (setupAgain) Setup();
        // Put in place during the first step, well before MaterialMasked runs.
        if (texture) context.materialData = texture;
        return Abstract(target);
    }
    // Changes no pixels. It uses no progress span, so it sets percent itself, and it returns 1 to
    // let the run go on.
    int Snap(int target) {
        snaps.push_back(canvora::imaging::testing::PixelBytes(*context.Front()));
        percent = target;
        return 1;
    }
    int Keep(int target) {
        const Image* map = context.regionMap;
        width = map->width;
        height = map->height;
        // Emptied first, so that after a second run on the same probe the map holds just that
        // run's rows.
        regionMap.clear();
        // Copies width bytes of each row and leaves out any row padding, so the index of pixel (x,
        // y) is y * width + x.
        for (int y = 0; y < height; ++y) regionMap.insert(regionMap.end(), map->GetRow(y), map->GetRow(y) + width);
        background = RegionMask()->BackgroundIndex();
        tag = context.tag;
        numberOfLow = context.paletteCount;
        percent = target;
        return 1;
    }
};

// The parameter block points at the image, the cancel flag and the script text of this same
// object. A Record must therefore stay in place and outlive Exe, and a copy would still point into
// the original.
struct Record {
    Image image{VMEM_VIRTUAL};
    int cancel = 0;
    KaParam param{};
    std::string script;
    // Three flat blocks (blue left, orange top right, green bottom right) and
    // a band of soft gradient along the bottom.
    explicit Record(std::string text = "ImageID=3") : script(std::move(text)) {
        canvora::imaging::testing::MakePicture(image, 90, 60, 24, [](int x, int y, std::uint8_t* p) {
            // Rows count from the bottom, so these are the lowest eight. The gradient runs from
            // (60, 90, 120) at x = 0 to (149, 134, 120) at x = 89.
            if (y < 8) {
                p[0] = static_cast<std::uint8_t>(60 + x);
                p[1] = static_cast<std::uint8_t>(90 + x / 2);
                p[2] = 120;
                return;
            }
            const std::uint8_t colours[3][3] = {{200, 70, 40}, {40, 150, 230}, {60, 170, 60}};
            // Example: (10, 30) falls in block 0, (70, 50) in block 1 and (70, 20) in block 2. The
            // colour checks at the end of the first test read these three points.
            const int block = x < 30 ? 0 : y >= 34 ? 1 : 2;
            for (int k = 0; k < 3; ++k) p[k] = colours[block][k];
        });
        param.outWidth = 90;
        param.outHeight = 60;
        param.image = &image;
        param.cancel = &cancel;
        param.Script = script.c_str();
    }
};

// Works out the expected picture independently: it flood-fills the copied index map, averages the
// original bytes over each region found and compares every pixel with that mean.
TEST(StrokeExpert, MaskAndPrepareCanvasPaintTheRegionsInTheirMeanColours) {
    canvora::platform::MessageRecorder boxes;
    MaskProbe probe;
    Record r;
    // Taken before Exe, which paints its result over the same image.
    std::vector<std::uint8_t> before = StoredRows(r.image);
    ASSERT_EQ(probe.Exe(&r.param), 1);
    for (const auto& box : boxes.Messages()) ADD_FAILURE() << box.caption << ": " << box.text;
    ASSERT_EQ(probe.width, 90);
    ASSERT_GT(probe.numberOfLow, 2);
    EXPECT_LT(probe.background, probe.numberOfLow) << "Measure found a background";
    EXPECT_EQ(probe.Percent(), 100);

    // Every 4-connected region of the index map is one flat colour: the mean
    // of the picture over the region.
    const int w = probe.width, h = probe.height;
    // -1 marks a pixel not yet reached. Labels number connected patches, not indices, so two
    // separate patches with the same index get separate means.
    std::vector<int> label(static_cast<std::size_t>(w * h), -1);
    std::set<int> indices;
    int regions = 0;
    for (int start = 0; start < w * h; ++start) {
        if (label[start] >= 0) continue;
        const int index = probe.regionMap[start];
        indices.insert(index);
        std::vector<int> stack{start}, members;
        // Pixels are labelled when pushed, not when popped. Otherwise a pixel with two neighbours
        // in the region could be pushed twice and counted twice in the sums.
        label[start] = regions;
        long long sums[3] = {};
        while (!stack.empty()) {
            const int p = stack.back();
            stack.pop_back();
            members.push_back(p);
            // These are stored rows, so the row offset uses rowBytes rather than 3 * w.
            for (int k = 0; k < 3; ++k) sums[k] += before[(p / w) * r.image.rowBytes + 3 * (p % w) + k];
            const int x = p % w, y = p / w;
            const int next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
            for (const auto& n : next) {
                // Must come before q is computed: at x = 0, y = 1 the left neighbour would give q
                // = 89, the far end of the row below.
                if (n[0] < 0 || n[1] < 0 || n[0] >= w || n[1] >= h) continue;
                const int q = n[1] * w + n[0];
                if (label[q] < 0 && probe.regionMap[q] == index) {
                    label[q] = regions;
                    stack.push_back(q);
                }
            }
        }
        // At least 1, because the start pixel is always a member, so the division below is
        // defined.
        const long long n = static_cast<long long>(members.size());
        for (const int p : members)
            for (int k = 0; k < 3; ++k)
                ASSERT_EQ(ByteAt(r.image, p % w, p / w, k), sums[k] / n) << "region " << regions << " byte " << k;
        ++regions;
    }
    EXPECT_GE(regions, 4) << "the three blocks and the gradient band at least";
    ASSERT_EQ(probe.snaps.size(), 2u);
    EXPECT_EQ(probe.snaps[1], probe.snaps[0]) << "without a Shading section the shading changes nothing";
    EXPECT_EQ(canvora::imaging::testing::PixelBytes(r.image), probe.snaps[1]) << "nor does the material without one";
    // The flat blocks come back unchanged.
    EXPECT_EQ(ByteAt(r.image, 10, 30, 0), 200);
    EXPECT_EQ(ByteAt(r.image, 70, 50, 2), 230);
    EXPECT_EQ(ByteAt(r.image, 70, 20, 1), 170);
}

// One probe runs twice, and the second run overwrites the values noted at the start, so the checks
// on them describe a run that follows another. Each run gets its own Record because the first
// picture has been painted over.
TEST(StrokeExpert, EveryRunStartsWithoutLowColoursNoBackgroundAndNoPasses) {
    canvora::platform::MessageRecorder boxes;
    MaskProbe probe;
    Record first, second;
    ASSERT_EQ(probe.Exe(&first.param), 1);
    ASSERT_GT(probe.Context().paletteCount, 0) << "the first run leaves its colours in the context";
    ASSERT_EQ(probe.Exe(&second.param), 1);
    EXPECT_EQ(probe.lowAtStart, 0);
    EXPECT_EQ(probe.backgroundAtStart, KaMask::kNoRegion);
    EXPECT_EQ(probe.passesAtStart, 0);
    EXPECT_EQ(StoredRows(first.image), StoredRows(second.image)) << "two runs paint the same bytes";
    EXPECT_EQ(probe.RegionMask(), nullptr) << "the mask lives from Setup to Clear";
    EXPECT_TRUE(boxes.Messages().empty());
}

TEST(StrokeExpert, ASecondSetupInARunIsReportedAndTheRunGoesOn) {
    canvora::platform::MessageRecorder boxes;
    MaskProbe probe;
    probe.setupAgain = true;
    Record r;
    EXPECT_EQ(probe.Exe(&r.param), 1);
    std::vector<std::string> texts;
    for (const auto& box : boxes.Messages()) texts.push_back(box.text);
    // The order matters: the base reports first, then the stroke level.
    EXPECT_EQ(texts, (std::vector<std::string>{"Setup Base err", "Setup Stroke err"}));
}

TEST(StrokeExpert, FocusBandsReadTheirKeysWithinTheirLimits) {
    MaskProbe probe;
    // The order here fixes which entry of probe.read belongs to which section below.
    probe.readSections = {"OneBand", "TwoBands", "TooMany", "Missing"};
    Record r("ImageID=3,Touch=50");
    canvora::platform::MessageRecorder boxes;
    ASSERT_EQ(probe.Exe(&r.param), 1);
    ASSERT_EQ(probe.read.size(), 4u);

    const RegionParts& one = probe.read[0];
    EXPECT_EQ(one.parts, 1);
    EXPECT_EQ(one.fmax[0], 256) << "one band takes every focus whatever Fmax1 says";
    EXPECT_EQ(one.colors[0], 32) << "Colors1 40 is used as 32";

    const RegionParts& two = probe.read[1];
    EXPECT_EQ(two.parts, 2) << "Partition at the middle of the Touch slider";
    EXPECT_EQ(two.fmax[0], 256) << "a limit below 1";
    EXPECT_EQ(two.fmax[1], 180);
    EXPECT_EQ(two.colors[0], 2) << "Colors1 1 is used as 2";
    EXPECT_EQ(two.colors[1], 32);
    EXPECT_EQ(two.minDiff[1], 12) << "truncated";
    EXPECT_EQ(two.merge[0], 2);
    EXPECT_EQ(two.protect[0], 30);

    const RegionParts& many = probe.read[2];
    EXPECT_EQ(many.parts, 8);
    EXPECT_EQ(many.colors[7], 16);
    // That 0 is then raised to the lower limit of 2, just as Colors1 1 was above.
    EXPECT_EQ(many.colors[0], 2) << "a missing key reads 0";

    const RegionParts& missing = probe.read[3];
    EXPECT_EQ(missing.parts, 1) << "no section: one band";
    EXPECT_EQ(missing.fmax[0], 256);
}

TEST(StrokeExpert, ThePartitionFollowsTheTouchSlider) {
    const struct {
        int touch, parts;
    } cases[] = {{0, 1}, {25, 1}, {50, 2}, {75, 2}, {100, 3}};
    // Each case needs a fresh probe, since read keeps growing and the check looks at its first
    // entry. The count moves in whole steps: Touch 25 still gives 1 part and 75 still gives 2.
    for (const auto& c : cases) {
        MaskProbe probe;
        probe.readSections = {"TwoBands"};
        Record r("ImageID=3,Touch=" + std::to_string(c.touch));
        ASSERT_EQ(probe.Exe(&r.param), 1);
        EXPECT_EQ(probe.read.at(0).parts, c.parts) << c.touch;
    }
}

using Texture = canvora::testing::TestTexture;

// Byte k of pixel p in bytes laid out as PixelBytes gives them.
std::uint8_t At(const std::vector<std::uint8_t>& bytes, int width, int p, int k) {
    // There is no row padding here: with width 90, pixel 95 and byte 1 give 270 + 15 + 1 = 286.
    return bytes[3 * std::size_t(p / width) * width + 3 * std::size_t(p % width) + k];
}

// The region map sorts the pixels into background and the rest. Comparing the two snapshots
// isolates the shading, and comparing the second with the final picture isolates the material.
TEST(StrokeExpert, ShadingLightsTheRegionsAndTheMaterialLiesOnTheBackgroundOnly) {
    canvora::platform::MessageRecorder boxes;
    const Texture texture;
    MaskProbe probe("ShadeProbe");
    probe.texture = &texture.record;
    Record r;
    ASSERT_EQ(probe.Exe(&r.param), 1);
    for (const auto& box : boxes.Messages()) ADD_FAILURE() << box.caption << ": " << box.text;
    ASSERT_EQ(probe.snaps.size(), 2u);
    const auto& filled = probe.snaps[0];
    const auto& shaded = probe.snaps[1];
    const auto painted = canvora::imaging::testing::PixelBytes(r.image);
    EXPECT_EQ(probe.tag, "Shaded") << "the shading and material phases keep the tag";
    const int w = probe.width, h = probe.height;
    int lit = 0, textured = 0, background = 0;
    for (int p = 0; p < w * h; ++p) {
        const bool inBackground = probe.regionMap[p] == probe.background;
        background += inBackground;
        for (int k = 0; k < 3; ++k) {
            // Where a phase must not paint, every byte has to match. Where it may paint, changed
            // bytes are merely counted, as light or texture can leave some bytes as they were.
            if (inBackground) {
                ASSERT_EQ(At(shaded, w, p, k), At(filled, w, p, k)) << "the background is never lit, pixel " << p;
                textured += At(painted, w, p, k) != At(shaded, w, p, k);
            } else {
                lit += At(shaded, w, p, k) != At(filled, w, p, k);
                ASSERT_EQ(At(painted, w, p, k), At(shaded, w, p, k)) << "no texture off the background, pixel " << p;
            }
        }
    }
    // Both kinds of pixel must occur, or one of the two byte-for-byte checks above would pass
    // without testing anything.
    EXPECT_GT(background, 0);
    EXPECT_LT(background, w * h);
    EXPECT_GT(lit, 0);
    EXPECT_GT(textured, 0);
}

}  // namespace
