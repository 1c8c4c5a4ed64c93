// A two-step painter for testing the run loop end to end: step 0 inverts the
// picture, step 1 warms it. "Fail=<code>" in the script raises that code in
// step 1 (a code of 1 throws a non-integer failure), to exercise the error path.
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "engine2/painter_module.h"
#include "engine2/progress_span.h"
#include "support/ka_failure.h"

namespace {

// Paints in two passes over the picture, each reading the front canvas and writing the back one.
// Step picks the pass from stepCounter, and Run flips the canvases and advances the counter after
// its last row, so the second pass reads the first one's result. A pass that is told to stop
// returns 0 before either happens.
class TestExpert : public canvora::engine2::ExpertBase {
public:
    explicit TestExpert(const std::string& folder) : ExpertBase(folder) { SetProgram("TestPainter", 2); }

    int Step() override {
        switch (stepCounter) {
            case 0: return Run("Invert", 50, [](std::uint8_t v) { return std::uint8_t(255 - v); }, false);
            case 1: return Run("Tint", 100, [](std::uint8_t v) { return v; }, true);
            default: return 0;
        }
    }

private:
    template <typename Map>
    int Run(const char* tag, int target, Map map, bool warm) {
        context.SetTag(tag);
        Image* in = context.Front();
        Image* out = context.Back();
        const int parts = 10;
        canvora::engine2::ProgressSpan progress(*this, target, parts);
        const int rows = in->height;
        for (int part = 0; part < parts; ++part) {
            // Splits the rows without gaps or overlap: 25 rows give bounds 0, 2, 5, 7, 10 and so
            // on. With fewer than ten rows some parts are empty but still report progress.
            for (int y = rows * part / parts; y < rows * (part + 1) / parts; ++y) {
                const std::uint8_t* src = in->GetRow(y);
                std::uint8_t* dst = out->GetRow(y);
                for (int x = 0; x < in->width; ++x) {
                    dst[3 * x + 0] = map(src[3 * x + 0]);
                    dst[3 * x + 1] = map(src[3 * x + 1]);
                    const int r = map(src[3 * x + 2]);
                    // Adds an eighth of the distance to 255, so it cannot overflow: 55 becomes 80
                    // and 255 stays 255.
                    dst[3 * x + 2] = std::uint8_t(warm ? r + (255 - r) / 8 : r);
                }
            }
            if (warm && part == 3) FailIfAsked();
            if (!progress.Advance()) return 0;
        }
        context.Flip();
        ++stepCounter;
        return 1;
    }

    void FailIfAsked() {
        const char* script = record->Script;
        const char* key = script ? std::strstr(script, "Fail=") : nullptr;
        // A null script or one without the key raises nothing.
        if (!key) return;
        const int code = std::atoi(key + 5);
        if (code == 1) throw std::runtime_error("not an integer failure");
        if (code == -1) throw std::bad_alloc();
        canvora::support::RaiseFailure(code);
    }
};

}  // namespace

KA2_PAINTER_MODULE(TestExpert)
