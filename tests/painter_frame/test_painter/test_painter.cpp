// A two-step painter for testing the painter frame end to end: step 0 inverts
// the picture, step 1 warms its red by the share its profile gives. "Fail=<code>"
// in the script raises that code in step 1 (a code of 1 throws a non-integer
// failure), to exercise the error path.
#include <cstdint>
#include <cstring>

#include "engine/frame/painter_module.h"
#include "engine2/progress_span.h"
#include "engine2/step_program.h"
#include "tests/painter_frame/asked_failure.h"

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
        return MapRows(target, false, [](const std::uint8_t* src, std::uint8_t* dst, std::size_t bytes) {
            // 255 - v for every byte, eight at a time.
            std::size_t i = 0;
            for (; i + 8 <= bytes; i += 8) {
                std::uint64_t word;
                std::memcpy(&word, src + i, 8);
                word = ~word;
                std::memcpy(dst + i, &word, 8);
            }
            for (; i < bytes; ++i) dst[i] = static_cast<std::uint8_t>(255 - src[i]);
        });
    }

    int Tint(int target) {
        const double share = GetClamped(context.Color, "Tint", "Share", 0.0, 1.0);
        std::uint8_t red[256];
        for (int v = 0; v < 256; ++v) red[v] = std::uint8_t(v + static_cast<int>((255 - v) * share));
        return MapRows(target, true, [&red](const std::uint8_t* src, std::uint8_t* dst, std::size_t bytes) {
            std::memcpy(dst, src, bytes);
            for (std::size_t i = 2; i < bytes; i += 3) dst[i] = red[src[i]];
        });
    }

    // Front to back, row by row through mapRow (source, target, 3 x width
    // bytes B, G, R); ten reports.
    template <typename MapRow>
    int MapRows(int target, bool mayFail, MapRow mapRow) {
        Image* in = context.Front();
        Image* out = context.Back();
        const int parts = 10;
        canvora::engine2::ProgressSpan progress(*this, target, parts);
        const int rows = in->height;
        const std::size_t bytes = std::size_t(3) * in->width;
        for (int part = 0; part < parts; ++part) {
            for (int y = rows * part / parts; y < rows * (part + 1) / parts; ++y)
                mapRow(in->GetRow(y), out->GetRow(y), bytes);
            if (mayFail && part == 3) RaiseFailureAskedBy(record->Script);
            if (!progress.Advance()) return 0;
        }
        progress.Finish();
        return 1;
    }

};

}  // namespace

CANVORA_PAINTER_MODULE(TestExpert)
