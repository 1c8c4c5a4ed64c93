/*
 * Maps levels and skills to menu commands and item states, without keeping any state.
 */
#include "host/dialogs/main_commands.h"

#include "support/settings/painter_registry.h"

namespace canvora::host {

// Levels 1 to 5 take 355 to 369, three each, and level 0 takes 370 to 372.
int LevelCommand(int level, int item) {
    if (level < 0 || level > 5 || item < 0 || item > 2) return 0;
    // Scale's items come after the five others'.
    return (level == 0 ? 370 : 355 + 3 * (level - 1)) + item;
}

int CheckedLevelItem(int value) { return value <= 30 ? 0 : value < 70 ? 1 : 2; }

SkillItem SkillPopupItem(int skill, int currentSkill, int presence) {
    if (skill == currentSkill) return {true, false};
    const int needed = skill == 1 ? support::kSkill1Module : support::kSkill2Module;
    return {false, (presence & needed) != 0};
}

}  // namespace canvora::host
