/*
 * Stores a curve table's name, cut to kNameSize - 1 characters and terminated; null gives an empty
 * name.
 */
#include "engine2/curves/curve_table.h"

#include <cstring>

namespace ka2 {

void CurveTable::SetName(const char* text) {
    const std::size_t n = text ? strnlen(text, kNameSize - 1) : 0;
    if (n) std::memcpy(name, text, n);
    name[n] = '\0';
}

}  // namespace ka2
