// The painter items of a menu (the document menu's painter list and the
// view's pop-up), as a pure step over a list of items: the window layer
// copies the result into its QMenu.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "support/settings/painter_registry.h"

namespace canvora::launcher {

// The placeholder item a fresh menu holds, and the command of painter 0
// (painter i is kFirstPainterCommand + i, up to 32 of them).
inline constexpr int kPainterMenuPlaceholder = 32800;
inline constexpr int kFirstPainterCommand = 32801;

struct MenuItem {
    int command = 0;
    std::string text;
    bool checked = false;
    bool operator==(const MenuItem&) const = default;
};

// The item for a painter command: "<caption>\t<<name>>", checked for the
// current painter; nothing (remove it) for a command past the painter count.
// Other commands come back unchanged.
std::optional<MenuItem> PainterMenuItem(const MenuItem& item, const support::PainterRegistry& registry, int current);

// The menu after building its painter items: a menu without the placeholder
// was built before and comes back unchanged; otherwise the placeholder goes
// and every painter command gets PainterMenuItem. Other items keep their places.
std::vector<MenuItem> BuildPainterMenu(const std::vector<MenuItem>& items, const support::PainterRegistry& registry,
                                       int current);

// The painter list as the menus hold it before it is built: the placeholder
// and "AGENT1" to "AGENT32" (the design's menus 129 and 137).
std::vector<MenuItem> FreshPainterMenu();

// The painter index of a painter command, or -1 for another command.
int PainterOfCommand(int command);

}  // namespace canvora::launcher
