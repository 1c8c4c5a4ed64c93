// A skill-1 painter for testing the skill-1 frame end to end: every engine
// default step (input filters, low colours, focus plane, the cardioid form,
// the colour map, Detail and at the end the material texture) around its
// own steps: a tone curve from its profile (Color slider), the run's ground
// noise over the background (Base slider; the focus plane keeps it off the
// subject), then two passes of block jitter from the process-wide generator
// (Touch slider).
// "Fail=<code>" in the script raises that code in the ground step (1 throws
// a non-integer failure), to exercise the error path.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/curves/curve_table.h"
#include "engine/frame/painter_module.h"
#include "engine/planes/image_plane.h"
#include "engine/random/random_seed.h"
#include "engine1/noise/ground_noise.h"
#include "engine1/step_program.h"
#include "imaging/image_access.h"
#include "tests/painter_frame/asked_failure.h"

namespace {

using canvora::engine1::ProgressSpan;
using canvora::engine::Into;
using canvora::engine::KeyKind;

// Its sections: the tone curve (Color slider), the ground's strength (Base
// slider) and the jitter's amount (Touch slider).
struct ToneKeys {
    canvora::engine::CurveTable curve;
};
struct GroundKeys {
    int strength;
};
struct JitterKeys {
    int amount;
};
constexpr canvora::engine::ProfileKey kToneRows[] = {
    {"Curve", KeyKind::Curve, Into<&ToneKeys::curve>, "every channel's tone"}};
constexpr canvora::engine::ProfileKey kGroundRows[] = {
    {"Strength", KeyKind::Whole, 0, 128, 0, Into<&GroundKeys::strength>, "lightening and darkening by the noise"}};
constexpr canvora::engine::ProfileKey kJitterRows[] = {
    {"Amount", KeyKind::Whole, 0, 64, 0, Into<&JitterKeys::amount>, "largest move of a block"}};
constexpr canvora::engine::RecordKeys<ToneKeys> kToneKeys{"Tone", kToneRows};
constexpr canvora::engine::RecordKeys<GroundKeys> kGroundKeys{"Ground", kGroundRows};
constexpr canvora::engine::RecordKeys<JitterKeys> kJitterKeys{"Jitter", kJitterRows};

std::uint8_t Byte(int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); }

class TestExpert1 : public canvora::engine1::StepProgram<TestExpert1> {
public:
    explicit TestExpert1(const std::string& folder) : StepProgram(folder, "TestPainter1") {}

    static std::span<const Row> Program() {
        static constexpr Row steps[] = {
            {8, &TestExpert1::GateIn},
            {16, &TestExpert1::Low},
            {24, &TestExpert1::Focus},
            {36, &TestExpert1::Form},
            {48, &TestExpert1::Color},
            {48, &TestExpert1::Detail},
            {58, &TestExpert1::Tone},
            {70, &TestExpert1::Ground},
            {80, &TestExpert1::Jitter, 1},
            {88, &TestExpert1::Jitter, 2},
            {100, &TestExpert1::GateOut},
        };
        return steps;
    }
    static std::span<const PhaseReads> OwnReads() {
        static constexpr PhaseReads reads[] = {
            {&TestExpert1::Tone, {&kToneKeys}},
            {&TestExpert1::Ground, {&kGroundKeys}},
            {&TestExpert1::Jitter, {&kJitterKeys}},
        };
        return reads;
    }

private:
    // Every channel through the profile's logistic "Curve" at the Color slider.
    int Tone(int target) {
        const ToneKeys tone = Read(kToneKeys, context.Color);
        const auto& curve = tone.curve;
        return ForRowBands(target, 4, [&](std::uint8_t* row, int, int) {
            for (int i = 0; i < 3 * context.canvasWidth; ++i) row[i] = curve.table[row[i]];
        });
    }

    // The ground noise lightens and darkens the picture by up to the
    // profile's Strength at the Base slider, the less the more a pixel is in
    // focus.
    int Ground(int target) {
        const canvora::engine::NoiseField noise = canvora::engine1::GroundNoise(context);
        const int strength = Read(kGroundKeys, context.Base).strength;
        const canvora::engine::ImagePlane focus = canvora::engine::PlaneOf(context.focusPlane);
        bool checked = false;
        return ForRowBands(target, 3, [&](std::uint8_t* row, int y, int band) {
            if (band == 1 && !checked) {
                checked = true;
                RaiseFailureAskedBy(record->Script);
            }
            const std::uint8_t* inFocus = focus.Row(y);
            for (int x = 0; x < context.canvasWidth; ++x) {
                const int shift = (noise.Sample(x, y) - 128) * strength / 128 * (256 - inFocus[x]) / 256;
                for (int c = 0; c < 3; ++c) row[3 * x + c] = Byte(row[3 * x + c] + shift);
            }
        });
    }

    // Blocks of 8 x 8 (pass 1) or 5 x 5 (pass 2) moved lighter or darker by
    // a draw of the process-wide generator each, in row-major block order.
    int Jitter(int target, int pass) {
        const int side = pass == 1 ? 8 : 5;
        const int amount = Read(kJitterKeys, context.Touch).amount;
        const int columns = (context.canvasWidth + side - 1) / side;
        std::vector<int> shifts(static_cast<std::size_t>(columns));
        return ForRowBands(target, 2, [&](std::uint8_t* row, int y, int) {
            if (y % side == 0)
                for (int& s : shifts) s = canvora::engine::RandomSigned(amount);
            for (int x = 0; x < context.canvasWidth; ++x)
                for (int c = 0; c < 3; ++c) row[3 * x + c] = Byte(row[3 * x + c] + shifts[x / side]);
        });
    }

    // The canvas in `parts` bands of rows, bottom to top, each followed by a
    // report; paint(row, stored row, band).
    template <typename Paint>
    int ForRowBands(int target, int parts, Paint paint) {
        ProgressSpan progress(*this, target, parts);
        const canvora::imaging::ImageAccess access(context.canvas);
        const int rows = context.canvasHeight;
        for (int band = 0; band < parts; ++band) {
            for (int y = rows * band / parts; y < rows * (band + 1) / parts; ++y)
                paint(access.Row(y), y, band);
            if (!progress.Advance()) return 0;
        }
        progress.Finish();
        return 1;
    }

};

}  // namespace

CANVORA_PAINTER_MODULE(TestExpert1)
