// Fixtures of the stroke renderer tests: a small painting context with its
// canvases, focus plane and region map, brushes made pixel by pixel, and
// "BRS" resources served through a lookup of the test's own.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "engine2/paint_context.h"
#include "engine2/strokes/brush_format.h"
#include "imaging/image.h"
#include "imaging/testing/test_pictures.h"

namespace canvora::engine2::testing {

// A context of canvas size w x h: the front canvas A, the back canvas B, the
// focus plane and the region map, all black until a test paints them.
struct StrokeScene {
    StrokeScene(int w, int h) {
        for (Image* image : {&front, &back}) imaging::testing::CreatePicture(*image, w, h, 24);
        for (Image* image : {&focus, &index}) imaging::testing::CreatePicture(*image, w, h, 8);
        context.canvasWidth = w;
        context.canvasHeight = h;
        context.canvasA = &front;
        context.canvasB = &back;
        context.focusPlane = &focus;
        context.regionMap = &index;
        context.front = 1;
        context.cancel = &cancel;
        context.ImageID = 7;
        context.baseStrokeSize = 100;
    }

    PaintContext context;
    Image front, back, focus, index;
    int cancel = 0;
};

// A 24-bit brush image: byte 1 texture(x, y), byte 2 shape(x, y), stored rows.
template <typename Shape, typename Texture>
void MakeBrush(Image& brush, int w, int h, Shape shape, Texture texture) {
    imaging::testing::MakePicture(brush, w, h, 24, [&](int x, int y, std::uint8_t* p) {
        p[0] = 0;
        p[1] = static_cast<std::uint8_t>(texture(x, y));
        p[2] = static_cast<std::uint8_t>(shape(x, y));
    });
}

// A "BRS" resource of one shape plane in row runs, one run per pixel. Plane
// values are odd or 0, as the format stores them.
inline std::vector<std::uint8_t> ShapeOnlyBrush(int w, int h, std::uint8_t value) {
    BrushHeader header;
    header.width = w;
    header.height = h;
    header.coding[kShapePlane] = kRowRuns;
    std::vector<std::uint8_t> planes;
    for (int y = 0; y < h; ++y) {
        planes.push_back(static_cast<std::uint8_t>(w & 0xFF));
        planes.push_back(static_cast<std::uint8_t>(w >> 8));
        // An even coded byte is one pixel of that byte with its low bit set.
        for (int x = 0; x < w; ++x) planes.push_back(static_cast<std::uint8_t>(value & ~1));
    }
    header.payloadBytes = static_cast<std::int32_t>(planes.size());
    std::vector<std::uint8_t> resource(kBrushHeaderBytes);
    WriteBrushHeader(header, resource.data());
    resource.insert(resource.end(), planes.begin(), planes.end());
    return resource;
}

// The "BRS" resources a test lookup serves, by name.
inline std::map<std::string, std::vector<std::uint8_t>>& TestBrushes() {
    static std::map<std::string, std::vector<std::uint8_t>> brushes;
    return brushes;
}

inline const void* FindTestBrush(const char* type, const char* name, std::size_t* size) {
    if (std::string(type) != "BRS") return nullptr;
    const auto found = TestBrushes().find(name);
    if (found == TestBrushes().end()) return nullptr;
    *size = found->second.size();
    return found->second.data();
}

}  // namespace canvora::engine2::testing
