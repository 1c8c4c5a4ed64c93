// Writes each skill-1 painter's picture after its shared steps (colour,
// form, cluster contrast, material finishing; the engine's GateIn, Low and
// Focus before them) on a photo, to look at: <Painter>.png per painter.
//   painters1_steps_pictures [--photo=PATH] OUTPUT_FOLDER
#include <QImage>

#include <string>

#include "bench/bench_photo.h"
#include "bench/bench_picture.h"
#include "bench/painters1_steps_fixture.h"

int main(int argc, char** argv) {
    const std::string folder = canvora::bench::PicturesFolder(&argc, argv);
    if (folder.empty()) return 2;
    const Image& photo = canvora::bench::BenchPhotoImage();
    bool ok = true;
    for (const canvora::bench::Painter& p : canvora::bench::Painters()) {
        canvora::bench::BenchPainter1 painter(p.name, p.steps);
        Image image(VMEM_VIRTUAL);
        image.Copy(&photo);
        if (canvora::bench::PaintOnce(painter, image) != 1) {
            ok = false;
            continue;
        }
        const QImage out = canvora::bench::PictureFromImage(image);
        ok = canvora::bench::SavePicture(out, folder, (std::string(p.name) + ".png").c_str()) && ok;
    }
    return ok ? 0 : 1;
}
