// Jembre: a watercolour-like wash. Brushes alternating across and down over
// the picture itself, finished with a glaze.
#include "engine/frame/painter_module.h"
#include "engine2/step_program.h"
#include "engine2/strokes/stroke_expert.h"

namespace {

using canvora::engine2::kApply;
using canvora::engine2::kKeepTag;

// Differs from a plain brush painter only in its rows: PictureCanvas stands where a blank ground
// would be prepared, and one Brush phase serves all nine stroke passes, told apart by the section
// name in the row.
class JembreExpert : public canvora::engine2::StepProgram<JembreExpert, canvora::engine2::StrokeExpert> {
public:
    explicit JembreExpert(const std::string& folder) : StepProgram(folder, "Jembre") {}

    static std::span<const Row> Program() {
        // BRUSH1 and BRUSH2 take turns four times, in steps of 5 percent from 55 to 90, and GLAZE
        // follows at 95. Detail and Material come after the glaze, so they work over it.
        static constexpr Row steps[] = {
            {"Abstract", 20, &JembreExpert::Abstract},
            {kKeepTag, 30, &JembreExpert::Form},
            {"Filter", 40, &JembreExpert::Filter},
            {kKeepTag, 45, &JembreExpert::Mask},
            {"Color", 50, &JembreExpert::Color, kApply},
            {kKeepTag, 51, &JembreExpert::PictureCanvas},
            {kKeepTag, 55, &JembreExpert::Brush, "BRUSH1"},
            {kKeepTag, 60, &JembreExpert::Brush, "BRUSH2"},
            {kKeepTag, 65, &JembreExpert::Brush, "BRUSH1"},
            {kKeepTag, 70, &JembreExpert::Brush, "BRUSH2"},
            {kKeepTag, 75, &JembreExpert::Brush, "BRUSH1"},
            {kKeepTag, 80, &JembreExpert::Brush, "BRUSH2"},
            {kKeepTag, 85, &JembreExpert::Brush, "BRUSH1"},
            {kKeepTag, 90, &JembreExpert::Brush, "BRUSH2"},
            {kKeepTag, 95, &JembreExpert::Brush, "GLAZE"},
            {"Detail", 98, &JembreExpert::Detail},
            {kKeepTag, 100, &JembreExpert::Material},
        };
        // The span only points at the rows; they are static, so it stays valid after the return.
        return steps;
    }
};

}  // namespace

CANVORA_PAINTER_MODULE(JembreExpert)
