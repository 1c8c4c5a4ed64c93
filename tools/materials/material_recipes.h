// How each of the fifteen height maps of base is made.
#pragma once

#include <string>
#include <vector>

#include "tools/materials/height_field.h"

namespace canvora::tools {

struct Recipe {
    const char* name;  // the bitmap resource name base loads
    int size;          // edge in pixels
    HeightField (*make)(int size);
    double lowPercentile = 0.01;   // share of the area pressed to the low level
    double highPercentile = 0.99;  // share below the high level
};

const std::vector<Recipe>& Recipes();

// The levels of the first material that uses the bitmap.
HeightLevels LevelsOf(const char* bitmap);

// The resource file name of a bitmap: lower case, ".dib".
std::string FileNameOf(const char* bitmap);

}  // namespace canvora::tools
