// Writes the fifteen material height maps of base into a folder; run it on
// resources/materials of the source tree after changing a recipe. Deterministic:
// the same program writes the same bytes (a test holds the committed maps to it).
#include <cstdio>
#include <fstream>
#include <string>

#include "tools/materials/material_recipes.h"
#include "tools/materials/packed_height_map.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    for (const canvora::tools::Recipe& recipe : canvora::tools::Recipes()) {
        const canvora::tools::HeightField field = recipe.make(recipe.size);
        const auto heights = canvora::tools::QuantizeToLevels(field, canvora::tools::LevelsOf(recipe.name),
                                                         recipe.lowPercentile, recipe.highPercentile);
        const auto dib = canvora::tools::PackHeightMap(recipe.size, heights);
        const std::string path = folder + "/" + canvora::tools::FileNameOf(recipe.name);
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(dib.data()), static_cast<std::streamsize>(dib.size()));
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("%s %dx%d\n", path.c_str(), recipe.size, recipe.size);
    }
    return 0;
}
