// main's help: one page in the help folder beside the program, each dialog's
// topic an anchor in it; the index and the contents are the page itself.
#pragma once

#include <string>

namespace canvora::host {

inline constexpr int kHelpContents = 0;
inline constexpr int kHelpMainDialog = 3000;
inline constexpr int kHelpPainterChooser = 3100;
inline constexpr int kHelpMaterialChooser = 3200;
inline constexpr int kHelpAdjust = 3300;

// moduleFolder/help/main.html
std::string HelpPagePath(const std::string& moduleFolder);
// The anchor of topic in the page ("topic3100"); empty for the contents.
std::string HelpAnchor(int topic);

}  // namespace canvora::host
