#include "act/render/compose/shadow_caster.h"

#include <algorithm>
#include <cstdlib>

#include "act/toolkit/line_walker.h"

namespace canvora::act {

ShadowCaster::ShadowCaster(HeightLayers& layers, const LightModel& light) : layers_(layers), light_(light) {}

void ShadowCaster::PrepareWalk(std::int64_t u) {
    walkHeight_ = u;
    offsets_.clear();
    LineWalker walker;
    steps_ = walker.Start(0, 0, light_.ShadowOffsetX(u), light_.ShadowOffsetY(u));
    // Each step moves one pixel along the longer axis: after as many steps as
    // the target is wide or high, every walk has left it.
    const std::int64_t reach = std::min<std::int64_t>(steps_, std::max(layers_.Width(), layers_.Height()) + 1);
    offsets_.reserve(static_cast<std::size_t>(reach));
    for (std::int64_t i = 0; i < reach; ++i) {
        walker.Step();
        offsets_.emplace_back(walker.X(), walker.Y());
    }
}

void ShadowCaster::Cast(int y, int k, std::int64_t u, std::span<const Caster> casters) {
    if (casters.empty()) return;
    if (u != walkHeight_) PrepareWalk(u);
    if (steps_ == 0) return;
    if (k > 0) OntoLayersBelow(y, k, u, casters);
    if (u >= 256) OntoGround(y, u, casters);
}

// Where the falling ray passes within one step's fall of a lower surface.
void ShadowCaster::OntoLayersBelow(int y, int k, std::int64_t u, std::span<const Caster> casters) {
    const std::int64_t s = steps_, tolerance = u / s;
    const int width = layers_.Width(), height = layers_.Height();
    for (std::size_t i = 1; i <= offsets_.size(); ++i) {
        const auto [dx, dy] = offsets_[i - 1];
        const int py = y + dy;
        // Coordinates only move away along a walk: once out, always out.
        if (py < 0 || py >= height) break;
        const std::int64_t ray = u - static_cast<std::int64_t>(i) * u / s;
        for (int j = k - 1; j >= 0; --j) {
            HeightLayer& layer = layers_.Layer(j);
            const PixelBox& box = layer.pixels.Box();
            // Surfaces of layer j stand between its base and 255 above.
            if (py < box.top || py > box.bottom || ray + tolerance < layer.base ||
                ray - tolerance > std::int64_t{layer.base} + 255)
                continue;
            const int from = std::max({box.left, 0, casters.front().x + dx});
            const int to = std::min({box.right, width - 1, casters.back().x + dx});
            if (from > to) continue;
            LayerPixel* row = layer.pixels.RowAt(py, box.left);
            for (const Caster& caster : casters) {
                const int px = caster.x + dx;
                if (px < from || px > to) continue;
                LayerPixel& p = row[px - box.left];
                if (p.coverage == 0) continue;
                const std::int64_t g = p.height + std::int64_t{layer.base};
                if (std::llabs(g - ray) > tolerance) continue;
                const std::int64_t w = u == g ? 0 : std::min<std::int64_t>(caster.strength * 512 / (u - g), 255);
                if (w > p.shadow) p.shadow = static_cast<std::uint8_t>(w);
                layer.shadowBox.Extend(px, py);
            }
        }
    }
}

// The last steps, where the ray has fallen to within one step's fall of the
// ground.
void ShadowCaster::OntoGround(int y, std::int64_t u, std::span<const Caster> casters) {
    const std::int64_t s = steps_, tolerance = u / s;
    const std::int64_t held = static_cast<std::int64_t>(offsets_.size());
    const PixelBox target = layers_.Target();
    for (std::int64_t i = s; i >= 1 && u - i * u / s <= tolerance; --i) {
        if (i > held) continue;
        const auto [dx, dy] = offsets_[i - 1];
        for (const Caster& caster : casters) {
            const int px = caster.x + dx, py = y + dy;
            std::uint8_t* ground = layers_.Ground().At(px, py);
            if (!target.Contains(px, py) || !ground) continue;
            const std::int64_t w = std::min<std::int64_t>(caster.strength * 512 / u, 255);
            if (w > *ground) *ground = static_cast<std::uint8_t>(w);
            layers_.GroundBox().Extend(px, py);
        }
    }
}

}  // namespace canvora::act
