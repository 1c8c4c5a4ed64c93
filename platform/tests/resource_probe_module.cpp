// A small module for the loader tests: one export with state of its own.
#include "platform/export.h"

namespace {
int gCounter = 0;
}

extern "C" CANVORA_EXPORT int ProbeCounter() { return ++gCounter; }

// Not exported: the version script must keep it hidden.
extern "C" int ProbeHiddenHelper() { return 42; }
