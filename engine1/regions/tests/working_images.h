// A skill-1 context with its four working images made in the test: canvas
// and work 24 bits, focus and label planes 8 bits, all one size.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine1/paint_context1.h"
#include "imaging/image.h"
#include "imaging/testing/test_pictures.h"

namespace canvora::engine1::testing {

using PixelRule = std::function<void(int x, int y, std::uint8_t* pixel)>;
using ValueRule = std::function<int(int x, int y)>;

// Writes three bytes per pixel, so it suits the 24-bit images; the 8-bit planes take Values
// instead.
inline PixelRule Grey(int value) {
    return [value](int, int, std::uint8_t* p) { p[0] = p[1] = p[2] = static_cast<std::uint8_t>(value); };
}

// Writes one byte per pixel. The cast wraps, so a rule returning 256 stores 0 and one returning -1
// stores 255.
inline PixelRule Values(ValueRule rule) {
    return [rule](int x, int y, std::uint8_t* p) { *p = static_cast<std::uint8_t>(rule(x, y)); };
}

// A 256-entry curve table with every entry v.
inline std::array<std::uint8_t, 256> FilledTable(int v) {
    std::array<std::uint8_t, 256> t;
    t.fill(static_cast<std::uint8_t>(v));
    return t;
}

// Owns the four images, while the context holds plain pointers to them. The fixture therefore has
// to outlive any painter built on its context.
struct WorkingImages {
    PaintContext1 context;
    std::unique_ptr<Image> canvas, work, focus, labels;

    // The work image starts black, which lets a test tell painted pixels from untouched ones.
    WorkingImages(int width, int height, PixelRule colour, ValueRule focusRule, ValueRule labelRule)
        : canvas(imaging::testing::NewPicture(width, height, 24, colour)),
          work(imaging::testing::NewPicture(width, height, 24, Grey(0))),
          focus(imaging::testing::NewPicture(width, height, 8, Values(std::move(focusRule)))),
          labels(imaging::testing::NewPicture(width, height, 8, Values(std::move(labelRule)))) {
        Bind(width, height);
    }

    // Flat images made at once, for the large fixtures.
    WorkingImages(int width, int height, int grey, int focusValue, int label)
        : canvas(std::make_unique<Image>()), work(std::make_unique<Image>()), focus(std::make_unique<Image>()),
          labels(std::make_unique<Image>()) {
        imaging::testing::CreatePicture(*canvas, width, height, 24);
        imaging::testing::CreatePicture(*work, width, height, 24);
        imaging::testing::CreatePicture(*focus, width, height, 8);
        imaging::testing::CreatePicture(*labels, width, height, 8);
        // Whole-image fills take the place of a rule call for each pixel, which would be slow at
        // millions of pixels.
        canvas->Fill(grey, grey, grey);
        focus->FillValue(focusValue);
        labels->FillValue(label);
        Bind(width, height);
    }

private:
    // Sets just the size and the image pointers. The palette and its count are left to the test,
    // which fills them in before it uses labels.
    void Bind(int width, int height) {
        context.canvasWidth = width;
        context.canvasHeight = height;
        context.canvas = canvas.get();
        context.work = work.get();
        context.focusPlane = focus.get();
        context.labelPlane = labels.get();
    }
};

}  // namespace canvora::engine1::testing
