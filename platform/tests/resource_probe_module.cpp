// A small module for the loader tests: one export with state of its own.
#include "platform/export.h"
#include "platform/resource_table.h"

namespace {
int gCounter = 0;
}

extern "C" CANVORA_EXPORT int ProbeCounter() { return ++gCounter; }

// Not exported: the version script must keep it hidden.
extern "C" int ProbeHiddenHelper() { return 42; }

// One of the module's own resources, looked up through the address of the
// module's lookup as painters and base pass it on.
extern "C" CANVORA_EXPORT const char* ProbeOwnProfile() {
    const void* (*lookup)(const char*, const char*, std::size_t*) = &CanvoraFindResource;
    std::size_t size = 0;
    return static_cast<const char*>(lookup("PRO", "Probe", &size));
}
