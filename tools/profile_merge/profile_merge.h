// A generation's painter profiles are written once: the baseline every
// painter of the generation starts from (painters2/baseline.pro) and, in
// each painter's folder, how it departs (resources/<Name>.pro). The profile a
// module carries is the two merged when it is built (canvora_add_painter).
//
// The rules:
// - the painter's file names every section its profile has, in its order; a
//   section it names empty is the baseline's as it stands;
// - a named section the baseline also has starts with the baseline's keys
//   less those the painter gives there, then the painter's lines follow;
// - a key is its name with every anchor: a painter that gives any of
//   "Cardioid", "Cardioid <-4>", "<0>" or "<4>" gives Cardioid, and none of
//   the baseline's spellings of it stay (a curve's values are keys of their
//   own: "Zigzag V2");
// - a key the painter gives without a value ("Wight V1=") leaves the
//   baseline's out and is not written: a phase of the painter's own reads
//   other keys of a section the baseline fills for the engine's phase;
// - a baseline section the painter does not name is left out;
// - the painter's comments and blank lines stay, the baseline's do not; the
//   line ends are the painter's.
#pragma once

#include <string>
#include <string_view>

namespace canvora::tools {

std::string MergeProfile(std::string_view baseline, std::string_view departures);

// The key a profile line gives, without its anchor ("Cardioid" for
// "Cardioid <0>=0.05"); empty for a line that gives none (a comment, a
// section, a blank line).
std::string_view KeyOfLine(std::string_view line);

}  // namespace canvora::tools
