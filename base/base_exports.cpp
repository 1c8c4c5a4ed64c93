// The exported functions of Base.dl. One state per process, made when the
// library is loaded and freed when it is unloaded; the exports that use it
// hold its lock, so a host and a painter on another thread cannot interleave
// a selection with the painting of another one.
#include <atomic>
#include <mutex>
#include <new>
#include <type_traits>

#include "base/base_api.h"
#include "base/display_dpi.h"
#include "base/focus_text.h"
#include "base/image_id.h"
#include "base/material_store.h"
#include "base/material_table.h"
#include "base/output_sizes.h"
#include "support/ka_failure.h"
#include "platform/export.h"
#include "platform/resource_table.h"

namespace {

using namespace canvora::base;

struct BaseState {
    std::mutex lock;
    std::atomic<int> displayDpi{kDefaultDisplayDpi};
    MaterialStore materials;  // the current record and its tile
};

// Made at load; nothing in it allocates until the first selection, so loading cannot fail.
BaseState gState;

// Runs work under the lock; allocation failures reach the caller as -1, like every other.
template <typename Work>
auto Locked(Work&& work) {
    std::lock_guard guard(gState.lock);
    try {
        return work();
    } catch (const std::bad_alloc&) {
        canvora::support::RaiseFailure(canvora::support::kOutOfMemory);
    }
}

}  // namespace

extern "C" {

CANVORA_EXPORT int GetNumberOfOutsize() { return kOutputSizeCount; }

CANVORA_EXPORT const char* GetOutsizeName(int index) { return OutputSizeAt(index).name; }

CANVORA_EXPORT int GetOutsizeDpi(int index, const Image* image) {
    return OutputSizeDpi(index, image, gState.displayDpi.load());
}

CANVORA_EXPORT int GetNumberOfMaterial() { return kMaterialCount; }

CANVORA_EXPORT const char* GetMaterialName(int index) { return MaterialAt(index).name; }

CANVORA_EXPORT const char* GetMaterialDescription(int index) { return MaterialAt(index).description; }

CANVORA_EXPORT const MaterialData* GetMaterialData(int material, int imageWidth, int imageHeight, int size,
                                                   int scale) {
    return Locked([&] {
        return &gState.materials.Select(material, imageWidth, imageHeight, size, scale, &CanvoraFindResource);
    });
}

CANVORA_EXPORT int PaintMaterial(int material, int imageWidth, int imageHeight, int size, int scale,
                                 Image* target, int seed, int shift, int border) {
    return Locked([&] {
        return gState.materials.Paint(material, imageWidth, imageHeight, size, scale, &CanvoraFindResource,
                                      target, seed, shift, border);
    });
}

CANVORA_EXPORT int EncodeUserFocus(int count, int width, int height, const FocusSpot* spots, char* text,
                                   int textSize) {
    return EncodeFocusText(count, width, height, spots, text, textSize);
}

CANVORA_EXPORT int DecodeUserFocus(int* count, int width, int height, FocusSpot* spots, const char* text) {
    DecodeFocusText(count, width, height, spots, text);
    return 0;
}

CANVORA_EXPORT int GetImageID(const Image* image) { return ComputeImageId(image); }

CANVORA_EXPORT void SetDisplayDpi(int dpi) { gState.displayDpi.store(SanitizeDisplayDpi(dpi)); }

}  // extern "C"

// The exports keep the types the binders use.
static_assert(std::is_same_v<decltype(&GetNumberOfOutsize), GetNumberOfOutsizeFn>);
static_assert(std::is_same_v<decltype(&GetOutsizeName), GetOutsizeNameFn>);
static_assert(std::is_same_v<decltype(&GetOutsizeDpi), GetOutsizeDpiFn>);
static_assert(std::is_same_v<decltype(&GetNumberOfMaterial), GetNumberOfMaterialFn>);
static_assert(std::is_same_v<decltype(&GetMaterialName), GetMaterialNameFn>);
static_assert(std::is_same_v<decltype(&GetMaterialDescription), GetMaterialDescriptionFn>);
static_assert(std::is_same_v<decltype(&GetMaterialData), GetMaterialDataFn>);
static_assert(std::is_same_v<decltype(&PaintMaterial), PaintMaterialFn>);
static_assert(std::is_same_v<decltype(&EncodeUserFocus), EncodeUserFocusFn>);
static_assert(std::is_same_v<decltype(&DecodeUserFocus), DecodeUserFocusFn>);
static_assert(std::is_same_v<decltype(&GetImageID), GetImageIDFn>);
static_assert(std::is_same_v<decltype(&SetDisplayDpi), SetDisplayDpiFn>);
