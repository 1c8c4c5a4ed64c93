// The shared skill-1 painter steps (colour, form, cluster contrast, material
// finishing) of each painter's program on the bench photo at its own size,
// one thread, beside `convert photo -paint 4 out.png` on one thread in the
// same run. Each painter runs the engine's GateIn, Low and Focus first (not
// timed); the time reported is the thread CPU time of its shared steps alone.
#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_photo.h"
#include "bench/bench_picture.h"
#include "engine1/regions/ground_painter.h"
#include "engine1/step_program.h"
#include "imaging/image.h"
#include "painters1/common/cluster_contrast.h"
#include "painters1/common/colour_step.h"
#include "painters1/common/form_step.h"
#include "painters1/common/material_step.h"
#include "records/ka_param.h"

namespace {

namespace p1 = canvora::painters1;
using canvora::engine1::ExpertBase1;

constexpr char kConvert[] = "/usr/bin/convert";

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + t.tv_nsec / 1e9;
}

using Steps = std::function<int(ExpertBase1&, canvora::engine1::FocusPoints*)>;

class BenchPainter1 : public canvora::engine1::StepProgram<BenchPainter1> {
public:
    BenchPainter1(const char* name, Steps steps)
        : StepProgram(CANVORA_PROGRAM_DIR, name), steps_(std::move(steps)) {}
    static std::span<const Row> Program() {
        static constexpr Row rows[] = {{10, &BenchPainter1::GateIn}, {20, &BenchPainter1::Low},
                                       {30, &BenchPainter1::Focus}, {100, &BenchPainter1::Timed}};
        return rows;
    }
    double seconds = 0;

private:
    int Timed(int) {
        // One point in the middle stands for the focus points of the painters' Focus steps.
        canvora::engine1::FocusPoints points;
        points.count = 1;
        points.x[0] = context.canvasWidth / 2, points.y[0] = context.canvasHeight / 2, points.level[0] = 255;
        const double start = ThreadSeconds();
        const int result = steps_(*this, &points);
        seconds = ThreadSeconds() - start;
        return result;
    }
    Steps steps_;
};

int All(std::initializer_list<int> results) {
    for (int r : results)
        if (!r) return 0;
    return 1;
}

struct Painter {
    const char* name;  // its profile, where it has one
    Steps steps;
};

// Each painter's shared steps in program order (targets as in its program).
const std::vector<Painter>& Painters() {
    using canvora::engine1::GroundPainter;
    static const std::vector<Painter> painters = {
        {"Simmo", [](ExpertBase1& p, auto* f) { return All({p1::FormStep(p, 50, p1::kSimmoForm, f), p1::ColourStep(p, 60, p1::kSimmoColour), p1::WightGateOut(p, 100, p1::kSimmoWight)}); }},
        {"Brisa", [](ExpertBase1& p, auto* f) { return p1::FormStep(p, 50, p1::kBrisaForm, f); }},
        {"Wyrest", [](ExpertBase1& p, auto*) { return All({p1::FormStep(p, 40, p1::kWyrestForm), p1::ColourStep(p, 70, p1::kWyrestColour)}); }},
        {"Harlix", [](ExpertBase1& p, auto*) { return All({p1::FormStep(p, 60, p1::kHarlixForm), p1::ColourStep(p, 70, p1::kHarlixColour), p1::WightGateOut(p, 100, p1::kHarlixWight)}); }},
        {"Ornaly", [](ExpertBase1& p, auto*) {
             GroundPainter ground(p.Context());
             ground.LabelStats();
             return All({p1::FormStep(p, 60, p1::kOrnalyForm), p1::OrnalyGateOut(p, 100, &ground)});
         }},
        {"Corvic", [](ExpertBase1& p, auto*) { return All({p1::FormStep(p, 40, p1::kCorvicForm), p1::ColourStep(p, 60, p1::kCorvicColour), p1::WightGateOut(p, 90, p1::kCorvicWight)}); }},
        {"Zolan", [](ExpertBase1& p, auto* f) { return All({p1::FormStep(p, 40, p1::kZolanForm, f), p1::ColourStep(p, 50, p1::kZolanColour), p1::ZolanGateOut(p, 100)}); }},
        {"Kelvo", [](ExpertBase1& p, auto*) { return All({p1::ColourStep(p, 50, p1::kKelvoColour), p1::WightGateOut(p, 100, p1::kKelvoWight)}); }},
        {"Nuvar", [](ExpertBase1& p, auto*) { return All({p1::FormStep(p, 40, p1::kNuvarForm), p1::ColourStep(p, 50, p1::kNuvarColour), p1::WightGateOut(p, 100, p1::kNuvarWight)}); }},
        {"Jembre", [](ExpertBase1& p, auto*) { return All({p1::FormStep(p, 60, p1::kJembreForm), p1::ClusterContrastStep(p, 70, p1::kJembreCluster), p1::WightGateOut(p, 100, p1::kJembreWight)}); }},
        {"Dravet", [](ExpertBase1& p, auto*) { return All({p1::FormStep(p, 45, p1::kDravetForm), p1::WightGateOut(p, 100, p1::kDravetWight)}); }},
        {"Quenby", [](ExpertBase1& p, auto*) { return All({p1::FormStep(p, 45, p1::kQuenbyForm), p1::WightGateOut(p, 100, p1::kQuenbyWight)}); }},
        {"Fendal", [](ExpertBase1& p, auto*) { return All({p1::FormStep(p, 50, p1::kFendalForm), p1::ClusterContrastStep(p, 80, p1::kFendalCluster), p1::WightGateOut(p, 100, p1::kFendalWight)}); }},
        {"Ulvane", [](ExpertBase1& p, auto*) { return All({p1::ClusterContrastStep(p, 55, p1::kUlvaneCluster), p1::WightGateOut(p, 100, p1::kUlvaneWight)}); }},
        {"Beskow", [](ExpertBase1& p, auto*) { return p1::WightGateOut(p, 100, p1::kBeskowWight); }},
        {"Mirthe", [](ExpertBase1& p, auto*) { return p1::WightGateOut(p, 100, p1::kMirtheWight); }},
    };
    return painters;
}

void SharedSteps(benchmark::State& state) {
    const Painter& painter = Painters()[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(painter.name);
    const Image& photo = canvora::bench::BenchPhotoImage();
    // Material 1 (a textured one), sliders in the middle.
    const std::string script = "ImageID=7,Material=1,Touch=50,Color=50,Deform=50,Focus=50,Base=50";
    BenchPainter1 expert(painter.name, painter.steps);
    for (auto _ : state) {
        state.PauseTiming();
        Image image(VMEM_VIRTUAL);
        image.Copy(&photo);
        int cancel = 0;
        KaParam param{};
        param.outWidth = static_cast<std::uint32_t>(photo.width);
        param.outHeight = static_cast<std::uint32_t>(photo.height);
        param.image = &image;
        param.Script = script.c_str();
        param.cancel = &cancel;
        state.ResumeTiming();
        if (expert.Exe(&param) != 1) {
            state.SkipWithError("the run failed");
            return;
        }
        state.SetIterationTime(expert.seconds);
    }
    state.counters["Mpixel"] = double(photo.width) * photo.height / 1e6;
}
BENCHMARK(SharedSteps)->DenseRange(0, 15)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

void ConvertPaint4(benchmark::State& state) {
    const std::string photo = canvora::bench::BenchPhotoPath();
    if (photo.empty() || !std::filesystem::exists(kConvert)) {
        state.SkipWithError("no photo (--photo=PATH) or no convert");
        return;
    }
    const std::string out = (std::filesystem::temp_directory_path() / "canvora_steps_paint4.png").string();
    const std::string command = std::string("MAGICK_THREAD_LIMIT=1 OMP_NUM_THREADS=1 ") + kConvert + " '" + photo +
                                "' -paint 4 '" + out + "'";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("convert failed");
            return;
        }
    }
    std::filesystem::remove(out);
}
BENCHMARK(ConvertPaint4)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

}  // namespace

CANVORA_BENCHMARK_MAIN();
