// Element-range views that act adds to the element store Vmemory.
#pragma once

#include <cstdint>

#include "imaging/vmemory.h"

namespace canvora::act {

// A view of count elements from first: first is clamped to the elements
// (beyond the last maps the last), count raised to at least 1 and cut at the
// end. Raises -1 when the store is empty or refuses the view.
std::uint8_t* MapItems(Vmemory& store, int first, int count);
// Closes the view.
void Unmap(Vmemory& store);

}  // namespace canvora::act
