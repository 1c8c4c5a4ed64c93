// Writes every brush bitmap of the skill-1 painters into a folder, one
// subfolder per set (<folder>/<set>/<NAME>.dib); run it on
// resources/brushes1 of the source tree after changing a recipe.
// Deterministic: a test holds the committed bitmaps to it.
//
// usage: generate_bitmaps1 <output folder>
#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/brushes/brush_bitmaps1.h"
#include "tools/brushes/brush_file.h"
#include "tools/brushes/stamp_bitmaps1.h"
#include "tools/brushes/tool_main.h"

namespace {

int Run(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::vector<canvora::tools::BrushBitmap1> all = canvora::tools::BrushBitmaps1();
    const auto& stamps = canvora::tools::StampBitmaps1();
    all.insert(all.end(), stamps.begin(), stamps.end());
    for (const canvora::tools::BrushBitmap1& entry : all) {
        const canvora::tools::BrushPlanes planes = entry.make();
        const auto bytes = canvora::tools::BrushBitmapBytes(planes);
        std::error_code made;
        std::filesystem::create_directories(folder / entry.set, made);
        const std::string path = (folder / entry.set / (entry.name + ".dib")).string();
        if (bytes.empty() || !canvora::tools::WriteFileBytes(path, bytes)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("%s %dx%d\n", path.c_str(), planes.width, planes.height);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    return canvora::tools::RunReportingFailures("generate_bitmaps1", Run, argc, argv, 1);
}
