/*
 * Turns a numbered list of painter commands into menu items for the painters in the registry, and
 * maps a command back to a painter index. The placeholder marks a list as not yet built; since
 * building removes it, a second build changes nothing, not even the check mark. To show another
 * current painter, a caller has to start again from FreshPainterMenu.
 */
#include "launcher/core/painter_menu.h"

#include <algorithm>

namespace canvora::launcher {

std::optional<MenuItem> PainterMenuItem(const MenuItem& item, const support::PainterRegistry& registry, int current) {
    const int i = item.command - kFirstPainterCommand;
    if (i < 0 || i >= support::kMaxPainters) return item;
    // With 3 painters, command 32803 gives i = 2 and stays, while 32804 gives i = 3 and is
    // dropped.
    if (i >= registry.Count()) return std::nullopt;
    const support::Painter& painter = registry[i];
    return MenuItem{item.command, painter.caption + "\t<" + painter.name + ">", i == current};
}

std::vector<MenuItem> BuildPainterMenu(const std::vector<MenuItem>& items, const support::PainterRegistry& registry,
                                       int current) {
    const bool fresh = std::any_of(items.begin(), items.end(),
                                   [](const MenuItem& item) { return item.command == kPainterMenuPlaceholder; });
    if (!fresh) return items;
    std::vector<MenuItem> out;
    for (const MenuItem& item : items) {
        if (item.command == kPainterMenuPlaceholder) continue;
        if (std::optional<MenuItem> built = PainterMenuItem(item, registry, current)) out.push_back(*built);
    }
    return out;
}

std::vector<MenuItem> FreshPainterMenu() {
    std::vector<MenuItem> items{{kPainterMenuPlaceholder, "", false}};
    for (int i = 0; i < support::kMaxPainters; ++i) items.push_back({kFirstPainterCommand + i, "AGENT" + std::to_string(i + 1)});
    return items;
}

int PainterOfCommand(int command) {
    const int i = command - kFirstPainterCommand;
    return i >= 0 && i < support::kMaxPainters ? i : -1;
}

}  // namespace canvora::launcher
