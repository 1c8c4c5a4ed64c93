/*
 * Turns a set of values into the one-line, comma-separated key=value text of a painter run. The
 * numbers are formatted into a fixed buffer, and the focus text is joined on afterwards as a
 * string, so its length is not bound by that buffer.
 */
#include "host/core/painting_script.h"

#include <cstdio>

#include "support/debug_message.h"

namespace canvora::host {

std::string PaintingScript(const ScriptValues& v) {
    const bool skill1 = v.skill == 1;
    // Eight 32-bit numbers of up to 11 characters plus 62 characters of keys make 150, so nothing
    // is cut.
    char text[256];
    std::snprintf(text, sizeof text,
                  skill1 ? "ImageID=%d,Material=%d,OutSize=%d,Base=%d,Touch=%d,Color=%d,Deform=%d,Focus=%d"
                         : "ImageID=%d,Material=%d,Scale=%d,Base=%d,Touch=%d,Color=%d,Deform=%d,Focus=%d",
                  v.imageId, v.material, skill1 ? v.outputSize : v.levels[kScale], v.levels[kBase],
                  v.levels[kTouch], v.levels[kColor], v.levels[kDeform], v.levels[kFocus]);
    std::string script = text;
    if (v.focusLoop.find('"') != std::string::npos)
        // A quote would end the value early and let a stored text add keys of its own.
        support::DebugMessage("The focus points hold a double quote; the painting goes without them.");
    else if (!v.focusLoop.empty())
        script += ",FocusLoop=\"" + v.focusLoop + "\"";
    return script;
}

}  // namespace canvora::host
