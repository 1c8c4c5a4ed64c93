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
// target up to 724 x 724, then in proportion to the target's pixels up to a
// fixed cap of about four seconds (a target of 1448 x 1448), so that the
// user interface's pictures draw at the sizes its windows ask for while
// a picture that costs more, at any size, is refused. Those pictures take
// under 900 units a pixel at 512 x 512 and above (the richest, a painter's
// portrait, drawn a few hundred pixels wide), and the scenes windows draw
// at screen size under 200 (under 2^31 units at 4096 x 4096).
inline constexpr std::int64_t kRenderWorkBudget = std::int64_t{1} << 30;
inline constexpr std::int64_t kRenderWorkPerPixel = 2048;
inline constexpr std::int64_t kRenderWorkBudgetCap = std::int64_t{1} << 32;

// The budget of a rendering into a target of width x height pixels
// (sides below 0 count as 0).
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
