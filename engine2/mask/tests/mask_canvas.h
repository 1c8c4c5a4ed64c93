// A painting context of small canvases for the region mask tests, and a
// mask that fills without an analysis.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/color/color_distance.h"
#include "engine2/mask/ka_mask.h"
#include "imaging/testing/test_pictures.h"
#include "platform/message_recorder.h"

namespace canvora::engine2 {

using canvora::imaging::testing::ByteAt;
using canvora::imaging::testing::CreatePicture;
using canvora::imaging::testing::PaintPixels;

struct Bgr {
    int b, g, r;
    bool operator==(const Bgr&) const = default;
};

inline void PrintTo(const Bgr& c, std::ostream* out) { *out << "(b" << c.b << " g" << c.g << " r" << c.r << ")"; }

// A painting context of canvas size w x h: the front canvas A is the picture,
// B the destination, and the region map is set by the test.
class MaskCanvasTest : public ::testing::Test {
protected:
    void SetUpCanvas(int w, int h) {
        for (Image* image : {&canvasA, &canvasB}) CreatePicture(*image, w, h, 24);
        for (Image* image : {&focus, &region}) CreatePicture(*image, w, h, 8);
        context.canvasA = &canvasA;
        context.canvasB = &canvasB;
        context.focusPlane = &focus;
        context.regionMap = &region;
        context.front = 1;
        context.colorDistance = &distance;
        context.cancel = &cancel;
        context.canvasWidth = w;
        context.canvasHeight = h;
    }

    // Region map from rows of text, top row of the text = stored row 0; each
    // character is its index as ch - '0', so 'a' is 49 and 'z' 74.
    void SetIndex(const std::vector<std::string>& rows) {
        SetUpCanvas(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
        PaintPixels(region, [&](int x, int y, std::uint8_t* p) { *p = static_cast<std::uint8_t>(rows[y][x] - '0'); });
    }

    // A mask whose fill reads the front canvas and writes the back one, as
    // the brush painters use it, without a palette of its own.
    template <typename Mask = KaMask>
    std::unique_ptr<Mask> FillOnly() {
        auto mask = std::make_unique<Mask>(&context);
        // Reform fails without an analysis, but keeps the canvases it was given.
        canvora::platform::MessageRecorder boxes;
        EXPECT_EQ(mask->Reform(&canvasB, &canvasA, RegionParts{}, 0, nullptr, nullptr), 0);
        return mask;
    }

    static Bgr PixelOf(const Image& image, int x, int y) {
        return {ByteAt(image, x, y, 0), ByteAt(image, x, y, 1), ByteAt(image, x, y, 2)};
    }

    PaintContext context;
    engine::ColorDistance distance;
    Image canvasA, canvasB, focus, region;
    int cancel = 0;
};

}  // namespace canvora::engine2
