// deform: bends one photo with each operation of the form deformer and
// writes what came out, for looking at.
//   deform PHOTO OUTPUT_FOLDER
// Writes <operation>.png (the photo bent) and <operation>-grid.png (a grid
// bent alike, to read the distortion) for zoom (toward the subject), cardioid,
// zigzag, shear, centerzoom, userzoom (a loop around the subject) and
// combined (zoom, cardioid, zigzag, SmoothP and MaxErr as a painter's Form
// section would chain them). The subject is the middle of the pixels the
// analysis gives a focus of 200 or more (the picture's centre when none).
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/planes/image_plane.h"
#include "engine2/form/form_deformer.h"
#include "engine2/standalone_run.h"
#include "imaging/image.h"
#include "imgio/imgio_lib.h"
#include "platform/program_folder.h"
#include "support/failure_code.h"
#include "tools/read_photo.h"

namespace {

using canvora::engine2::FormDeformer;
using canvora::engine::ImagePlane;
using canvora::engine::PlaneOf;

// The middle of the subject in analysis coordinates (stored rows).
void Subject(canvora::engine2::Abstract& a, int* x, int* y) {
    const ImagePlane focus = PlaneOf(a.FocusMap());
    double sx = 0, sy = 0, n = 0;
    for (int j = 0; j < focus.height; ++j)
        for (int i = 0; i < focus.width; ++i)
            if (focus.Row(j)[i] >= canvora::engine2::kSubjectFocus) sx += i, sy += j, ++n;
    *x = n ? static_cast<int>(sx / n) : focus.width / 2;
    *y = n ? static_cast<int>(sy / n) : focus.height / 2;
}

// Dark lines every 32 pixels on light grey, with the subject marked red.
void Grid(Image& image, int markX, int markY) {
    const ImagePlane plane = PlaneOf(&image);
    for (int y = 0; y < plane.height; ++y)
        for (int x = 0; x < plane.width; ++x) {
            std::uint8_t* p = plane.Row(y) + 3 * x;
            const bool line = (x + 16) % 32 < 2 || (y + 16) % 32 < 2;  // no line on the edges
            const bool mark = (x - markX) * (x - markX) + (y - markY) * (y - markY) < 400;
            p[0] = p[1] = p[2] = line ? 40 : 225;
            if (mark) p[0] = p[1] = 40, p[2] = 230;
        }
}

// Bends the photo with each operation and writes the pictures into out.
int Deform(Image& photo, const std::string& folder, const std::string& out) {
    canvora::engine2::StandaloneRun run(photo);
    run.abstract->Create();
    FormDeformer mesh(&run.context);
    const int w = photo.width, h = photo.height;
    int ax = 0, ay = 0;
    Subject(*run.abstract, &ax, &ay);
    run.context.focusCount = 1;
    run.context.focusX[0] = ax;
    run.context.focusY[0] = ay;
    run.context.focusStrength[0] = 255;
    const int cx = ax * w / run.context.analysisWidth, cy = ay * h / run.context.analysisHeight;

    // A loop around the subject as the host would decode it (top-down rows).
    FocusSpot loop{};
    const int half = h / 6;
    loop.x1 = cx - half, loop.x2 = cx + half, loop.y1 = loop.y2 = h - 1 - cy;
    loop.centreX = cx, loop.centreY = h - 1 - cy, loop.length = 2 * half;
    loop.ratio = 0.8, loop.width = static_cast<int>(loop.length * loop.ratio);
    loop.angle = 0, loop.cosAngle = 1, loop.sinAngle = 0;

    std::uint8_t background[256], flat[256];
    for (int i = 0; i < 256; ++i) {
        background[i] = static_cast<std::uint8_t>(255 - i * 3 / 4);  // the subject bends less
        flat[i] = static_cast<std::uint8_t>(i < 128 ? 0 : (i - 128) * 2);
    }
    using Bend = std::function<void(FormDeformer&)>;
    const std::vector<std::pair<std::string, Bend>> operations = {
        {"zoom", [](FormDeformer& m) { m.Zoom(1.6); }},
        {"cardioid", [](FormDeformer& m) { m.Cardioid(0.1, 0.5, 1); }},
        {"zigzag", [&](FormDeformer& m) { m.Zigzag(1.0, 0.5, background); }},
        {"shear", [](FormDeformer& m) { m.Shear(2, 0.03); }},
        {"centerzoom", [](FormDeformer& m) { m.CenterZoom(1.25); }},
        {"userzoom", [&](FormDeformer& m) { m.UserZoom(&loop, 1, 1.2); }},
        {"combined", [&](FormDeformer& m) {
             m.Zoom(1.3);
             m.Cardioid(0.05, 0.5, 1);
             m.Zigzag(0.6, 0.5, background);
             m.SmoothP(flat);
             m.MaxErr(0.1);
         }},
    };
    Image grid(VMEM_VIRTUAL);
    if (!grid.Create(w, h, 24)) return 1;
    Grid(grid, cx, cy);
    for (const auto& [name, bend] : operations) {
        mesh.Reset();
        bend(mesh);
        for (const bool onGrid : {false, true}) {
            if (onGrid) run.canvasA.Copy(&grid);
            else run.canvasA.Copy(&photo);
            const auto start = std::chrono::steady_clock::now();
            mesh.Warp();
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            const std::string path = canvora::platform::JoinPath(out, name + (onGrid ? "-grid.png" : ".png"));
            if (!canvora::imgio::ImgioWriteImage(folder, path.c_str(), &run.canvasB, nullptr, nullptr, 0, 0))
                std::fprintf(stderr, "cannot write %s\n", path.c_str());
            if (!onGrid) std::printf("%-11s warp %.1f ms\n", name.c_str(), ms);
        }
    }
    std::printf("subject at %d, %d (top-down %d); written to %s\n", cx, cy, h - 1 - cy, out.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: deform PHOTO OUTPUT_FOLDER\n");
        return 2;
    }
    try {
        const std::string folder = canvora::platform::ProgramFolder();
        std::filesystem::create_directories(argv[2]);
        Image photo(VMEM_VIRTUAL);
        if (!canvora::tools::ReadPhoto(folder, argv[1], photo)) return 1;
        return Deform(photo, folder, argv[2]);
    } catch (...) {
        std::fprintf(stderr, "failure %d\n", canvora::support::CurrentFailureCode());
        return 1;
    }
}
