// The files the toolbar keeps its rendered button faces in, in the per-user
// data folder: four per toolbar picture (down, focus, inactive, up). KaLaunch
// makes them, empty and logged for Datasweep, at each start; the toolbar
// fills a file once it has rendered that face, so an empty file holds no
// face (the suffixes are act_button_faces.h's kActFaceSuffixes).
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace canvora::launcher {

// The nine toolbar pictures, in the toolbar's order.
inline constexpr std::array<std::string_view, 9> kToolbarPictures = {
    "ACT_BAR_LOAD",   "ACT_BAR_CAMERA", "ACT_BAR_ROTATE",  "ACT_BAR_ZOOM", "ACT_BAR_CANVAS",
    "ACT_BAR_UNDO",   "ACT_BAR_ARRANGE", "ACT_BAR_PRINT",  "ACT_BAR_SAVE",
};

// "<picture>_d.bmp", "<picture>_f.bmp", "<picture>_i.bmp", "<picture>_u.bmp".
std::array<std::string, 4> ToolbarFaceFileNames(std::string_view picture);

}  // namespace canvora::launcher
