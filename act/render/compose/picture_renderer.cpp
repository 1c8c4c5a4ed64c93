#include "act/render/compose/picture_renderer.h"

#include <algorithm>

#include "act/render/compose/background_fill.h"
#include "act/render/compose/height_layers.h"
#include "act/render/compose/render_work.h"
#include "act/render/compose/shade_sink.h"
#include "act/render/compose/shape_reach.h"
#include "act/render/shape_outline.h"
#include "imaging/image.h"
#include "imaging/image_access.h"
#include "support/ka_failure.h"

namespace canvora::act {

namespace {

int LayerOf(const ActLayer& layer, int count) { return std::clamp<int>(layer.layer, 0, count - 1); }

// An open shape has no interior: it is stroked whatever its paint says.
int PaintModeOf(const ActRecord& record) { return record.shape->IsOpen() ? int{kStrokeOnly} : int{record.paint->mode}; }

// Tells each layer what the picture's shapes can reach, and the background
// what their shadows can, so that each is made once when first drawn into.
// Heights are taken as the built-in profiles give them; a taller custom
// profile grows the background as it is drawn.
void PlanLayers(std::span<const ActRecord> records, const RenderRequest& request, const LightModel& light,
                HeightLayers& layers) {
    const ReachSettings reach{layers.Width(), layers.Height(), request.shift, request.wrap};
    std::array<PixelBox, HeightLayers::kMaxLayers> boxes;
    PixelBox ground;
    for (const ActRecord& record : records) {
        if (!record.IsDrawn() || !record.layer) continue;
        const int k = LayerOf(*record.layer, layers.Count());
        const PixelBox box = ShapeReach(*record.shape, request.view, reach);
        boxes[k].Unite(box);
        const std::int64_t caster = (std::int64_t{255} + layers.Layer(k).base) / 256 * 256;
        if (request.light.bevel != 0 && caster > 0)
            ground.Unite(SweptBy(box, light.ShadowOffsetX(caster), light.ShadowOffsetY(caster), layers.Target()));
    }
    for (int k = 0; k < layers.Count(); ++k) layers.PlanLayer(k, boxes[k]);
    layers.PlanGround(ground);
}

}  // namespace

bool MeasuresEdgeDistance(const ActRecord& record) {
    return (record.layer && record.layer->profile != kProfileFlat) || record.paint->kind == kEdgeRamp;
}

PictureRenderer::PictureRenderer() = default;

TextureSet& PictureRenderer::Textures() { return textures_; }

void PictureRenderer::Render(std::span<const ActRecord> records, const RenderRequest& request) {
    Image* target = request.target;
    if (!target || !target->valid || target->bitsPerPixel != 24 || target->width < 1 || target->height < 1)
        support::RaiseFailure(support::kBadParameters);
    imaging::ImageAccess access(target);
    const int width = target->width, height = target->height;
    lastLayerBytes_ = 0;
    // A record without a profile keeps the last one's tables: within this
    // rendering only, so a rendering never depends on the one before.
    profile_.Reset();
    // Likewise the textures: a picture drawn before its first texture block
    // would otherwise take the last rendering's noise, or another picture's.
    textures_.StartRendering();

    const LightModel light(request.light, width, height);
    HeightLayers layers(width, height, request.layerCount, request.layerHeights);
    PlanLayers(records, request, light, layers);
    if (!request.keepTarget)
        FillBackground(*target, request.backgroundRed, request.backgroundGreen, request.backgroundBlue, textures_);

    const ShadeSettings settings{std::clamp(request.weight, 0, 256), request.light.intensity, request.light.lightScale,
                                 request.light.bevel};
    ShadeSink sink(*target, sampler_, textures_, layers, light, settings);
    edges_.LimitWidth(WidthLimitOf(request));
    for (const ActRecord& record : records) {
        if (record.texture) textures_.ApplyBlock(*record.texture, width, height);
        if (!record.IsDrawn()) continue;
        const ActShape& shape = *record.shape;
        const int mode = PaintModeOf(record);
        edges_.Clear();
        AddShapeOutline(edges_, shape, request.view);

        ShapeShading shading;
        if (record.layer) {
            const ActLayer& layer = *record.layer;
            profile_.Select(layer, mode);
            shading.layer = LayerOf(layer, layers.Count());
            shading.profiled = layer.profile != kProfileFlat;
            shading.interiorOnly = mode == kInteriorOnly;
            shading.gloss = layer.gloss;
            shading.flatShade = light.FlatShade(layer.gloss);
            shading.tables = &profile_.Tables();
        }
        const ShapeFrame frame{edges_.Bounds(), PlacementOf(shape), request.view, request.shift, width, height};
        sampler_.Prepare(*record.paint, mode, shape, frame);
        // A paint that draws nothing leaves every pixel as it is.
        if (!sampler_.Draws()) continue;

        ScanSettings scan;
        scan.width = width;
        scan.height = height;
        scan.shift = request.shift;
        scan.wrap = request.wrap;
        scan.paintMode = mode;
        scan.edgeDistance = MeasuresEdgeDistance(record);
        sink.Begin(shading);
        scanner_.Fill(edges_, scan, sink);
    }
    lastLayerBytes_ = layers.Bytes();
    if (request.light.bevel != 0) layers.ApplyShadows(request.light.bevel, *target);
    layers.Composite(*target);
    lastLayerBytes_ = std::max(lastLayerBytes_, layers.Bytes());
}

}  // namespace canvora::act
