// Lays the chosen material (paper, canvas, plaster...) over the picture: each
// pixel's lightness and saturation rise or fall with the height of the
// material's tile against its middle level, weighted by the pixel's focus
// value. Two noise fields shift the tile coordinates so that its repeat does
// not show; they are seeded from the ImageID (+13 and +14), so a picture gets
// the same placement in every run and another picture another one.
//
// The pass lives for one phase. It keeps the material values of the context's
// record as they were when it was made.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/color/tile_move.h"
#include "engine2/paint_context.h"
#include "engine2/passes/pass_support.h"

namespace canvora::engine {
class NoiseField;
}  // namespace canvora::engine

namespace canvora::engine2 {

using engine::MaterialShift;

class MaterialPass {
public:
    // Takes the canvases, focus plane, region map, sizes and material values
    // of the context and builds the two noise fields. Raises -1 when memory
    // cannot be had.
    explicit MaterialPass(PaintContext* context);
    ~MaterialPass();
    MaterialPass(const MaterialPass&) = delete;
    MaterialPass& operator=(const MaterialPass&) = delete;

    // Textures source into destination (both 24-bit at canvas size; they may
    // be the same image). weight is indexed by the pixel's focus value; a
    // pixel whose move comes to nothing is not written. Stops after a row
    // when the caller cancels. 1 when every row was done; 0 when refused
    // (no texture, images of another size or depth) or stopped.
    int Apply(Image* destination, Image* source, const LevelTable& weight, const MaterialShift& shift);
    // As Apply, only for the pixels whose region-map value is regionIndex.
    int ApplyMasked(Image* destination, Image* source, const LevelTable& weight, const MaterialShift& shift,
                    int regionIndex);

    bool HasTexture() const { return tileSize_ > 0; }

private:
    int Texture(Image* destination, Image* source, const LevelTable& weight, const MaterialShift& shift,
                Image* mask, int regionIndex);

    PaintContext* context_;
    Image* focusPlane_;
    Image* regionMap_;
    int width_;
    int height_;
    const std::uint8_t* tile_ = nullptr;  // tileSize_ x tileSize_ heights, row 0 first
    int tileSize_ = 0;                    // 0: no texture
    int midLevel_ = 0;                    // the height that moves nothing
    int noiseShift_ = 0;                  // bits the displacement is shifted down
    std::unique_ptr<engine::NoiseField> noiseX_;
    std::unique_ptr<engine::NoiseField> noiseY_;
};

}  // namespace canvora::engine2
