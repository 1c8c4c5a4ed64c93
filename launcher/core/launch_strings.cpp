/*
 * Gives the program's English texts by number from a table built into the program, so a lookup
 * reads no file and allocates nothing. Both public functions go through the same binary search:
 * one returns the text, the other only whether the number is known. The search depends on the
 * table being in ascending order, which is checked when the code is compiled. Texts come back
 * exactly as stored, with their placeholders unfilled; putting in the values is left to the
 * caller.
 */
#include "launcher/core/launch_strings.h"

#include <algorithm>
#include <iterator>

namespace canvora::launcher {

namespace {

// A text with placeholders is a contract with the code that fills it: number, order and type must
// stay as they are when the wording changes. Text 33209 takes a string and then a number, while
// 33205 takes a number and then a string, its byte total being already formatted. A doubled
// percent sign prints one, so "%d%%" with 40 reads 40%. Separators count as well: the filter list
// of 135 is split by bars, that of 61114 by double semicolons.
struct Entry {
    int id;
    // Views a string literal, which lasts as long as the program, so the view can be handed out
    // and kept without copying or freeing anything.
    std::string_view text;
};

// Sorted by id (checked below), so a lookup is a binary search.
constexpr Entry kTable[] = {
    {135, "Page Layout (*.pl)|*.pl|All Files|*.*||"},
    {136, "Times New Roman"},
    {2001, "Max. Size"},
    {2002, "Custom Size"},
    {2003, "Maintain Aspect"},
    {2004, "Centered"},
    {2005, "Flush Left"},
    {2006, "Flush Right"},
    {2007, "Fill"},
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
    {2114, ""},
    {2115, "Specify a target folder to save images."},
    {2150, "Open image file."},
    {2151, "Choose batch job settings."},
    {2152, "Save batch job settings."},
    {2153, "Choose image file to add."},
    {2154, "Choose adjust file to add."},
    {3100, "Action cancelled due to insufficient memory."},
    {3101, "Pasting is not complete.\nPlease right-click and choose Confirm or Cancel."},
    {3102, "Text insertion is not complete.\nPlease right-click and choose Confirm or Cancel."},
    {3103, "Cannot start agent.\nThe executable file appears to be corrupted."},
    {3104, "With the current settings, print area exceeds paper size.\nUse larger paper or adjust the page layout settings."},
    {3105, "Error in folder designation."},
    {3106, "Cannot create folder."},
    {3107, "Cannot save file in the output folder.\nPlease check whether you have permission to write to this folder."},
    {3108, "Cannot save file in the output folder.\nPlease check whether you have permission to write to this folder."},
    {3109, "Print area exceeds paper size."},
    {3110,
     "The image is larger than the maximum pixles specified in Preference dialog (%d x %d pixels).\n"
     "The program will resize the image down to %d x %d pixels. "},
    {3111, "The image is too small (%d x %d pixels).\nThe program will resize the image up to %d x %d pixels."},
    {3114, "The TWAIN32-compatible device is not ready."},
    {3115, "Invalid image or unsupported file format. Can't open this image."},
    {3117, "Failed to save file."},
    {32858, "%s (%s) Now Painting..."},
    {32859, "%s Now Painting..."},
    {32860, "Now Batch Processing: %d/%d  %s is being applied to %s using the filter settings in %s. %d%%"},
    {32861, "Now Batch Processing: %d/%d  %s is being applied to %s. %d%%"},
    {32862, "Now Painting... %d%%"},
    {33200, "Processing was interrupted. Do you want to resume?"},
    {33201, "Input Files: %d  Output Files: %d  Total Size: %s bytes"},
    {33202, "%s (%s bytes)"},
    {33203, "The output folder does not exist.\n%s\nDo you want to create it ?"},
    {33204, "Unable to proceed. Please adjust settings."},
    {33205, "A total of %d files, totaling %s bytes, will be processed.\n"},
    {33206, "* The maximum number of output files has been reached.\n"},
    {33207, "The results of processing will be saved in the %s folder using the same format as the source files. JPEG files will be saved at a quality setting of %d.\n"},
    {33208, "The results of processing will be saved in the %s folder in the BMP format.\n"},
    {33209, "The results of processing will be saved in the %s folder in the JPEG format with a quality setting of %d.\n"},
    {33210, "The results of processing will be saved in the %s folder in the TIFF format.\n"},
    {33211, "When saving, if a file of the same name exists Canvora Atelier will append _Dup1, _Dup2 etc. to the new filename, so as to prevent the overwriting of existing files.\n"},
    {33212, "* Space currently available on the drive chosen for saving files is %s bytes.\n"},
    {33213, "* Estimated space needed to save file(s) is %s bytes.\n"},
    {33214, "* Saving file(s) may not be possible due to insufficient disk space.\n"},
    {33215, "Each file will be closed after saving.\n"},
    {33216, "Ultimately %d files will be open.\n"},
    {33217, "* With all of the designated files open, this software will use approximately %s bytes.\n"},
    {33218, "To avoid problems caused by insufficient memory, it is advisable to check Close Files after Saving.\n"},
    {33219, "As soon as the batch job starts, Canvora Atelier will be reduced to an icon on the task bar and processing will take place in the background.\n"},
    {33220, "* As soon as the batch job starts, Canvora Atelier will be reduced to an icon on the task bar and an hourglass will be displayed. Once processing is completed, the normal icon will be displayed. Clicking this will once again display the main application window.\n"},
    {33221, "During background processing you can use other applications, but do not use these to edit any of the files being used for the batch job.\n"},
    {33222, "To cancel batch processing once it is underway, first click on the Canvora Atelier icon on the task bar. After the Canvora Atelier window reappears, press the Escape key. The software will not respond immediately, so after performing the required actions please wait.\n"},
    {33223, "* To cancel batch processing once it is underway, click the Cancel button in the Batch Processing dialog box or press the Escape key.\n"},
    {33224, "An audible alert will sound when all processing has been completed.\n"},
    {33225, "* No files have been selected.\n"},
    {33226, "* %s does not exist.\n"},
    {33227, "* You have not picked an output folder.\n"},
    {33228, "* The output folder is not ready.\n"},
    {33229, "* There is insufficient disk space for the output folder.\nRequired space: %s bytes\nAvailable space: %s bytes\n\n"},
    {33230, "The results of processing will be saved in the %s folder in the PING format.\n"},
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
    {61100, "Batch Processing"},
    {61101, "Batch Job"},
    {61102, "Input Files"},
    {61103, "Filter"},
    {61104, "Adjust"},
    {61105, "Alert on Completion"},
    {61106, "Run in Background"},
    {61107, "Save Output"},
    {61108, "Close Files after Saving"},
    {61109, "Output Folder"},
    {61110, "Summary"},
    {61111, "Guidance"},
    {61112, "Schedule"},
    {61113, "Start"},
    {61114, "Batch settings (*.bt);;All Files (*)"},
    {61115, "Adjust (*.kao);;All Files (*)"},
    {61300, "The page could not be printed."},
    {61400, "Scan"},
    {61401, "Mode"},
    {61402, "Resolution"},
    {61403, "%d dpi"},
    {61404, "&Scan"},
    {61405, "&Close"},
    {61406, "Scanning ..."},
    {61407, "Select Source"},
    {61408, "No scanner was found."},
};

// Compares each entry with the one before it, which is enough to prove the order of the whole
// table. Equal ids fail too, so a number cannot be given twice: a second 3107 would make this
// false, where a lookup would otherwise find only the first of the two. Being constexpr, it can
// run inside the static_assert below.
constexpr bool SortedById() {
    for (std::size_t i = 1; i < std::size(kTable); ++i)
        if (kTable[i - 1].id >= kTable[i].id) return false;
    return true;
}
// An entry added out of place stops the build here. Without this the search could step past it,
// and its text would be missing at run time with no error. New entries therefore go where their
// number belongs, not at the end of a related group.
static_assert(SortedById(), "the string table is kept in ascending id order");

// The entry with this id, or null when the table has none. The pointer leads into the constant
// table, so it stays valid and is not to be freed.
const Entry* Find(int id) {
    const auto* end = std::end(kTable);
    // Finds the first entry whose id is not below the wanted one, which need not be the wanted
    // one. Asking for 3112 stops at 3114, and asking for 70000, above the last id, gives end.
    const auto* it = std::lower_bound(std::begin(kTable), end, id,
                                      [](const Entry& entry, int wanted) { return entry.id < wanted; });
    // The end test comes first because end points past the last entry and must not be read. The id
    // test then turns a near hit, such as 3114 for 3112, into null.
    return it != end && it->id == id ? it : nullptr;
}

}  // namespace

// An unknown id raises nothing and gives a view of length 0 whose data() is null, so it must not
// be passed on as a C string. A found text comes from a literal and is followed by a terminating
// zero, so its data() can be used as one, for instance as a format.
std::string_view LaunchString(int id) {
    const Entry* entry = Find(id);
    return entry ? entry->text : std::string_view{};
}

// Asks the table itself rather than looking at the length of the text, so the answer depends on
// the id alone. Use it where an unknown number must be told apart before its text is used.
bool HasLaunchString(int id) { return Find(id) != nullptr; }

}  // namespace canvora::launcher
