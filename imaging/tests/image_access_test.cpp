// ImageAccess ends an access sequence however its scope is left, and the
// operations built on it leave no picture mapped when a mapping fails.
#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

#include "imaging/image.h"
#include "imaging/block/block_border.h"
#include "imaging/image_access.h"
#include "imaging/operations/image_trim.h"
#include "support/ka_failure.h"

using canvora::imaging::ImageAccess;

namespace {

std::vector<int> gReports;
int Record(int percent) {
    gReports.push_back(percent);
    return 0;
}

// A picture in a memory file whose height claims rows its store does not
// hold: mapping the first of them fails with -1.
struct LyingPicture {
    Image image{VMEM_SECTION};
    LyingPicture() {
        EXPECT_TRUE(image.Create(4, 4, 24));
        image.height = 1 << 20;
    }
    ~LyingPicture() { image.height = 4; }
};

int FailureCode(auto&& operation) {
    try {
        operation();
    } catch (const canvora::support::KaFailure& failure) {
        return failure.code;
    }
    return 0;
}

TEST(ImageAccess, EndsTheSequenceWhenTheScopeEndsAlsoThroughAFailure) {
    for (const bool fail : {false, true}) {
        Image image(VMEM_SECTION);
        ASSERT_TRUE(image.Create(8, 8, 8));
        image.progressCallback = &Record;
        gReports.clear();
        try {
            ImageAccess access(&image);
            access.Row(3)[2] = 42;
            EXPECT_EQ(image.viewState, 4);
            if (fail) canvora::support::RaiseFailure(canvora::support::kUnknownFailure);
        } catch (const canvora::support::KaFailure&) {
        }
        EXPECT_EQ(image.viewState, 0) << (fail ? "failed" : "plain");
        ASSERT_FALSE(gReports.empty());
        EXPECT_EQ(gReports.back(), 0) << "Release reports 0";
        image.progressCallback = nullptr;
        EXPECT_EQ(image.GetRow(3)[2], 42);
        image.Release();
    }
    ImageAccess<Image> none(nullptr);  // an optional mask: nothing to end
}

TEST(ImageAccess, AConstPictureIsReadWithoutACast) {
    Image image(VMEM_SECTION);
    ASSERT_TRUE(image.Create(5, 3, 24));
    image.GetRow(1, 2)[1] = 77;
    image.Release();
    const Image& picture = image;
    const ImageAccess access(&picture);
    static_assert(std::is_same_v<decltype(access.Row(0)), const std::uint8_t*>);
    static_assert(std::is_same_v<decltype(access.Palette()), const std::uint8_t*>);
    static_assert(std::is_same_v<decltype(picture.GetRow(0)), const std::uint8_t*>);
    EXPECT_EQ(access.Row(1, 2)[1], 77);
    EXPECT_EQ(access.Header()->biWidth, 5);
}

TEST(ImageAccess, FreesABlockBufferItMade) {
    Image image;
    ASSERT_TRUE(image.Create(6, 6, 8));
    {
        ImageAccess access(&image);
        ASSERT_NE(access.InitBlock(2, BOUND_MIRROR), nullptr);
        EXPECT_NE(image.blockBase, nullptr);
    }
    EXPECT_EQ(image.blockBase, nullptr);
    // A buffer the caller made stays when the access only reads rows, and
    // when its own request is refused.
    ASSERT_NE(image.InitBlock(1, BOUND_CLAMP), nullptr);
    { const ImageAccess access(&image); }
    EXPECT_NE(image.blockBase, nullptr);
    Image oneBit;
    ASSERT_TRUE(oneBit.Create(16, 2, 1));
    {
        ImageAccess access(&oneBit);
        EXPECT_EQ(access.InitBlock(1, BOUND_CLAMP), nullptr);
    }
}

// Copying from, and trimming, a picture whose rows cannot all be mapped fails
// with -1 and leaves neither picture mapped.
TEST(ImageAccess, AFailedMappingLeavesNoPictureMapped) {
    {
        LyingPicture source;
        Image copy(VMEM_SECTION);
        EXPECT_EQ(FailureCode([&] { copy.Copy(&source.image); }), canvora::support::kOutOfMemory);
        EXPECT_EQ(source.image.viewState, 0);
        EXPECT_EQ(copy.viewState, 0);
    }
    {
        LyingPicture picture;
        ImageRect r{0, 0, 4, 1 << 20};
        EXPECT_EQ(FailureCode([&] { IMAGE_Trim(&picture.image, &r, 0); }), canvora::support::kOutOfMemory);
        EXPECT_EQ(picture.image.viewState, 0);
    }
}

}  // namespace
