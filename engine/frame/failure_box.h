// The warning box of a failed painting run, alike in both painter
// generations: the failure's code, the step that raised it and, where the
// generation names its operations, the tag of the one under way.
#pragma once

#include <string>

namespace canvora::engine {

// "Error <Out of Memory> step:S", "Error KAcode:-999 step:S" or
// "Error <UnKnown> KAcode:C step:S", followed by " tag:T" when tag is not null.
std::string FailureText(int code, int step, const char* tag);

// Shows FailureText as a warning box with caption.
void ShowFailureBox(const std::string& caption, int code, int step, const char* tag);

}  // namespace canvora::engine
