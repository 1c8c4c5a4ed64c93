// Which generation of a painter paints (its Skill: 1 the .ka1 module, 2 the
// .ka2), kept per painter in Main.ini's section named after it. KaLaunch
// reads the skills at start-up and again after the painting host ran (main
// writes them), and writes them when the Profile dialog's Paint is pressed.
#pragma once

#include "support/settings/painter_registry.h"

namespace canvora::support {
class IniFile;
}

namespace canvora::launcher {

// The Skill a painter paints with: the generation skill names (1 below 2,
// else 2) when that module is installed, else the other one when it is (a
// Skill of 2 with only the .ka1, or a hand-written 7, would otherwise make
// every painting fail to load its module); the named one when neither is.
int EffectiveSkill(int skill, int presence);

// Every painter's Skill from Main.ini ([<NAME>] Skill, 2 when missing), each
// held to an installed module by EffectiveSkill.
void ReadPainterSkills(support::PainterRegistry& registry, const support::IniFile& mainIni);

// Every painter's Skill into Main.ini; false when a write failed.
bool WritePainterSkills(const support::PainterRegistry& registry, support::IniFile& mainIni);

}  // namespace canvora::launcher
