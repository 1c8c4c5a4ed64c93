// compile_colormap: builds a painter's colour map resource ("CMP", 1438
// bytes, engine/color/color_map.h) from its text description.
//
//   compile_colormap INPUT.txt OUTPUT.cmp
//
// On an error it writes nothing and names the line. The painter's folder
// takes the result as resources/colormap.cmp.
//
// The text, one statement a line. "//" starts a comment; blank lines, case
// and the blanks around "=" do not matter. Everything is optional: what a
// text leaves out stays as in the neutral map (resources/colormaps/neutral.txt),
// so an empty text compiles to the neutral map.
//
// Settings come first:
//   lightness shift = 4      0..8: how far lightness is pulled toward the target
//                            histogram below (0 not at all); a painter's profile
//                            adds its HistLight when it runs
//   chroma shift = 4         0..8: the same for chroma (HistCroma)
//   dark limit = 8           0..255: colours whose mid lightness is below it, or
//   light limit = 248        0..255: above it, take a hue from their lightness
//   low chroma limit = 4     0..255: colours with less chroma count as greyish and
//                            take the picture's dominant hue at this chroma
//   lightness histogram = 0:10 64:40 128:90 192:60 255:20
//   chroma histogram = 0:80 255:5
//                            the target histograms, as a curve through knots
//                            level:weight (levels rising within 0..255, weights
//                            0..255), straight between knots and flat beyond the
//                            first and the last; only the shape counts
//
// Then the hue groups. A group opens with its name in brackets: [red] [orange]
// [yellow] [lime] [green] [spring] [cyan] [azure] [blue] [violet] [magenta]
// [rose] (hues 0, 21, ... 231; [0] .. [11] work too), or [*] for all twelve.
// A group holds the painter's colour for five lightness levels, one line
// each, with three colours: for chroma 0, 128 and 256 (grey, half, full):
//   white  = c c c           mid lightness 255
//   light  = c c c           191
//   middle = c c c           127
//   dark   = c c c           63
//   black  = c c c           just below black
//   all    = c               every one of the fifteen
// Colours between these are interpolated, so each line sets how its level
// looks from grey to full colour. Lines apply in order: later ones override
// earlier ones, so a [*] section can set a theme and the groups after it
// what differs. A colour c is one of
//   #rrggbb                  red, green, blue in hexadecimal
//   rgb(r, g, b)             0..255 each
//   hcm(hue, chroma, mid)    hue 0..251 (0 red, 42 yellow, 84 green, 126 cyan,
//                            168 blue, 210 magenta), chroma 0..256, mid lightness
//                            0..255; a chroma beyond what the mid allows is cut.
//                            A number with a sign is relative to the cell's own
//                            hue, chroma and mid: hcm(+0, +0, +0) is the neutral
//                            colour, hcm(+6, +40, -12) turns it a little toward
//                            the next hue, richer and darker
//   -                        leaves the cell as it is
//
// For example, a warm map with more contrast:
//   lightness shift = 3
//   lightness histogram = 0:40 64:10 192:10 255:40
//   [*]
//   all = hcm(+0, +24, +0)
//   [blue]
//   all = hcm(-12, +0, -8)
//   middle = - hcm(+0, +40, +0) #3050c0
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "tools/colormaps/colormap_text.h"

namespace {

// A description is a page of text; anything much larger is not one.
constexpr std::uintmax_t kLargestText = 1 << 20;

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s INPUT.txt OUTPUT.cmp\n", argv[0]);
        return 2;
    }
    const std::filesystem::path input = argv[1], output = argv[2];
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(input, error);
    if (error || size > kLargestText) {
        std::fprintf(stderr, "%s: %s\n", argv[1], error ? error.message().c_str() : "too large for a colour map text");
        return 1;
    }
    std::ifstream in(input, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in && !in.eof()) {
        std::fprintf(stderr, "%s: cannot be read\n", argv[1]);
        return 1;
    }
    canvora::engine::ColorMap map;
    std::string message;
    if (!canvora::tools::ParseColorMapText(text, &map, &message)) {
        std::fprintf(stderr, "%s: %s\n", argv[1], message.c_str());
        return 1;
    }
    // Written beside and renamed, so a failed write never leaves half a map.
    const auto bytes = canvora::engine::ColorMapBytes(map);
    std::filesystem::path partial = output;
    partial += ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            std::filesystem::remove(partial, error);
            std::fprintf(stderr, "%s: cannot be written\n", argv[2]);
            return 1;
        }
    }
    std::filesystem::rename(partial, output, error);
    if (error) {
        std::filesystem::remove(partial, error);
        std::fprintf(stderr, "%s: cannot be written\n", argv[2]);
        return 1;
    }
    return 0;
}
