// actrender run as a command: usage errors exit 2 before anything is
// written; a folder is rendered in name order into PNGs and a sheet; a file
// Act.dl cannot read fails the run but not the other pictures.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "act/format/act_picture.h"
#include "act/format/act_text.h"
#include "imaging/image.h"
#include "imgio/imgio_lib.h"
#include "tools/actrender/picture_hash.h"

namespace {

namespace fs = std::filesystem;

// Runs the program through the shell with both of its output streams discarded and gives back the
// exit code. The result is -1 when the shell did not exit normally, which no test here expects.
int RunActrender(const std::string& arguments) {
    const std::string command = std::string(ACTRENDER) + " " + arguments + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Gives each test a fresh folder whose subfolder "in" holds two pictures and one file that is not
// a picture. Tests add further pictures to "in" where they need them and let actrender write to
// "out", which SetUp does not make, so its existence shows that a run wrote something.
class ActrenderCommand : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time apart. Tests within one
        // process share the name, so the folder is cleared before it is filled.
        folder = fs::path(testing::TempDir()) / ("actrender_" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder / "in");
        WritePicture(folder / "in" / "b_square.act", "record shape closed subpath corner 50 50 1 corner 350 50 1 "
                                                     "corner 350 350 1 corner 50 350 1 paint fill flat 200 0 0 255");
        WritePicture(folder / "in" / "a_disc.act", "record shape closed subpath smooth 100 100 4 smooth 300 100 4 "
                                                   "smooth 300 300 4 smooth 100 300 4 paint both flat 0 0 200 128");
        // Lacks the .act ending; the folder test checks that no PNG comes of it.
        std::ofstream(folder / "in" / "notes.txt") << "not a picture";
    }
    void TearDown() override { fs::remove_all(folder); }

    // Turns the text into a picture and stores its encoded bytes, the form actrender reads.
    // ASSERT_TRUE leaves the function with a plain return, so this must stay void; after a bad
    // text no file is written.
    static void WritePicture(const fs::path& path, const std::string& text) {
        std::string error;
        auto picture = canvora::act::ReadActText(text, error);
        ASSERT_TRUE(picture) << error;
        const auto bytes = canvora::act::EncodeActPicture(*picture);
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    // The single quotes keep the shell from splitting a path at spaces; the path itself must hold
    // no single quote.
    std::string Quoted(const fs::path& path) const { return "'" + path.string() + "'"; }
    std::vector<std::uint8_t> Rendered(const std::string& picture, const std::string& options);

    fs::path folder;
};

TEST_F(ActrenderCommand, UsageErrorsExit2AndWriteNothing) {
    const std::string in = Quoted(folder / "in");
    const std::string out = " --out " + Quoted(folder / "out") + " ";
    // The wrong values are mostly just past a limit, such as 4097 for a size or 257 for a weight;
    // other entries leave out a number, as --light with four instead of five. The plain folder
    // entry does have pictures one level down in "in", so it also shows that subfolders are not
    // searched.
    const std::vector<std::string> wrong = {
        "",
        out + "--size 0 64 " + in,
        out + "--size 64 4097 " + in,
        out + "--size 64 " + in,
        out + "--shift 5 " + in,
        out + "--weight 257 " + in,
        out + "--weight -1 " + in,
        out + "--wrap 2 " + in,
        out + "--light 1 2 3 4 " + in,
        out + "--light 1 2 3 4 x " + in,
        out + "--background red " + in,
        out + "--frobnicate " + in,
        out + Quoted(folder / "missing.act"),
        out + Quoted(folder / "out_of_nothing"),
        out + Quoted(folder),  // a folder without .act files
        out + "--size",
    };
    for (const std::string& arguments : wrong) {
        EXPECT_EQ(RunActrender(arguments), 2) << arguments;
        // Nothing removes "out" between entries, so once one entry has made it, this check fails
        // for the later ones too; look at the first failure.
        EXPECT_FALSE(fs::exists(folder / "out")) << arguments;
    }
}

TEST_F(ActrenderCommand, RendersAFolderToPngsAndASheet) {
    const fs::path out = folder / "out";
    // Without --sheet the sheet is expected in the output folder, as contact_sheet.png.
    ASSERT_EQ(RunActrender("--size 48 32 --shift 2 --light -1 -1 128 0 256 --background checker --out " + Quoted(out) + " " +
                  Quoted(folder / "in")),
              0);
    for (const char* name : {"a_disc.png", "b_square.png"}) {
        int width = 0, height = 0, bits = 0;
        ASSERT_EQ(canvora::imgio::ImgioGetInfo(CANVORA_PROGRAM_DIR, (out / name).string().c_str(), &width, &height,
                                               &bits),
                  1)
            << name;
        EXPECT_EQ(width, 48) << name;
        EXPECT_EQ(height, 32) << name;
    }
    EXPECT_FALSE(fs::exists(out / "notes.png"));
    int width = 0, height = 0, bits = 0;
    ASSERT_EQ(canvora::imgio::ImgioGetInfo(CANVORA_PROGRAM_DIR, (out / "contact_sheet.png").string().c_str(), &width,
                                           &height, &bits),
              1);
    // Two pictures make one row of two cells, so the sheet must be wider than 96 pixels.
    EXPECT_GT(width, 2 * 48);
}

// The pixels actrender writes for one picture of the input folder with the given options.
std::vector<std::uint8_t> ActrenderCommand::Rendered(const std::string& picture, const std::string& options) {
    const fs::path out = folder / "out";
    // Without this, a PNG left by an earlier call could be taken for the result of a run that
    // failed.
    fs::remove_all(out);
    // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
    EXPECT_EQ(RunActrender("--size 24 24 " + options + " --out " + Quoted(out) + " " + Quoted(folder / "in" / picture)),
              0)
        << options;
    const std::string png = (out / fs::path(picture).replace_extension(".png")).string();
    Image image(VMEM_VIRTUAL);
    EXPECT_EQ(canvora::imgio::ImgioReadImage(CANVORA_PROGRAM_DIR, png.c_str(), &image, nullptr, nullptr, 1), 1) << options;
    return canvora::tools::PixelBytes(image);
}

// Blue, green, red at column x, row y from the top of a 24 x 24 rendering.
std::vector<int> At(const std::vector<std::uint8_t>& pixels, int x, int y) {
    // Holds only for pictures 24 wide, the size Rendered asks for: column 12, row 12 starts at
    // byte (12 * 24 + 12) * 3 = 900.
    const std::size_t i = (std::size_t(y) * 24 + x) * 3;
    return {pixels[i], pixels[i + 1], pixels[i + 2]};
}

// The settings reach the library: weight 0 leaves the backdrop as it was,
// full weight draws the picture over it; wrap brings back what leaves the
// target; shift and light change the rendering.
TEST_F(ActrenderCommand, PassesEverySettingThrough) {
    // The option gives red, green, blue and the pixels hold blue first, so 10,20,30 is read back
    // as 30, 20, 10.
    const std::vector<std::uint8_t> clear = Rendered("b_square.act", "--weight 0 --background 10,20,30");
    ASSERT_EQ(clear.size(), 24u * 24 * 3);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) ASSERT_EQ(At(clear, x, y), (std::vector<int>{30, 20, 10})) << x << "," << y;
    const std::vector<std::uint8_t> drawn = Rendered("b_square.act", "--background 10,20,30");
    EXPECT_EQ(At(drawn, 12, 12), (std::vector<int>{0, 0, 200}));

    // The square runs over the right edge, so its far part can appear at column 0 only by
    // wrapping. Rendered clears just "out", so the picture stays in "in" for both calls.
    WritePicture(folder / "in" / "d_edge.act", "record shape closed subpath corner 350 150 1 corner 450 150 1 "
                                               "corner 450 250 1 corner 350 250 1 paint fill flat 0 200 0 255");
    // No --background is given here, so the untouched pixel shows the default white.
    EXPECT_EQ(At(Rendered("d_edge.act", "--wrap 0"), 0, 12), (std::vector<int>{255, 255, 255}));
    EXPECT_EQ(At(Rendered("d_edge.act", "--wrap 1"), 0, 12), (std::vector<int>{0, 200, 0}));

    // Only a difference is asked for, so the test shows that the option has an effect without
    // fixing the exact pixels.
    EXPECT_NE(Rendered("a_disc.act", "--shift 0"), Rendered("a_disc.act", "--shift 3"));

    WritePicture(folder / "in" / "e_raised.act", "record shape closed widths 2 subpath smooth 60 60 20 "
                                                 "smooth 340 60 20 smooth 340 340 20 smooth 60 340 20 "
                                                 "paint fill flat 150 150 150 255 layer 0 profile round gloss 0");
    // The two runs differ only in the first of the five light numbers, 0 against 128.
    EXPECT_NE(Rendered("e_raised.act", "--light 0 40 128 0 256"), Rendered("e_raised.act", "--light 128 40 128 0 256"));
}

// A bad picture ends in exit code 1, apart from the 2 of a usage error, since the arguments
// themselves are accepted.
TEST_F(ActrenderCommand, AnUnreadablePictureFailsTheRunButNotTheOthers) {
    std::ofstream(folder / "in" / "c_cut.act", std::ios::binary) << "ACT";  // shorter than a header
    const fs::path out = folder / "out";
    // Lies outside "out", so finding it there also shows that --sheet decides where the sheet
    // goes.
    const fs::path sheet = folder / "sheet.png";
    EXPECT_EQ(RunActrender("--size 16 16 --out " + Quoted(out) + " --sheet " + Quoted(sheet) + " " + Quoted(folder / "in")),
              1);
    EXPECT_TRUE(fs::exists(out / "a_disc.png"));
    EXPECT_TRUE(fs::exists(out / "b_square.png"));
    EXPECT_FALSE(fs::exists(out / "c_cut.png"));
    EXPECT_TRUE(fs::exists(sheet));
}

}  // namespace
