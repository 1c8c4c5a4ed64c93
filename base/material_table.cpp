/*
 * Holds the fixed list of materials as constant rows and hands them out by position.
 * MaterialStore::Select copies a row's colours, levels and noise settings into its record and uses
 * the scale and bitmap name to build the tile; a scale below 1, as in the first row, means no
 * texture. Callers know a material by its index, so moving a row changes what their numbers
 * select. Values are matched to MaterialRow by position, and since most are plain integers, two
 * swapped columns would still compile.
 */
#include "base/material_table.h"

#include <array>

#include "base/table_index.h"

namespace canvora::base {
namespace {

// Columns: name, description, mid, red, green, gran, blue, scale %, length %,
// bitmap, falloff, high, shift, low, bevel %. The blanks in "Hemp canvas " and
// " Stone mosaic tile" are part of the texts.
constexpr std::array<MaterialRow, kMaterialCount> kMaterials{{
    {"Paper (Smooth)", "Smooth paper", 255, 255, 255, 1, 255, 0, 100, "Non", 0, 255, 0, 255, 0},
    {"Paper (Medium)", "Textured paper", 230, 255, 250, 1, 240, 100, 100, "Paper", 80, 255, 12, 200, 10},
    {"Paper (Rough)", "Rough paper", 230, 255, 250, 1, 230, 150, 100, "Paper", 80, 255, 11, 200, 10},
    {"Washi", "Japanese handmade paper", 229, 232, 235, 1, 245, 80, 100, "Washi", 70, 248, 9, 208, 10},
    {"Pastel Paper", "Line textured paper", 210, 255, 250, 2, 240, 10, 100, "Pastel", 100, 255, 15, 163, 50},
    {"Canvas (Fine)", "Fine-weave canvas", 200, 255, 255, 5, 255, 20, 80, "Canvas1", 100, 242, 12, 86, 10},
    {"Canvas (Medium)", "Medium-weave canvas", 200, 255, 255, 5, 255, 40, 80, "Canvas1", 100, 242, 11, 86, 20},
    {"Canvas (Loose)", "Loose canvas", 200, 255, 255, 5, 255, 60, 80, "Canvas1", 100, 242, 10, 86, 40},
    {"Canvas (Crossed)", "Cross-weave canvas", 190, 255, 255, 10, 255, 50, 80, "Canvas2", 100, 244, 14, 96, 20},
    {"Canvas (Hemp)", "Hemp canvas ", 196, 255, 200, 8, 128, 70, 100, "Canvas3", 100, 252, 9, 49, 60},
    {"Stucco (Smooth)", "Lightly applied stucco", 210, 255, 255, 1, 255, 80, 60, "Stucco", 100, 230, 11, 145, 10},
    {"Stucco (Rough)", "Thickly applied stucco", 210, 255, 255, 1, 255, 150, 60, "Stucco", 100, 230, 11, 145, 20},
    {"Sand (Fine)", "Fine granular stucco", 190, 255, 255, 1, 255, 50, 50, "Sand1", 70, 240, 9, 25, 50},
    {"Sand (Rough)", "Rough granular stucco", 190, 255, 255, 1, 255, 80, 50, "Sand2", 70, 255, 9, 30, 80},
    {"Stone Plaster", "Rustic stucco", 190, 255, 255, 1, 255, 180, 60, "Plaster", 90, 241, 10, 70, 90},
    {"Cork (Natural)", "Natural Corkboard", 220, 239, 173, 1, 132, 80, 50, "Cork1", 90, 255, 9, 64, 50},
    {"Cork (Marble)", "Marble Corkboard", 210, 222, 140, 1, 74, 150, 50, "Cork2", 90, 255, 9, 32, 80},
    {"Wood (Smooth)", "Smooth wooden board", 190, 152, 62, 1, 30, 100, 40, "Wood1", 90, 220, 10, 79, 50},
    {"Wood (Rough)", "Rough wooden board", 200, 152, 62, 1, 30, 150, 40, "Wood2", 70, 252, 10, 14, 100},
    {"Stone", " Stone mosaic tile", 200, 255, 255, 10, 255, 150, 30, "Stone", 50, 255, 11, 0, 100},
}};

}  // namespace

// Exports such as GetMaterialName pass the caller's number straight in, so the index is limited
// here, before the array's unchecked operator[] uses it. The result refers to constant static
// data: it stays valid while the library is loaded, and reading it needs no lock.
const MaterialRow& MaterialAt(int index) {
    return kMaterials[ClampTableIndex(index, kMaterialCount)];
}

}  // namespace canvora::base
