// A skill-1 painter of two steps for driving one shared step on pictures of
// the test's own: the first row lets the test set the working images (and
// the material), then runs the step under test; the second looks at the
// result. Its profile is the embedded "PRO" resource of the probe's name.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine1/step_program.h"
#include "engine/planes/image_plane.h"
#include "imaging/testing/test_pictures.h"
#include "platform/program_folder.h"
#include "tests/painter_testing/host_call.h"

namespace canvora::painters1::testing {

class StepProbe : public engine1::StepProgram<StepProbe> {
public:
    explicit StepProbe(const char* name = "StepProbe")
        : StepProgram(platform::JoinPath(platform::ProgramFolder(), "standin"), name) {}
    static std::span<const Row> Program() {
        static constexpr Row steps[] = {{90, &StepProbe::Under}, {100, &StepProbe::Look}};
        return steps;
    }

    std::function<void(engine1::PaintContext1&)> prepare;
    std::function<int(StepProbe&, int)> step;
    int result = -1;
    int percentBefore = -1, percentAfter = -1;
    std::vector<std::uint8_t> canvas, focus, labels;

private:
    int Under(int target) {
        if (prepare) prepare(context);
        percentBefore = percent;
        result = step(*this, target);
        percentAfter = percent;
        return result;
    }
    int Look(int) {
        canvas = imaging::testing::PixelBytes(*context.canvas);
        focus = imaging::testing::PixelBytes(*context.focusPlane);
        labels = imaging::testing::PixelBytes(*context.labelPlane);
        return 1;
    }
};

// A call on a picture of width x height painted by paint(x, y, bgr).
struct ProbeCall : tests::HostCall {
    template <typename Paint>
    ProbeCall(const std::string& script, int width, int height, Paint paint) : HostCall(script, width, height) {
        imaging::testing::MakePicture(image, width, height, 24, paint);
    }
};

// Fills an 8-bit plane by value(x, y).
template <typename Value>
void FillPlane(Image* plane, Value value) {
    const engine::ImagePlane p = engine::PlaneOf(plane);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) p.Row(y)[x] = static_cast<std::uint8_t>(value(x, y));
}

// Channel k (0 blue, 1 green, 2 red) of pixel (x, y) in a 24-bit picture's bytes.
inline int At(const std::vector<std::uint8_t>& bytes, int width, int x, int y, int k) {
    return bytes[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3 + static_cast<std::size_t>(k)];
}

}  // namespace canvora::painters1::testing
