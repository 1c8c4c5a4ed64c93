// Splits the destination rows of a kernel into bands run on several threads.
// Each destination row depends only on the source, so the bytes are the same
// whatever the number of threads.
#pragma once

#include <cstdint>
#include <functional>

// Runs band(first, end) over rows [0, rows): on the calling thread alone
// when parallel is false, the work (source bytes read) is small or another
// call is using the helpers; else split into up to the hardware's thread
// count of bands, run by this thread and helper threads kept between calls.
// An exception from a band is raised again here once every band has ended.
void RunRowBands(int rows, std::int64_t work, bool parallel, const std::function<void(int, int)>& band);
