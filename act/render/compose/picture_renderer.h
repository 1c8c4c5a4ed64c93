// Drawing an ACT picture's records into a 24-bit target: each record with a
// shape and a paint is scan-converted, painted, lit and laid onto the target
// or into its height layer; after the last one the shadows the layers cast
// are softened and applied, and the layers are laid over the target.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "act/format/act_records.h"
#include "act/render/compose/edge_profile.h"
#include "act/render/compose/light_model.h"
#include "act/render/edge_list.h"
#include "act/render/paint/paint_sampler.h"
#include "act/render/paint/texture_set.h"
#include "act/render/scan_converter.h"
#include "act/render/shape_transform.h"

class Image;

namespace canvora::act {

struct RenderRequest {
    Image* target = nullptr;  // 24-bit, not empty: checked by the caller
    ViewTransform view;       // already for this target and shift
    int shift = 0;
    bool wrap = false;
    // Half-widths above this many subsamples count as this: the diagonal of
    // the picture's extent on the rendering, so that a picture looks the same
    // whatever part of it a target holds. 0: the target's diagonal.
    int widthLimit = 0;
    LightSettings light;
    int weight = 256;
    int layerCount = 3;  // 1..3 after the caller's clamp
    std::array<int, 3> layerHeights{};
    bool keepTarget = true;  // false: FillBackground first
    std::uint8_t backgroundRed = 255, backgroundGreen = 255, backgroundBlue = 255;
};

// Whether drawing the record measures each subsample's edge distance: its
// layer's profile or its paint (an edge ramp) reads it.
bool MeasuresEdgeDistance(const ActRecord& record);

class PictureRenderer {
public:
    PictureRenderer();
    // Draws the records; raises (throws) on failure and leaves the target
    // partly drawn. A target that is not a 24-bit picture raises
    // KaFailure{kBadParameters} before anything is drawn. Each rendering
    // starts from the same profile state, so the same records give the same
    // bytes every time.
    void Render(std::span<const ActRecord> records, const RenderRequest& request);
    // The noise textures: set by texture blocks and kept between renderings.
    TextureSet& Textures();
    // Bytes the last rendering's layers held at their largest.
    std::size_t LastLayerBytes() const { return lastLayerBytes_; }

private:
    TextureSet textures_;
    PaintSampler sampler_;
    EdgeProfile profile_;
    EdgeList edges_;
    ScanConverter scanner_;
    std::size_t lastLayerBytes_ = 0;
};

}  // namespace canvora::act
