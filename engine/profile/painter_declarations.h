// The painters a profile lint knows: each painter's sources, compiled once
// more for the lint with CANVORA_PROFILE_DECLARATION set to its name, end in
// a registration instead of a module (engine/frame/painter_module.h), so the
// lint reads every painter's own program and adding a painter needs nothing
// more than its folder.
#pragma once

#include <span>
#include <string_view>

#include "engine/profile/program_reads.h"

namespace canvora::engine {

struct DeclaredPainter {
    const char* name;
    ProfileDeclaration (*declaration)();
};

// Adds a painter to the list; made once per painter at start-up.
class PainterDeclaration {
public:
    PainterDeclaration(const char* name, ProfileDeclaration (*declaration)());
};

// Every painter registered, in no particular order.
std::span<const DeclaredPainter> DeclaredPainters();
const DeclaredPainter* FindDeclaredPainter(std::string_view name);

}  // namespace canvora::engine
