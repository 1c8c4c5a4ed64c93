// Handing freed heap memory back to the system, after a large picture is gone.
#pragma once

namespace canvora::platform {

// Returns the free memory at the top of the C heap and in its arenas to the
// system (malloc_trim); nothing where the C library has no such call.
void CompactHeap();

}  // namespace canvora::platform
