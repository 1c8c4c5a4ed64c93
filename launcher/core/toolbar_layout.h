// KaLaunch's toolbar: nine ACT buttons in a bar laid out in dialog units
// (x times the dialog font's average character width / 4, y times its height
// / 8), each with the command it gives, its picture, and its status text and
// tool tip.
#pragma once

#include <array>
#include <string_view>

#include "imaging/scale/image_rect.h"
#include "launcher/core/command_table.h"
#include "launcher/core/image_limits.h"

namespace canvora::launcher {

struct ToolbarButton {
    int command;
    std::string_view picture;
    int x;  // dialog units; every button sits at y 1 and is 22 x 19
    std::string_view statusText, toolTip;
};

inline constexpr std::array<ToolbarButton, 9> kToolbarButtons = {{
    {commands::kFileOpen, "ACT_BAR_LOAD", 3, "Open image file.", "Open"},
    {commands::kFileAcquire, "ACT_BAR_CAMERA", 26, "Import image from TWAIN device.", "TWAIN"},
    {commands::kRotateAgain, "ACT_BAR_ROTATE", 49, "Rotate Image", "Rotate"},
    {commands::kViewToggleZoom, "ACT_BAR_ZOOM", 75, "Switch between Actual Size and Full display modes.", "Actual/Full"},
    {commands::kPaintHost, "ACT_BAR_CANVAS", 98, "Paint", "Paint"},
    {commands::kEditUndo, "ACT_BAR_UNDO", 121, "Undo previous operation.", "Undo"},
    {commands::kWindowArrange, "ACT_BAR_ARRANGE", 147, "Cascade/Tile Windows", "Cascade/Tile"},
    {commands::kFilePrint, "ACT_BAR_PRINT", 170, "Print image.", "Print"},
    {commands::kFileSaveAs, "ACT_BAR_SAVE", 193, "Save image file with a new filename.", "Save"},
}};

// The dialog font's average character width and height in pixels.
struct DialogFont {
    int averageWidth;
    int height;
};

// The bar's client size (223 x 21 dialog units) in pixels.
PictureSize ToolbarSize(const DialogFont& font);
// Button index's rectangle in the bar, rows from the top.
ImageRect ToolbarButtonPlace(int index, const DialogFont& font);
// The same rectangle scaled by a device pixel ratio, for the faces' ground.
ImageRect DevicePlace(const ImageRect& place, double ratio);

}  // namespace canvora::launcher
