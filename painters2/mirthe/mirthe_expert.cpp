// Mirthe: a mosaic of bevelled stone tiles. The picture is cut into a
// quadtree of rectangles, small where it has detail or the subject asks for
// them, large where it is quiet; each is laid as one raised tile with the
// material's grain turned its own way.
#include <algorithm>

#include "engine/frame/painter_module.h"
#include "engine2/analysis/abstract.h"
#include "engine2/canvas_copy.h"
#include "engine2/passes/quad_tile_keys.h"
#include "engine2/passes/quad_tiles.h"
#include "engine2/passes/tile_texture.h"
#include "engine2/progress_span.h"
#include "engine2/step_program.h"

namespace {

using canvora::engine2::kApply;
using canvora::engine2::kKeepTag;

class MirtheExpert : public canvora::engine2::StepProgram<MirtheExpert> {
public:
    explicit MirtheExpert(const std::string& folder) : StepProgram(folder, "Mirthe") {}

    static std::span<const Row> Program() {
        static constexpr Row steps[] = {
            {"Abstract", 20, &MirtheExpert::Abstract},
            {kKeepTag, 30, &MirtheExpert::Form},
            {"Filter", 40, &MirtheExpert::Filter},
            {"Color", 50, &MirtheExpert::Color, kApply},
            {"Detail", 100, &MirtheExpert::Detail},
        };
        return steps;
    }
    static std::span<const PhaseReads> OwnReads() {
        static constexpr PhaseReads reads[] = {
            {&MirtheExpert::Detail, {&canvora::engine2::kQuadTouchKeys, &canvora::engine2::kQuadColorKeys}},
        };
        return reads;
    }

    // The tiles (section "Detail"): canvas A is cut into a quadtree and
    // painted tile by tile, with the focus plane set to each tile's mean.
    int Detail(int target) {
        using namespace canvora::engine2;
        FrontIntoCanvasA(context);
        const QuadTileParams params =
            QuadTileParamsOf(Read(kQuadTouchKeys, context.Touch), Read(kQuadColorKeys, context.Color),
                             context.baseStrokeSize, context.Base, context.canvasWidth, context.canvasHeight);
        const auto seed = static_cast<std::uint32_t>(context.ImageID);
        const TileTexture texture(context, seed, seed + 1);
        QuadTiles tiles(&context, context.analysisImage, abstract->FocusMap(), colorDistance.get(), params,
                        QuadCapacity(*context.canvasB));
        ProgressSpan progress(*this, target, tiles.Depth() + 5);
        tiles.Start();
        if (!progress.Advance()) return 0;
        for (int level = 1; level < tiles.Depth() && tiles.Subdivide(level); ++level)
            if (!progress.Advance()) return 0;
        const auto& records = tiles.Records();
        // Records come in level order: the last is of the deepest level made.
        const int levelsReached = std::max(2, records.empty() ? 0 : records.back().level);
        // Five reports at most over the painting, so the percent stays below the target.
        const std::size_t every = std::max<std::size_t>(1, (records.size() + 4) / 5);
        for (std::size_t i = 0; i < records.size(); ++i) {
            if (records[i].level > 0) tiles.PaintDabs(i, levelsReached, texture);
            if ((i + 1) % every == 0 && !progress.Advance()) return 0;
        }
        progress.Finish();
        return 1;
    }
};

}  // namespace

CANVORA_PAINTER_MODULE(MirtheExpert)
