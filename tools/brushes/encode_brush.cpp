// encode_brush: writes a "BRS" brush resource from grey pictures of its planes.
//   encode_brush OUT.brs --shape FILE [--texture FILE] [--hole FILE]
//                [--texture-percent N] [--hole-percent N]
// The pictures are read through Imgio.dl in the program folder and must be
// of one size; colour pictures count by their lightness. Plane values are
// kept to 7 bits (odd or 0), as the format stores them. Exits 0 when
// written, 1 for bad arguments, 2 when a picture cannot be read, the planes
// cannot be coded or a failure is raised, 3 when the output cannot be written.
#include <cstdio>
#include <string>

#include "imaging/image.h"
#include "imgio/imgio_lib.h"
#include "platform/program_folder.h"
#include "support/int_list.h"
#include "tools/brushes/brush_encoder.h"
#include "tools/brushes/brush_file.h"
#include "tools/brushes/tool_main.h"
#include "tools/brushes/grey_plane.h"

namespace {

enum Exit { kDone = 0, kUsage = 1, kUnreadable = 2, kUnwritable = 3 };

int Usage() {
    std::fprintf(stderr,
                 "usage: encode_brush OUT.brs --shape FILE [--texture FILE] [--hole FILE]"
                 " [--texture-percent N] [--hole-percent N]\n");
    return kUsage;
}

// Reads one plane; false (after a message) when the file is unreadable or
// its size differs from the planes read before.
bool ReadPlane(const std::string& folder, const std::string& path, canvora::tools::BrushPlanes& planes,
               std::vector<std::uint8_t>& plane) {
    Image image;
    if (!canvora::imgio::ImgioReadImage(folder, path.c_str(), &image, nullptr, nullptr, 0) || !image.valid) {
        std::fprintf(stderr, "encode_brush: cannot read %s\n", path.c_str());
        return false;
    }
    if (planes.width == 0) {
        planes.width = image.width;
        planes.height = image.height;
    } else if (image.width != planes.width || image.height != planes.height) {
        std::fprintf(stderr, "encode_brush: %s is %dx%d, the planes before it %dx%d\n", path.c_str(), image.width,
                     image.height, planes.width, planes.height);
        return false;
    }
    plane = canvora::tools::GreyPlaneOf(image);
    if (plane.empty()) {
        std::fprintf(stderr, "encode_brush: %s has a depth of %d bits\n", path.c_str(), image.bitsPerPixel);
        return false;
    }
    return true;
}

int Run(int argc, char** argv) {
    if (argc < 4 || (argc - 2) % 2 != 0) return Usage();
    const std::string output = argv[1];
    std::string shape, texture, hole;
    canvora::tools::BrushPlanes planes;
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        const char* value = argv[i + 1];
        if (option == "--shape") {
            shape = value;
        } else if (option == "--texture") {
            texture = value;
        } else if (option == "--hole") {
            hole = value;
        } else if (option == "--texture-percent") {
            if (!canvora::support::ParseIntIn(value, 0, 100, planes.texturePercent)) return Usage();
        } else if (option == "--hole-percent") {
            if (!canvora::support::ParseIntIn(value, 0, 100, planes.holePercent)) return Usage();
        } else {
            return Usage();
        }
    }
    if (shape.empty()) return Usage();

    const std::string folder = canvora::platform::ProgramFolder();
    if (!ReadPlane(folder, shape, planes, planes.shape)) return kUnreadable;
    if (!texture.empty() && !ReadPlane(folder, texture, planes, planes.texture)) return kUnreadable;
    if (!hole.empty() && !ReadPlane(folder, hole, planes, planes.hole)) return kUnreadable;
    std::string error;
    const std::vector<std::uint8_t> bytes = canvora::tools::EncodeBrush(planes, error);
    if (bytes.empty()) {
        std::fprintf(stderr, "encode_brush: %s\n", error.c_str());
        return kUnreadable;
    }
    if (!canvora::tools::WriteFileBytes(output, bytes)) {
        std::fprintf(stderr, "encode_brush: cannot write %s\n", output.c_str());
        return kUnwritable;
    }
    return kDone;
}

}  // namespace

int main(int argc, char** argv) {
    return canvora::tools::RunReportingFailures("encode_brush", Run, argc, argv, kUnreadable);
}
