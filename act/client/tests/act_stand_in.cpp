// A stand-in Act.dl for the binding's tests: every export but the one named
// by ACT_STAND_IN_WITHOUT_<name>, each only counting its calls.
#include "platform/export.h"

namespace {
int gCalls = 0;
int gRenderer = 0;
struct Rect {
    int left, top, right, bottom;
};
}  // namespace

extern "C" {
// How many exports were called, so a test sees whether the binding called any.
CANVORA_EXPORT int StandInCalls() { return gCalls; }
CANVORA_EXPORT void* Create() { return ++gCalls, &gRenderer; }
CANVORA_EXPORT void Delete(void*) { ++gCalls; }
CANVORA_EXPORT int Load(void*, const char*) { return ++gCalls, 1; }
CANVORA_EXPORT int LoadRes(void*, const void*, const char*) { return ++gCalls, 1; }
CANVORA_EXPORT void SetQuality(void*, double, int, int) { ++gCalls; }
CANVORA_EXPORT void SetLight(void*, int, int, int, int, int) { ++gCalls; }
#ifndef ACT_STAND_IN_WITHOUT_SETWIGHT
CANVORA_EXPORT void SetWight(void*, int) { ++gCalls; }
#endif
#ifndef ACT_STAND_IN_WITHOUT_RENDERING
CANVORA_EXPORT int Rendering(void*, void*, Rect) { return ++gCalls, 1; }
#endif
}
