#include "launcher/core/painter_menu.h"

#include <algorithm>

namespace canvora::launcher {

std::optional<MenuItem> PainterMenuItem(const MenuItem& item, const support::PainterRegistry& registry, int current) {
    const int i = item.command - kFirstPainterCommand;
    if (i < 0 || i >= support::kMaxPainters) return item;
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

}  // namespace canvora::launcher
