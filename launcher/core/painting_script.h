// What a painting hands its module: the module's path, the script text of
// key=value pairs and, in a batch, the settings file's name for the
// progress caption. The values come from Main.ini (the painter's section
// and [FOCUSSPOT]) or, for a batch job with a settings file, from that file's
// [Setting] section.
#pragma once

#include <string>

#include "launcher/core/batch_painting.h"
#include "support/settings/painter_registry.h"

namespace canvora::launcher {

// The painter index of the painting host's route.
inline constexpr int kHostRoute = -1;
// The longest focus-point text a script carries.
inline constexpr std::size_t kMaxFocusText = 255;

struct PaintingScript {
    std::string modulePath;
    std::string script;        // empty on the host route
    std::string settingsName;  // empty outside batch jobs
    bool operator==(const PaintingScript&) const = default;
};

// For kHostRoute only the module path, mainDllPath. For a painter of the
// registry: its module at its Skill ("<folder>/<NAME>.ka<skill>") and the
// script of that Skill's form (Scale for 2, OutSize for 1) with imageId (the
// analysis copy's identifier, 0 without one); the focus points are appended
// as FocusLoop="..." when there are any and either their stored identifier
// is imageId or a batch runs. A focus text holding a double quote would end
// the quoted value early and add keys of its own: it is left out, with one
// debug line. batch is the running batch's job, or null.
PaintingScript MakeScript(int painter, const support::PainterRegistry& registry, const std::string& mainDllPath,
                          const std::string& mainIniPath, const BatchPainting* batch, int imageId);

// The name a settings file shows in the progress caption: its file name
// without the folder and without its last extension.
std::string SettingsName(const std::string& path);

}  // namespace canvora::launcher
