// Writes what the skill-1 engine's analysis makes of a photo, to look at:
// the canvas after the default input filters, the low-colour picture (the
// label plane in its palette's colours), the default focus map and the
// abstract focus analysis's focus plane, as PNG files in a folder.
//   engine1_analysis_pictures [--photo=PATH] OUTPUT_FOLDER
#include <QImage>

#include <array>
#include <cstdio>
#include <cstring>
#include <string>

#include "bench/bench_photo.h"
#include "bench/bench_picture.h"
#include "engine1/analysis/abstract_focus.h"
#include "engine1/analysis/focus_map.h"
#include "engine1/filters/gate_filter.h"
#include "engine1/quantizer/low_quantizer.h"
#include "imaging/image.h"

namespace {

using namespace canvora::engine1;
using canvora::bench::SavePicture;

// Rows are stored bottom-up; a plane is written grey, or through palette.
QImage ToPicture(Image& image, const LowColor* palette = nullptr) {
    QImage out(image.width, image.height, QImage::Format_RGB888);
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* row = image.GetRow(image.height - 1 - y);
        uchar* line = out.scanLine(y);
        for (int x = 0; x < image.width; ++x) {
            if (image.bitsPerPixel == 24) {
                line[3 * x] = row[3 * x + 2], line[3 * x + 1] = row[3 * x + 1], line[3 * x + 2] = row[3 * x];
            } else if (palette) {
                const LowColor& c = palette[row[x]];
                line[3 * x] = c.red, line[3 * x + 1] = c.green, line[3 * x + 2] = c.blue;
            } else {
                line[3 * x] = line[3 * x + 1] = line[3 * x + 2] = row[x];
            }
        }
    }
    image.Release();
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string folder = canvora::bench::PicturesFolder(&argc, argv);
    if (folder.empty()) return 2;
    const Image& photo = canvora::bench::BenchPhotoImage();
    Image canvas, work, labels, focus;
    canvas.Copy(&photo);
    if (!work.Create(photo.width, photo.height, 24) || !labels.Create(photo.width, photo.height, 8) ||
        !focus.Create(photo.width, photo.height, 8))
        return 1;

    GateFilter filter(&canvas, &work);
    filter.Denoise(8000);
    filter.EdgeSmooth(true);
    filter.Sharpen(7, false);
    bool ok = SavePicture(ToPicture(canvas), folder, "gate-in.png");

    LowQuantizer quantizer(&canvas, &labels);
    quantizer.SetCurve(0.02, 0, 0, 1.0);
    quantizer.Quantize(64, 0);
    quantizer.MapPixels();
    quantizer.ModeFilter(4);
    std::printf("%d low colours\n", quantizer.Count());
    ok = SavePicture(ToPicture(labels, quantizer.Palette()), folder, "low-colours.png") && ok;

    FocusMap map(&focus, &labels, quantizer.Palette(), quantizer.Count());
    map.Make(0, 255, nullptr);
    map.Smooth(2);
    ok = SavePicture(ToPicture(focus), folder, "focus-map.png") && ok;

    AbstractFocus analysis(&canvas, &focus, &photo);
    analysis.MakeFocus(10, 255);
    FocusPoints points;
    analysis.SearchFocusPoint(&points, 16, 32, 220, 50, 100, nullptr, 0);
    analysis.Smooth(4);
    analysis.CopyIntoRealFocus();
    for (int i = 0; i < points.count; ++i)
        std::printf("focus point %d: %d, %d (stored row) level %d\n", i, points.x[i], points.y[i], points.level[i]);
    ok = SavePicture(ToPicture(focus), folder, "abstract-focus.png") && ok;
    ok = SavePicture(ToPicture(*analysis.LabelPlane(), analysis.Palette()), folder, "abstract-labels.png") && ok;
    return ok ? 0 : 1;
}
