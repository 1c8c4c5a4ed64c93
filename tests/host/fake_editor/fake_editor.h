// An image editor of our own that hosts main as a filter, for the tests and
// for looking at a replayed painting (fake_editor_main.cpp). It loads a
// Main.dll, finds the entry point its property list names, keeps a picture
// (red, green, blue and, with transparency, alpha per pixel, top row first)
// with an optional selection, hands it out in the strips main asks for,
// takes the strips back, reports progress, serves handles and a scripting
// descriptor with play information, and keeps the parameters handle and the
// plug-in's data word between calls, as an editor does.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "host/filter/filter_params.h"
#include "host/filter/filter_record.h"
#include "platform/loaded_module.h"

namespace canvora::tests {

using host::filter::FilterHandle;
using host::filter::FilterRecord;
using host::filter::FourCharCode;

class FakeEditor {
public:
    using EntryPoint = void (*)(std::int16_t selector, FilterRecord* record, std::intptr_t* data,
                                std::int16_t* result);
    using Value = std::variant<std::int32_t, std::string>;
    using Descriptor = std::map<FourCharCode, Value>;

    // What the editor offers main.
    struct Offers {
        bool handleProcs = true;
        bool descriptors = true;  // only with handle procs: its handles are the editor's own
        bool advanceState = true;
        bool displayPixels = true;
        int refuseStripAt = -1;   // advanceState refuses its call of this number (0 first)
        std::int32_t maxSpace = 1 << 20;
    };

    explicit FakeEditor(const std::string& mainPath);
    ~FakeEditor();
    FakeEditor(const FakeEditor&) = delete;
    FakeEditor& operator=(const FakeEditor&) = delete;

    // Empty when main loaded and its property list names a filter entry
    // that it exports; else why not.
    const std::string& Failure() const { return failure_; }

    // The picture: planes 3 (red, green, blue) or 4 (and alpha) bytes per
    // pixel, top row first. The filter rectangle becomes the whole picture.
    void SetPicture(int width, int height, int planes, std::vector<std::uint8_t> pixels);
    bool LoadPicture(const std::string& path);  // through Imgio.dl of imgioFolder
    bool SavePicture(const std::string& path) const;
    // One byte per pixel of the picture, 0 outside the selection; empty: none.
    void SetSelection(std::vector<std::uint8_t> mask) { selection_ = std::move(mask); }
    void SetFilterRect(host::filter::FilterRect rect) { filterRect_ = rect; }

    // One call of the entry point.
    std::int16_t Call(std::int16_t selector);
    // One application as an editor makes it: parameters when it keeps no
    // parameters handle yet, prepare, start, and finish after a good start;
    // the picture takes the written strips only after a good start. The
    // answer of the first call that failed, else of start.
    std::int16_t Apply();

    // The recorded settings and how the next start plays them.
    Descriptor descriptor;
    bool hasDescriptor = false;
    std::int16_t playInfo = host::filter::kPlayDisplay;

    Offers offers;
    std::string imgioFolder;
    std::vector<std::pair<std::int32_t, std::int32_t>> progress;  // (done, total)
    std::vector<std::string> mistakes;  // what main did that an editor would not accept
    int strips = 0;                     // advanceState calls of the last call
    std::int32_t maxSpaceUsed = 0;      // what prepare left in maxSpace
    std::int16_t rowsPerStrip() const;

    int Width() const { return width_; }
    int Height() const { return height_; }
    int Planes() const { return planes_; }
    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
    // The parameters main keeps (null before the first call).
    const host::filter::FilterParams* Params() const;
    // Handles of the editor's own that are still alive besides the
    // parameters, the globals and the descriptor: ones main forgot.
    int StrayHandles() const;

private:
    struct Handle;
    struct ReadToken;
    struct WriteToken;
    static FakeEditor* current_;

    // Handle procs.
    static FilterHandle NewHandle(std::int32_t size);
    static void DisposeHandle(FilterHandle handle);
    static std::int32_t HandleSize(FilterHandle handle);
    static std::int16_t SetHandleSize(FilterHandle handle, std::int32_t size);
    static void* LockHandle(FilterHandle handle, std::uint8_t moveHigh);
    static void UnlockHandle(FilterHandle handle);
    Handle* Known(FilterHandle handle);
    // Callbacks.
    static std::int16_t AdvanceState();
    static std::int16_t DisplayPixels(const void*, const host::filter::FilterRect*, std::int32_t, void*);
    static void Progress(std::int32_t done, std::int32_t total);
    // Descriptor suites.
    static host::filter::ReadDescriptorToken* OpenRead(FilterHandle descriptor, const FourCharCode* keys);
    static std::int16_t CloseRead(host::filter::ReadDescriptorToken* token);
    static std::uint8_t GetKey(host::filter::ReadDescriptorToken* token, FourCharCode* key, FourCharCode* type,
                               std::int32_t* flags);
    static std::int16_t GetInteger(host::filter::ReadDescriptorToken* token, std::int32_t* value);
    static std::int16_t GetText(host::filter::ReadDescriptorToken* token, FilterHandle* text);
    static host::filter::WriteDescriptorToken* OpenWrite();
    static std::int16_t CloseWrite(host::filter::WriteDescriptorToken* token, FilterHandle* descriptor);
    static std::int16_t PutInteger(host::filter::WriteDescriptorToken* token, FourCharCode key, std::int32_t value);
    static std::int16_t PutText(host::filter::WriteDescriptorToken* token, FourCharCode key, FilterHandle text);

    void FillRecord();
    bool Strip();
    void FreeHandle(FilterHandle handle);

    std::string failure_;
    platform::LoadedModule main_;
    EntryPoint entry_ = nullptr;
    int width_ = 0, height_ = 0, planes_ = 3;
    std::vector<std::uint8_t> pixels_, written_, selection_;
    host::filter::FilterRect filterRect_{};
    FilterRecord record_{};
    host::filter::HandleProcs handleProcs_{};
    host::filter::ReadDescriptorProcs readProcs_{};
    host::filter::WriteDescriptorProcs writeProcs_{};
    host::filter::DescriptorParameters descriptorParameters_{};
    std::intptr_t data_ = 0;
    std::set<Handle*> handles_;
};

}  // namespace canvora::tests
