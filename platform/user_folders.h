// The per-user folders the desktop names (XDG base directories) and the
// lexical clean-up every path we log or compare goes through.
#pragma once

#include <optional>
#include <string>

namespace canvora::platform {

// path with "//" and "/./" collapsed and no trailing '/' ("/" stays "/").
// Nothing when path is not absolute, holds a NUL, a CR or LF, or has a ".."
// component: such a path cannot be judged by its text alone.
std::optional<std::string> CleanAbsolutePath(const std::string& path);

// The user's home: $HOME when it is a clean absolute path, else the password
// database's entry of the real user; empty when neither is known.
std::string HomeFolder();
// $XDG_DATA_HOME, else <home>/.local/share; empty when there is no home.
std::string LocalDataFolder();
// $XDG_CONFIG_HOME, else <home>/.config; empty when there is no home.
std::string RoamingDataFolder();
// $XDG_PICTURES_DIR, else <home>/Pictures; empty when there is no home.
std::string PicturesFolder();
// The folder common to all users that the installer names (CANVORA_COMMON_DATA_DIR
// at build time, /usr/local/share by default); a normal user's run cannot write it.
std::string CommonDataFolder();

}  // namespace canvora::platform
