// The script text main gives a painter run, in the two formats every builder
// uses: a skill-1 painter gets the output-size index, a skill-2 painter the
// Scale level, and both the picture identifier, the material and the other
// five levels; focus points follow as FocusLoop in double quotes.
#pragma once

#include <array>
#include <string>

namespace canvora::host {

// The six levels in the order the settings keep them.
enum Level : int { kScale = 0, kBase, kTouch, kColor, kDeform, kFocus, kLevelCount };
using Levels = std::array<int, kLevelCount>;

struct ScriptValues {
    int skill = 2;       // 1: the OutSize format, else the Scale format
    int imageId = 0;
    int material = 0;
    int outputSize = 1;  // read by the skill-1 format only
    Levels levels{50, 50, 50, 50, 50, 50};
    std::string focusLoop;  // appended when not empty; left out when it holds a double quote
};

std::string PaintingScript(const ScriptValues& values);

}  // namespace canvora::host
