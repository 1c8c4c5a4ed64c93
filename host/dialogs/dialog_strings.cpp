/*
 * Finds dialog texts by number with a linear search through a constant table, and can format one
 * integer into a text found that way. A number without an entry gives an empty string, not null,
 * so both functions return usable text for any number.
 */
#include "host/dialogs/dialog_strings.h"

#include <cstdio>

namespace canvora::host {

namespace {

// The text points to a string literal, so a pointer returned by DialogString stays valid for the
// whole program and is not to be freed.
struct Entry {
    int id;
    const char* text;
};

// The order is free, as 203 before 201 shows, but the first match wins, so a repeated number would
// hide the later entry.
constexpr Entry kStrings[] = {
    {200, "Canvora Atelier 5"},
    {203, "Filter"},
    {201, "Filter settings files (*.kao)|*.kao|All Files|*.*||"},
    {204, "Material"},
    {205, "Adjust"},
    {213, "Material"},
    {214, "Rendering"},
    {215, "Coloration"},
    {216, "Deformation"},
    {217, "Focus"},
    {218, "Subtle"},
    {219, "Normal"},
    {220, "Intense"},
    {221, "Scale"},
    {222, "Small"},
    {223, "Large"},
    {300, "Choose the painter"},
    {301, "Choose the material to paint on"},
    {302, "Adjust the painting and its focus points"},
    {303, "Display Help"},
    {304, "Stop the painting"},
    {305, "Paint the picture"},
    {306, "Degree of background texture"},
    {307, "Degree of rendering"},
    {308, "Degree of coloration"},
    {309, "Degree of deformation"},
    {310, "Degree of focus on subjects"},
    {311, "Switch to Easy mode"},
    {312, "Switch to Expert mode"},
    {313, "Load filter settings from file"},
    {314, "Save current filter settings to file"},
    {315, "OK (apply filter settings)"},
    {316, "Cancel (do not apply filter settings)"},
    {317, "Set focus points (enclose subjects)"},
    {318, "No more focus points can be added."},
    {319, "Move (and delete)"},
    {320, "Move apex"},
    {321, "Rotate"},
    {323, "Scale of Background Texture and Brush"},
    {324, "Stopping the painting..."},
    {325, "Painting... %d%%"},
    // Tooltips, under the controls' IDs.
    {502, "Size of the painting"},
    {503, "Scale of texture and brush"},
    {504, "Background texture"},
    {505, "Rendering"},
    {506, "Coloration"},
    {507, "Deformation"},
    {508, "Focus on the subjects"},
    {510, "Painter"},
    {511, "Material"},
    {512, "Adjust"},
    {513, "Help"},
    {514, "OK"},
    {515, "Cancel"},
    {517, "Easy or Expert mode"},
    {518, "Load settings"},
    {519, "Save settings"},
    {520, "Visit the atelier's site"},
    {522, "See every painter's gallery"},
    // The about box's texts.
    {527, "Photographs painted by sixteen painters, each in a hand of its own."},
    {547, "Canvora Atelier"},
    {548, "5.0"},
    {556, "Scale of texture and brush"},
    {557, "Background texture"},
    {558, "Rendering"},
    {559, "Coloration"},
    {560, "Deformation"},
    {561, "Focus on the subjects"},
};

}  // namespace

const char* DialogString(int id) {
    for (const Entry& e : kStrings)
        if (e.id == id) return e.text;
    return "";
}

// The table's text is used as the format itself, so it may hold at most one %d, and a literal
// percent sign must be doubled: 325 with 40 gives "Painting... 40%". Text beyond 255 characters is
// cut.
std::string FormatDialogString(int id, int value) {
    char text[256];
    std::snprintf(text, sizeof text, DialogString(id), value);
    return text;
}

}  // namespace canvora::host
