// Writes what the skill-1 region ground and brush engine make of a photo, to
// look at: the flat-colour ground, the ground with its relief, and the
// strokes of the oval brush over it after the back pass, as PNG files.
//   brush_engine_pictures [--photo=PATH] OUTPUT_FOLDER
#include <QImage>

#include <array>
#include <string>

#include "bench/bench_photo.h"
#include "bench/brush_engine_fixture.h"
#include "engine/random/random_seed.h"
#include "engine1/regions/ground_painter.h"
#include "engine1/strokes/brush_engine.h"

namespace {

using namespace canvora::engine1;

bool Save(Image& image, const std::string& folder, const char* name) {
    return canvora::bench::SavePicture(canvora::bench::PictureFromImage(image), folder, name);
}

std::array<std::uint8_t, 256> Table(int (*value)(int)) {
    std::array<std::uint8_t, 256> t{};
    for (int i = 0; i < 256; ++i) t[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value(i));
    return t;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string folder = canvora::bench::PicturesFolder(&argc, argv);
    if (folder.empty()) return 2;
    canvora::bench::Canvas& c = canvora::bench::Shared();
    c.Restore();
    const int fmax[] = {85, 170, 256}, colors[] = {4, 8, 16}, merge[] = {2, 1, 0};
    GroundPainter ground(c.context);
    ground.Layers(3, fmax, colors, merge, false);
    ground.LabelStats();
    ground.PaintRegions();
    bool ok = Save(c.work, folder, "ground.png");

    // The ground becomes the canvas the relief and the strokes work on.
    c.canvas.Copy(&c.work);
    c.context.canvas = &c.canvas;
    const auto power = Table([](int i) { return 255 - i; });
    const auto lengthByFocus = Table([](int f) { return 64 + f / 2; });
    const auto wightByColor = Table([](int d) { return std::min(255, 64 + 4 * d); });
    const auto wightByFocus = Table([](int) { return 96; });
    ground.Emboss(12, power.data(), lengthByFocus.data(), wightByColor.data(), wightByFocus.data());
    ok = Save(c.canvas, folder, "ground-relief.png") && ok;

    // Strokes sample the photo's colours, label by label, over the ground.
    c.canvas.Copy(&canvora::bench::BenchPhotoImage());
    canvora::engine::SetRandomSeed(1);
    BrushEngine engine(&c.canvas, &c.work, &c.focus, &c.labels);
    if (!engine.LoadBrush(&canvora::bench::FindBrush, "Oval", 1.0, 1.0, 0.5)) return 1;
    engine.SetStep(0.3, 0.3);
    engine.SetRand(0.5, 0.5);
    engine.SetWave(0.2, 1);
    engine.SetAntiAlias(true);
    engine.SetRandHCL(3, 0, 8, 8);
    for (int i = 0; i < c.context.paletteCount; ++i) engine.Scatter(i, 0, 0);
    ok = Save(c.work, folder, "strokes.png") && ok;
    const auto edge = Table([](int f) { return 60 - f / 8; });
    const auto backPower = Table([](int l) { return std::min(255, 4 * l); });
    const auto clean = Table([](int) { return 255; });
    engine.BrushBack(edge.data(), backPower.data(), nullptr, clean.data());
    ok = Save(c.canvas, folder, "strokes-back.png") && ok;
    return ok ? 0 : 1;
}
