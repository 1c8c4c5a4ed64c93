// The actions and menus of the main window, built from the command table
// (launcher/core/command_table.h), and the routing of each command id to
// the one handler that carries it out. Every handler runs guarded.
//
// A window that brings commands adds their rows to the command table and
// their items to the menu layout there, then registers a handler here; a
// command without a handler stays disabled, so a menu never offers what the
// program cannot yet do.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "launcher/core/command_table.h"

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace canvora::launcher::ui {

// One entry of a list the menus show (recent files, open windows, painters).
struct SlotItem {
    QString text;
    bool checked = false;
    std::function<void()> run;
    int command = 0;  // the design's command id, kept as the action's data; 0 for none
};

class CommandRouter : public QObject {
    Q_OBJECT
public:
    // The actions live in window, so their accelerators work with every menu closed.
    explicit CommandRouter(QWidget* window);

    void SetHandler(int id, std::function<void()> handler);
    bool HasHandler(int id) const;
    QAction* Action(int id) const;
    // Where the rules read the program's state from.
    void SetStateSource(std::function<CommandState()> source) { state_ = std::move(source); }
    // The items of a list slot (kRecentFilesSlot, kWindowListSlot,
    // kPainterListSlot, which shows as a submenu).
    void SetSlotItems(int slot, std::function<std::vector<SlotItem>()> items);

    // Carries the command out, as its menu item would: false (nothing done)
    // when it is disabled or has no handler.
    bool Run(int id);
    // Runs it from the event loop, after the current handler has ended.
    void Post(int id);
    // Every action enabled and checked by its rules; nothing to do when the
    // state and the handlers are as at the last refresh (the view refreshes
    // at every mouse move over it).
    void Refresh();
    // The menu bar with or without a document (menus 129 and 128).
    void BuildMenus(QMenuBar* bar, bool documentActive);

private:
    void FillMenu(QMenu* menu, const std::vector<int>& items);
    void AddSlotItems(QMenu* menu, const std::vector<SlotItem>& entries);

    QWidget* window_;
    std::map<int, QAction*> actions_;
    std::map<int, std::function<void()>> handlers_;
    std::map<int, std::function<std::vector<SlotItem>()>> slots_;
    std::function<CommandState()> state_;
    std::optional<CommandState> refreshedWith_;
};

}  // namespace canvora::launcher::ui
