// What the bench of the skill-1 painters' shared steps and its pictures
// share: a painter over the real Base.dl whose program runs the engine's
// GateIn, Low and Focus and then one painter's shared steps in its program's
// order (their thread CPU time measured), and the sixteen painters' lists.
#pragma once

#include <ctime>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine1/regions/ground_painter.h"
#include "engine1/step_program.h"
#include "painters1/common/cluster_contrast.h"
#include "painters1/common/colour_step.h"
#include "painters1/common/form_step.h"
#include "painters1/common/material_step.h"
#include "records/ka_param.h"

namespace canvora::bench {

namespace p1 = canvora::painters1;
using canvora::engine1::ExpertBase1;

inline double ThreadSeconds() {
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

inline int All(std::initializer_list<int> results) {
    for (int r : results)
        if (!r) return 0;
    return 1;
}

struct Painter {
    const char* name;  // its profile, where it has one
    Steps steps;
};

// Each painter's shared steps in program order (targets as in its program).
inline const std::vector<Painter>& Painters() {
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

// The script of every run: material 1 (textured), sliders in the middle.
inline constexpr char kStepsScript[] = "ImageID=7,Material=1,Touch=50,Color=50,Deform=50,Focus=50,Base=50";

// One run of painter on image at its own size; image holds the painting
// after a run that went to its end. 1 when it did.
inline int PaintOnce(BenchPainter1& painter, Image& image) {
    int cancel = 0;
    KaParam param{};
    param.outWidth = static_cast<std::uint32_t>(image.width);
    param.outHeight = static_cast<std::uint32_t>(image.height);
    param.image = &image;
    param.Script = kStepsScript;
    param.cancel = &cancel;
    return painter.Exe(&param);
}

}  // namespace canvora::bench
