// The brush engine tests' fixtures: brush bitmaps served through a lookup
// of the test's own, and the working images with an engine over them.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/random/random_seed.h"
#include "engine1/regions/tests/working_images.h"
#include "engine1/strokes/brush_engine.h"
#include "imaging/testing/test_pictures.h"

namespace canvora::engine1::testing {

// The test module's bitmap resources, as packed bitmaps.
inline std::map<std::string, std::vector<std::uint8_t>>& Bitmaps() {
    static std::map<std::string, std::vector<std::uint8_t>> bitmaps;
    return bitmaps;
}

inline const void* FindBitmap(const char* type, const char* name, std::size_t* size) {
    if (std::string(type) != "BITMAP") return nullptr;
    auto it = Bitmaps().find(name);
    if (it == Bitmaps().end()) return nullptr;
    *size = it->second.size();
    return it->second.data();
}

// A brush bitmap: red from red(x, y), green 128 (neutral texture) unless given.
inline void AddBrush(const std::string& name, int width, int height, std::function<int(int, int)> red,
                     std::function<int(int, int)> green = [](int, int) { return 128; }) {
    auto image = imaging::testing::NewPicture(width, height, 24, [&](int x, int y, std::uint8_t* p) {
        p[0] = 0;
        p[1] = static_cast<std::uint8_t>(green(x, y));
        p[2] = static_cast<std::uint8_t>(red(x, y));
    });
    Bitmaps()[name] = image->ToGlobal();
}

inline int Full(int, int) { return 255; }

// A canvas of one label and one grey, focus 128, and a black work image.
struct Field {
    WorkingImages run;
    BrushEngine engine;
    Field(int width, int height, testing::PixelRule colour = Grey(200),
          testing::ValueRule label = [](int, int) { return 0; },
          testing::ValueRule focus = [](int, int) { return 128; })
        : run(width, height, std::move(colour), std::move(focus), std::move(label)),
          engine(run.canvas.get(), run.work.get(), run.focus.get(), run.labels.get()) {
        engine::SetRandomSeed(1);
    }
    int Work(int x, int y, int k = 0) const { return imaging::testing::ByteAt(*run.work, x, y, k); }
};

}  // namespace canvora::engine1::testing
