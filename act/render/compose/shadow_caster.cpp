#include "act/render/compose/shadow_caster.h"

#include <algorithm>
#include <climits>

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

namespace {

// min(strength * 512 / fall, 255) for a fall above 0; strength is at most
// 2^40, so the product stays in 64 bits. Below 255 the quotient fits a
// 32-bit division, far quicker per hit.
int Weight(std::int64_t strength, std::int64_t fall) {
    constexpr std::int64_t kWidest32BitFall = (std::int64_t{1} << 32) / 255;
    const std::int64_t shadow = strength * 512;
    if (shadow >= 255 * fall) return 255;
    if (fall > kWidest32BitFall) return static_cast<int>(shadow / fall);
    return static_cast<int>(static_cast<std::uint32_t>(shadow) / static_cast<std::uint32_t>(fall));
}

// The casters whose pixels land in columns from..to after a move of dx.
std::span<const ShadowCaster::Caster> LandingIn(std::span<const ShadowCaster::Caster> casters, int dx, int from,
                                                int to) {
    const auto byX = [](const ShadowCaster::Caster& caster, int x) { return caster.x < x; };
    const auto first = std::lower_bound(casters.begin(), casters.end(), from - dx, byX);
    const auto last = std::lower_bound(first, casters.end(), to - dx + 1, byX);
    return {first, last};
}

}  // namespace

const ShadowCaster::HeightRange* ShadowCaster::HeightsOfRow(int k, int y) {
    const HeightLayer& layer = layers_.Layer(k);
    const PixelBox& box = layer.pixels.Box();
    LayerHeights& heights = heights_[k];
    constexpr std::uint64_t kNotMade = ~std::uint64_t{0};
    if (box.left != heights.box.left || box.right != heights.box.right || box.top != heights.box.top ||
        box.bottom != heights.box.bottom) {
        heights.box = box;
        heights.firstBlock = box.left >> kBlockShift;
        heights.blocks = (box.right >> kBlockShift) - heights.firstBlock + 1;
        heights.madeAt.assign(static_cast<std::size_t>(box.bottom - box.top + 1), kNotMade);
        heights.ranges.resize(heights.madeAt.size() * static_cast<std::size_t>(heights.blocks));
    }
    const std::size_t row = static_cast<std::size_t>(y - box.top);
    HeightRange* ranges = &heights.ranges[row * static_cast<std::size_t>(heights.blocks)];
    if (heights.madeAt[row] == layer.rowsDrawn) return ranges;
    heights.madeAt[row] = layer.rowsDrawn;
    const LayerPixel* p = layer.pixels.RowAt(y, box.left);
    for (int b = 0; b < heights.blocks; ++b) {
        const int from = std::max(box.left, (heights.firstBlock + b) << kBlockShift);
        const int to = std::min(box.right, ((heights.firstBlock + b + 1) << kBlockShift) - 1);
        int lowest = 255, highest = 0;
        for (int x = from; x <= to; ++x, ++p) {
            // An uncovered pixel takes no shadow: its height bounds nothing.
            if (p->coverage == 0) continue;
            lowest = std::min<int>(lowest, p->height);
            highest = std::max<int>(highest, p->height);
        }
        ranges[b] = {static_cast<std::uint8_t>(lowest), static_cast<std::uint8_t>(highest)};
    }
    return ranges;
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
            const std::int64_t base = layer.base;
            // Surfaces of layer j stand between its base and 255 above.
            if (py < box.top || py > box.bottom || ray + tolerance < base || ray - tolerance > base + 255) continue;
            const int from = std::max({box.left, 0, casters.front().x + dx});
            const int to = std::min({box.right, width - 1, casters.back().x + dx});
            if (from > to) continue;
            // The height bytes the ray meets at this step: low..high.
            const int low = static_cast<int>(std::max<std::int64_t>(ray - tolerance - base, 0));
            const int high = static_cast<int>(std::min<std::int64_t>(ray + tolerance - base, 255));
            LayerPixel* row = layer.pixels.RowAt(py, box.left);
            const HeightRange* ranges = useHeightBlocks_ ? HeightsOfRow(j, py) : nullptr;
            const int firstBlock = box.left >> kBlockShift;
            int reachedLeft = INT_MAX, reachedRight = INT_MIN;
            // Only the blocks holding a height the ray meets are visited.
            for (int block = from >> kBlockShift; block <= to >> kBlockShift; ++block) {
                if (ranges && (ranges[block - firstBlock].lowest > high || ranges[block - firstBlock].highest < low))
                    continue;
                const int left = std::max(from, block << kBlockShift);
                const int right = std::min(to, ((block + 1) << kBlockShift) - 1);
                for (const Caster& caster : LandingIn(casters, dx, left, right)) {
                    const int px = caster.x + dx;
                    LayerPixel& p = row[px - box.left];
                    if (p.coverage == 0 || p.height < low || p.height > high) continue;
                    const std::int64_t fall = u - p.height - base;
                    if (fall > 0) {
                        const int w = Weight(caster.strength, fall);
                        if (w > p.shadow) p.shadow = static_cast<std::uint8_t>(w);
                    }
                    reachedLeft = std::min(reachedLeft, px);
                    reachedRight = px;
                }
            }
            if (reachedLeft > reachedRight) continue;
            layer.shadowBox.Extend(reachedLeft, py);
            layer.shadowBox.Extend(reachedRight, py);
        }
    }
}

// The last steps, where the ray has fallen to within one step's fall of the
// ground.
void ShadowCaster::OntoGround(int y, std::int64_t u, std::span<const Caster> casters) {
    const std::int64_t s = steps_, tolerance = u / s;
    const std::int64_t held = static_cast<std::int64_t>(offsets_.size());
    TargetWindow<std::uint8_t>& ground = layers_.Ground();
    const PixelBox area = ground.Box().ClippedTo(layers_.Target());
    if (area.Empty()) return;
    bool weighed = false;
    for (std::int64_t i = s; i >= 1 && u - i * u / s <= tolerance; --i) {
        if (i > held) continue;
        const auto [dx, dy] = offsets_[i - 1];
        const int py = y + dy;
        if (py < area.top || py > area.bottom) continue;
        const int from = std::max(area.left, casters.front().x + dx);
        const int to = std::min(area.right, casters.back().x + dx);
        if (from > to) continue;
        // Every step casts the same shadow strengths: weighed once. Neighbours
        // mostly share a strength (a shape's inside is fully covered), so a
        // weight is worked out again only where the strength changes.
        if (!weighed) {
            weights_.resize(casters.size());
            std::int64_t strength = -1;
            std::uint8_t weight = 0;
            for (std::size_t c = 0; c < casters.size(); ++c) {
                if (casters[c].strength != strength) {
                    strength = casters[c].strength;
                    weight = static_cast<std::uint8_t>(Weight(strength, u));
                }
                weights_[c] = weight;
            }
            weighed = true;
        }
        std::uint8_t* row = ground.RowAt(py, area.left);
        const std::span<const Caster> landing = LandingIn(casters, dx, from, to);
        if (landing.empty()) continue;
        const std::uint8_t* weight = &weights_[static_cast<std::size_t>(landing.data() - casters.data())];
        for (const Caster& caster : landing) {
            std::uint8_t& shadow = row[caster.x + dx - area.left];
            shadow = std::max(shadow, *weight++);
        }
        layers_.GroundBox().Extend(landing.front().x + dx, py);
        layers_.GroundBox().Extend(landing.back().x + dx, py);
    }
}

}  // namespace canvora::act
