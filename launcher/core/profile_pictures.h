// The Profile dialog's pictures: the painter's portrait (<NAME>.act in the
// program folder) and the skill badge (the "ACT_HI" resource), each drawn
// through its own ACT drawing over the button-face colour with the light
// the dialog gives them, and the painter's sample read through Imgio.dl.
// Each leaves its picture in the face colour (or empty, for the sample)
// when its file cannot be had; the drawing reports why.
#pragma once

#include <string>

#include "imaging/image.h"
#include "platform/resource_table.h"

namespace canvora::launcher {

struct FaceColour {
    int red = 0, green = 0, blue = 0;
};

// picture (24-bit, its size as made by the caller) in face, then the
// portrait over it; true when drawn.
bool DrawPortrait(const std::string& programFolder, const std::string& portraitPath, Image& picture,
                  FaceColour face);
// The badge resource of resources drawn the same way.
bool DrawSkillBadge(const std::string& programFolder, platform::ResourceLookup resources, Image& picture,
                    FaceColour face);
// The sample file as a 24-bit picture; false (picture cleared) when it
// cannot be read.
bool ReadSample(const std::string& programFolder, const std::string& samplePath, Image& picture);

}  // namespace canvora::launcher
