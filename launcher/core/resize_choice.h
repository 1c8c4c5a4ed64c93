// The Resize dialog's rules without the dialog: the side that follows the
// aspect ratio, the texts of the recent sizes, what OK does with the sizes
// asked for against the smallest and largest sides allowed, and the list of
// recent sizes. Edits hold at most six digits and every product is taken in
// 64 bits, so no size the dialog takes overflows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "launcher/core/image_limits.h"
#include "launcher/core/launch_settings.h"

namespace canvora::launcher {

inline constexpr int kResizeEditDigits = 6;

// width / height of the picture; 1 when either side is not positive.
double ResizeAspect(int width, int height);
// The other side at the ratio: at least 1, truncated, at most 999999.
int ResizeHeightFor(int width, double aspect);
int ResizeWidthFor(int height, double aspect);

// "Last used value" is entry 0; a pair is "%d x %d", "%d x ?" or "? x %d"
// (a 0 side follows the aspect ratio; both 0 shows as "? x 0").
std::string RecentResizeText(const RememberedSize& size);

// The bytes a 24-bit picture of width x height takes.
std::int64_t ResizeBytes(int width, int height);

enum class ResizeVerdict {
    kUnchanged,  // the picture's own size: closes as cancelled
    kTooLarge,   // a side above the largest: offers the fitted size
    kTooSmall,   // a side below the smallest: offers the fitted size
    kNothing,    // a side of 0 with no smallest side: stays open
    kAccept,
};
struct ResizeCheck {
    ResizeVerdict verdict = ResizeVerdict::kNothing;
    PictureSize fitted;  // for kTooLarge and kTooSmall
};
ResizeCheck CheckResize(int width, int height, int pictureWidth, int pictureHeight, int minDot, int maxDot);

// The pair an accepted size leaves in the list: both sides, or with the
// aspect kept only the side edited last (1 width, else height).
RememberedSize ResizeToRemember(int width, int height, bool keepAspect, int sideEditedLast);
// Puts size at the front unless it is listed already; at most 8 kept.
void RememberResize(std::vector<RememberedSize>& sizes, const RememberedSize& size);

}  // namespace canvora::launcher
