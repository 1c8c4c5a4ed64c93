// The image editor's filter interface as main uses it: the record an editor
// passes to a filter's entry point with each call, the callback suites in it
// and the handles. This is our own minimal form of that interface, holding
// only what main reads, writes or calls; pointers and handles are the
// platform's own words. An editor of ours (the tests' fake editor) fills it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace canvora::host::filter {

// Result codes of the interface that main answers with.
inline constexpr std::int16_t kFilterNoError = 0;
inline constexpr std::int16_t kFilterMemoryError = -108;       // out of memory
inline constexpr std::int16_t kFilterUserCanceled = -128;      // also: cannot run
inline constexpr std::int16_t kFilterBadSelector = -30100;
inline constexpr std::int16_t kDescriptorKeyNotFound = -1715;  // a closing reader may say so

// Selectors of the entry point.
enum FilterSelector : std::int16_t {
    kSelectAbout = 0,
    kSelectParameters = 1,
    kSelectPrepare = 2,
    kSelectStart = 3,
    kSelectContinue = 4,
    kSelectFinish = 5,
};

// A handle: a movable block of memory. Through the editor's handle procs it
// is the editor's own; without them main makes its own on the C heap (see
// HeapHandle).
struct FilterHandleBlock;
using FilterHandle = FilterHandleBlock*;

// The form of a handle main makes without the editor's procs: the handle
// points at this record, whose first word is the block's address. The editor
// frees such a block and its record with free().
struct HeapHandle {
    void* data;
    std::size_t size;
};

struct FilterRect {
    std::int32_t top, left, bottom, right;
};

struct FilterPoint {
    std::int32_t h, v;  // horizontal, vertical
};

// 16.16 fixed point; 1.0 is 0x10000.
using FilterFixed = std::int32_t;
inline constexpr FilterFixed kFixedOne = 0x10000;

using AdvanceStateProc = std::int16_t (*)();
using DisplayPixelsProc = std::int16_t (*)(const void* source, const FilterRect* rect, std::int32_t rowBytes,
                                           void* platformContext);
using ProgressProc = void (*)(std::int32_t done, std::int32_t total);

struct HandleProcs {
    std::int16_t version;   // main uses version 1
    std::int16_t numProcs;  // main uses the suite with more than 6
    FilterHandle (*newProc)(std::int32_t size);
    void (*disposeProc)(FilterHandle handle);
    std::int32_t (*getSizeProc)(FilterHandle handle);
    std::int16_t (*setSizeProc)(FilterHandle handle, std::int32_t size);
    void* (*lockProc)(FilterHandle handle, std::uint8_t moveHigh);
    void (*unlockProc)(FilterHandle handle);
    void* reserved;  // the seventh proc, which main does not call
};

// Four-character codes, first character in the high byte.
using FourCharCode = std::uint32_t;
constexpr FourCharCode FourChars(const char (&text)[5]) {
    return (FourCharCode(std::uint8_t(text[0])) << 24) | (FourCharCode(std::uint8_t(text[1])) << 16) |
           (FourCharCode(std::uint8_t(text[2])) << 8) | FourCharCode(std::uint8_t(text[3]));
}
inline constexpr FourCharCode kTypeInteger = FourChars("long");
inline constexpr FourCharCode kTypeText = FourChars("TEXT");

struct ReadDescriptorToken;
struct WriteDescriptorToken;

struct ReadDescriptorProcs {
    std::int16_t version;   // main uses version 0
    std::int16_t numProcs;  // ... with more than 17
    // Opens the descriptor for the keys of keys (ended by a 0 code).
    ReadDescriptorToken* (*openReadDescriptorProc)(FilterHandle descriptor, const FourCharCode* keys);
    std::int16_t (*closeReadDescriptorProc)(ReadDescriptorToken* token);
    // The next key the editor delivers: false when there is none.
    std::uint8_t (*getKeyProc)(ReadDescriptorToken* token, FourCharCode* key, FourCharCode* type,
                               std::int32_t* flags);
    std::int16_t (*getIntegerProc)(ReadDescriptorToken* token, std::int32_t* value);
    // A new handle holding the text's characters (no terminator).
    std::int16_t (*getTextProc)(ReadDescriptorToken* token, FilterHandle* text);
    void* reserved[13];  // the rest of the suite, which main does not call
};

struct WriteDescriptorProcs {
    std::int16_t version;   // main uses version 0
    std::int16_t numProcs;  // ... with more than 15
    WriteDescriptorToken* (*openWriteDescriptorProc)();
    // Hands the written descriptor over as a new handle.
    std::int16_t (*closeWriteDescriptorProc)(WriteDescriptorToken* token, FilterHandle* descriptor);
    std::int16_t (*putIntegerProc)(WriteDescriptorToken* token, FourCharCode key, std::int32_t value);
    std::int16_t (*putTextProc)(WriteDescriptorToken* token, FourCharCode key, FilterHandle text);
    void* reserved[12];
};

enum PlayInfo : std::int16_t { kPlayDontDisplay = 0, kPlayDisplay = 1, kPlaySilent = 2 };
enum RecordInfo : std::int16_t { kRecordOptional = 0, kRecordRequired = 1, kRecordNever = 2 };

struct DescriptorParameters {
    std::int16_t descriptorParametersVersion;  // main uses version 0
    std::int16_t playInfo;
    std::int16_t recordInfo;
    FilterHandle descriptor;  // the recorded settings, or none
    WriteDescriptorProcs* writeDescriptorProcs;
    ReadDescriptorProcs* readDescriptorProcs;
};

struct FilterRecord {
    FilterHandle parameters;  // main's FilterParams, kept by the editor between calls
    FilterPoint imageSize;    // the whole picture
    std::int16_t planes;      // bytes per pixel: red, green, blue, then transparency
    FilterRect filterRect;    // the part to filter
    std::int32_t bufferSpace;
    std::int32_t maxSpace;    // what the editor offers for strips; main says what it uses
    FilterRect inRect, outRect, maskRect;  // the strip asked for next
    std::int16_t inLoPlane, inHiPlane, outLoPlane, outHiPlane;
    FilterFixed inputRate, maskRate;
    // What advanceState delivers for the strip asked for.
    const void* inData;
    std::int32_t inRowBytes;
    void* outData;
    std::int32_t outRowBytes;
    std::uint8_t haveMask;  // the selection is given as a mask
    const void* maskData;   // one byte per pixel, 0 outside the selection
    std::int32_t maskRowBytes;
    std::int16_t inTransparencyMask;  // not 0: the picture has a transparency plane
    AdvanceStateProc advanceState;
    DisplayPixelsProc displayPixels;
    ProgressProc progressProc;
    HandleProcs* handleProcs;
    DescriptorParameters* descriptorParameters;
    void* platformData;  // the editor's window
};

}  // namespace canvora::host::filter
