/*
 * Works out sizes for a resize dialog: the side that follows the aspect ratio, the verdict on a
 * requested size, and the list of recent sizes. A kept ratio is remembered as one side with the
 * other 0, which the text function shows as "?".
 */
#include "launcher/core/resize_choice.h"

#include <algorithm>
#include <cmath>

#include "launcher/core/launch_strings.h"
#include "launcher/core/message_text.h"

namespace canvora::launcher {
namespace {

constexpr std::int64_t kLargestEdit = 999999;

int SideAt(double value) {
    // Written as a negated test because comparisons with NaN are false. The cap is applied before
    // the cast, as converting a double too large for int is undefined.
    if (!(value >= 1)) return 1;  // also NaN
    return static_cast<int>(std::min<double>(std::trunc(value), kLargestEdit));
}

// side x limit / other in 64 bits, a divisor below 1 taken as 1, at least 1.
int Scaled(int side, int limit, int other) {
    const std::int64_t value = std::int64_t{side} * limit / std::max(other, 1);
    return static_cast<int>(std::clamp<std::int64_t>(value, 1, kLargestEdit));
}

}  // namespace

double ResizeAspect(int width, int height) {
    if (width <= 0 || height <= 0) return 1.0;
    return static_cast<double>(width) / height;
}

// A 600 x 400 picture has aspect 1.5, so width 100 gives 66.67, cut to 66.
int ResizeHeightFor(int width, double aspect) { return SideAt(width / aspect); }
int ResizeWidthFor(int height, double aspect) { return SideAt(height * aspect); }

std::string RecentResizeText(const RememberedSize& size) {
    if (size.width > 0 && size.height > 0)
        return StringText(strings::kResizeBoth, {size.width, size.height});
    if (size.width > 0) return StringText(strings::kResizeWidthOnly, {size.width});
    return StringText(strings::kResizeHeightOnly, {size.height});
}

std::int64_t ResizeBytes(int width, int height) { return std::int64_t{width} * height * 3; }

ResizeCheck CheckResize(int w, int h, int pictureWidth, int pictureHeight, int minDot, int maxDot) {
    // Tested first, so the picture's own size counts as unchanged even when it lies outside the
    // limits.
    if (w == pictureWidth && h == pictureHeight) return {ResizeVerdict::kUnchanged, {}};
    if (w > maxDot || h > maxDot) {
        // The longer side takes the limit: 3000 x 1500 with a largest side of 2000 becomes 2000 x
        // 1000.
        const PictureSize fitted = w < h ? PictureSize{Scaled(w, maxDot, h), maxDot} : PictureSize{maxDot, Scaled(h, maxDot, w)};
        return {ResizeVerdict::kTooLarge, fitted};
    }
    if (w < minDot || h < minDot) {
        // The shorter side takes the limit: 50 x 20 with a smallest side of 100 becomes 250 x 100.
        const PictureSize fitted = h < w ? PictureSize{Scaled(w, minDot, h), minDot} : PictureSize{minDot, Scaled(h, minDot, w)};
        return {ResizeVerdict::kTooSmall, fitted};
    }
    // Reached with a 0 side only when minDot is 0 or less; otherwise the test above has caught it.
    if (w <= 0 || h <= 0) return {ResizeVerdict::kNothing, {}};
    return {ResizeVerdict::kAccept, {}};
}

RememberedSize ResizeToRemember(int width, int height, bool keepAspect, int sideEditedLast) {
    if (!keepAspect) return {width, height};
    return sideEditedLast == 1 ? RememberedSize{width, 0} : RememberedSize{0, height};
}

void RememberResize(std::vector<RememberedSize>& sizes, const RememberedSize& size) {
    // A size already listed keeps its place and is not moved to the front.
    if (std::find(sizes.begin(), sizes.end(), size) != sizes.end()) return;
    sizes.insert(sizes.begin(), size);
    if (sizes.size() > static_cast<std::size_t>(kMaxRecentSizes)) sizes.resize(kMaxRecentSizes);
}

}  // namespace canvora::launcher
