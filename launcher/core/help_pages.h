// KaLaunch's help: one HTML page per topic in the help folder beside the
// program, help/<topic>.html, and the contents page help/index.html.
#pragma once

#include <optional>
#include <string>

namespace canvora::launcher {

inline constexpr int kHelpContentsTopic = 0;
inline constexpr char kHelpFolderName[] = "help";

// The topic a help command opens: the contents (kHelpContentsTopic) for
// Help Top, 2100 for Part 1, 3000 for Part 2, 1400 for Support; nothing for
// a command that is not a help command. Later windows add their topics here.
std::optional<int> HelpTopicOf(int command);

// programFolder/help/<topic>.html, or programFolder/help/index.html for the
// contents.
std::string HelpPagePath(const std::string& programFolder, int topic);

}  // namespace canvora::launcher
