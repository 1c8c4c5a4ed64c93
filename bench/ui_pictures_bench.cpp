// The user-interface pictures as the windows draw them when they open, one
// thread, nothing cached, from the resource sets the applications embed
// (built into this program) and the portraits in the program folder:
//
// BM_ToolbarAtStartUp/<side>: KaLaunch's first start, the nine toolbar
//   pictures with their four faces each (up, down, focus, inactive) for
//   buttons of side x side pixels on the toolbar's ground, Act.dl loaded
//   once per button as the toolbar loads it. Aim: under 40 ms at 24.
// BM_MainDialogPictures/<width>: the painting dialog opening at a client
//   width x (width x 7 / 10): the scene ACT_EASEL over the whole client,
//   the easel's ledge ACT_BAR under the preview, the panel ACT_QOMB at
//   weight 230 and the badge ACT_HI over their parts of the scene, a
//   painter's portrait, and the four faces of the four buttons the dialog
//   shows (painter, material, adjust over the scene; OK over white), Act.dl
//   loaded once per picture. The layout is the proportions below. Aim:
//   under 150 ms at 800.
#include <benchmark/benchmark.h>

#include <string>

#include "act/client/act_lib.h"
#include "imaging/image.h"
#include "imaging/scale/image_scale.h"
#include "launcher/core/act_button_faces.h"
#include "launcher/core/toolbar_background.h"
#include "platform/message_recorder.h"
#include "platform/resource_table.h"

namespace {

using canvora::launcher::ActButtonLook;
using canvora::launcher::ActFace;
using canvora::launcher::ActPictureSource;

constexpr const char* kToolbar[] = {"ACT_BAR_LOAD", "ACT_BAR_CAMERA", "ACT_BAR_ROTATE", "ACT_BAR_ZOOM",
                                    "ACT_BAR_CANVAS", "ACT_BAR_UNDO", "ACT_BAR_ARRANGE", "ACT_BAR_PRINT",
                                    "ACT_BAR_SAVE"};

// This program's own resources, as a module's are found.
ActPictureSource OwnPictures() { return {&CanvoraFindResource, {}}; }

void MakeFaces(const canvora::act::ActLib& library, const ActButtonLook& look, int width, int height,
               benchmark::State& state) {
    const ActPictureSource source = OwnPictures();
    canvora::launcher::ActFaceMaker maker(library, source, look, width, height);
    for (int f = 0; f < canvora::launcher::kActFaceCount; ++f) {
        Image face(VMEM_VIRTUAL);
        if (!maker.Make(ActFace(f), face))
            state.SkipWithError(("a face of " + look.picture + " was not drawn").c_str());
    }
}

void BM_ToolbarAtStartUp(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    constexpr int kGap = 2;
    canvora::platform::MessageRecorder boxes;
    for (auto _ : state) {
        Image bar(VMEM_VIRTUAL);
        if (!bar.Create(kGap + 9 * (side + kGap), side + 2 * kGap, 24)) state.SkipWithError("no bar");
        canvora::launcher::PaintToolbarBackground(bar);
        for (int i = 0; i < 9; ++i) {
            const canvora::act::ActLib library(CANVORA_PROGRAM_DIR);  // loaded for this button's faces
            ActButtonLook look;
            look.picture = kToolbar[i];
            look.background = &bar;
            look.place = {kGap + i * (side + kGap), kGap, kGap + i * (side + kGap) + side, kGap + side};
            MakeFaces(library, look, side, side, state);
        }
    }
    if (!boxes.Messages().empty()) state.SkipWithError(boxes.Messages().front().text.c_str());
    state.counters["faces"] = 36;
}

// A rectangle of the client, from fractions of its width and height.
ImageRect Part(int width, int height, double left, double top, double right, double bottom) {
    return {int(width * left), int(height * top), int(width * right), int(height * bottom)};
}

// The scene's part under rect (rows top-down) copied into picture, as the
// dialog lays a picture over the scene.
void CopyScenePart(const Image& scene, const ImageRect& rect, Image& picture) {
    if (!picture.Create(rect.Width(), rect.Height(), 24)) return;
    const ImageRect stored{rect.left, scene.height - rect.bottom, rect.right, scene.height - rect.top};
    (void)IMAGE_CopyRect(&picture, &scene, nullptr, &stored);
}

struct Drawing {
    const char* picture;
    ActPictureSource source;
    int intensity, bevel, weight;
};

void Render(const Drawing& d, Image& target, canvora::act::ActRect rect, benchmark::State& state) {
    const canvora::act::ActLib library(CANVORA_PROGRAM_DIR);
    const canvora::act::ActHandle handle = library.Create();
    if (canvora::launcher::LoadActPicture(library, handle, d.source, d.picture) != 1) {
        state.SkipWithError(d.picture);
        return;
    }
    library.SetQuality(handle, 0.1, 2, 0);
    library.SetLight(handle, -1, -1, d.intensity, d.bevel, 256);
    library.SetWight(handle, d.weight);
    if (library.Rendering(handle, &target, rect) != 1) state.SkipWithError(d.picture);
    library.Delete(handle);
}

void BM_MainDialogPictures(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = width * 7 / 10;
    const ImageRect preview = Part(width, height, 0.03, 0.05, 0.64, 0.70);  // the frame, fitted
    const ImageRect panel = Part(width, height, 0.67, 0.02, 0.98, 0.98);
    const ImageRect painter = Part(width, height, 0.70, 0.05, 0.92, 0.05 + 0.22 * 10 / 7);
    const ImageRect badge = Part(width, height, 0.90, 0.05, 0.96, 0.05 + 0.06 * 10 / 7);
    const int button = width * 9 / 100;
    canvora::platform::MessageRecorder boxes;
    for (auto _ : state) {
        Image scene(VMEM_VIRTUAL);
        if (!scene.Create(width, height, 24)) state.SkipWithError("no scene");
        scene.Fill(255, 255, 255);
        Render({"ACT_EASEL", OwnPictures(), 40, 3, 256}, scene, {0, 0, width, height}, state);
        Render({"ACT_BAR", OwnPictures(), 40, 3, 256}, scene,
               {preview.left, preview.bottom - 1, preview.right, preview.bottom - 1 + height}, state);

        Image qomb(VMEM_VIRTUAL), hi(VMEM_VIRTUAL), portrait(VMEM_VIRTUAL);
        CopyScenePart(scene, panel, qomb);
        Render({"ACT_QOMB", OwnPictures(), 128, 0, 230}, qomb, {0, 0, qomb.width, qomb.height}, state);
        CopyScenePart(scene, badge, hi);
        Render({"ACT_HI", OwnPictures(), 128, 0, 256}, hi, {0, 0, hi.width, hi.height}, state);
        CopyScenePart(scene, painter, portrait);
        Render({"Simmo", {nullptr, CANVORA_PROGRAM_DIR}, 128, 0, 256}, portrait,
               {0, 0, portrait.width, portrait.height}, state);

        const char* buttons[] = {"ACT_AGENT", "ACT_CANVAS", "ACT_ORDER", "ACT_OK"};
        for (int i = 0; i < 4; ++i) {
            const canvora::act::ActLib library(CANVORA_PROGRAM_DIR);
            ActButtonLook look;
            look.picture = buttons[i];
            if (i < 3) {  // the painter, material and adjust buttons stand on the scene
                look.background = &scene;
                const int left = panel.left + width / 50 + i * (button + width / 100);
                look.place = {left, height * 62 / 100, left + button, height * 62 / 100 + button};
            }
            MakeFaces(library, look, button, button, state);
        }
    }
    if (!boxes.Messages().empty()) state.SkipWithError(boxes.Messages().front().text.c_str());
}

}  // namespace

BENCHMARK(BM_ToolbarAtStartUp)->Arg(24)->Arg(32)->Arg(48)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MainDialogPictures)->Arg(800)->Arg(1280)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
