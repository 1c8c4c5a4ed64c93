// ActLib: the callers' binding to the ACT renderer. It loads Act.dl by file
// name from a folder (by default the folder of the module that holds the
// binding), binds its exports by name and forwards each call; without
// the library every call returns 0 or does nothing, so the caller's image
// keeps what it had. The library is unloaded with the binding, after the
// renderers the binding created and did not delete are deleted.
//
// A handle is passed on only while it is one this binding created and has
// not deleted; any other (deleted already, made by another binding, or
// never made) reaches Act.dl as the null handle, so a second Delete or a
// call after Delete does nothing instead of touching freed memory.
//
// Boxes, as both hosts show them: a missing library "Act.dl is not found.",
// a missing function (any of the eight but SetWight and RenderingRefused)
// "DLL Function is not found. / Act.dl" (the binding then calls nothing), a
// renderer not created "create error / Act.dl", a rendering that draws
// nothing "Rendering Error", unless the library refused it for its cost;
// a picture that does not load "%s is not found." and a resource that does
// not "%s Resource is not found." in the "Debug" box. The other boxes are
// captioned "Canvora Atelier" (the binding lives in either host).
//
// Threads may share one binding as long as each handle is used by one
// thread at a time.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "act/library/act_api.h"
#include "imaging/image.h"
#include "platform/loaded_module.h"
#include "platform/resource_table.h"

namespace canvora::act {

class ActLib {
public:
    explicit ActLib(const std::string& folder = {});  // empty: the program folder
    ~ActLib();
    ActLib(const ActLib&) = delete;
    ActLib& operator=(const ActLib&) = delete;

    bool Loaded() const;
    const std::string& Failure() const;  // why not loaded
    ActHandle Create() const;
    void Delete(ActHandle handle) const;
    int Load(ActHandle handle, const char* path) const;
    // module: the caller's resource lookup (its own CanvoraFindResource).
    int LoadRes(ActHandle handle, platform::ResourceLookup module, const char* name) const;
    void SetQuality(ActHandle handle, double scale, int shift, int wrap) const;
    void SetLight(ActHandle handle, int azimuth, int tilt, int intensity, int bevel, int lightScale) const;
    void SetWight(ActHandle handle, int weight) const;
    int Rendering(ActHandle handle, Image* target, ActRect rect) const;
    // Over the whole target.
    int Rendering(ActHandle handle, Image* target) const;

private:
    // handle while it is live in this binding, else null.
    ActHandle Live(ActHandle handle) const;

    // All null unless the library has all of them (SetWight and
    // renderingRefused may be missing).
    struct Functions {
        ActCreateFn create = nullptr;
        ActDeleteFn destroy = nullptr;
        ActLoadFn load = nullptr;
        ActLoadResFn loadRes = nullptr;
        ActSetQualityFn setQuality = nullptr;
        ActSetLightFn setLight = nullptr;
        ActSetWightFn setWight = nullptr;
        ActRenderingFn rendering = nullptr;
        ActRenderingRefusedFn renderingRefused = nullptr;
    };

    platform::LoadedModule module_;
    std::string failure_;
    Functions act_;
    // Renderers created and not yet deleted through this binding.
    mutable std::mutex liveLock_;
    mutable std::vector<ActHandle> live_;
};

}  // namespace canvora::act
