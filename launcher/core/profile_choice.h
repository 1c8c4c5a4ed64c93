// What the Profile dialog decides, without its window: the painter shown is
// the application's current painter, which choosing in the list changes; a
// right click on the portrait switches that painter between its two
// generations. Cancel puts back the painter and every Skill as they were
// when the dialog opened; Paint keeps them and writes every Skill to
// Main.ini.
#pragma once

#include <string>
#include <vector>

#include "support/settings/painter_registry.h"

namespace canvora::support {
class IniFile;
}

namespace canvora::launcher {

// The portrait's pop-up menu: its two entries, checked and enabled.
struct SkillMenuState {
    bool previousChecked = false;
    bool previousEnabled = false;
    bool highChecked = false;
    bool highEnabled = false;
    bool operator==(const SkillMenuState&) const = default;
};

class ProfileChoice {
public:
    // Remembers the current painter and every Skill for Cancel.
    ProfileChoice(support::PainterRegistry& registry, int& currentPainter);

    const support::PainterRegistry& Registry() const { return registry_; }
    int Current() const { return current_; }
    // The current painter, or null when the index is outside the registry.
    const support::Painter* Shown() const;

    // A choice in the list: a valid index other than the current painter
    // becomes current; true when it did.
    bool Select(int index);
    // The menu on the current painter's portrait: its Skill's entry checked
    // and greyed, the other greyed too when that generation is not installed.
    SkillMenuState SkillMenu() const;
    // "Previous Skill" (1) or "High Skill" (2) for the current painter.
    void SetSkill(int skill);
    // The badge shows for a painter above Skill 1.
    bool ShowsBadge() const;

    // Cancel: the painter and the skills as they were.
    void Restore();
    // Paint: every Skill into Main.ini; false when a write failed.
    bool Keep(support::IniFile& mainIni);

private:
    support::PainterRegistry& registry_;
    int& current_;
    int savedCurrent_;
    std::vector<int> savedSkills_;
};

// The description as the dialog shows it: every '/' a line break.
std::string DescriptionLines(const std::string& description);

// The portrait file of a painter: <program folder>/<NAME>.act.
std::string PortraitPath(const std::string& programFolder, const support::Painter& painter);

}  // namespace canvora::launcher
