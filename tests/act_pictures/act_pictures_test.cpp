// Every test picture, rendered through Act.dl at fixed settings, must give the
// stored hash of its pixels, so any change in what the renderer draws is seen
// and named. On a mismatch the actual rendering is written beside the build
// (ACT_ACTUAL_DIR/<picture>.png) to look at. CANVORA_UPDATE_EXPECTED=1 stores
// the current hashes instead.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "act/client/act_lib.h"
#include "imaging/image.h"
#include "imgio/imgio_lib.h"
#include "platform/message_recorder.h"
#include "tools/actrender/act_file_render.h"
#include "tools/actrender/picture_hash.h"

namespace {

const std::vector<std::string> kPictures = {
#include "picture_names.inc"
};

constexpr int kSide = 128;

// What the pictures are rendered at: their own header settings over white.
canvora::tools::ActRenderSettings FixedSettings() {
    canvora::tools::ActRenderSettings settings;
    settings.width = kSide;
    settings.height = kSide;
    return settings;
}

std::string PicturePath(const std::string& name) { return std::string(ACT_PICTURES_DIR) + "/" + name + ".act"; }

bool WriteTable(const std::string& path, const canvora::tools::HashTable& table) {
    std::ostringstream comment;
    comment << "# FNV-1a (64 bits) of each test picture's pixels, rows top first, bytes B G R,\n"
               "# rendered through Act.dl at " << kSide << " x " << kSide
            << " over white with the picture's own settings.\n"
               "# Rewritten by running the test with CANVORA_UPDATE_EXPECTED=1.\n";
    return canvora::tools::WriteHashTable(path, comment.str(), table);
}

// Renders one picture; fails the test (naming it) on a failure or a box.
void Render(const canvora::act::ActLib& library, const std::string& name, Image& picture) {
    canvora::platform::MessageRecorder boxes;
    std::string failure;
    ASSERT_TRUE(canvora::tools::RenderActFile(library, PicturePath(name), FixedSettings(), picture, failure))
        << name << ": " << failure;
    for (const auto& box : boxes.Messages())
        ADD_FAILURE() << name << ": box \"" << box.caption << "\": " << box.text;
}

class ActPictures : public testing::Test {
protected:
    canvora::act::ActLib library{CANVORA_PROGRAM_DIR};
    void SetUp() override { ASSERT_TRUE(library.Loaded()) << library.Failure(); }
};

}  // namespace

TEST_F(ActPictures, EveryPictureRendersAsStored) {
    ASSERT_FALSE(kPictures.empty());
    const canvora::tools::HashTable stored = canvora::tools::ReadHashTable(ACT_EXPECTED_HASHES);
    std::filesystem::remove_all(ACT_ACTUAL_DIR);  // only this run's mismatches stay to look at
    canvora::tools::HashTable actual;
    for (const std::string& name : kPictures) {
        Image picture(VMEM_VIRTUAL);
        ASSERT_NO_FATAL_FAILURE(Render(library, name, picture));
        actual[name] = canvora::tools::PixelHash(picture);
        if (canvora::tools::UpdatingExpected()) continue;
        const auto row = stored.find(name);
        if (row != stored.end() && row->second == actual[name]) continue;
        const std::string png = std::string(ACT_ACTUAL_DIR) + "/" + name + ".png";
        std::filesystem::create_directories(ACT_ACTUAL_DIR);
        const bool written =
            canvora::imgio::ImgioWriteImage(CANVORA_PROGRAM_DIR, png.c_str(), &picture, nullptr, nullptr, 0, 0) == 1;
        ADD_FAILURE() << name << " renders as " << actual[name] << ", stored "
                      << (row == stored.end() ? std::string("nothing") : row->second) << "; the rendering is "
                      << (written ? png : "unwritten (" + png + ")")
                      << ". If the new look is meant, store it with CANVORA_UPDATE_EXPECTED=1.";
    }

    if (canvora::tools::UpdatingExpected()) {
        ASSERT_TRUE(WriteTable(ACT_EXPECTED_HASHES, actual)) << ACT_EXPECTED_HASHES;
        std::printf("stored %zu hashes in %s\n", actual.size(), ACT_EXPECTED_HASHES);
        return;
    }
    for (const auto& [name, hash] : stored)
        if (!actual.count(name)) ADD_FAILURE() << "stored hash of " << name << ", which is no test picture";
}

// A handle renders the same bytes every time: layers, shadows, profile
// tables and the random pick are rebuilt or reseeded, nothing leaks from the
// rendering before. (Noise amounts do stay in a handle until a texture block
// changes them, so a picture that uses noise sets it before its first shape.)
TEST_F(ActPictures, RenderingTwiceWithOneHandleGivesTheSameBytes) {
    for (const std::string& name : kPictures) {
        const canvora::act::ActHandle handle = library.Create();
        ASSERT_NE(handle, nullptr);
        ASSERT_EQ(library.Load(handle, PicturePath(name).c_str()), 1) << name;
        std::vector<std::uint8_t> first;
        for (int pass = 0; pass < 2; ++pass) {
            Image picture(VMEM_VIRTUAL);
            ASSERT_TRUE(picture.Create(kSide, kSide, 24));
            picture.Fill(255, 255, 255);
            ASSERT_EQ(library.Rendering(handle, &picture, canvora::act::ActRect{0, 0, kSide, kSide}), 1) << name;
            if (pass == 0) first = canvora::tools::PixelBytes(picture);
            else EXPECT_EQ(canvora::tools::PixelBytes(picture), first) << name << " differs on its second rendering";
        }
        library.Delete(handle);
    }
}
