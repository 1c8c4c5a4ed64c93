// Reading a picture from an "ACT" resource. Kept apart from act_document.cpp:
// the module's own table that a null lookup reads is defined only in programs
// that embed resources.
#include "act/format/act_document.h"

namespace canvora::act {

int ActDocument::ReadResource(platform::ResourceLookup lookup, const char* name) {
    Reset();
    if (!name) return 0;
    const auto resource = lookup ? platform::FindResourceWith(lookup, kActResourceType, name)
                                 : platform::FindOwnResource(kActResourceType, name);
    if (!resource.data()) {
        Error("Resource not found : %s", name);
        return 0;
    }
    if (resource.empty()) return 0;
    return ReadBytes(resource);
}

}  // namespace canvora::act
