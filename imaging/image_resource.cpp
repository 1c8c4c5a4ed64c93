// Bitmap resources. Kept apart from image.cpp: the module's own table that a
// null lookup reads is defined only in programs that embed resources.
#include "imaging/image.h"

int Image::LoadBitmapResource(canvora::platform::ResourceLookup lookup, const char* name, int convert) {
    if (!name) return 0;
    const auto resource = lookup ? canvora::platform::FindResourceWith(lookup, "BITMAP", name)
                                 : canvora::platform::FindOwnResource("BITMAP", name);
    if (resource.empty()) return 0;
    return FromResource(resource, convert);
}
