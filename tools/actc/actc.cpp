// actc: compiles the text form of an ACT picture into an .act file.
//
//   actc PICTURE.txt PICTURE.act      ("-" reads the text from standard input)
//
// Exits 0 when written, 1 when the text has a mistake (printed as "line N:
// ...") or describes a picture the reader would refuse, 2 for a usage error.
// The file is written whole or not at all. actdump prints any .act in this
// form, and actc of its output gives the same bytes.
//
// The text form
// -------------
// Words and numbers separated by spaces or line breaks; "#" starts a comment
// that runs to the end of the line. Numbers are decimal (or 0x hex); where a
// word below takes "F" it is a decimal fraction. Indentation is for the eye
// only: a block goes on while it meets its own words and ends at the first
// word it does not know, so nothing needs an end marker.
//
// The header comes first; every line is optional (defaults in brackets):
//   name "ok button"          at most 39 characters [""]
//   origin F F                not used in drawing [60 80]
//   extent F F                width and height in document units [400 400]
//   background R G B          [255 255 255]
//   wrap N                    non-zero: drawing wraps round the target's edges [0]
//   scale N                   units of 0.0001 [1000]
//   shift N                   2^N x 2^N subsamples per pixel, 0..31 [1]
//   azimuth N  tilt N         light direction, units of pi/128 [32 32]
//   intensity N               shading strength, 128 = 1.0 [128]
//   bevel N                   cast shadows: 0 none, 1 hard, 2 soft, 3 softer [0]
//   layers N H0 H1 H2         layer count and base heights [3 256 512 768]
//
// Then the records, each starting with the word "record", drawn in order:
//   record
//     marked                  picked in an editor (flag 0x8000)
//     shape closed            or "shape open" (an open shape is stroked only)
//       box L T R B           in point coordinates [the points' extremes]
//       angle F  shear F  widths F      rotation (radians), shear, width scale [0 0 1]
//       scale F F  translate F F        point units to document units [1 1, 0 0]
//       subpath               then its points, as many as it has:
//         corner X Y W        a point the outline passes through
//         smooth X Y W        a control point of a smooth curve
//         point X Y W T       any other point type T (0..15)
//                             X, Y in -8192..8191 (Y grows downward), W the
//                             stroke's half-width (0..65535, times "widths")
//     paint MODE KIND ...     MODE: stroke, fill (even-odd interior) or both
//       ... flat R G B A
//       ... linear angle N offset X Y length L     then 2..16 lines "stop POS R G B A"
//       ... radial angle N offset X Y radius RX RY  then stops
//       ... edge                                   then stops (colour by distance from the edge)
//                             angle in units of 0.02453125 radian, offsets,
//                             length and radii in percent of half the shape
//                             box's diagonal; POS 0..255 ascending, 0 first, 255 last
//       ... pick seed S       then 1..16 lines "colour R G B A", picked at random per pixel
//       ... bitmap W H rect L T R B   then H lines "row P P ...", top row first
//                             (none when W or H is 0),
//                             W pixels each as 8 hex digits RRGGBBAA
//       ... pass              draws with the row's running colour
//     layer N profile P gloss G   height layer N (0..2), edge profile P: flat,
//                             linear, round, hollow, shoulder, ramp or custom,
//                             gloss 0..255 (share of the highlight)
//       ... custom spline     (or "straight") then 2..16 lines "point X Y":
//                             distance from the edge (0..255) to height (0..255)
//     texture                 then per noise generator 0..7 (0 hue, 1 chroma,
//                             2 lightness, 3 coverage):
//       generator I amount A seed S falloff F smoothing M tile T
//
// Bytes the reader does not interpret are written as they are held; actdump
// prints them as "raw @OFFSET HEX" lines after the block they belong to (for
// the header after the header's lines, offsets from its first byte; for a
// paint, layer or texture from the first byte of its data), "tail HEX" after
// a shape's points, "trailing HEX" after the last record, "reserved N" and
// "shape-flags N" / "flags N" for unread words and flag bits, "paint MODE
// kind N" for a paint kind of another number and "texture version N" for a
// texture block of another version.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>

#include "act/format/act_fault.h"
#include "act/format/act_text.h"

using namespace canvora::act;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: actc PICTURE.txt PICTURE.act\n");
        return 2;
    }
    const std::string input = argv[1];
    const std::string output = argv[2];
    std::string source;
    if (input == "-") {
        source.assign(std::istreambuf_iterator<char>(std::cin), {});
    } else {
        std::ifstream file(input, std::ios::binary);
        if (!file) {
            std::fprintf(stderr, "actc: cannot open %s\n", input.c_str());
            return 1;
        }
        source.assign(std::istreambuf_iterator<char>(file), {});
    }

    std::string error;
    std::optional<ActPicture> picture = ReadActText(source, error);
    if (!picture) {
        std::fprintf(stderr, "%s: %s\n", input.c_str(), error.c_str());
        return 1;
    }
    std::vector<std::uint8_t> bytes;
    try {
        bytes = EncodeActPicture(*picture);
        DecodeActPicture(bytes);  // what the reader would say of it
    } catch (const std::length_error& e) {
        std::fprintf(stderr, "%s: %s\n", input.c_str(), e.what());
        return 1;
    } catch (const ActFormatError& e) {
        std::fprintf(stderr, "%s: the picture would be refused: %s\n", input.c_str(), DescribeFault(e.fault));
        return 1;
    }

    // Beside the target, then renamed over it: never a half-written picture.
    const std::string partial = output + ".partial";
    {
        std::ofstream file(partial, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        file.close();
        if (!file) {
            std::fprintf(stderr, "actc: cannot write %s\n", output.c_str());
            std::filesystem::remove(partial);
            return 1;
        }
    }
    std::error_code failed;
    std::filesystem::rename(partial, output, failed);
    if (failed) {
        std::fprintf(stderr, "actc: cannot write %s: %s\n", output.c_str(), failed.message().c_str());
        std::filesystem::remove(partial, failed);
        return 1;
    }
    return 0;
}
