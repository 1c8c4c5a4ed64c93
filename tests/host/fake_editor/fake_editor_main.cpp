// fake_editor: replays recorded filter settings on a picture, as an image
// editor replays an action, through a Main.dll; to look at what main paints
// as a filter.
//   fake_editor MAIN_DLL INPUT OUTPUT [--painter-id N] [--skill 1|2]
//               [--levels S,B,T,C,D,F] [--material M] [--output-size O] [--image-id I]
// The recorded painter is given by its ID (default 1); pictures are read and
// written through the Imgio.dl beside MAIN_DLL. Prints the filter's answer
// and the progress reports; exits 0 when the picture was painted and written.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "host/filter/filter_params.h"
#include "platform/file_replace.h"
#include "tests/host/fake_editor/fake_editor.h"

int main(int argc, char** argv) {
    using namespace canvora::host::filter;
    if (argc < 4) {
        std::fprintf(stderr,
                     "usage: fake_editor MAIN_DLL INPUT OUTPUT [--painter-id N] [--skill 1|2] [--levels S,B,T,C,D,F]"
                     " [--material M] [--output-size O] [--image-id I]\n");
        return 2;
    }
    canvora::tests::FakeEditor editor(argv[1]);
    if (!editor.Failure().empty()) {
        std::fprintf(stderr, "fake_editor: %s\n", editor.Failure().c_str());
        return 1;
    }
    editor.imgioFolder = canvora::platform::FolderOfFile(argv[1]);
    auto& d = editor.descriptor;
    d[kKeyPainter] = 1;
    d[kKeySkill] = 2;
    d[kKeyOutputSize] = 1;
    for (const FourCharCode key : kKeyLevels) d[key] = 50;
    d[kKeyMaterial] = 0;
    d[kKeyImageId] = 1;
    for (int i = 4; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        const int value = std::atoi(argv[i + 1]);
        if (option == "--painter-id") d[kKeyPainter] = value;
        else if (option == "--skill") d[kKeySkill] = value;
        else if (option == "--material") d[kKeyMaterial] = value;
        else if (option == "--output-size") d[kKeyOutputSize] = value;
        else if (option == "--image-id") d[kKeyImageId] = value;
        else if (option == "--levels") {
            std::stringstream levels(argv[i + 1]);
            std::string level;
            for (int l = 0; l < 6 && std::getline(levels, level, ','); ++l) d[kKeyLevels[l]] = std::atoi(level.c_str());
        } else {
            std::fprintf(stderr, "fake_editor: %s is not an option\n", option.c_str());
            return 2;
        }
    }
    editor.hasDescriptor = true;
    editor.playInfo = kPlayDontDisplay;
    if (!editor.LoadPicture(argv[2])) {
        std::fprintf(stderr, "fake_editor: cannot read %s\n", argv[2]);
        return 1;
    }
    const auto start = std::chrono::steady_clock::now();
    const std::int16_t result = editor.Apply();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%d x %d, answer %d after %.2f s, %zu progress reports, last (%d, %d)\n", editor.Width(),
                editor.Height(), result, seconds, editor.progress.size(),
                editor.progress.empty() ? -1 : editor.progress.back().first,
                editor.progress.empty() ? -1 : editor.progress.back().second);
    for (const std::string& mistake : editor.mistakes) std::printf("main's mistake: %s\n", mistake.c_str());
    if (result != kFilterNoError) return 1;
    if (!editor.SavePicture(argv[3])) {
        std::fprintf(stderr, "fake_editor: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
