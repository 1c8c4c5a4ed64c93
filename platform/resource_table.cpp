/*
 * Both lookups turn a (type, name) pair into a view of the module's own bytes, without copying,
 * one by walking a table and the other through a function pointer.
 */
#include "platform/resource_table.h"

#include <strings.h>

namespace canvora::platform {

std::span<const unsigned char> FindInResourceTable(const ResourceEntry* table, const char* type,
                                                   const char* name) {
    if (!table || !type || !name) return {};
    // The first match wins; only the entry with a null type stops the walk.
    for (const ResourceEntry* e = table; e->type; ++e) {
        if (strcasecmp(e->type, type) == 0 && strcasecmp(e->name, name) == 0)
            return {e->data, e->size};
    }
    return {};
}

std::span<const unsigned char> FindResourceWith(ResourceLookup lookup, const char* type,
                                                const char* name) {
    if (!lookup) return {};
    std::size_t size = 0;
    const void* data = lookup(type, name, &size);
    if (!data) return {};
    return {static_cast<const unsigned char*>(data), size};
}

}  // namespace canvora::platform
