// What the tests over every painter module share: the rows (every module
// canvora_add_painter built), the fixed picture and settings they paint, and
// one painting of it as a host asks for it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "imaging/image.h"
#include "imaging/image_access.h"
#include "imaging/testing/test_pictures.h"
#include "platform/message_hook.h"
#include "records/ka_param.h"
#include "tests/painter_testing/host_call.h"
#include "tests/painter_testing/loaded_painter.h"

namespace all_painters {

struct PainterRow {
    const char* name;
    int skill;
    const char* path;  // the module file
    // False while its program stops at a step not built yet: the run ends
    // there with the debug line "<step> is not built yet" and no picture.
    bool finished;
};

inline void PrintTo(const PainterRow& row, std::ostream* out) { *out << row.path; }

inline const std::vector<PainterRow> kRows = {
#include "painter_rows.inc"
};

using canvora::tests::EntryFn;
constexpr int kWidth = 96;
constexpr int kHeight = 64;
inline const std::string kProgramFolder = CANVORA_PROGRAM_DIR;  // where Imgio.dl is

// Fixed settings: the host's script with every slider in the middle and a material.
inline std::string ScriptFor(int skill) {
    return skill >= 2 ? "ImageID=7,Material=5,Scale=50,Base=50,Touch=50,Color=50,Deform=50,Focus=50"
                      : "ImageID=7,Material=5,OutSize=1,Base=50,Touch=50,Color=50,Deform=50,Focus=50";
}

inline std::uint8_t Byte(int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); }

// An asymmetric, colourful picture with gradients and hard edges: a hue sweep
// darkening downward, an orange disc off centre, a dark blue block at the top
// right, a white diagonal stripe and a thin black frame on the left and bottom.
inline void DrawPicture(Image& image) {
    canvora::imaging::testing::MakePicture(image, kWidth, kHeight, 24, [](int x, int storedRow, std::uint8_t* p) {
        const int y = kHeight - 1 - storedRow;  // counts from the top as displayed
        int r = 255 - x * 2, g = 40 + x * 2, b = 60 + (x * 3 + y * 2) % 160;
        const int shade = 255 - y * 2;
        r = r * shade / 255, g = g * shade / 255, b = b * shade / 255;
        const int dx = x - 30, dy = y - 38;
        if (dx * dx + dy * dy <= 13 * 13) r = 250, g = 140 + dy * 3, b = 20;
        if (x >= 62 && x < 88 && y >= 6 && y < 22) r = 20, g = 30, b = 90 + (x - 62) * 4;
        if (x - y >= 40 && x - y < 45) r = g = b = 245;
        if (x < 2 || y >= kHeight - 2) r = g = b = 0;
        p[0] = Byte(b);
        p[1] = Byte(g);
        p[2] = Byte(r);
    });
}

// The pixel bytes, top row first, without row padding.
inline std::vector<std::uint8_t> PixelsOf(const Image& image) {
    std::vector<std::uint8_t> out;
    out.reserve(std::size_t(image.width) * image.height * 3);
    const canvora::imaging::ImageAccess rows(&image);
    for (int y = image.height - 1; y >= 0; --y) {
        const std::uint8_t* row = rows.Row(y);
        out.insert(out.end(), row, row + std::size_t(image.width) * 3);
    }
    return out;
}

// One painting of the fixed picture at the fixed settings: the outcome of
// Entry, the picture's size and bytes before and after, the reports.
struct FixedRun {
    int outcome = -1;
    int width = 0, height = 0;
    std::vector<std::uint8_t> before, after;
    std::vector<std::intptr_t> percents;
};

// cancelAt: the report at which the host sets the cancel word;
// cancelledBefore: the word is set before the call.
inline FixedRun PaintFixed(EntryFn entry, int skill, std::size_t cancelAt = SIZE_MAX, bool cancelledBefore = false) {
    canvora::tests::HostCall call(ScriptFor(skill), kWidth * 10, kHeight * 10);
    DrawPicture(call.image);
    call.cancel = cancelledBefore ? 1 : 0;
    call.window.cancelAt = cancelAt;
    FixedRun run;
    run.before = PixelsOf(call.image);
    run.outcome = entry(&call.param);
    run.width = call.image.width;
    run.height = call.image.height;
    run.after = PixelsOf(call.image);
    run.percents = call.window.Percents();
    return run;
}

// The debug line of a step not built yet.
inline bool IsStepNotBuilt(const canvora::platform::MessageRequest& box) {
    return box.caption == "Debug" && box.text.ends_with(" is not built yet");
}

// An unfinished painter's run: it stops at its first step not built yet with
// that step's debug line alone, and the caller's picture stays as it was.
inline void ExpectStopAtStepNotBuilt(const FixedRun& run,
                                     const std::vector<canvora::platform::MessageRequest>& boxes) {
    EXPECT_EQ(run.outcome, 0);
    EXPECT_EQ(run.after, run.before) << "no picture comes back from a run that stopped";
    EXPECT_TRUE(std::is_sorted(run.percents.begin(), run.percents.end()));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(IsStepNotBuilt(boxes[0])) << "box \"" << boxes[0].caption << "\": " << boxes[0].text;
}

}  // namespace all_painters
