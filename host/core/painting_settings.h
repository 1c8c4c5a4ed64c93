// The settings files' names and the one conversion they need. Main.ini (the
// per-user data folder) keeps the current painter, the output size, the
// focus points with the picture they belong to and each painter's skill and
// levels; a settings file (*.kao) keeps one painter's levels and focus
// points. The readers and writers are CMainApp's (painting_settings.cpp).
#pragma once

namespace canvora::host {

inline constexpr const char* kSettingsFileFilter = "Filter settings files (*.kao)|*.kao|All Files|*.*||";

// A legacy settings file's level -5..5 as a value 0..100 (-5 -> 0, 0 -> 50,
// 5 -> 100); any other number -> 50.
int LegacyLevelToValue(int level);

}  // namespace canvora::host
