// kaimage: applies one whole-image operation to a picture file.
//   kaimage IN OUT --scale WxH | --rotate 90|180|270 | --flip h|v | --trim L,T,R,B |
//                  --colors N
// Pictures are read and written through Imgio.dl in the program folder (palette
// pictures become 24-bit); the trim rectangle counts rows from the top, right
// and bottom exclusive. --colors writes an 8-bit picture of at most N (1..256)
// colours with its palette (BMP, PNG, TIFF), as the colour quantiser makes it. Exits 0 on success, 1 for bad arguments, 2 when the
// input cannot be read, 3 when the operation refuses, 4 when the output
// cannot be written, 5 when memory runs out.
#include <cstdio>
#include <string>

#include "imaging/image.h"
#include "support/failure_code.h"
#include "imaging/operations/image_resize.h"
#include "imaging/operations/image_rotate.h"
#include "imaging/operations/image_trim.h"
#include "imaging/scale/image_scale.h"
#include "imgio/imgio_lib.h"
#include "support/int_list.h"
#include "platform/program_folder.h"

namespace {

constexpr int kJpegQuality = 90;

enum Exit { kDone = 0, kUsage = 1, kUnreadable = 2, kRefused = 3, kUnwritable = 4, kNoMemory = 5 };

int Usage() {
    std::fprintf(stderr,
                 "usage: kaimage IN OUT --scale WxH | --rotate 90|180|270 | --flip h|v |"
                 " --trim L,T,R,B | --colors N\n");
    return kUsage;
}

// The IMAGE_Rotate type for an operation and its argument, or -1.
int RotationType(const std::string& operation, const std::string& argument) {
    if (operation == "--rotate") {
        if (argument == "90") return IMAGE_ROTATE_CLOCKWISE;
        if (argument == "180") return IMAGE_ROTATE_HALF;
        if (argument == "270") return IMAGE_ROTATE_ANTICLOCKWISE;
    } else if (operation == "--flip") {
        if (argument == "h") return IMAGE_FLIP_HORIZONTAL;
        if (argument == "v") return IMAGE_FLIP_VERTICAL;
    }
    return -1;
}

// Applies the operation; kDone, kUsage or kRefused.
int Apply(Image& image, const std::string& operation, const std::string& argument) {
    if (operation == "--scale") {
        int size[2];
        if (!canvora::support::ParseIntList(argument.c_str(), 'x', size, 2) || size[0] < 1 || size[1] < 1) {
            return Usage();
        }
        if (size[0] == image.width && size[1] == image.height) return kDone;
        const int flags = IMAGE_SCALE_BICUBIC | IMAGE_SCALE_MASKED;
        return IMAGE_Resize(&image, size[0], size[1], nullptr, flags, 0) ? kDone : kRefused;
    }
    if (operation == "--trim") {
        int r[4];
        if (!canvora::support::ParseIntList(argument.c_str(), ',', r, 4)) return Usage();
        ImageRect rect{r[0], r[1], r[2], r[3]};
        return IMAGE_Trim(&image, &rect, 1) ? kDone : kRefused;
    }
    const int type = RotationType(operation, argument);
    if (type < 0) return Usage();
    return IMAGE_Rotate(&image, type) ? kDone : kRefused;
}

// The colour count of --colors, or 0 for any other operation; -1 when it is bad.
int ColourCount(const std::string& operation, const std::string& argument) {
    if (operation != "--colors") return 0;
    int n = 0;
    if (!canvora::support::ParseInt(argument.c_str(), n) || n < 1 || n > 256) return -1;
    return n;
}

int Run(int argc, char** argv) {
    if (argc != 5) return Usage();
    const int colours = ColourCount(argv[3], argv[4]);
    if (colours < 0) return Usage();
    const char* input = argv[1];
    const char* output = argv[2];
    const std::string folder = canvora::platform::ProgramFolder();
    Image image;
    if (!canvora::imgio::ImgioReadImage(folder, input, &image, nullptr, nullptr, 1) || !image.valid) {
        std::fprintf(stderr, "kaimage: cannot read %s\n", input);
        return kUnreadable;
    }
    const int width = image.width, height = image.height;
    const int applied = colours > 0 ? kDone : Apply(image, argv[3], argv[4]);
    if (applied == kRefused) {
        std::fprintf(stderr, "kaimage: %s %s refused for a %d x %d picture of %d bits\n", argv[3],
                     argv[4], width, height, image.bitsPerPixel);
    }
    if (applied != kDone) return applied;
    if (!canvora::imgio::ImgioWriteImage(folder, output, &image, nullptr, nullptr, colours, kJpegQuality)) {
        std::fprintf(stderr, "kaimage: cannot write %s\n", output);
        return kUnwritable;
    }
    std::printf("%s: %d x %d -> %s: %d x %d\n", input, width, height, output, image.width,
                image.height);
    return kDone;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (...) {
        const int code = canvora::support::CurrentFailureCode();
        std::fprintf(stderr, "kaimage: failure %d (out of memory when -1)\n", code);
        return code == canvora::support::kOutOfMemory ? kNoMemory : kRefused;
    }
}
