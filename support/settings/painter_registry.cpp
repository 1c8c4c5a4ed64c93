/*
 * Turns painter descriptions into a list ordered by ID and serves it by index. Build replaces the
 * whole list; ReadModules then fills in which modules exist and, from that, each skill. SetSkill
 * can change a skill later and relies on the presence bits already being set. An index stays valid
 * until the next Build, since nothing else adds, removes or moves painters.
 */
#include "support/settings/painter_registry.h"

#include <algorithm>

#include "platform/program_folder.h"
#include "support/cut_copy.h"
#include "support/debug_message.h"
#include "support/settings/data_folder.h"

namespace canvora::support {

namespace {
constexpr std::size_t kShortText = 259;  // name and caption fields
constexpr std::size_t kLongText = 1023;  // description and type fields
}  // namespace

// Two dots are refused anywhere, so "a..b" fails too.
bool IsPlainFileName(const std::string& text) {
    return IsPlainName(text) && text.find("..") == std::string::npos;
}

void PainterRegistry::Build(const std::string& programFolder,
                            std::vector<std::pair<std::string, PainterDescription>> files) {
    painters_.clear();
    // This order decides which files win, both for a contested ID and for the last free places.
    std::stable_sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [file, d] : files) {
        // Only accepted painters count, so a refused file uses up no place.
        if (Count() >= kMaxPainters) break;
        if (!IsPlainFileName(d.name) || !IsPlainFileName(d.sample)) {
            DebugMessage("%s: NAME or SAMPLE is not a plain file name; painter skipped.", file.c_str());
            continue;
        }
        // An ID names one painter (its batch bit among others).
        if (d.id != kUnnumberedPainterId &&
            std::any_of(painters_.begin(), painters_.end(), [&](const Painter& p) { return p.id == d.id; })) {
            // Painters with ID 99 never get here: that ID means none was given, and several may
            // share it.
            DebugMessage("%s: ID %d is taken by an earlier file; painter skipped.", file.c_str(), d.id);
            continue;
        }
        Painter p;
        p.id = d.id;
        // The cut name is used for the module path and later as the name handed to skillOf, so the
        // two agree.
        p.name = CutText(d.name, kShortText);
        p.moduleBasePath = platform::JoinPath(programFolder, p.name + ".ka");
        p.samplePath = platform::JoinPath(programFolder, d.sample);
        p.caption = CutText(d.caption, kShortText);
        p.description = CutText(d.description, kLongText);
        p.year = d.year;
        p.type = CutText(d.type, kLongText);
        p.canvas = d.canvas;
        painters_.push_back(std::move(p));
    }
    // Only ID 99 can occur twice by now, and a stable sort leaves those painters in file-name
    // order.
    std::stable_sort(painters_.begin(), painters_.end(),
                     [](const Painter& a, const Painter& b) { return a.id < b.id; });
}

void PainterRegistry::ReadModules(const std::function<bool(const std::string& path)>& exists,
                                  const std::function<int(const std::string& name)>& skillOf) {
    for (Painter& p : painters_) {
        // Cleared first, so that a repeated call drops the bit of a module that has gone.
        p.presence = 0;
        if (exists(p.moduleBasePath + "1")) p.presence |= kSkill1Module;
        if (exists(p.moduleBasePath + "2")) p.presence |= kSkill2Module;
    }
    // SetSkill reads the presence bits, so this has to follow the loop above.
    for (int i = 0; i < Count(); ++i) SetSkill(i, skillOf(painters_[static_cast<std::size_t>(i)].name));
}

// Skill 3 with presence 1 becomes 1; with presence 0, 2 or 3 it becomes 2. A skill of 1 or 2 is
// kept even when its module is absent. A bad index, negative ones included, makes at() throw.
void PainterRegistry::SetSkill(int index, int skill) {
    Painter& p = painters_.at(static_cast<std::size_t>(index));
    // A skill the program has no module kind for falls back to the module
    // present, the newer first.
    p.skill = skill == 1 || skill == 2 ? skill : p.presence == kSkill1Module ? 1 : kDefaultSkill;
}

int PainterRegistry::ClampIndex(int index) const {
    // With no painters the upper bound would be -1, below the lower one, which std::clamp does not
    // allow. The 0 returned is then no usable index: operator[] throws on it.
    if (painters_.empty()) return 0;
    return std::clamp(index, 0, Count() - 1);
}

std::vector<int> PainterRegistry::Ids() const {
    std::vector<int> ids;
    for (const Painter& p : painters_) ids.push_back(p.id);
    return ids;
}

}  // namespace canvora::support
