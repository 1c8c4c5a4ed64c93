// Splits the destination rows of a kernel into bands run on several threads.
// Each destination row depends only on the source, so the bytes are the same
// whatever the number of threads.
#pragma once

#include <cstdint>
#include <functional>

// Helper threads are off until the deliverable allows them: painter modules
// run on their caller's thread alone, and a module that may be forked or
// unloaded at any time keeps no threads. A host may allow them for itself.
void AllowScaleThreads(bool allowed);
bool ScaleThreadsAllowed();

// Runs band(first, end) over rows [0, rows): on the calling thread alone
// when helper threads are not allowed, parallel is false, the work (source bytes read) is small or another
// call is using the helpers; else split into up to the hardware's thread
// count of bands, run by this thread and helper threads kept between calls.
// An exception from a band is raised again here once every band has ended.
void RunRowBands(int rows, std::int64_t work, bool parallel, const std::function<void(int, int)>& band);
