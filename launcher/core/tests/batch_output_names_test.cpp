// The output names of batch jobs: free names, _Dup numbers cut in the file
// name, names that are not saved.
#include <gtest/gtest.h>

#include <set>

#include "launcher/core/batch_output_names.h"
#include "launcher/core/batch_settings.h"
#include "launcher/core/extension_dot.h"

namespace canvora::launcher {
namespace {

// Runs the name functions over tables of paths, without a file system. MakeUniqueName asks a
// callback whether a name is taken and changes the path in place; BatchOutputPath builds a name
// from folder, input and format, where an empty answer means the job is not saved; ExtensionDot
// finds where the extension starts. All three look for the dot in the file name alone, so dotted
// folders recur in the tables.
TEST(MakeUniqueName, StepsToTheFirstFreeDuplicateInTheFileName) {
    struct Case {
        const char* path;
        std::set<std::string> taken;
        bool made;
        const char* result;
    };
    // The plain name and all 255 numbered ones are taken, the case where the search gives up.
    std::set<std::string> all;
    all.insert("/out/a.jpg");
    for (int n = 1; n <= 255; ++n) all.insert("/out/a_Dup" + std::to_string(n) + ".jpg");
    // The lowest free number wins, even below a taken one. A name without an extension is accepted
    // if free but gets no number if taken, and every failure leaves the path unchanged.
    const Case cases[] = {
        {"/out/a.jpg", {}, true, "/out/a.jpg"},
        {"/out/a.jpg", {"/out/a.jpg", "/out/a_Dup1.jpg"}, true, "/out/a_Dup2.jpg"},
        {"/out/a.jpg", {"/out/a.jpg", "/out/a_Dup2.jpg"}, true, "/out/a_Dup1.jpg"},
        // A dotted folder is not the extension.
        {"/my.photos/a.b.png", {"/my.photos/a.b.png"}, true, "/my.photos/a.b_Dup1.png"},
        {"/my.photos/a", {"/my.photos/a"}, false, "/my.photos/a"},
        {"/my.photos/a", {}, true, "/my.photos/a"},
        {"/out/a.jpg", all, false, "/out/a.jpg"},
    };
    for (const Case& c : cases) {
        std::string path = c.path;
        EXPECT_EQ(MakeUniqueName(path, [&](const std::string& p) { return c.taken.count(p) > 0; }), c.made) << c.path;
        EXPECT_EQ(path, c.result) << c.path;
    }
}

TEST(BatchOutputPath, JoinsTheFileNameWithTheFormatsExtension) {
    struct Case {
        const char* folder;
        const char* input;
        int format;
        const char* output;
    };
    // A slash at the folder's end is not doubled, kFormatSame keeps the spelling .JPG, and only
    // the last extension is replaced: a.b.bmp becomes a.b.tif.
    const Case cases[] = {
        {"/out", "/in/a.bmp", kFormatJpeg, "/out/a.jpg"},
        {"/out/", "/in/a.bmp", kFormatPng, "/out/a.png"},
        {"/out", "/in/a.JPG", kFormatSame, "/out/a.JPG"},
        {"/out", "/in/a.b.bmp", kFormatTiff, "/out/a.b.tif"},
        {"/out.d", "/in.d/a.bmp", kFormatBmp, "/out.d/a.bmp"},
        // Not saved: no extension, no folder, no output folder, unknown format.
        {"/out.d", "/in/a", kFormatJpeg, ""},
        {"/out", "a.bmp", kFormatJpeg, ""},
        {"", "/in/a.bmp", kFormatJpeg, ""},
        {"/out", "/in/a.bmp", 7, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(BatchOutputPath(c.folder, c.input, c.format), c.output) << c.input;
}

}  // namespace
}  // namespace canvora::launcher

TEST(ExtensionDot, OnlyTheFileNamesDotStartsAnExtension) {
    struct Row {
        const char* path;
        std::size_t dot;
    };
    // The answer is an index into the whole path: in /a.b/c.d/e.png the dots at 2 and 6 belong to
    // folders, so it is 10. A leading dot counts too, as in .hidden, and npos means no extension.
    const Row rows[] = {
        {"/a/b.jpg", 4},        {"/my.photos/pic", std::string::npos}, {"pic.tar.gz", 7},
        {"/a/.hidden", 3},      {"noextension", std::string::npos},    {"", std::string::npos},
        {"/a.b/c.d/e.png", 10},
    };
    for (const Row& row : rows) EXPECT_EQ(canvora::launcher::ExtensionDot(row.path), row.dot) << row.path;
}
