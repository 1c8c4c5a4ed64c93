// The stand-in painting host (stand_in_main.h).
#include "launcher/core/tests/painting/stand_in_main.h"

#include <cstdint>
#include <string>

#include "imaging/image.h"
#include "imaging/image_access.h"
#include "platform/export.h"
#include "records/paint_block.h"
#include "support/settings/ini_file.h"

namespace {

// Entry inverts the picture it is given, notes the block's sizes in last, writes the planned
// values to the ini file and returns the planned result. Plan and record are globals of the
// module, so they last only while it stays loaded, and StandInMainSetup has to run before Entry
// for a plan to count. Setting a plan also zeroes the record, so StandInMainLastCall then reports
// on the calls made since.
struct Plan {
    std::string mainIniPath;
    int result = 1;
    int agentNo = 0;
    std::string skillSection;
    int skill = 2;
} plan;

StandInMainCall last;

void Invert(Image& picture) {
    const canvora::imaging::ImageAccess access(&picture);
    // Counts pixel bytes only, so any row padding keeps its value: 30 pixels of 3 bytes make 90
    // bytes a row.
    const std::size_t bytes = static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.bytesPerPixel);
    for (int y = 0; y < picture.height; ++y) {
        std::uint8_t* row = access.Row(y);
        for (std::size_t i = 0; i < bytes; ++i) row[i] = static_cast<std::uint8_t>(255 - row[i]);
    }
}

}  // namespace

extern "C" CANVORA_EXPORT void StandInMainSetup(const StandInMainPlan* given) {
    plan = Plan{};
    if (!given) return;
    plan.mainIniPath = given->mainIniPath ? given->mainIniPath : "";
    plan.result = given->result;
    plan.agentNo = given->agentNo;
    plan.skillSection = given->skillSection ? given->skillSection : "";
    plan.skill = given->skill;
    last = {};
}

extern "C" CANVORA_EXPORT void StandInMainLastCall(StandInMainCall* call) {
    if (call) *call = last;
}

extern "C" CANVORA_EXPORT int Entry(PaintBlock* block) {
    // Counted before the check, so a refused block raises calls too, while the sizes noted earlier
    // stay as they were.
    ++last.calls;
    if (!block || !block->param.image || !block->param.image->valid) return -999;
    Image& picture = *block->param.image;
    last.imageWidth = picture.width;
    last.imageHeight = picture.height;
    last.outWidth = static_cast<int>(block->param.outWidth);
    last.outHeight = static_cast<int>(block->param.outHeight);
    last.emptyScript = block->param.Script && block->param.Script[0] == '\0';
    last.hasWindow = block->param.hwnd != nullptr;
    Invert(picture);
    if (!plan.mainIniPath.empty()) {
        canvora::support::IniFile mainIni(plan.mainIniPath);
        mainIni.WriteInt("AGENT", "No", plan.agentNo);
        if (!plan.skillSection.empty()) mainIni.WriteInt(plan.skillSection, "Skill", plan.skill);
    }
    return plan.result;
}
