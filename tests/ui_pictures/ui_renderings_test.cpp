// Every shipped picture, rendered through Act.dl the way its window renders
// it and at the sizes windows ask for: the buttons as their four faces, from
// the resource set their application embeds; the badge and scenes from the
// same sets with the light their dialogs set; the portraits from the program
// folder; the ground tile and the icon from their compiled files. Each must
// render (result 1, no box), draw something (not one colour, not the ground
// it was drawn on) and give the stored hash of its pixels; on a mismatch the
// rendering is written to UI_ACTUAL_DIR to look at, and
// CANVORA_UPDATE_EXPECTED=1 stores the current hashes instead.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "act/client/act_lib.h"
#include "imaging/image.h"
#include "imaging/image_access.h"
#include "imaging/scale/image_scale.h"
#include "imgio/imgio_lib.h"
#include "launcher/core/act_button_faces.h"
#include "launcher/core/toolbar_background.h"
#include "platform/loaded_module.h"
#include "platform/message_recorder.h"
#include "platform/resource_table.h"
#include "tools/actrender/picture_hash.h"

namespace {

using canvora::launcher::ActFace;

enum class From { Launcher, Host, ProgramFolder, Compiled };

struct Light {
    int azimuth = -1, tilt = -1, intensity = -1, bevel = -1, lightScale = -1;
};

struct Case {
    const char* picture;
    From from;
    int width, height;
    bool faces;         // the four faces of a button (over the toolbar ground for the launcher's)
    Light light = {};   // -1: the picture's own
    int weight = 256;
    int shift = 2;
};

constexpr Light kBadge{-1, -1, 128, 0, 256};
constexpr Light kEasel{-1, -1, 40, 3, 256};
constexpr Light kQomb{-1, -1, 128, 0, 256};
constexpr Light kBoard{-1, -1, 40, 1, 256};
constexpr Light kPortrait{-1, -1, 128, 0, 256};
constexpr Light kAdjustPortrait{-1, -1, 128, 1, 256};

std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (const char* bar : {"ACT_BAR_LOAD", "ACT_BAR_CAMERA", "ACT_BAR_ROTATE", "ACT_BAR_ZOOM", "ACT_BAR_CANVAS",
                            "ACT_BAR_UNDO", "ACT_BAR_ARRANGE", "ACT_BAR_PRINT", "ACT_BAR_SAVE"})
        for (const int side : {24, 48}) cases.push_back({bar, From::Launcher, side, side, true});
    for (const char* button : {"ACT_OK", "ACT_OK2", "ACT_CANCEL", "ACT_CANCEL2", "ACT_HELP2", "ACT_AGENT",
                               "ACT_CANVAS", "ACT_ORDER", "ACT_DETAIL", "ACT_LOAD", "ACT_SAVE"})
        for (const int side : {32, 64}) cases.push_back({button, From::Host, side, side, true});
    for (const From from : {From::Launcher, From::Host})
        for (const int side : {32, 48}) cases.push_back({"ACT_HI", from, side, side, false, kBadge});
    cases.push_back({"ACT_EASEL", From::Host, 800, 500, false, kEasel});
    cases.push_back({"ACT_EASEL", From::Host, 1600, 1000, false, kEasel});
    cases.push_back({"ACT_BAR", From::Host, 480, 500, false, kEasel});
    cases.push_back({"ACT_QOMB", From::Host, 200, 500, false, kQomb, 230});
    cases.push_back({"ACT_BOARD", From::Host, 200, 500, false, kBoard});
    cases.push_back({"ACT_BOARD", From::Host, 400, 1000, false, kBoard});
    for (const char* painter : {"Beskow", "Brisa", "Corvic", "Dravet", "Fendal", "Harlix", "Jembre", "Kelvo", "Mirthe",
                                "Nuvar", "Ornaly", "Quenby", "Simmo", "Ulvane", "Wyrest", "Zolan"}) {
        cases.push_back({painter, From::ProgramFolder, 200, 200, false, kPortrait});
        cases.push_back({painter, From::ProgramFolder, 120, 120, false, kAdjustPortrait});
    }
    cases.push_back({"ground/Ground", From::Compiled, 256, 256, false});
    cases.push_back({"icons/Application", From::Compiled, 16, 16, false});
    cases.push_back({"icons/Application", From::Compiled, 256, 256, false});
    return cases;
}

const char* SourceName(From from) {
    switch (from) {
        case From::Launcher: return "launcher";
        case From::Host: return "host";
        case From::ProgramFolder: return "program";
        case From::Compiled: return "file";
    }
    return "?";
}

// "ACT_OK host 64x64": one row of the table.
std::string Key(const Case& c) {
    std::string picture = c.picture;
    if (const auto slash = picture.rfind('/'); slash != std::string::npos) picture = picture.substr(slash + 1);
    return picture + "_" + SourceName(c.from) + "_" + std::to_string(c.width) + "x" + std::to_string(c.height) +
           (c.light.bevel == 1 ? "_hard" : "");
}

bool WriteTable(const std::string& path, const canvora::tools::HashTable& table) {
    return canvora::tools::WriteHashTable(
        path,
        "# FNV-1a (64 bits) of each user-interface picture's pixels as its window renders it\n"
        "# (picture_source_size; a button's four faces one after the other), rows top\n"
        "# first, bytes B G R. Rewritten by running the test with CANVORA_UPDATE_EXPECTED=1.\n",
        table);
}

// Whether the picture holds more than one colour.
bool HasTwoColours(const Image& picture) {
    const std::vector<std::uint8_t> bytes = canvora::tools::PixelBytes(picture);
    for (std::size_t i = 3; i < bytes.size(); ++i)
        if (bytes[i] != bytes[i % 3]) return true;
    return false;
}

class UiRenderings : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(library_.Loaded()) << library_.Failure();
        for (auto [from, file] :
             {std::pair{From::Launcher, "LauncherPictures.dl"}, std::pair{From::Host, "HostPictures.dl"}}) {
            auto& module = modules_[from];
            ASSERT_TRUE(module.Open(std::string(UI_PICTURE_MODULES) + "/" + file)) << module.Error();
            lookups_[from] = module.Function<canvora::platform::ResourceLookup>(canvora::platform::kResourceLookupName);
            ASSERT_NE(lookups_[from], nullptr) << file;
        }
    }

    canvora::launcher::ActPictureSource SourceOf(From from) {
        switch (from) {
            case From::Launcher:
            case From::Host: return {lookups_[from], {}};
            case From::ProgramFolder: return {nullptr, CANVORA_PROGRAM_DIR};
            case From::Compiled: return {nullptr, UI_PICTURES_DIR};
        }
        return {};
    }

    // The four faces side by side in one picture, as a button shows them in turn.
    void RenderFaces(const Case& c, Image& out) {
        canvora::launcher::ActButtonLook look;
        look.picture = c.picture;
        Image ground(VMEM_VIRTUAL);
        if (c.from == From::Launcher) {  // a toolbar button on its bar, 2 pixels from its top
            ASSERT_TRUE(ground.Create(c.width + 4, c.height + 4, 24));
            canvora::launcher::PaintToolbarBackground(ground);
            look.background = &ground;
            look.place = {2, 2, 2 + c.width, 2 + c.height};
        }
        ASSERT_TRUE(out.Create(canvora::launcher::kActFaceCount * c.width, c.height, 24));
        for (int f = 0; f < canvora::launcher::kActFaceCount; ++f) {
            Image face(VMEM_VIRTUAL), canvas(VMEM_VIRTUAL), plain(VMEM_VIRTUAL);
            EXPECT_TRUE(
                canvora::launcher::MakeActFace(library_, SourceOf(c.from), look, ActFace(f), c.width, c.height, face))
                << Key(c) << " face " << f;
            // What the face would be without its pictures: the ground alone, reduced the same way.
            ASSERT_TRUE(canvas.Create(2 * c.width, 2 * c.height, 24) && plain.Create(c.width, c.height, 24));
            canvora::launcher::PaintButtonBackground(look, canvas);
            ASSERT_TRUE(IMAGE_ScaleMasked(&plain, nullptr, &canvas, nullptr, nullptr, nullptr));
            EXPECT_TRUE(HasTwoColours(face)) << Key(c) << " face " << f << " is one colour";
            EXPECT_NE(canvora::tools::PixelBytes(face), canvora::tools::PixelBytes(plain))
                << Key(c) << " face " << f << " shows only its ground";
            const canvora::imaging::ImageAccess from(&face);
            const canvora::imaging::ImageAccess to(&out);
            for (int y = 0; y < c.height; ++y)
                std::memcpy(to.Row(y, f * c.width), from.Row(y), std::size_t(c.width) * 3);
        }
    }

    void RenderPicture(const Case& c, Image& out) {
        ASSERT_TRUE(out.Create(c.width, c.height, 24));
        out.Fill(255, 255, 255);
        const canvora::act::ActHandle handle = library_.Create();
        ASSERT_NE(handle, nullptr);
        ASSERT_EQ(canvora::launcher::LoadActPicture(library_, handle, SourceOf(c.from), c.picture), 1) << Key(c);
        library_.SetQuality(handle, 0.1, c.shift, -1);
        library_.SetLight(handle, c.light.azimuth, c.light.tilt, c.light.intensity, c.light.bevel, c.light.lightScale);
        library_.SetWight(handle, c.weight);
        EXPECT_EQ(library_.Rendering(handle, &out), 1) << Key(c);
        library_.Delete(handle);
        EXPECT_TRUE(HasTwoColours(out)) << Key(c) << " is one colour";
    }

    canvora::act::ActLib library_{CANVORA_PROGRAM_DIR};
    std::map<From, canvora::platform::LoadedModule> modules_;
    std::map<From, canvora::platform::ResourceLookup> lookups_;
};

}  // namespace

TEST_F(UiRenderings, EveryPictureRendersAtItsWindowsSizesAsStored) {
    const canvora::tools::HashTable stored = canvora::tools::ReadHashTable(UI_EXPECTED_HASHES);
    std::filesystem::remove_all(UI_ACTUAL_DIR);
    canvora::tools::HashTable actual;
    for (const Case& c : Cases()) {
        const std::string key = Key(c);
        canvora::platform::MessageRecorder boxes;
        Image picture(VMEM_VIRTUAL);
        if (c.faces) ASSERT_NO_FATAL_FAILURE(RenderFaces(c, picture));
        else ASSERT_NO_FATAL_FAILURE(RenderPicture(c, picture));
        for (const auto& box : boxes.Messages())
            ADD_FAILURE() << key << ": box \"" << box.caption << "\": " << box.text;
        actual[key] = canvora::tools::PixelHash(picture);
        if (canvora::tools::UpdatingExpected()) continue;
        const auto row = stored.find(key);
        if (row != stored.end() && row->second == actual[key]) continue;
        std::filesystem::create_directories(UI_ACTUAL_DIR);
        const std::string png = std::string(UI_ACTUAL_DIR) + "/" + key + ".png";
        const bool written =
            canvora::imgio::ImgioWriteImage(CANVORA_PROGRAM_DIR, png.c_str(), &picture, nullptr, nullptr, 0, 0) == 1;
        ADD_FAILURE() << key << " renders as " << actual[key] << ", stored "
                      << (row == stored.end() ? std::string("nothing") : row->second) << "; the rendering is "
                      << (written ? png : "unwritten (" + png + ")")
                      << ". If the new look is meant, store it with CANVORA_UPDATE_EXPECTED=1.";
    }
    if (canvora::tools::UpdatingExpected()) {
        ASSERT_TRUE(WriteTable(UI_EXPECTED_HASHES, actual)) << UI_EXPECTED_HASHES;
        return;
    }
    for (const auto& [name, hash] : stored)
        if (!actual.count(name)) ADD_FAILURE() << "stored hash of " << name << ", which no picture renders";
}

// Each application carries only its own pictures and the ones they share,
// and asking a set for a picture it lacks is named, not drawn as nothing (so
// this fixture can tell the two sets apart).
TEST_F(UiRenderings, EachSetCarriesItsOwnPicturesAndTheSharedOnes) {
    const canvora::act::ActHandle handle = library_.Create();
    ASSERT_NE(handle, nullptr);
    for (const From from : {From::Launcher, From::Host})
        for (const char* shared : {"ACT_BUTTON_F", "ACT_HI"})
            EXPECT_EQ(library_.LoadRes(handle, lookups_[from], shared), 1) << SourceName(from) << " " << shared;
    canvora::platform::MessageRecorder boxes;
    EXPECT_EQ(library_.LoadRes(handle, lookups_[From::Launcher], "ACT_EASEL"), 0);
    EXPECT_EQ(library_.LoadRes(handle, lookups_[From::Host], "ACT_BAR_LOAD"), 0);
    library_.Delete(handle);
    std::string texts;
    for (const auto& box : boxes.Messages()) texts += box.caption + ": " + box.text + "\n";
    EXPECT_NE(texts.find("ACT_EASEL"), std::string::npos) << texts;
    EXPECT_NE(texts.find("ACT_BAR_LOAD"), std::string::npos) << texts;
}
