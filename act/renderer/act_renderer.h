// ActRenderer: one ACT picture (the ActDocument it derives from) with the
// settings it is drawn with, the object behind every handle of Act.dl. It
// keeps what the exports change (quality, light, weight), what a picture's
// header sets (the same, plus the layer set-up) and the view from document
// units to subsample units, and draws its records into a 24-bit Image through
// a PictureRenderer, whose work buffers and noise fields live as long as it.
//
// Settings persist between renderings; loading another picture replaces the
// header's settings but not the weight. Allocation failures raise -1.
#pragma once

#include <array>
#include <cstdint>

#include "act/format/act_document.h"
#include "act/render/compose/picture_renderer.h"
#include "act/render/shape_transform.h"
#include "imaging/image.h"

namespace canvora::act {

// Mode flags: what the view and the record walk are set up for.
inline constexpr int kModeOutline = 0x02;        // after construction
inline constexpr int kModeRendering = 0x40;      // while Rendering runs
inline constexpr int kModeAverageColour = 0x80;  // sampling the picture under a shape

// What a rendering would cost: the work counted from its records (up to just
// past the budget) and the budget it is held to; both 0 for a rendering
// refused outright.
struct RenderCost {
    std::int64_t work = 0, budget = 0;
};

struct ActSettings {
    int modeFlags = kModeOutline;
    int wrap = 0;        // non-zero: what leaves one side comes back on the other
    double scale = 0.1;  // stored only
    int shift = 0;       // 2^shift x 2^shift subsamples per pixel
    LightSettings light;
    int layerCount = 3;  // 1..3
    std::array<int, 3> layerHeights{};
    int weight = 256;  // every pixel's coverage times weight / 256
};

class ActRenderer : public ActDocument {
public:
    // Defaults of ActSettings; the view maps (0, 0, 100, 100) onto itself.
    ActRenderer();
    ~ActRenderer() override;

    const ActSettings& Settings() const { return settings_; }
    // The outline, hit-test and average-colour modes of an editor; updates the view.
    void SetModeFlags(int flags);

    // After a successful read: wrap, scale (units of 0.0001), shift, azimuth,
    // tilt, intensity and bevel from the header; light scale 128; a layer
    // count of 0 or less, or above 3, becomes 3 (in the header copy too); the
    // heights of the first count layers. The weight is kept.
    void ApplyHeader();

    // Each argument below zero keeps the current value. No upper bound is set
    // on shift: Rendering refuses a shift beyond its limits.
    void SetQuality(double scale, int shift, int wrap) noexcept;
    void SetLight(int azimuth, int tilt, int intensity, int bevel, int lightScale) noexcept;
    // Clamped to 0..256. (The name is the one callers bind.)
    void SetWight(int weight) noexcept;

    // Stores both rectangles (source in document units, destination in
    // subsample units) and updates the view.
    void SetView(const ViewRect& source, const ViewRect& destination);
    // The view for the current mode: in the rendering mode the destination
    // widens to (right - left) << shift columns and (bottom - top) << shift
    // rows, in the average-colour mode to twice its size, otherwise it is
    // taken as it is. The source's centre lands on the destination's.
    void UpdateView();
    const ViewTransform& View() const { return view_; }

    // Draws the picture over target so that its extent fills rect (pixels,
    // top-down display coordinates, right and bottom exclusive), supersampled
    // at the shift. Parts of rect outside the target are not drawn. 0, with
    // nothing drawn, for a target that is not a valid 24-bit image, an empty
    // or inverted rect, a rendering beyond the limits of render_limits.h and
    // one whose work would pass the budget of render_work.h (no box either).
    // Otherwise 1, also when drawing failed part-way: that failure ends in
    // the box "Error / Rendering()" (caption "Act") and leaves the target
    // partly drawn. keepTarget false fills the target with the picture's
    // background first instead of drawing over its pixels.
    int Rendering(Image* target, const ViewRect& rect, bool keepTarget = true);
    // Whether the last Rendering drew nothing because its work would pass the
    // budget (a refusal its caller shows no box for).
    bool LastRenderingRefused() const { return refused_; }
    // What Rendering(target, rect) would cost, nothing drawn.
    RenderCost RenderingCost(Image* target, const ViewRect& rect);

    PictureRenderer& Renderer() { return renderer_; }

private:
    // What Rendering(target, rect) draws.
    RenderRequest RenderingRequest(Image& target, const ViewRect& rect, bool keepTarget) const;
    // The request drawing over target with the view and the current settings.
    RenderRequest RequestFor(Image& target, bool keepTarget, const ViewTransform& view) const;
    // The records drawn as the request asks; failures end in the box (1).
    // 0, with nothing drawn, when the work would pass the budget.
    int RenderRecords(const RenderRequest& request);

    ActSettings settings_;
    ViewRect source_{0, 0, 100, 100};
    ViewRect destination_{0, 0, 100, 100};
    ViewTransform view_;
    PictureRenderer renderer_;
    bool refused_ = false;
};

}  // namespace canvora::act
