#include "launcher/core/launch_strings.h"

#include <algorithm>
#include <iterator>

namespace canvora::launcher {

namespace {

struct Entry {
    int id;
    std::string_view text;
};

// Sorted by id (checked below), so a lookup is a binary search.
constexpr Entry kTable[] = {
    {2104, "Full  %d%%"},
    {2105, "Actual"},
    {2106, "All"},
    {2107, "%d x %d (%d, %d)"},
    {2108, "%d x %d"},
    {2109, "%s  (%s)"},
    {2111, "Saving file ..."},
    {2112, "Opening file ..."},
    {2113, "Processing. Please wait ..."},
    {3100, "Action cancelled due to insufficient memory."},
    {3110,
     "The image is larger than the maximum pixles specified in Preference dialog (%d x %d pixels).\n"
     "The program will resize the image down to %d x %d pixels. "},
    {3111, "The image is too small (%d x %d pixels).\nThe program will resize the image up to %d x %d pixels."},
    {3115, "Invalid image or unsupported file format. Can't open this image."},
    {3117, "Failed to save file."},
    {33305, "Save changes to %s ?"},
    {57344, "Canvora Atelier"},
    {59143, "00000 x 00000"},
    {59144, "00000 x 00000 (00000, 00000)"},
    {59145, "Actual 1000%"},
    {59146, "Sommi  ( Fauvist oil painting )  "},
    {61001, "Base.dl Malfunction."},
    {61002, "Error! Code: %d"},
    {61003, "The help page %s is not installed."},
};

constexpr bool SortedById() {
    for (std::size_t i = 1; i < std::size(kTable); ++i)
        if (kTable[i - 1].id >= kTable[i].id) return false;
    return true;
}
static_assert(SortedById(), "the string table is kept in ascending id order");

const Entry* Find(int id) {
    const auto* end = std::end(kTable);
    const auto* it = std::lower_bound(std::begin(kTable), end, id,
                                      [](const Entry& entry, int wanted) { return entry.id < wanted; });
    return it != end && it->id == id ? it : nullptr;
}

}  // namespace

std::string_view LaunchString(int id) {
    const Entry* entry = Find(id);
    return entry ? entry->text : std::string_view{};
}

bool HasLaunchString(int id) { return Find(id) != nullptr; }

}  // namespace canvora::launcher
