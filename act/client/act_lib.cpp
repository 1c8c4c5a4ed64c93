#include "act/client/act_lib.h"

#include <algorithm>
#include <type_traits>

#include "platform/message_hook.h"
#include "platform/program_folder.h"
#include "support/debug_message.h"

namespace canvora::act {
namespace {

// The binding lives in either host; its boxes carry the product's name.
constexpr const char* kBindingCaption = "Canvora Atelier";

void BindingBox(const char* text) {
    platform::ShowMessageBox(kBindingCaption, text, platform::MessageIcon::Warning);
}

// An address inside the module that holds the binding.
void Anchor() {}

}  // namespace

ActLib::ActLib(const std::string& folder) {
    const std::string from = folder.empty() ? platform::FolderOfAddress(reinterpret_cast<const void*>(&Anchor))
                                            : platform::AbsolutePath(folder);
    if (!module_.Open(platform::JoinPath(from, kActLibraryName))) {
        failure_ = module_.Error();
        BindingBox("Act.dl is not found.");
        return;
    }
    auto bind = [this](auto& slot, const char* name) {
        slot = module_.Function<std::remove_reference_t<decltype(slot)>>(name);
        return slot != nullptr;
    };
    // An older library without SetWight still draws, at full weight; one
    // without RenderingRefused shows the box on every 0.
    bind(act_.setWight, kActSetWightName);
    bind(act_.renderingRefused, kActRenderingRefusedName);
    const bool complete = bind(act_.create, kActCreateName) & bind(act_.destroy, kActDeleteName) &
                          bind(act_.load, kActLoadName) & bind(act_.loadRes, kActLoadResName) &
                          bind(act_.setQuality, kActSetQualityName) & bind(act_.setLight, kActSetLightName) &
                          bind(act_.rendering, kActRenderingName);
    if (!complete) {
        failure_ = module_.Error();
        BindingBox("DLL Function is not found. / Act.dl");
        act_ = {};  // nothing of it is called; it is unloaded with the binding
    }
}

ActLib::~ActLib() {
    // A renderer outliving its library would be freed by code no longer there.
    if (Loaded())
        for (ActHandle handle : live_) act_.destroy(handle);
}

bool ActLib::Loaded() const { return act_.create != nullptr; }

const std::string& ActLib::Failure() const { return failure_; }

ActHandle ActLib::Create() const {
    if (!Loaded()) return nullptr;
    std::lock_guard guard(liveLock_);
    live_.reserve(live_.size() + 1);  // room first, so a made renderer is always kept
    ActHandle handle = act_.create();
    if (!handle) {
        BindingBox("create error / Act.dl");
        return nullptr;
    }
    live_.push_back(handle);
    return handle;
}

ActHandle ActLib::Live(ActHandle handle) const {
    std::lock_guard guard(liveLock_);
    return std::find(live_.begin(), live_.end(), handle) != live_.end() ? handle : nullptr;
}

void ActLib::Delete(ActHandle handle) const {
    if (!Loaded() || !handle) return;
    {
        std::lock_guard guard(liveLock_);
        if (std::erase(live_, handle) == 0) return;  // not ours, or deleted already
    }
    act_.destroy(handle);
}

int ActLib::Load(ActHandle handle, const char* path) const {
    if (!Loaded()) return 0;
    const int result = act_.load(Live(handle), path);
    if (!result) support::DebugMessage("%s is not found.", path ? path : "");
    return result;
}

int ActLib::LoadRes(ActHandle handle, platform::ResourceLookup module, const char* name) const {
    if (!Loaded()) return 0;
    const int result = act_.loadRes(Live(handle), module, name);
    if (!result) support::DebugMessage("%s Resource is not found.", name ? name : "");
    return result;
}

void ActLib::SetQuality(ActHandle handle, double scale, int shift, int wrap) const {
    if (Loaded()) act_.setQuality(Live(handle), scale, shift, wrap);
}

void ActLib::SetLight(ActHandle handle, int azimuth, int tilt, int intensity, int bevel, int lightScale) const {
    if (Loaded()) act_.setLight(Live(handle), azimuth, tilt, intensity, bevel, lightScale);
}

void ActLib::SetWight(ActHandle handle, int weight) const {
    if (Loaded() && act_.setWight) act_.setWight(Live(handle), weight);
}

int ActLib::Rendering(ActHandle handle, Image* target, ActRect rect) const {
    if (!Loaded()) return 0;
    const ActHandle live = Live(handle);
    const int result = act_.rendering(live, target, rect);
    // A picture refused for its cost draws nothing, without a box.
    if (!result && !(act_.renderingRefused && act_.renderingRefused(live))) BindingBox("Rendering Error");
    return result;
}

int ActLib::Rendering(ActHandle handle, Image* target) const {
    const ActRect whole{0, 0, target ? target->width : 0, target ? target->height : 0};
    return Rendering(handle, target, whole);
}

}  // namespace canvora::act
