/*
 * Builds the first settings and converts the focus text to and from its length-prefixed field.
 */
#include "host/filter/filter_params.h"

#include <algorithm>
#include <cstring>

namespace canvora::host::filter {

FilterParams FreshFilterParams(bool hostIsPremiere) {
    FilterParams params{};
    params.painter = 0;
    params.skill = 2;
    params.outputSize = 1;
    params.rowsPerStrip = 1;
    params.hostIsPremiere = hostIsPremiere ? 1 : 0;
    return params;
}

std::string FocusLoopText(const FilterParams& params) {
    // A length byte of 255 is read as 254, which keeps the copy inside the field.
    const std::size_t length = std::min<std::size_t>(params.focusLoop[0], kFocusLoopRoom);
    return std::string(reinterpret_cast<const char*>(params.focusLoop + 1), length);
}

void SetFocusLoopText(FilterParams& params, const std::string& text) {
    const std::size_t length = std::min<std::size_t>(text.size(), kFocusLoopRoom);
    // Clearing everything first removes the tail of a longer earlier text and keeps the closing
    // zero.
    std::memset(params.focusLoop, 0, sizeof params.focusLoop);
    params.focusLoop[0] = static_cast<std::uint8_t>(length);
    std::memcpy(params.focusLoop + 1, text.data(), length);
}

}  // namespace canvora::host::filter
