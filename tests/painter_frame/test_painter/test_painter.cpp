// A two-step painter for testing the painter frame end to end: step 0 inverts
// the picture, step 1 warms its red by the share its profile gives. "Fail=<code>"
// in the script raises that code in step 1 (a code of 1 throws a non-integer
// failure), to exercise the error path.
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "engine2/painter_module.h"
#include "engine2/progress_span.h"
#include "engine2/step_program.h"
#include "support/ka_failure.h"

namespace {

using canvora::engine2::CanvasAfter;

class TestExpert : public canvora::engine2::StepProgram<TestExpert> {
public:
    explicit TestExpert(const std::string& folder) : StepProgram(folder, "TestPainter") {}

    static std::span<const Row> Program() {
        static constexpr Row steps[] = {
            {"Invert", 50, &TestExpert::Invert, CanvasAfter::Flip},
            {"Tint", 100, &TestExpert::Tint, CanvasAfter::Flip},
        };
        return steps;
    }

private:
    int Invert(int target) {
        return MapRows(target, [](std::uint8_t v) { return std::uint8_t(255 - v); }, 0.0, false);
    }

    int Tint(int target) {
        const double share = GetClamped(context.Color, "Tint", "Share", 0.0, 1.0);
        return MapRows(target, [](std::uint8_t v) { return v; }, share, true);
    }

    // Front to back through map, red moved by share toward 255; ten reports.
    template <typename Map>
    int MapRows(int target, Map map, double share, bool mayFail) {
        Image* in = context.Front();
        Image* out = context.Back();
        const int parts = 10;
        canvora::engine2::ProgressSpan progress(*this, target, parts);
        const int rows = in->height;
        for (int part = 0; part < parts; ++part) {
            for (int y = rows * part / parts; y < rows * (part + 1) / parts; ++y) {
                const std::uint8_t* src = in->GetRow(y);
                std::uint8_t* dst = out->GetRow(y);
                for (int x = 0; x < in->width; ++x) {
                    dst[3 * x + 0] = map(src[3 * x + 0]);
                    dst[3 * x + 1] = map(src[3 * x + 1]);
                    const int r = map(src[3 * x + 2]);
                    dst[3 * x + 2] = std::uint8_t(r + static_cast<int>((255 - r) * share));
                }
            }
            if (mayFail && part == 3) FailIfAsked();
            if (!progress.Advance()) return 0;
        }
        progress.Finish();
        return 1;
    }

    void FailIfAsked() {
        const char* script = record->Script;
        const char* key = script ? std::strstr(script, "Fail=") : nullptr;
        if (!key) return;
        const int code = std::atoi(key + 5);
        if (code == 1) throw std::runtime_error("not an integer failure");
        if (code == -1) throw std::bad_alloc();
        canvora::support::RaiseFailure(code);
    }
};

}  // namespace

KA2_PAINTER_MODULE(TestExpert)
