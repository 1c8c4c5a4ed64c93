// Small pictures for the rendering tests: actc's text form read into records,
// a request made from the picture's header as a caller makes it, and pixels
// read back by display row.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "act/format/act_text.h"
#include "act/render/compose/picture_renderer.h"
#include "imaging/image.h"

namespace canvora::act::testing {

inline ActPicture PictureFromText(const std::string& text) {
    std::string error;
    auto picture = ReadActText(text, error);
    EXPECT_TRUE(picture) << error;
    return picture ? *picture : ActPicture{};
}

// A request drawing the picture's extent onto the whole target with the
// header's shift, light, layers and wrap.
inline RenderRequest RequestFor(Image& target, const ActHeader& header) {
    RenderRequest request;
    request.target = &target;
    request.shift = header.shift;
    request.wrap = header.wrap != 0;
    request.view = ViewTransform::ForRendering({0, 0, static_cast<int>(header.width), static_cast<int>(header.height)},
                                               {0, 0, target.width, target.height}, header.shift);
    request.light = {header.azimuth, header.tilt, header.intensity, header.bevel, 256};
    request.layerCount = std::clamp<int>(header.layerCount, 1, 3);
    request.layerHeights = {header.layerHeights[0], header.layerHeights[1], header.layerHeights[2]};
    request.backgroundRed = header.red;
    request.backgroundGreen = header.green;
    request.backgroundBlue = header.blue;
    return request;
}

struct Rgb {
    int red, green, blue;
    bool operator==(const Rgb&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "(" << c.red << ", " << c.green << ", " << c.blue << ")";
}

// Pixel x of display row y (0 at the top).
inline Rgb PixelAt(const Image& image, int x, int y) {
    const std::uint8_t* p = image.GetRow(image.height - 1 - y, x);
    const Rgb c{p[2], p[1], p[0]};
    image.Release();
    return c;
}

inline std::vector<std::uint8_t> BytesOf(const Image& image) {
    const std::uint8_t* bits = image.MapBits();
    std::vector<std::uint8_t> bytes(bits, bits + image.pixelBytes);
    image.Release();
    return bytes;
}

// A target of the size filled with one colour.
inline void MakeTarget(Image& image, int width, int height, Rgb fill) {
    ASSERT_EQ(image.Create(width, height, 24), 1);
    ASSERT_EQ(image.Fill(fill.red, fill.green, fill.blue), 1);
}

// Renders the text picture onto a fresh target of the given colour.
inline void RenderText(PictureRenderer& renderer, const std::string& text, Image& target, int width, int height,
                       Rgb fill = {255, 255, 255}) {
    const ActPicture picture = PictureFromText(text);
    MakeTarget(target, width, height, fill);
    renderer.Render(picture.body.records, RequestFor(target, picture.header));
}

}  // namespace canvora::act::testing
