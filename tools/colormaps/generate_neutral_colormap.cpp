// generate_neutral_colormap: writes the text of the neutral colour map, the
// one that changes nothing: every colour is the HCM colour of its own group's
// hue, level's lightness and chroma, the shifts are 0 and the limits never
// act. Deterministic; a test holds resources/colormaps/neutral.txt to it.
//
//   generate_neutral_colormap OUTPUT.txt
#include <cstdio>
#include <fstream>
#include <string>

#include "tools/colormaps/colormap_text.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.txt\n", argv[0]);
        return 2;
    }
    const std::string text = canvora::tools::ColorMapText(
        canvora::engine::NeutralColorMap(),
        "The neutral colour map: every colour is its own cell's HCM colour, so a\n"
        "picture comes back within a few levels. Written by generate_neutral_colormap;\n"
        "a painter's map may start from a copy of it.");
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
