/*
 * Makes one QAction per row of the command table and sends shortcuts, menu items and posted
 * commands alike through Run(). Actions, handlers and list slots are kept in maps by id, and a
 * snapshot from the state source decides what is enabled and checked. Menus take their layout in
 * BuildMenus, but their entries are filled again each time they open. Slot sources should
 * therefore be set before BuildMenus, which asks them which lists are empty.
 */
#include "launcher/ui/command_router.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QWidget>

#include "launcher/ui/qt_text.h"
#include "launcher/ui/slot_guard.h"

namespace canvora::launcher::ui {

CommandRouter::CommandRouter(QWidget* window) : QObject(window), window_(window) {
    for (const Command& command : CommandTable()) {
        const MenuText text = SplitMenuText(command.text);
        auto* action = new QAction(ToQString(text.label), window);
        QList<QKeySequence> keys;
        for (const std::string& key : AcceleratorKeys(text.accelerator))
            keys.push_back(QKeySequence::fromString(ToQString(key), QKeySequence::PortableText));
        action->setShortcuts(keys);
        action->setCheckable(command.check != CheckRule::kNone);
        action->setData(command.id);
        // Stays disabled until a Refresh finds a handler for it.
        action->setEnabled(false);
        const int id = command.id;
        connect(action, &QAction::triggered, this, [this, id] { Run(id); });
        window->addAction(action);
        actions_[id] = action;
    }
}

void CommandRouter::SetHandler(int id, std::function<void()> handler) {
    handlers_[id] = std::move(handler);
    // Refresh compares only the state, which a new handler does not change; without this reset it
    // would return early and leave the action disabled.
    refreshedWith_.reset();
    Refresh();
}

bool CommandRouter::HasHandler(int id) const { return handlers_.count(id) != 0; }

QAction* CommandRouter::Action(int id) const {
    const auto it = actions_.find(id);
    return it == actions_.end() ? nullptr : it->second;
}

void CommandRouter::SetSlotItems(int slot, std::function<std::vector<SlotItem>()> items) {
    // Only stores the source; BuildMenus and each later fill call it for the current entries.
    slots_[slot] = std::move(items);
}

// True means the handler was called, not that it succeeded, as a failure ends in the guard. With
// no state source the enable rule is not tested.
bool CommandRouter::Run(int id) {
    const Command* command = FindCommand(id);
    const auto handler = handlers_.find(id);
    if (!command || handler == handlers_.end()) return false;
    // A checkable action toggled itself as it triggered: its check is set
    // again from the state even when the command left the state as it was.
    refreshedWith_.reset();
    // The state may have changed since the action was last refreshed.
    if (state_ && !IsEnabled(command->enable, state_())) {
        Refresh();
        return false;
    }
    Guarded([&] { handler->second(); });
    Refresh();
    return true;
}

void CommandRouter::Post(int id) {
    // With this as context, a pending call is dropped if the router is destroyed first.
    QTimer::singleShot(0, this, [this, id] { Run(id); });
}

void CommandRouter::Refresh() {
    Guarded([&] {
        const CommandState state = state_ ? state_() : CommandState{};
        // An empty refreshedWith_ equals no state, so a reset always forces a full pass.
        if (refreshedWith_ == state) return;
        refreshedWith_ = state;
        for (const auto& [id, action] : actions_) {
            // Needs no null test: the ids in actions_ all came from the command table.
            const Command* command = FindCommand(id);
            action->setEnabled(HasHandler(id) && IsEnabled(command->enable, state));
            // setChecked emits toggled but not triggered, so no command runs from here.
            if (action->isCheckable()) action->setChecked(IsChecked(command->check, state));
        }
    });
}

void CommandRouter::BuildMenus(QMenuBar* bar, bool documentActive) {
    bar->clear();
    std::vector<int> emptySlots;
    for (const auto& [slot, items] : slots_)
        if (items().empty()) emptySlots.push_back(slot);
    // The loop above sees only slots with a source; this one adds those without. If only the
    // recent files have a source and it returns nothing, all three slots end up in emptySlots.
    for (const int slot : {kRecentFilesSlot, kWindowListSlot, kPainterListSlot})
        if (!slots_.count(slot)) emptySlots.push_back(slot);
    for (const MenuPopup& popup : MenuBar(documentActive, emptySlots)) {
        QMenu* menu = bar->addMenu(ToQString(popup.title));
        // Copied because the lambda below outlives popup.
        const std::vector<int> items = popup.items;
        FillMenu(menu, items);
        connect(menu, &QMenu::aboutToShow, this, [this, menu, items] { Guarded([&] { FillMenu(menu, items); }); });
    }
}

void CommandRouter::FillMenu(QMenu* menu, const std::vector<int>& items) {
    Refresh();
    // The submenus of the last fill go with their entries.
    for (QMenu* submenu : menu->findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) submenu->deleteLater();
    // Deletes the entries the menu itself owns, such as slot items; the command actions belong to
    // the window and survive to be added again.
    menu->clear();
    for (const int item : items) {
        if (item == kSeparator) {
            menu->addSeparator();
        } else if (const auto slot = slots_.find(item); slot != slots_.end()) {
            // A slot with a title gets a submenu of its own; the others put their entries straight
            // into this menu.
            const std::string_view submenu = SlotSubmenuTitle(item);
            AddSlotItems(submenu.empty() ? menu : menu->addMenu(ToQString(submenu)), slot->second());
        } else if (QAction* action = Action(item)) {
            menu->addAction(action);
        }
    }
}

void CommandRouter::AddSlotItems(QMenu* menu, const std::vector<SlotItem>& entries) {
    for (const SlotItem& entry : entries) {
        QAction* action = menu->addAction(entry.text);
        action->setCheckable(entry.checked);
        action->setChecked(entry.checked);
        if (entry.command) action->setData(entry.command);
        // Copied because entries may be a temporary that is gone by the time of the click. The
        // click calls run directly, not Run(); the command id is only data.
        const std::function<void()> run = entry.run;
        connect(action, &QAction::triggered, this, [run] { Guarded(run); });
    }
}

}  // namespace canvora::launcher::ui
