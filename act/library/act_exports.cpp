// The exported functions of Act.dl. Each handle is one ActRenderer;
// the library holds no state of its own and takes no locks, so different
// threads may use different handles at once. Every body but SetQuality and
// SetLight (which only store numbers) runs inside ActApp's guard.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <type_traits>

#include "act/format/act_file.h"
#include "act/library/act_api.h"
#include "act/library/act_app.h"
#include "act/renderer/act_renderer.h"
#include "platform/export.h"
#include "platform/message_hook.h"
#include "platform/plain_files.h"

using canvora::act::ActApp;
using canvora::act::ActHandle;
using canvora::act::ActRect;
using canvora::act::ActRenderer;

namespace {

ActRenderer* RendererOf(ActHandle handle) { return static_cast<ActRenderer*>(handle); }

// The header, then only the body it names (bytes after it are never read); a
// fifo or device is refused instead of waited on.
bool ReadPictureFile(const char* path, std::string& bytes) {
    return path && canvora::act::ReadActFileBytes(path, bytes) == canvora::platform::ReadResult::Ok;
}

}  // namespace

extern "C" {

CANVORA_EXPORT ActHandle Create() noexcept {
    // A constructor failing part-way has freed what it built before the guard sees it.
    return ActApp::Guarded<ActHandle>(nullptr, [] { return static_cast<ActHandle>(new ActRenderer); });
}

CANVORA_EXPORT void Delete(ActHandle handle) noexcept {
    if (!handle) return;
    ActApp::Guarded([handle] {
        // Freed even when the reset fails.
        const std::unique_ptr<ActRenderer> renderer(RendererOf(handle));
        renderer->Reset();
    });
}

CANVORA_EXPORT int Load(ActHandle handle, const char* path) noexcept {
    if (!handle) return 0;
    return ActApp::Guarded(0, [&] {
        std::string bytes;
        if (!ReadPictureFile(path, bytes)) {
            // The document is kept.
            canvora::platform::ShowMessageBox("Act", "Open Error / Act Dll", canvora::platform::MessageIcon::Warning);
            return 0;
        }
        ActRenderer* renderer = RendererOf(handle);
        const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
        if (!renderer->ReadBytes(std::span(data, bytes.size()))) return 0;
        renderer->ApplyHeader();
        return 1;
    });
}

CANVORA_EXPORT int LoadRes(ActHandle handle, canvora::platform::ResourceLookup module, const char* name) noexcept {
    if (!handle) return 0;
    return ActApp::Guarded(0, [&] {
        ActRenderer* renderer = RendererOf(handle);
        if (!renderer->ReadResource(module, name)) return 0;
        renderer->ApplyHeader();
        return 1;
    });
}

CANVORA_EXPORT void SetQuality(ActHandle handle, double scale, int shift, int wrap) noexcept {
    if (handle) RendererOf(handle)->SetQuality(scale, shift, wrap);
}

CANVORA_EXPORT void SetLight(ActHandle handle, int azimuth, int tilt, int intensity, int bevel,
                             int lightScale) noexcept {
    if (handle) RendererOf(handle)->SetLight(azimuth, tilt, intensity, bevel, lightScale);
}

CANVORA_EXPORT void SetWight(ActHandle handle, int weight) noexcept {
    if (!handle) return;
    ActApp::Guarded([&] { RendererOf(handle)->SetWight(weight); });
}

CANVORA_EXPORT int Rendering(ActHandle handle, Image* target, ActRect rect) noexcept {
    if (!handle || !target) return 0;
    return ActApp::Guarded(0, [&] {
        return RendererOf(handle)->Rendering(target, {rect.left, rect.top, rect.right, rect.bottom});
    });
}

CANVORA_EXPORT int RenderingRefused(ActHandle handle) noexcept {
    return handle && RendererOf(handle)->LastRenderingRefused() ? 1 : 0;
}

}  // extern "C"

// The exports keep the types the binding uses.
static_assert(std::is_same_v<decltype(&Create), canvora::act::ActCreateFn>);
static_assert(std::is_same_v<decltype(&Delete), canvora::act::ActDeleteFn>);
static_assert(std::is_same_v<decltype(&Load), canvora::act::ActLoadFn>);
static_assert(std::is_same_v<decltype(&LoadRes), canvora::act::ActLoadResFn>);
static_assert(std::is_same_v<decltype(&SetQuality), canvora::act::ActSetQualityFn>);
static_assert(std::is_same_v<decltype(&SetLight), canvora::act::ActSetLightFn>);
static_assert(std::is_same_v<decltype(&SetWight), canvora::act::ActSetWightFn>);
static_assert(std::is_same_v<decltype(&Rendering), canvora::act::ActRenderingFn>);
static_assert(std::is_same_v<decltype(&RenderingRefused), canvora::act::ActRenderingRefusedFn>);
