// What a rendering will cost, worked out from its records before anything is
// drawn, so that a picture a file made too costly can be refused whole. The
// cost grows with each record's row buffers (set up across the target's
// width, wherever its shape lies), with each shape's box on the target (every
// pixel of it is painted and laid down), with each band's rows (its coverage, every
// subsample row it reaches) and, where the edge distance is measured, with
// the subsamples its band reaches on them; it bounds the work from above
// (the measure passes much of it).
#pragma once

#include <cstdint>
#include <span>

#include "act/format/act_records.h"
#include "act/render/compose/picture_renderer.h"

namespace canvora::act {

// The most work a rendering may take: about a second on one thread for a
// target up to 724 x 724, then in proportion to the target's pixels, so that
// a picture draws at any size a window asks for while one that costs a file
// a few bytes per second is refused. The user interface's pictures take
// under 900 units a pixel at 512 x 512 and above (the richest, a painter's
// portrait); the budget allows 2048.
inline constexpr std::int64_t kRenderWorkBudget = std::int64_t{1} << 30;
inline constexpr std::int64_t kRenderWorkPerPixel = 2048;

// The budget of a rendering into a target of width x height pixels.
std::int64_t RenderWorkBudget(int width, int height);

// A diagonal of width x height pixels in subsamples, rounded up.
int DiagonalInSubsamples(int width, int height, int shift);
// The widest half-width the request draws with: its limit, or where it sets
// none the target's diagonal (a band that wide already reaches every
// subsample it can reach).
int WidthLimitOf(const RenderRequest& request);

// The work of rendering the records as the request asks, counted up to just
// past `limit` (a hostile picture is not counted to its end).
std::int64_t RenderWork(std::span<const ActRecord> records, const RenderRequest& request, std::int64_t limit);

}  // namespace canvora::act
