// Name lookups clamp their index to the table instead of refusing it.
#pragma once

namespace canvora::base {

// index limited to 0..count-1 (count must be at least 1).
constexpr int ClampTableIndex(int index, int count) {
    if (index < 0) return 0;
    if (index > count - 1) return count - 1;
    return index;
}

}  // namespace canvora::base
