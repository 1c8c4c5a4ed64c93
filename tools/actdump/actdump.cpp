// actdump: prints an .act picture in the text form that actc compiles
// (grammar at the top of tools/actc/actc.cpp); actc of the output gives the
// same bytes.
//
//   actdump PICTURE.act [PICTURE.txt]      (standard output without a second name)
//
// Reads the header, then only the body it names; a fifo or device is
// refused. Exits 0 when printed, 1 when the file cannot be read or the
// picture is refused (the reason follows "Read Error"), 2 for a usage error.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <span>
#include <string>

#include "act/format/act_document.h"
#include "act/format/act_file.h"
#include "act/format/act_text.h"

using namespace canvora::act;

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: actdump PICTURE.act [PICTURE.txt]\n");
        return 2;
    }
    // A fifo or device is refused rather than waited on.
    std::string bytes;
    if (ReadActFileBytes(argv[1], bytes) != canvora::platform::ReadResult::Ok) {
        std::fprintf(stderr, "actdump: cannot open %s\n", argv[1]);
        return 1;
    }
    ActDocument document;
    if (!document.ReadBytes(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()))) {
        std::fprintf(stderr, "%s: %s\n", argv[1], DescribeFault(document.LastFault()));
        return 1;
    }
    const ActPicture picture{document.Header(), {document.Records(), document.Trailing()}};
    const std::string text = WriteActText(picture);
    if (argc == 2) {
        std::cout << text;
        return std::cout.flush() ? 0 : 1;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
        std::fprintf(stderr, "actdump: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
