/*
 * Plays the editor's side of a filter call: it invokes main's one entry point and answers the
 * callbacks that arrive while that entry runs. Call fills the shared record, points current_ at
 * this editor and clears it afterwards; the static callbacks that need the picture, the handles or
 * the logs reach them through current_. Strips are read straight from pixels_ and written straight
 * into written_, and Apply turns written_ into the picture once start has succeeded. A handle is a
 * pointer to a Handle cast to the opaque type, and membership in handles_ tells the editor's own
 * from blocks main allocated itself. Descriptors are such handles too, read and written through
 * short-lived tokens.
 */
#include "tests/host/fake_editor/fake_editor.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "host/filter/property_list.h"
#include "imaging/image.h"
#include "imgio/imgio_lib.h"

namespace canvora::tests {

using namespace host::filter;

// Serves as both a plain block and a scripting descriptor: with descriptor set the content is in
// values, otherwise in bytes.
struct FakeEditor::Handle {
    std::vector<std::uint8_t> bytes;
    int locks = 0;
    bool descriptor = false;
    Descriptor values;
};

// A cursor over copied items: next is the index GetKey hands out next, so the current item is next
// - 1, and 0 means no key was fetched yet.
struct FakeEditor::ReadToken {
    std::vector<std::pair<FourCharCode, Value>> items;
    std::size_t next = 0;
};

struct FakeEditor::WriteToken {
    Descriptor values;
};

// Non-null only while Call is inside the entry point. Several editors can exist side by side, but
// their calls must not nest or overlap.
FakeEditor* FakeEditor::current_ = nullptr;

// Any failure leaves entry_ null, and Call then answers kFilterBadSelector without touching the
// record.
FakeEditor::FakeEditor(const std::string& mainPath) {
    if (!main_.Open(mainPath)) {
        failure_ = "cannot load " + mainPath + ": " + main_.Error();
        return;
    }
    const auto properties = DecodeProperties(main_.Resource(kPropertyListType, kFilterResourceName));
    if (!properties) {
        failure_ = "no readable property list";
        return;
    }
    bool filter = false, rgb = false;
    for (const Property& p : *properties) {
        if (p.key == kKindKey && p.data.size() == 4) {
            std::uint32_t kind = 0;
            // The property data is plain bytes, so it is copied out rather than read through a
            // cast that would assume alignment.
            std::memcpy(&kind, p.data.data(), 4);
            filter = kind == kFilterKind;
        }
        // The low byte comes first: 0x34, 0x12 reads as 0x1234.
        if (p.key == kModesKey && p.data.size() >= 2) rgb = ((p.data[0] | p.data[1] << 8) & kRgbMode) != 0;
    }
    const std::string entry = PropertyText(*properties, kEntryPointKey);
    // The whole && chain is the condition of ?:, so the export is looked up only for an RGB filter
    // that names an entry. A name that is not exported gives null and ends in the same failure.
    entry_ = filter && rgb && !entry.empty() ? main_.Function<EntryPoint>(entry.c_str()) : nullptr;
    if (!entry_) failure_ = "the property list names no RGB filter entry that main exports";

    handleProcs_ = {1, 7, &NewHandle, &DisposeHandle, &HandleSize, &SetHandleSize, &LockHandle, &UnlockHandle, nullptr};
    // Procs not assigned here and in the write table below keep what the {} in the class gave
    // them.
    readProcs_.version = 0;
    readProcs_.numProcs = 18;
    readProcs_.openReadDescriptorProc = &OpenRead;
    readProcs_.closeReadDescriptorProc = &CloseRead;
    readProcs_.getKeyProc = &GetKey;
    readProcs_.getIntegerProc = &GetInteger;
    readProcs_.getTextProc = &GetText;
    writeProcs_.version = 0;
    writeProcs_.numProcs = 16;
    writeProcs_.openWriteDescriptorProc = &OpenWrite;
    writeProcs_.closeWriteDescriptorProc = &CloseWrite;
    writeProcs_.putIntegerProc = &PutInteger;
    writeProcs_.putTextProc = &PutText;
    // These pointers lead into this very object, so a copied editor would point at the tables of
    // the first one; the class forbids copying.
    descriptorParameters_.writeDescriptorProcs = &writeProcs_;
    descriptorParameters_.readDescriptorProcs = &readProcs_;
}

// The three handles main may have made itself go through FreeHandle, which also takes the editor's
// own out of handles_. The loop therefore deletes only what is left, and nothing twice.
FakeEditor::~FakeEditor() {
    FreeHandle(record_.parameters);
    FreeHandle(reinterpret_cast<FilterHandle>(data_));
    FreeHandle(descriptorParameters_.descriptor);
    for (Handle* handle : handles_) delete handle;
}

// The pointer is looked up by address before anything is read through it, because its real type
// depends on who made it.
void FakeEditor::FreeHandle(FilterHandle handle) {
    if (!handle) return;
    auto* known = reinterpret_cast<Handle*>(handle);
    if (handles_.erase(known)) {
        delete known;
        return;
    }
    // One main made on the C heap, in the form its header gives.
    auto* heap = reinterpret_cast<HeapHandle*>(handle);
    // The data pointer lives inside the outer block, so the data has to go first.
    std::free(heap->data);
    std::free(heap);
}

// pixels must hold width * height * planes bytes. The selection is kept, so after a change of size
// it has to be set anew or emptied. The rectangle is top, left, bottom, right: 48 x 32 gives {0,
// 0, 32, 48}.
void FakeEditor::SetPicture(int width, int height, int planes, std::vector<std::uint8_t> pixels) {
    width_ = width;
    height_ = height;
    planes_ = planes;
    pixels_ = std::move(pixels);
    filterRect_ = {0, 0, height, width};
}

// Only 24-bit images are taken; on failure the previous picture stays.
bool FakeEditor::LoadPicture(const std::string& path) {
    Image image(VMEM_VIRTUAL), alpha(VMEM_VIRTUAL);
    if (!imgio::ImgioReadImage(imgioFolder, path.c_str(), &image, &alpha, nullptr, 1) || image.bitsPerPixel != 24)
        return false;
    // An alpha image of another size is ignored and the picture gets three planes.
    const bool hasAlpha = alpha.valid && alpha.width == image.width && alpha.height == image.height;
    const int planes = hasAlpha ? 4 : 3;
    std::vector<std::uint8_t> pixels(std::size_t(image.width) * image.height * planes);
    for (int y = 0; y < image.height; ++y) {
        // Image counts rows from the bottom and stores blue first, while pixels_ starts at the top
        // with red. With 32 rows, y = 0 reads row 31.
        const std::uint8_t* in = image.GetRow(image.height - 1 - y);
        std::uint8_t* out = &pixels[std::size_t(y) * image.width * planes];
        for (int x = 0; x < image.width; ++x, in += 3, out += planes) {
            out[0] = in[2];
            out[1] = in[1];
            out[2] = in[0];
        }
    }
    if (hasAlpha)
        for (int y = 0; y < image.height; ++y) {
            const std::uint8_t* in = alpha.GetRow(image.height - 1 - y);
            for (int x = 0; x < image.width; ++x) pixels[(std::size_t(y) * image.width + x) * planes + 3] = in[x];
        }
    SetPicture(image.width, image.height, planes, std::move(pixels));
    return true;
}

// The reverse of LoadPicture, with the same row flip and swap of red and blue. It needs three or
// four planes, since it reads three colours from each pixel.
bool FakeEditor::SavePicture(const std::string& path) const {
    Image image(VMEM_VIRTUAL), alpha(VMEM_VIRTUAL);
    if (!image.Create(width_, height_, 24) || (planes_ == 4 && !alpha.Create(width_, height_, 8))) return false;
    for (int y = 0; y < height_; ++y) {
        const std::uint8_t* in = &pixels_[std::size_t(y) * width_ * planes_];
        std::uint8_t* out = image.GetRow(height_ - 1 - y);
        for (int x = 0; x < width_; ++x, in += planes_, out += 3) {
            out[0] = in[2];
            out[1] = in[1];
            out[2] = in[0];
        }
        if (planes_ == 4) {
            std::uint8_t* a = alpha.GetRow(height_ - 1 - y);
            for (int x = 0; x < width_; ++x) a[x] = pixels_[(std::size_t(y) * width_ + x) * 4 + 3];
        }
    }
    return imgio::ImgioWriteImage(imgioFolder, path.c_str(), &image, planes_ == 4 ? &alpha : nullptr, nullptr, 0, 92) ==
           1;
}

// Runs before each call, so a change to offers, the selection or playInfo takes effect at the next
// one. A null pointer is how main learns that something is not offered. The parameters handle is
// left alone, which keeps it alive between calls.
void FakeEditor::FillRecord() {
    record_.imageSize = {width_, height_};
    record_.planes = static_cast<std::int16_t>(planes_);
    record_.filterRect = filterRect_;
    record_.inTransparencyMask = planes_ == 4 ? 1 : 0;
    record_.haveMask = selection_.empty() ? 0 : 1;
    record_.advanceState = offers.advanceState ? &AdvanceState : nullptr;
    record_.displayPixels = offers.displayPixels ? &DisplayPixels : nullptr;
    record_.progressProc = &Progress;
    record_.handleProcs = offers.handleProcs ? &handleProcs_ : nullptr;
    record_.descriptorParameters = offers.descriptors && offers.handleProcs ? &descriptorParameters_ : nullptr;
    descriptorParameters_.playInfo = playInfo;
}

std::int16_t FakeEditor::Call(std::int16_t selector) {
    if (!entry_) return kFilterBadSelector;
    current_ = this;
    FillRecord();
    // maxSpace carries the offer in and main's answer out, so it is set for prepare alone and read
    // back right after the entry returns.
    if (selector == kSelectPrepare) record_.maxSpace = offers.maxSpace;
    if (selector == kSelectStart) {
        // Starting from a copy keeps the old pixels wherever main writes nothing, and gives the
        // buffer its size before AdvanceState points into it.
        written_ = pixels_;
        // Playing back needs a handle of its own, since main may dispose it; the recorded settings
        // in descriptor stay untouched.
        if (hasDescriptor && record_.descriptorParameters && !descriptorParameters_.descriptor) {
            auto* handle = new Handle;
            handle->descriptor = true;
            handle->values = descriptor;
            handles_.insert(handle);
            descriptorParameters_.descriptor = reinterpret_cast<FilterHandle>(handle);
        }
    }
    strips = 0;
    // A value no selector is expected to answer, so a call that leaves the result alone can be
    // told from one that set it.
    std::int16_t result = 12345;
    entry_(selector, &record_, &data_, &result);
    if (selector == kSelectPrepare) maxSpaceUsed = record_.maxSpace;
    // A descriptor main wrote becomes the recorded settings.
    if (Handle* written = Known(descriptorParameters_.descriptor); written && selector == kSelectFinish) {
        // The values are copied before FreeHandle deletes the handle that holds them. Clearing the
        // pointer afterwards lets the next start build a fresh descriptor.
        descriptor = written->values;
        hasDescriptor = true;
        FreeHandle(descriptorParameters_.descriptor);
        descriptorParameters_.descriptor = nullptr;
    }
    current_ = nullptr;
    return result;
}

std::int16_t FakeEditor::Apply() {
    progress.clear();
    if (!record_.parameters) {
        // Any nonzero answer ends the application here, and the picture stays as it was.
        if (const std::int16_t result = Call(kSelectParameters)) return result;
    }
    if (const std::int16_t result = Call(kSelectPrepare)) return result;
    const std::int16_t result = Call(kSelectStart);
    if (result != kFilterNoError) return result;
    pixels_ = written_;
    Call(kSelectFinish);
    return result;
}

std::int16_t FakeEditor::rowsPerStrip() const { return Params() ? Params()->rowsPerStrip : 0; }

// Follows whichever form the handle has: the bytes of an editor's handle, or the data pointer of a
// heap one. An editor's block too small for FilterParams gives null. The result is valid only
// until the handle is resized or freed.
const FilterParams* FakeEditor::Params() const {
    if (!record_.parameters) return nullptr;
    auto* known = reinterpret_cast<Handle*>(record_.parameters);
    if (handles_.count(known)) return known->bytes.size() >= sizeof(FilterParams)
                                          ? reinterpret_cast<const FilterParams*>(known->bytes.data())
                                          : nullptr;
    return static_cast<const FilterParams*>(reinterpret_cast<HeapHandle*>(record_.parameters)->data);
}

int FakeEditor::StrayHandles() const {
    int stray = 0;
    for (Handle* handle : handles_) {
        auto* h = reinterpret_cast<FilterHandle>(handle);
        if (h != record_.parameters && h != reinterpret_cast<FilterHandle>(data_) &&
            h != descriptorParameters_.descriptor)
            ++stray;
    }
    return stray;
}

// Compares the address without reading through it, so a foreign pointer can be asked about.
FakeEditor::Handle* FakeEditor::Known(FilterHandle handle) {
    auto* h = reinterpret_cast<Handle*>(handle);
    return handle && handles_.count(h) ? h : nullptr;
}

FilterHandle FakeEditor::NewHandle(std::int32_t size) {
    if (size < 0) return nullptr;
    auto* handle = new Handle;
    handle->bytes.assign(static_cast<std::size_t>(size), 0xCD);  // an editor's new block is not cleared
    current_->handles_.insert(handle);
    return reinterpret_cast<FilterHandle>(handle);
}

void FakeEditor::DisposeHandle(FilterHandle handle) {
    if (!handle) return;
    // This check must come before FreeHandle, which would take an unknown pointer for a heap block
    // and free it.
    if (!current_->Known(handle)) {
        current_->mistakes.push_back("disposed a handle that is not the editor's");
        return;
    }
    current_->FreeHandle(handle);
}

// An empty handle and an unknown one both answer 0.
std::int32_t FakeEditor::HandleSize(FilterHandle handle) {
    Handle* h = current_->Known(handle);
    return h ? static_cast<std::int32_t>(h->bytes.size()) : 0;
}

std::int16_t FakeEditor::SetHandleSize(FilterHandle handle, std::int32_t size) {
    Handle* h = current_->Known(handle);
    if (!h || size < 0) return kFilterMemoryError;
    // Growing can move the block, so a pointer from an earlier LockHandle no longer holds. Added
    // bytes are zero, unlike the fill of a new handle.
    h->bytes.resize(static_cast<std::size_t>(size));
    return kFilterNoError;
}

void* FakeEditor::LockHandle(FilterHandle handle, std::uint8_t) {
    Handle* h = current_->Known(handle);
    if (!h) {
        current_->mistakes.push_back("locked a handle that is not the editor's");
        return nullptr;
    }
    ++h->locks;
    return h->bytes.data();
}

void FakeEditor::UnlockHandle(FilterHandle handle) {
    if (Handle* h = current_->Known(handle)) --h->locks;
}

std::int16_t FakeEditor::AdvanceState() {
    FakeEditor& e = *current_;
    FilterRecord& r = e.record_;
    // Compares first, then counts: refuseStripAt = 3 refuses the fourth call and leaves strips at
    // 4. The default -1 never matches, as counting starts at 0.
    if (e.strips++ == e.offers.refuseStripAt) return kFilterUserCanceled;
    const FilterRect& f = e.filterRect_;
    // All three rectangles are checked, the mask's too when there is no selection. Each needs at
    // least one row and must span exactly the filter rectangle's width.
    for (const FilterRect* rect : {&r.inRect, &r.outRect, &r.maskRect})
        if (rect->top < f.top || rect->bottom > f.bottom || rect->top >= rect->bottom || rect->left != f.left ||
            rect->right != f.right) {
            e.mistakes.push_back("asked for a strip outside the filter rectangle");
            return kFilterUserCanceled;
        }
    // Plane numbers are inclusive, so three planes are asked for as 0 to 2.
    if (r.inLoPlane != 0 || r.inHiPlane != e.planes_ - 1 || r.outLoPlane != 0 || r.outHiPlane != e.planes_ - 1) {
        e.mistakes.push_back("asked for planes the picture does not have");
        return kFilterUserCanceled;
    }
    const std::size_t rowBytes = std::size_t(e.width_) * e.planes_;
    // Main gets pointers into the editor's buffers, not copies. At 48 pixels of 3 planes a row is
    // 144 bytes, so top 2, left 0 starts at byte 288. Reading from pixels_ and writing to written_
    // keeps later reads free of what was already painted.
    r.inData = &e.pixels_[std::size_t(r.inRect.top) * rowBytes + std::size_t(r.inRect.left) * e.planes_];
    r.inRowBytes = static_cast<std::int32_t>(rowBytes);
    r.outData = &e.written_[std::size_t(r.outRect.top) * rowBytes + std::size_t(r.outRect.left) * e.planes_];
    r.outRowBytes = static_cast<std::int32_t>(rowBytes);
    // The mask has one byte per pixel, so its row length is the picture's width whatever the
    // planes.
    r.maskData = e.selection_.empty() ? nullptr
                                      : &e.selection_[std::size_t(r.maskRect.top) * e.width_ + r.maskRect.left];
    r.maskRowBytes = e.width_;
    return kFilterNoError;
}

// Draws nothing; what counts for main is whether the record offers it.
std::int16_t FakeEditor::DisplayPixels(const void*, const FilterRect*, std::int32_t, void*) { return 0; }

void FakeEditor::Progress(std::int32_t done, std::int32_t total) { current_->progress.push_back({done, total}); }

ReadDescriptorToken* FakeEditor::OpenRead(FilterHandle descriptor, const FourCharCode* keys) {
    Handle* h = current_->Known(descriptor);
    if (!h || !h->descriptor || !keys) return nullptr;
    auto* token = new ReadToken;
    // The list of keys ends with a zero. Items follow its order, not the map's, and keys the
    // descriptor lacks are skipped. They are copies, so the token outlives a disposed descriptor.
    for (const FourCharCode* key = keys; *key; ++key)
        if (auto found = h->values.find(*key); found != h->values.end()) token->items.push_back(*found);
    return reinterpret_cast<ReadDescriptorToken*>(token);
}

std::int16_t FakeEditor::CloseRead(ReadDescriptorToken* token) {
    delete reinterpret_cast<ReadToken*>(token);
    return kFilterNoError;
}

std::uint8_t FakeEditor::GetKey(ReadDescriptorToken* token, FourCharCode* key, FourCharCode* type, std::int32_t* flags) {
    auto* t = reinterpret_cast<ReadToken*>(token);
    if (t->next >= t->items.size()) return 0;
    // Moving on here makes this item next - 1, which is where GetInteger and GetText look.
    const auto& [k, value] = t->items[t->next++];
    *key = k;
    *type = std::holds_alternative<std::string>(value) ? kTypeText : kTypeInteger;
    *flags = 0;
    return 1;
}

std::int16_t FakeEditor::GetInteger(ReadDescriptorToken* token, std::int32_t* value) {
    auto* t = reinterpret_cast<ReadToken*>(token);
    // The type is checked before std::get, which would otherwise throw through main's code. The
    // cursor does not move, so the same value can be read again.
    if (t->next == 0 || !std::holds_alternative<std::int32_t>(t->items[t->next - 1].second)) return -1;
    *value = std::get<std::int32_t>(t->items[t->next - 1].second);
    return kFilterNoError;
}

// The text comes in a new handle that main has to dispose, or StrayHandles counts it. It has the
// exact length of the string, with no closing zero.
std::int16_t FakeEditor::GetText(ReadDescriptorToken* token, FilterHandle* text) {
    auto* t = reinterpret_cast<ReadToken*>(token);
    if (t->next == 0 || !std::holds_alternative<std::string>(t->items[t->next - 1].second)) return -1;
    const std::string& value = std::get<std::string>(t->items[t->next - 1].second);
    *text = NewHandle(static_cast<std::int32_t>(value.size()));
    if (!value.empty()) std::memcpy(current_->Known(*text)->bytes.data(), value.data(), value.size());
    return kFilterNoError;
}

WriteDescriptorToken* FakeEditor::OpenWrite() { return reinterpret_cast<WriteDescriptorToken*>(new WriteToken); }

// Ends the token, which must not be used afterwards, and moves its values into a new handle. Call
// records them only if main leaves that handle in the descriptor parameters at finish.
std::int16_t FakeEditor::CloseWrite(WriteDescriptorToken* token, FilterHandle* descriptor) {
    auto* t = reinterpret_cast<WriteToken*>(token);
    auto* handle = new Handle;
    handle->descriptor = true;
    handle->values = std::move(t->values);
    current_->handles_.insert(handle);
    *descriptor = reinterpret_cast<FilterHandle>(handle);
    delete t;
    return kFilterNoError;
}

// Putting a key a second time replaces its earlier value, whichever type that had.
std::int16_t FakeEditor::PutInteger(WriteDescriptorToken* token, FourCharCode key, std::int32_t value) {
    reinterpret_cast<WriteToken*>(token)->values[key] = value;
    return kFilterNoError;
}

std::int16_t FakeEditor::PutText(WriteDescriptorToken* token, FourCharCode key, FilterHandle text) {
    Handle* h = current_->Known(text);
    if (!h) {
        current_->mistakes.push_back("put a text that is not in a handle of the editor's");
        return -1;
    }
    // Copies the whole block, a closing zero included if main stored one. The handle remains
    // main's to dispose.
    reinterpret_cast<WriteToken*>(token)->values[key] = std::string(h->bytes.begin(), h->bytes.end());
    return kFilterNoError;
}

}  // namespace canvora::tests
