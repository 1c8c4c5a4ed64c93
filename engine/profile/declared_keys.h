// Whether a key a frame is asked for directly is one a table declares. A key
// no table declares reads 0 from every profile: a typo in the caller, which
// the frames show at once in the debug box.
#pragma once

#include <span>
#include <string_view>

#include "engine/profile/profile_key.h"

namespace canvora::engine {

// True when no table reads section (a section nobody declares is allowed),
// or when a table of that section declares key there: plainly (a value read
// names "Key", "Name<i>" of a per-part key, or one value "Name V<j>" of a
// curve) or as a curve (curve true: the curve's own name).
bool IsDeclaredKey(std::span<const SectionKeys* const> tables, std::string_view section, std::string_view key,
                   bool curve);

// Shows the debug box "Undeclared profile key [section] key" when
// IsDeclaredKey says no.
void RequireDeclared(std::span<const SectionKeys* const> tables, const char* section, const char* key, bool curve);

// A section name without its pass number: "Brush" for "Brush12"; other names as they are.
std::string_view SectionFamily(std::string_view section);

// True when table is read as section: its own name, or its name with a pass
// number when it is numbered.
bool ReadsSection(const SectionKeys& table, std::string_view section);

}  // namespace canvora::engine
