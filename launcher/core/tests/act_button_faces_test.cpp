// The faces of an ACT button, drawn with a picture that covers its whole
// extent in red and a focus frame in blue, so each pixel says what the face
// laid there: the picture's place, the press offset, the half weight of the
// inactive face, the ground under the button, and a face without Act.dl.
// Pixels are read two away from the pictures' edges, which the reduction
// from twice the size softens.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "act/client/act_lib.h"
#include "imaging/image.h"
#include "imaging/image_access.h"
#include "launcher/core/act_button_faces.h"
#include "platform/message_recorder.h"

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

}  // namespace
}  // namespace canvora::launcher
