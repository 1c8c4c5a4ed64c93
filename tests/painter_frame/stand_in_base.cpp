// A stand-in for Base.dl with fixed answers, so the painter frame can be
// tested on its own. Built without GetImageID it plays a broken base.
#include <cstring>

#include "base/base_api.h"
#include "platform/export.h"

namespace {
MaterialData gMaterial{0, 255, 255, 255, 255, 255, 255, 100, 0, 0, 0, nullptr, 0};
int gMaterialCalls = 0;
}  // namespace

extern "C" {
CANVORA_EXPORT int GetNumberOfOutsize() { return 2; }
CANVORA_EXPORT const char* GetOutsizeName(int index) { return index <= 0 ? "Master" : "Screen"; }
CANVORA_EXPORT int GetOutsizeDpi(int, const Image*) { return 96; }
CANVORA_EXPORT int GetNumberOfMaterial() { return 1; }
CANVORA_EXPORT const char* GetMaterialName(int) { return "Paper (Smooth)"; }
CANVORA_EXPORT const char* GetMaterialDescription(int) { return "Smooth paper"; }
CANVORA_EXPORT const MaterialData* GetMaterialData(int, int, int, int, int) {
    ++gMaterialCalls;
    gMaterial.reserved = gMaterialCalls;  // lets a test see that the run asked
    return &gMaterial;
}
CANVORA_EXPORT int EncodeUserFocus(int, int, int, const FocusSpot*, char* text, int size) {
    if (text && size > 0) text[0] = '\0';
    return 0;
}
CANVORA_EXPORT int DecodeUserFocus(int* count, int, int, FocusSpot*, const char*) {
    if (count) *count = 0;
    return 0;
}
#ifndef STAND_IN_BROKEN
CANVORA_EXPORT int GetImageID(const Image*) { return 4242; }
#endif
}
