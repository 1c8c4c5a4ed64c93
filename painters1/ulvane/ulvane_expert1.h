// Ulvane, blots that run back, with region border lines: the painter class of
// Ulvane.ka1 and its step program.
#pragma once

#include <array>
#include <vector>

#include "engine/curves/curve_table.h"
#include "painters1/common/back_run.h"
#include "painters1/common/cluster_contrast.h"
#include "painters1/common/material_step.h"
#include "painters1/common/painter_expert1.h"

namespace canvora::painters1 {

class UlvaneExpert1 : public PainterExpert1<UlvaneExpert1> {
public:
    explicit UlvaneExpert1(const std::string& folder) : PainterExpert1(folder, kBuiltInPainter) {}

    static std::span<const Row> Program() {
        static constexpr Row steps[] = {
            {"GateIn", 20, &UlvaneExpert1::GateIn},
            {"Low", 25, &UlvaneExpert1::Low},
            {"Focus", 30, &UlvaneExpert1::Focus},
            {"Form", 40, &UlvaneExpert1::Form},
            {"Color", 45, &UlvaneExpert1::Color},
            {"ClusterContrast", 55, &UlvaneExpert1::ClusterContrast},
            {"BackRun", 65, &UlvaneExpert1::BackRun, 0},
            {"BackRun", 70, &UlvaneExpert1::BackRun, 1},
            {"BackRun", 75, &UlvaneExpert1::BackRun, 2},
            {"BackRun", 80, &UlvaneExpert1::BackRun, 3},
            {"BackRun", 85, &UlvaneExpert1::BackRun, 4},
            {"Line", 95, &UlvaneExpert1::Line},
            {"GateOut", 100, &UlvaneExpert1::GateOut},
        };
        return steps;
    }

    // Colour, form, material and contrast.
    int ClusterContrast(int target) { return ClusterContrastStep(*this, target, kUlvaneCluster); }
    int GateOut(int target) { return WightGateOut(*this, target, kUlvaneWight); }

    // Washes that run back in five passes; pass 0 sets the rings and the
    // tables up, pass 4 lets them go.
    int BackRun(int target, int pass);
    // Soft dark lines on the darker side of the borders between regions.
    int Line(int target);

    void Clear() override;

private:
    std::vector<RingPoint> ring;     // made by pass 0
    int loopShare = 0;               // loops per pass
    std::array<int, 256> loops{};    // by focus, at most five shares
    engine::CurveTable weights;      // by focus
};

}  // namespace canvora::painters1
