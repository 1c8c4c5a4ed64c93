/*
 * Builds the help page's path and its anchors as plain strings, without checking the disk.
 */
#include "host/dialogs/help_topics.h"

namespace canvora::host {

std::string HelpPagePath(const std::string& moduleFolder) { return moduleFolder + "/help/main.html"; }

std::string HelpAnchor(int topic) { return topic == kHelpContents ? std::string() : "topic" + std::to_string(topic); }

}  // namespace canvora::host
