// The faces of an ACT button, drawn with a picture that covers its whole
// extent in red and a focus frame in blue, so each pixel says what the face
// laid there: the picture's place, the press offset, the half weight of the
// inactive face, the ground under the button, and a face without Act.dl.
// Pixels are read two away from the pictures' edges, which the reduction
// from twice the size softens.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>

#include "act/client/act_lib.h"
#include "imaging/image.h"
#include "imaging/image_access.h"
#include "launcher/core/act_button_faces.h"
#include "launcher/core/act_face_set.h"
#include "platform/message_recorder.h"
#include "platform/testing/temp_folder.h"

namespace canvora::launcher {
namespace {

using Pixel = std::array<int, 3>;  // R, G, B
constexpr Pixel kRed{255, 0, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255};

// Pixel (x, y) of a face, rows counted from the top.
Pixel At(const Image& face, int x, int y) {
    const imaging::ImageAccess access(&face);
    const std::uint8_t* p = access.Row(face.height - 1 - y, x);
    return {p[2], p[1], p[0]};
}

class ActButtonFaces : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(library_.Loaded()) << library_.Failure(); }

    void Make(ActFace which, const ActButtonLook& look, Image& face) {
        EXPECT_TRUE(MakeActFace(library_, source_, look, which, kSide, kSide, face));
    }
    static ActButtonLook Square() {
        ActButtonLook look;
        look.picture = "SQUARE";
        return look;
    }

    static constexpr int kSide = 20;  // press offset 2: the picture keeps 2 pixels free right and below
    act::ActLib library_{CANVORA_PROGRAM_DIR};
    ActPictureSource source_{nullptr, ACT_FACES_DIR};
};

TEST_F(ActButtonFaces, UpAndFocusFacesLeaveThePressMarginOnTheRightAndBelow) {
    Image up(VMEM_VIRTUAL);
    Make(ActFace::Up, Square(), up);
    EXPECT_EQ(At(up, 0, 0), kRed);
    EXPECT_EQ(At(up, kSide - 5, kSide - 5), kRed);
    EXPECT_EQ(At(up, kSide - 1, 5), kWhite) << "the margin shows the ground (white without one)";
    EXPECT_EQ(At(up, 5, kSide - 1), kWhite);

    // The focus frame lies under the picture in the same place.
    Image focus(VMEM_VIRTUAL);
    Make(ActFace::Focus, Square(), focus);
    EXPECT_EQ(At(focus, 0, 0), kRed);
    EXPECT_EQ(At(focus, kSide - 1, kSide - 1), kWhite);
}

TEST_F(ActButtonFaces, TheDownFaceMovesThePictureByThePressOffsetOverTheFrame) {
    Image down(VMEM_VIRTUAL);
    Make(ActFace::Down, Square(), down);
    EXPECT_EQ(At(down, 0, 0), kBlue) << "the frame stays where it rests";
    EXPECT_EQ(At(down, 0, 10), kBlue);
    EXPECT_EQ(At(down, 4, 4), kRed);
    EXPECT_EQ(At(down, kSide - 3, kSide - 3), kRed) << "the picture reaches into the margin the others keep";
}

TEST_F(ActButtonFaces, TheInactiveFaceIsThePictureAtHalfWeight) {
    Image face(VMEM_VIRTUAL);
    Make(ActFace::Inactive, Square(), face);
    const Pixel inactive = At(face, 5, 5);
    EXPECT_EQ(inactive[0], 255);
    EXPECT_NEAR(inactive[1], 127, 1);
    EXPECT_NEAR(inactive[2], 127, 1);
}

TEST_F(ActButtonFaces, TheGroundIsThePartOfTheOwnersPictureUnderTheButton) {
    // An owner's picture black on its top half, white below; the button sits
    // across the middle, its place counted from the top.
    Image owner(VMEM_VIRTUAL);
    ASSERT_TRUE(owner.Create(60, 40, 24));
    owner.Fill(255, 255, 255);
    {
        const imaging::ImageAccess access(&owner);
        for (int y = 20; y < 40; ++y) std::fill_n(access.Row(y), 60 * 3, 0);  // stored rows 20.. are the top half
    }
    ActButtonLook look = Square();
    look.background = &owner;
    look.place = {10, 10, 10 + kSide, 10 + kSide};
    Image up(VMEM_VIRTUAL);
    Make(ActFace::Up, look, up);
    EXPECT_EQ(At(up, kSide - 1, 2), (Pixel{0, 0, 0})) << "upper margin over the black half";
    EXPECT_EQ(At(up, kSide - 1, kSide - 4), kWhite) << "lower margin over the white half";
}

TEST(ActButtonFacesWithoutAct, AFaceWithoutActDlIsItsGroundAndSaysItWasNotDrawn) {
    platform::MessageRecorder boxes;
    const act::ActLib missing("/nonexistent-folder");
    Image face(VMEM_VIRTUAL);
    ActButtonLook look;
    look.picture = "SQUARE";
    EXPECT_FALSE(MakeActFace(missing, ActPictureSource{nullptr, ACT_FACES_DIR}, look, ActFace::Focus, 8, 8, face));
    ASSERT_TRUE(face.valid);
    EXPECT_EQ(At(face, 4, 4), kWhite);
    EXPECT_FALSE(boxes.Messages().empty()) << "the binding names the missing library";
}


TEST(ActFaceChoice, DisabledBeatsPressedBeatsHovered) {
    struct Case {
        bool enabled, down, hovered;
        ActFace face;
    };
    const Case cases[] = {
        {true, false, false, ActFace::Up},       {true, false, true, ActFace::Focus},
        {true, true, false, ActFace::Down},      {true, true, true, ActFace::Down},
        {false, true, true, ActFace::Inactive},  {false, false, false, ActFace::Inactive},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseActFace(c.enabled, c.down, c.hovered), c.face) << c.enabled << c.down << c.hovered;
}

// The face cache: four files per picture in a folder of the test's own.
class ActFaceCacheTest : public testing::Test {
protected:
    ActButtonLook Look() const {
        ActButtonLook look;
        look.picture = "SQUARE";
        return look;
    }
    int Make(const act::ActLib& library, ActFaceSet& set, int side = 12) {
        return set.Make(library, ActPictureSource{nullptr, ACT_FACES_DIR}, Look(), cache_, side, side);
    }
    std::uintmax_t FileSize(ActFace which) const {
        std::error_code error;
        const auto size = std::filesystem::file_size(ActFaceCachePath(cache_, "SQUARE", which), error);
        return error ? 0 : size;
    }
    static constexpr int kAll = ActFaceSet::Bit(ActFace::Up) | ActFaceSet::Bit(ActFace::Down) |
                                ActFaceSet::Bit(ActFace::Focus) | ActFaceSet::Bit(ActFace::Inactive);

    platform::testing::TempFolder folder_;
    ActFaceCache cache_{folder_.Path(), CANVORA_PROGRAM_DIR};
};

TEST_F(ActFaceCacheTest, LaterButtonsReadTheCacheAndOneDeletedFileRendersOnlyThatFace) {
    const act::ActLib library(CANVORA_PROGRAM_DIR);
    ActFaceSet first;
    EXPECT_EQ(Make(library, first), kAll) << "an empty cache renders every face";
    for (const ActFace which : {ActFace::Up, ActFace::Down, ActFace::Focus, ActFace::Inactive})
        EXPECT_GT(FileSize(which), 0u) << kActFaceSuffixes[static_cast<int>(which)];
    EXPECT_EQ(Make(library, first), 0) << "faces of the size already made stay";

    ActFaceSet second;
    EXPECT_EQ(Make(library, second), 0) << "a later start reads them all";
    EXPECT_EQ(At(second.Face(ActFace::Down), 0, 0), kBlue);

    std::filesystem::remove(ActFaceCachePath(cache_, "SQUARE", ActFace::Inactive));
    ActFaceSet third;
    EXPECT_EQ(Make(library, third), ActFaceSet::Bit(ActFace::Inactive));

    // Another size (another screen) renders them all again and overwrites the files.
    EXPECT_EQ(Make(library, third, 14), kAll);
    ActFaceSet fourth;
    EXPECT_EQ(Make(library, fourth, 14), 0);
}

TEST_F(ActFaceCacheTest, EmptyOrMisfitFilesAreRenderedAgain) {
    const act::ActLib library(CANVORA_PROGRAM_DIR);
    // The empty placeholders the application lays out at its start.
    for (const ActFace which : {ActFace::Up, ActFace::Down, ActFace::Focus, ActFace::Inactive})
        std::ofstream(ActFaceCachePath(cache_, "SQUARE", which));
    ActFaceSet set;
    EXPECT_EQ(Make(library, set), kAll);
    EXPECT_EQ(At(set.Face(ActFace::Up), 2, 2), kRed);
    ASSERT_TRUE(set.Ready());
    EXPECT_EQ(set.Width(), 12);
}

TEST_F(ActFaceCacheTest, WithoutActDlNoFaceIsWrittenSoTheNextStartRendersThem) {
    platform::MessageRecorder boxes;
    const act::ActLib missing("/nonexistent-folder");
    ActFaceSet set;
    EXPECT_EQ(Make(missing, set), kAll);
    ASSERT_TRUE(set.Ready()) << "the button still shows its plain faces";
    EXPECT_EQ(At(set.Face(ActFace::Up), 4, 4), kWhite);
    for (const ActFace which : {ActFace::Up, ActFace::Down, ActFace::Focus, ActFace::Inactive})
        EXPECT_EQ(FileSize(which), 0u);

    const act::ActLib library(CANVORA_PROGRAM_DIR);
    ActFaceSet later;
    EXPECT_EQ(Make(library, later), kAll);
    EXPECT_EQ(At(later.Face(ActFace::Up), 2, 2), kRed);
}

}  // namespace
}  // namespace canvora::launcher
