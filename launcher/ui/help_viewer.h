// Where KaLaunch's help pages are shown: the one seam every help command
// goes through. By default the desktop opens the page in the user's browser;
// tests put a recorder in its place.
#pragma once

#include <functional>
#include <string>

namespace canvora::launcher::ui {

// Shows the page at an absolute path; false when it could not be shown.
using HelpViewer = std::function<bool(const std::string& pagePath)>;

// Puts viewer in place (an empty one restores the desktop's browser) and
// returns the one it replaced.
HelpViewer SetHelpViewer(HelpViewer viewer);

// Shows topic's page of the program folder's help (kHelpContentsTopic: the
// contents). A page that is not installed is named in a message instead.
void ShowHelpTopic(const std::string& programFolder, int topic);

}  // namespace canvora::launcher::ui
