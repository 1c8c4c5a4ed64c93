/*
 * Lets a dialog change the current painter and the skills directly in the caller's data, with a
 * snapshot for undoing it. The constructor takes the snapshot, Select and SetSkill write through
 * the held references, and Restore writes the snapshot back. Keep only saves what is already in
 * the registry. The registry and the index must outlive the object.
 */
#include "launcher/core/profile_choice.h"

#include "launcher/core/painter_skills.h"
#include "platform/program_folder.h"

namespace canvora::launcher {

ProfileChoice::ProfileChoice(support::PainterRegistry& registry, int& currentPainter)
    : registry_(registry), current_(currentPainter), savedCurrent_(currentPainter) {
    for (int i = 0; i < registry.Count(); ++i) savedSkills_.push_back(registry[i].skill);
}

const support::Painter* ProfileChoice::Shown() const {
    return current_ >= 0 && current_ < registry_.Count() ? &registry_[current_] : nullptr;
}

bool ProfileChoice::Select(int index) {
    if (index < 0 || index >= registry_.Count() || index == current_) return false;
    current_ = index;
    return true;
}

SkillMenuState ProfileChoice::SkillMenu() const {
    SkillMenuState menu;
    const support::Painter* painter = Shown();
    if (!painter) return menu;
    // The checked entry stays disabled, since its enabled flag keeps its false default. Any Skill
    // other than 1 counts as high.
    if (painter->skill == 1) {
        menu.previousChecked = true;
        menu.highEnabled = (painter->presence & support::kSkill2Module) != 0;
    } else {
        menu.highChecked = true;
        menu.previousEnabled = (painter->presence & support::kSkill1Module) != 0;
    }
    return menu;
}

void ProfileChoice::SetSkill(int skill) {
    if (Shown()) registry_.SetSkill(current_, skill);
}

bool ProfileChoice::ShowsBadge() const {
    const support::Painter* painter = Shown();
    return painter && painter->skill > 1;
}

void ProfileChoice::Restore() {
    // Skills go back by position, so the registry must keep its order while the dialog is open;
    // the double bound covers a changed count.
    current_ = savedCurrent_;
    for (int i = 0; i < registry_.Count() && i < static_cast<int>(savedSkills_.size()); ++i)
        registry_.SetSkill(i, savedSkills_[static_cast<std::size_t>(i)]);
}

bool ProfileChoice::Keep(support::IniFile& mainIni) { return WritePainterSkills(registry_, mainIni); }

std::string DescriptionLines(const std::string& description) {
    std::string out;
    for (const char c : description) {
        if (c == '/')
            out += '\n';
        else
            out += c;
    }
    return out;
}

std::string PortraitPath(const std::string& programFolder, const support::Painter& painter) {
    return platform::JoinPath(programFolder, painter.name + ".act");
}

}  // namespace canvora::launcher
