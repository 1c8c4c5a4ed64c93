// Renders one .act file through Act.dl, the way the user interface does:
// create a handle, load the picture, override what the caller chose, render
// into a rectangle covering the whole target, delete the handle.
#pragma once

#include <array>
#include <string>

#include "act/client/act_lib.h"
#include "imaging/image.h"
#include "tools/actrender/picture_backdrop.h"

namespace canvora::tools {

// The widest and tallest picture the tool asks for (Act.dl's own limit may be lower).
inline constexpr int kMaxRenderSide = 4096;

struct ActRenderSettings {
    int width = 256;
    int height = 256;
    // Below 0 keeps what the picture's header says.
    int shift = -1;
    int wrap = -1;
    std::array<int, 5> light{-1, -1, -1, -1, -1};  // azimuth, tilt, intensity, bevel, lightScale
    int weight = 256;
    Backdrop backdrop;
};

// picture becomes a 24-bit target of the settings' size with the backdrop,
// then the file is drawn over it. False with the reason when the library
// cannot load the file or refuses to render it; the picture is then as far as
// it got.
bool RenderActFile(const act::ActLib& library, const std::string& path, const ActRenderSettings& settings,
                   Image& picture, std::string& failure);

}  // namespace canvora::tools
