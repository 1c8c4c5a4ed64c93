#include "act/renderer/act_renderer.h"

#include <algorithm>
#include <span>

#include "act/render/compose/height_layers.h"
#include "act/render/compose/render_work.h"
#include "act/renderer/render_limits.h"
#include "platform/message_hook.h"

namespace canvora::act {

namespace {
constexpr int kMaxLayers = HeightLayers::kMaxLayers;
}  // namespace

ActRenderer::ActRenderer() { UpdateView(); }

ActRenderer::~ActRenderer() = default;

void ActRenderer::ApplyHeader() {
    const ActHeader& h = header_;
    settings_.wrap = h.wrap;
    settings_.scale = h.scale * 0.0001;
    settings_.shift = h.shift;
    settings_.light.azimuth = h.azimuth;
    settings_.light.tilt = h.tilt;
    settings_.light.intensity = h.intensity;
    settings_.light.bevel = h.bevel;
    settings_.light.lightScale = 128;
    const int count = h.layerCount <= 0 || h.layerCount > kMaxLayers ? kMaxLayers : h.layerCount;
    settings_.layerCount = count;
    std::copy_n(h.layerHeights.begin(), count, settings_.layerHeights.begin());
    if (header_.layerCount != count) {
        header_.layerCount = static_cast<std::int16_t>(count);
        // Setting the same background writes the header copy back into the store.
        SetBackground(header_.red, header_.green, header_.blue);
    }
}

void ActRenderer::SetQuality(double scale, int shift, int wrap) noexcept {
    if (scale >= 0) settings_.scale = scale;
    if (shift >= 0) settings_.shift = shift;
    if (wrap >= 0) settings_.wrap = wrap;
}

void ActRenderer::SetLight(int azimuth, int tilt, int intensity, int bevel, int lightScale) noexcept {
    LightSettings& light = settings_.light;
    if (azimuth >= 0) light.azimuth = azimuth;
    if (tilt >= 0) light.tilt = tilt;
    if (intensity >= 0) light.intensity = intensity;
    if (bevel >= 0) light.bevel = bevel;
    if (lightScale >= 0) light.lightScale = lightScale;
}

void ActRenderer::SetWight(int weight) noexcept { settings_.weight = std::clamp(weight, 0, 256); }

void ActRenderer::SetModeFlags(int flags) {
    settings_.modeFlags = flags;
    UpdateView();
}

void ActRenderer::SetView(const ViewRect& source, const ViewRect& destination) {
    source_ = source;
    destination_ = destination;
    UpdateView();
}

void ActRenderer::UpdateView() {
    // The average-colour mode samples a 2 x 2 grid per pixel: the rendering
    // view at shift 1. The plain view is the rendering view at shift 0.
    const int flags = settings_.modeFlags;
    const int shift = flags & kModeRendering ? settings_.shift : flags & kModeAverageColour ? 1 : 0;
    view_ = ViewTransform::ForRendering(source_, destination_, shift);
}

int ActRenderer::Rendering(Image* target, const ViewRect& rect, bool keepTarget) {
    refused_ = false;
    if (!IsRenderTarget(target) || !WithinRenderLimits(*target, rect, settings_.shift)) return 0;
    return RenderRecords(RenderingRequest(*target, rect, keepTarget));
}

RenderCost ActRenderer::RenderingCost(Image* target, const ViewRect& rect) {
    if (!IsRenderTarget(target) || !WithinRenderLimits(*target, rect, settings_.shift)) return {};
    const RenderRequest request = RenderingRequest(*target, rect, true);
    const std::int64_t budget = RenderWorkBudget(target->width, target->height);
    return {RenderWork(Records(), request, budget), budget};
}

RenderRequest ActRenderer::RenderingRequest(Image& target, const ViewRect& rect, bool keepTarget) const {
    // The document's extent onto the rectangle scaled by 2^shift; the view
    // widens the destination to the rectangle's size in subsamples.
    const int shift = settings_.shift;
    const int left = rect.left * (1 << shift);
    const int top = rect.top * (1 << shift);
    const ViewRect source{0, 0, static_cast<int>(header_.width), static_cast<int>(header_.height)};
    const ViewRect destination{left, top, left + (rect.right - rect.left), top + (rect.bottom - rect.top)};
    RenderRequest request = RequestFor(target, keepTarget, ViewTransform::ForRendering(source, destination, shift));
    // Half-widths are held to the extent's diagonal, not the target's: a
    // part of the picture drawn into a small target is the same part of it.
    request.widthLimit = DiagonalInSubsamples(rect.right - rect.left, rect.bottom - rect.top, shift);
    return request;
}

RenderRequest ActRenderer::RequestFor(Image& target, bool keepTarget, const ViewTransform& view) const {
    RenderRequest request;
    request.target = &target;
    request.view = view;
    request.shift = settings_.shift;
    request.wrap = settings_.wrap != 0;
    request.light = settings_.light;
    request.weight = settings_.weight;
    request.layerCount = std::clamp(settings_.layerCount, 1, kMaxLayers);
    request.layerHeights = settings_.layerHeights;
    request.keepTarget = keepTarget;
    request.backgroundRed = header_.red;
    request.backgroundGreen = header_.green;
    request.backgroundBlue = header_.blue;
    return request;
}

int ActRenderer::RenderRecords(const RenderRequest& request) {
    try {
        const std::span<const ActRecord> records(Records());
        // A picture that would take longer than the budget is refused before
        // a pixel is drawn: the user interface draws its pictures while it waits.
        const std::int64_t budget = RenderWorkBudget(request.target->width, request.target->height);
        if (RenderWork(records, request, budget) > budget) {
            refused_ = true;
            return 0;
        }
        renderer_.Render(records, request);
    } catch (...) {
        platform::ShowMessageBox("Act", "Error / Rendering()", platform::MessageIcon::Warning);
    }
    return 1;
}

}  // namespace canvora::act
