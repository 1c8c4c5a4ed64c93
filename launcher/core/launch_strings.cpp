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
    {136, "Times New Roman"},
    {2050, "Last used value"},
    {2051, "%d x %d"},
    {2052, "%d x ?"},
    {2053, "? x %d"},
    {2100, "Pasting. Right-click to confirm."},
    {2101, "Inserting text. Right-click to confirm."},
    {2102, "Drag to scroll image."},
    {2103, "Drag with Shift pressed to make selection."},
    {2104, "Full  %d%%"},
    {2105, "Actual"},
    {2106, "All"},
    {2107, "%d x %d (%d, %d)"},
    {2108, "%d x %d"},
    {2109, "%s  (%s)"},
    {2110, "Copying file ..."},
    {2111, "Saving file ..."},
    {2112, "Opening file ..."},
    {2113, "Processing. Please wait ..."},
    {2115, "Specify a target folder to save images."},
    {2150, "Open image file."},
    {3100, "Action cancelled due to insufficient memory."},
    {3101, "Pasting is not complete.\nPlease right-click and choose Confirm or Cancel."},
    {3102, "Text insertion is not complete.\nPlease right-click and choose Confirm or Cancel."},
    {3103, "Cannot start agent.\nThe executable file appears to be corrupted."},
    {3110,
     "The image is larger than the maximum pixles specified in Preference dialog (%d x %d pixels).\n"
     "The program will resize the image down to %d x %d pixels. "},
    {3111, "The image is too small (%d x %d pixels).\nThe program will resize the image up to %d x %d pixels."},
    {3115, "Invalid image or unsupported file format. Can't open this image."},
    {3117, "Failed to save file."},
    {32858, "%s (%s) Now Painting..."},
    {32859, "%s Now Painting..."},
    {32860, "Now Batch Processing: %d/%d  %s is being applied to %s using the filter settings in %s. %d%%"},
    {32861, "Now Batch Processing: %d/%d  %s is being applied to %s. %d%%"},
    {32862, "Now Painting... %d%%"},
    {33305, "Save changes to %s ?"},
    {33306, "All windows will be closed, discarding their contents. Proceed?"},
    {57344, "Canvora Atelier"},
    {59143, "00000 x 00000"},
    {59144, "00000 x 00000 (00000, 00000)"},
    {59145, "Actual 1000%"},
    {59146, "Sommi  ( Fauvist oil painting )  "},
    {61001, "Base.dl Malfunction."},
    {61002, "Error! Code: %d"},
    {61003, "The help page %s is not installed."},
    {61004, "Painting"},
    {61005, "Now Painting..."},
    {61006, "%s %d%%"},
    {61007, "Cancel"},
    {61008, "Profile"},
    {61009, "Paint"},
    {61010, "Previous Skill"},
    {61011, "High Skill"},
    {61012, "%d-"},
    {61013, "Preferences"},
    {61014, "Show Thumbnails If Applicable"},
    {61015, "Clear the History of Recent Files When Exiting"},
    {61016, "Maximum Pixels per Side "},
    {61017, "Save to Folder"},
    {61018, "Save as"},
    {61019, "JPEG Quality"},
    {61020, "Browse..."},
    {61030, "The folder name is too long to keep (at most %d characters).\nPlease choose a shorter one."},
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
