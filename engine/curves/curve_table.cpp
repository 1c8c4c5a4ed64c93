/*
 * Stores a curve's name, keeping at most 255 bytes so the terminator fits.
 */
#include "engine/curves/curve_table.h"

#include <cstring>

namespace canvora::engine {

void CurveTable::SetName(const char* text) {
    const std::size_t n = text ? strnlen(text, kNameSize - 1) : 0;
    if (n) std::memcpy(name, text, n);
    name[n] = '\0';
}

}  // namespace canvora::engine
