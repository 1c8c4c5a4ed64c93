// The profile lint: checks a painter's profile against the phases its step
// program runs (engine2/profile_keys.h declares what each phase reads), with
// the profile readers' own rules, so a key the painter needs can never be
// missing or misspelt and silently read 0. It reports:
// - a key a phase must read that the profile does not give (plainly, at a
//   slider anchor, or as curve values V1..V4), also the keys a gate turns on
//   somewhere on its slider and the numbered keys of every mask band;
// - a value outside its key's range, at any anchor (curves: gain -1..1,
//   centre, low and high 0..1; an arc's knee, start and end 0..1);
// - a key or section the painter never reads (a typo), a section that must
//   stay empty, a line the readers never reach (a second key or section of
//   the same name, a key past a stray "["), anchors a plain key overrides, a
//   value that is not a number, a line that is no key, a comment too long to
//   be blanked;
// - the design's rules: the low colours of the region mask add up to less
//   than 128, and to less than 64 where a pass follows region borders; a
//   painter without a region mask keeps MaskMode and TwistMode at 0.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/profile/profile_resource.h"

namespace canvora::tools {

// What one painter's program reads: its phases in program order (a brush
// pass is "Brush"; its section is "Brush<pass>") and the sections that must
// stay absent (a phase that runs but is meant to change nothing).
struct PainterPhases {
    const char* name;
    std::vector<const char*> phases;
    std::vector<const char*> emptySections;
};

// The painters the lint knows; a painter module it does not know is itself a
// finding, so every new painter brings its row.
std::span<const PainterPhases> KnownPainters();
const PainterPhases* FindPainter(std::string_view name);

// Every finding, one line each: "line N: [Section] what" (line 0 when the
// finding belongs to no line). Empty when the profile is clean.
std::vector<std::string> LintProfile(const PainterPhases& painter, const engine::ProfileResource& profile);

}  // namespace canvora::tools
