// The profile lint: checks a painter's profile against what its step program
// reads (engine/profile/program_reads.h: every table its rows' phases read,
// declared beside the phases), with the profile readers' own rules, so a key
// the painter needs can never be missing or misspelt and silently read 0. It
// reports:
// - a key a phase must read that the profile does not give (plainly, at a
//   slider anchor, or as curve values V1..V4), also the keys a gate turns on
//   somewhere on its slider and the numbered keys of every mask band;
// - a value outside its key's range, at any anchor (curves: gain -1..1,
//   centre, low and high 0..1; an arc's knee, start and end 0..1);
// - a key or section the painter never reads (a typo, or a section its phase
//   is meant to run without), a line the readers never reach (a second key or section of
//   the same name, a key past a stray "["), anchors a plain key overrides, a
//   value that is not a number, a line that is no key, a comment too long to
//   be blanked;
// - the design's rules: the low colours of the region mask add up to less
//   than 128, and to less than 64 where a pass follows region borders; a
//   painter without a region mask keeps MaskMode and TwistMode at 0.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/profile/profile_resource.h"
#include "engine/profile/program_reads.h"

namespace canvora::tools {

// Every finding, one line each: "line N: [Section] what" (line 0 when the
// finding belongs to no line). Empty when the profile is clean.
std::vector<std::string> LintProfile(std::string_view painter, const engine::ProfileDeclaration& declaration,
                                     const engine::ProfileResource& profile);

}  // namespace canvora::tools
