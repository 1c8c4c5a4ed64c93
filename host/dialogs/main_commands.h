// The main dialog's menu commands: the painter, material and level items by
// number, which of a level's three items carries the check mark, and the
// items of the painter picture's Skill popup.
#pragma once

namespace canvora::host {

inline constexpr int kPainterCommand = 600;   // 600 + painter, up to 631
inline constexpr int kMaterialCommand = 650;  // 650 + material, up to 681
inline constexpr int kSkillStandardCommand = 571;
inline constexpr int kSkillHighCommand = 572;
inline constexpr int kHelpIndexCommand = 57666;
inline constexpr int kHelpDialogCommand = 351;
inline constexpr int kAboutCommand = 350;
// The values the three items of a level set.
inline constexpr int kLevelItemValues[3] = {20, 50, 80};

// The command of item (0..2) of level (Scale, Base, Touch, Color, Deform,
// Focus); 0 outside.
int LevelCommand(int level, int item);
// The item whose check mark a level shows: 0 up to 30, 1 from 31 to 69, 2 from 70.
int CheckedLevelItem(int value);

// An item of the Skill popup (Standard Skill 1, High Skill 2).
struct SkillItem {
    bool checked = false;
    bool enabled = false;
};
// The item of skill for a painter of the current skill whose modules are
// presence (support::kSkill1Module, kSkill2Module bits): the current one is
// checked and greyed, the other greyed without its module.
SkillItem SkillPopupItem(int skill, int currentSkill, int presence);

}  // namespace canvora::host
