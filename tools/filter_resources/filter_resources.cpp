// filter_resources FOLDER: writes Main.dll's property list (FOLDER/PIPL.bin)
// and scripting terminology (FOLDER/AETE.bin), which the build embeds as its
// resources "PIPL" and "AETE" 16000. Exits 0, or 1 when a file cannot be
// written.
#include <cstdio>
#include <string>
#include <vector>

#include "host/filter/property_list.h"

namespace {

bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: filter_resources FOLDER\n");
        return 1;
    }
    using namespace canvora::host::filter;
    const std::string folder = argv[1];
    if (!WriteFile(folder + "/PIPL.bin", EncodeProperties(FilterProperties())) ||
        !WriteFile(folder + "/AETE.bin", EncodeTerminology(FilterTerminology()))) {
        std::fprintf(stderr, "filter_resources: cannot write into %s\n", folder.c_str());
        return 1;
    }
    return 0;
}
