/*
 * Settles which painter generation is used by weighing the Skill in Main.ini against the installed
 * modules, and stores the registry's skills back. Reading goes through EffectiveSkill; writing
 * saves the registry's values as they stand.
 */
#include "launcher/core/painter_skills.h"

#include "support/settings/ini_file.h"

namespace canvora::launcher {

namespace {
constexpr char kSkillKey[] = "Skill";

int PresenceBit(int generation) { return generation == 1 ? support::kSkill1Module : support::kSkill2Module; }
}  // namespace

int EffectiveSkill(int skill, int presence) {
    const int named = skill >= 2 ? 2 : 1;
    if (presence & PresenceBit(named)) return named;
    // Subtracting from 3 swaps 1 and 2: a skill of 7 becomes named = 2, and with only
    // kSkill1Module present the result is 1.
    const int other = 3 - named;
    return presence & PresenceBit(other) ? other : named;
}

void ReadPainterSkills(support::PainterRegistry& registry, const support::IniFile& mainIni) {
    for (int i = 0; i < registry.Count(); ++i) {
        const support::Painter& painter = registry[i];
        registry.SetSkill(i, EffectiveSkill(mainIni.GetInt(painter.name, kSkillKey, support::kDefaultSkill), painter.presence));
    }
}

bool WritePainterSkills(const support::PainterRegistry& registry, support::IniFile& mainIni) {
    support::IniFile::Batch batch(mainIni);
    for (int i = 0; i < registry.Count(); ++i) mainIni.WriteInt(registry[i].name, kSkillKey, registry[i].skill);
    return batch.Commit();
}

}  // namespace canvora::launcher
