// Resources embedded in a module at build time, found by (type, name) without
// regard to case. Each module carries one table and exports CanvoraFindResource.
#pragma once

#include <cstddef>
#include <span>

#include "platform/export.h"

namespace canvora::platform {

struct ResourceEntry {
    const char* type;  // "PRO", "CMP", "BRS", "KEY", "ACT", "BITMAP", ...
    const char* name;
    const unsigned char* data;
    std::size_t size;
};

// Signature of the lookup every module exports as CanvoraFindResource.
using ResourceLookup = const void* (*)(const char* type, const char* name, std::size_t* size);
inline constexpr const char* kResourceLookupName = "CanvoraFindResource";

// Searches a table ended by an entry with a null type; empty span when absent.
std::span<const unsigned char> FindInResourceTable(const ResourceEntry* table, const char* type,
                                                   const char* name);

// The calling module's own resources (defined by the module's generated table).
std::span<const unsigned char> FindOwnResource(const char* type, const char* name);

// A resource through another module's exported lookup; empty when absent.
std::span<const unsigned char> FindResourceWith(ResourceLookup lookup, const char* type,
                                                const char* name);

}  // namespace canvora::platform

// Defined by every module's generated resource table.
extern "C" CANVORA_EXPORT const void* CanvoraFindResource(const char* type, const char* name,
                                                         std::size_t* size);
