// Banded drawing: the calls a device receives, their rectangles and rows.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "act/image/stretch_banded.h"
#include "imaging/image.h"
#include "imaging/image_access.h"

namespace {

struct Received {
    StretchCall call;
    std::vector<std::uint8_t> topRow;  // the band's top row as the device sees it
};

class Recorder {
public:
    StretchDevice device = [this](const StretchCall& call) {
        Received r{call, {}};
        const std::size_t stride = std::size_t((call.srcWidth * call.info->biBitCount + 31) / 32) * 4;
        const auto* bits = static_cast<const std::uint8_t*>(call.bits);
        if (call.srcY == 0) {
            const std::size_t top = std::size_t(call.srcHeight - 1);
            r.topRow.assign(bits + top * stride, bits + top * stride + 3);
        }
        calls.push_back(r);
        return call.srcHeight;
    };
    std::vector<Received> calls;
};

// A 24-bit picture whose every stored row is filled with its row number (mod 256).
struct Picture {
    Picture(int width, int height) {
        EXPECT_TRUE(image.Create(width, height, 24));
        canvora::imaging::ImageAccess access(&image);
        for (int y = 0; y < height; ++y) std::memset(access.Row(y), y & 255, std::size_t(image.rowBytes));
    }
    int Draw(const StretchDevice* device, int dw, int dh, int sw, int sh) {
        const std::uint8_t* dib = image.MapDIB();
        return IMAGE_StretchBanded(device, 10, 20, dw, dh, 0, 0, sw, sh, dib + 40 + image.paletteBytes,
                                   reinterpret_cast<const BitmapInfoHeader*>(dib), 0, 0xCC0020);
    }
    Image image;
};

TEST(StretchBanded, UpToTheLimitIsOneCallUnchanged) {
    Picture picture(4000, 1333);
    Recorder recorder;
    EXPECT_EQ(picture.Draw(&recorder.device, 800, 300, 4000, 1333), 1333);
    ASSERT_EQ(recorder.calls.size(), 1u);
    const StretchCall& c = recorder.calls[0].call;
    EXPECT_EQ(c.destX, 10);
    EXPECT_EQ(c.destHeight, 300);
    EXPECT_EQ(c.srcHeight, 1333);
}

TEST(StretchBanded, BeyondItBandsTileTheDestinationFromTheTop) {
    Picture picture(4000, 1334);
    Recorder recorder;
    EXPECT_EQ(picture.Draw(&recorder.device, 800, 667, 4000, 1334), 1);
    ASSERT_EQ(recorder.calls.size(), 2u);
    const StretchCall& first = recorder.calls[0].call;
    const StretchCall& second = recorder.calls[1].call;
    EXPECT_EQ(first.srcHeight, 1333);
    EXPECT_EQ(second.srcHeight, 1);
    EXPECT_EQ(first.destY, 20);  // the upper part
    EXPECT_EQ(first.destHeight, 667 * 1333 / 1334);
    EXPECT_EQ(second.destY, 20 + first.destHeight);
    EXPECT_EQ(first.destHeight + second.destHeight, 667);
    // The first band's top row is the picture's top row (stored row 1333);
    // the second band is its bottom row (stored row 0).
    EXPECT_EQ(recorder.calls[0].topRow, (std::vector<std::uint8_t>{1333 & 255, 1333 & 255, 1333 & 255}));
    EXPECT_EQ(recorder.calls[1].topRow, (std::vector<std::uint8_t>{0, 0, 0}));
}

TEST(StretchBanded, RefusesNullsEmptySizesAndARectangleOutsideTheBitmap) {
    Picture picture(4000, 1334);
    Recorder recorder;
    EXPECT_EQ(picture.Draw(nullptr, 800, 600, 4000, 1334), -1);
    EXPECT_EQ(picture.Draw(&recorder.device, 0, 600, 4000, 1334), -1);
    EXPECT_EQ(picture.Draw(&recorder.device, 800, 600, 4000, -1), -1);
    EXPECT_EQ(picture.Draw(&recorder.device, 800, 600, 4000, 1400), -1);  // rows the bitmap lacks
    EXPECT_TRUE(recorder.calls.empty());
}

}  // namespace
