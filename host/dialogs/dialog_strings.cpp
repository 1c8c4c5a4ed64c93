#include "host/dialogs/dialog_strings.h"

#include <cstdio>

namespace canvora::host {

namespace {

struct Entry {
    int id;
    const char* text;
};

constexpr Entry kStrings[] = {
    {200, "Canvora Atelier 5"},
    {203, "Filter"},
    {204, "Material"},
    {300, "Choose the painter"},
    {301, "Choose the material to paint on"},
    {302, "Adjust the painting and its focus points"},
    {304, "Stop the painting"},
    {305, "Paint the picture"},
    {324, "Stopping the painting..."},
    {325, "Painting... %d%%"},
    // Tooltips, under the controls' IDs.
    {510, "Painter"},
    {511, "Material"},
    {512, "Adjust"},
    {513, "Help"},
    {514, "OK"},
    {515, "Cancel"},
    {520, "Visit the atelier's site"},
    {522, "See every painter's gallery"},
    // The about box's texts.
    {527, "Photographs painted by sixteen painters, each in a hand of its own."},
    {547, "Canvora Atelier"},
    {548, "5.0"},
};

}  // namespace

const char* DialogString(int id) {
    for (const Entry& e : kStrings)
        if (e.id == id) return e.text;
    return "";
}

std::string FormatDialogString(int id, int value) {
    char text[256];
    std::snprintf(text, sizeof text, DialogString(id), value);
    return text;
}

}  // namespace canvora::host
