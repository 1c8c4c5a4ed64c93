// Writes every brush of the brush painters into a folder, one subfolder per
// painter (<folder>/<painter>/<NAME>.brs); run it on resources/brushes of the
// source tree after changing a recipe. Deterministic: the same program
// writes the same bytes (a test holds the committed brushes to it).
// With --planes it also writes each plane as a grey PNG beside the brush
// (<NAME>.shape.png, .texture.png, .hole.png), the input encode_brush takes.
//
// usage: generate_brushes <output folder> [--planes]
#include <cstdio>
#include <filesystem>
#include <string>

#include "imaging/image.h"
#include "imgio/imgio_lib.h"
#include "platform/program_folder.h"
#include "tools/brushes/brush_catalog.h"
#include "tools/brushes/brush_encoder.h"
#include "tools/brushes/brush_file.h"
#include "tools/brushes/tool_main.h"
#include "tools/brushes/grey_plane.h"

namespace {

bool WritePlane(const std::string& path, const std::vector<std::uint8_t>& plane, int width, int height) {
    if (plane.empty()) return true;
    Image image;
    return canvora::tools::GreyImageOf(plane, width, height, image) &&
           canvora::imgio::ImgioWriteImage(canvora::platform::ProgramFolder(), path.c_str(), &image, nullptr, nullptr,
                                           0, 0) == 1;
}

int Run(int argc, char** argv) {
    const bool planes = argc == 3 && std::string(argv[2]) == "--planes";
    if (argc != 2 && !planes) {
        std::fprintf(stderr, "usage: %s <output folder> [--planes]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    for (const canvora::tools::BrushEntry& entry : canvora::tools::BrushCatalog()) {
        const canvora::tools::BrushPlanes brush = entry.make();
        std::string error;
        const auto bytes = canvora::tools::EncodeBrush(brush, error);
        if (bytes.empty()) {
            std::fprintf(stderr, "%s/%s: %s\n", entry.painter.c_str(), entry.name.c_str(), error.c_str());
            return 1;
        }
        std::error_code made;
        std::filesystem::create_directories(folder / entry.painter, made);
        const std::string stem = (folder / entry.painter / entry.name).string();
        if (!canvora::tools::WriteFileBytes(stem + ".brs", bytes)) {
            std::fprintf(stderr, "cannot write %s.brs\n", stem.c_str());
            return 1;
        }
        if (planes && !(WritePlane(stem + ".shape.png", brush.shape, brush.width, brush.height) &&
                        WritePlane(stem + ".texture.png", brush.texture, brush.width, brush.height) &&
                        WritePlane(stem + ".hole.png", brush.hole, brush.width, brush.height))) {
            std::fprintf(stderr, "cannot write the planes of %s\n", stem.c_str());
            return 1;
        }
        std::printf("%s.brs %dx%d, %zu bytes\n", stem.c_str(), brush.width, brush.height, bytes.size());
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    return canvora::tools::RunReportingFailures("generate_brushes", Run, argc, argv, 1);
}
