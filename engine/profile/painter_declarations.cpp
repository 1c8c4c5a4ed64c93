/*
 * Keeps one process-wide list of painters, filled by constructors and then read whole or searched
 * by name.
 */
#include "engine/profile/painter_declarations.h"

#include <vector>

namespace canvora::engine {
namespace {

// Made on first use: registrations run during static initialisation.
std::vector<DeclaredPainter>& Registered() {
    static std::vector<DeclaredPainter> painters;
    return painters;
}

}  // namespace

PainterDeclaration::PainterDeclaration(const char* name, ProfileDeclaration (*declaration)()) {
    Registered().push_back({name, declaration});
}

// The span views the list itself, so a later registration may move the entries and leave it stale.
std::span<const DeclaredPainter> DeclaredPainters() { return Registered(); }

const DeclaredPainter* FindDeclaredPainter(std::string_view name) {
    for (const DeclaredPainter& p : Registered())
        if (name == p.name) return &p;
    return nullptr;
}

}  // namespace canvora::engine
