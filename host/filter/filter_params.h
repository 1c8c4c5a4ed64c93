// What main keeps in the editor's parameters handle between calls: 308 bytes
// the editor preserves but never reads, and the keys of the editor's
// scripting descriptor that carry the same settings into a recorded action.
#pragma once

#include <cstdint>
#include <string>

#include "host/filter/filter_record.h"

namespace canvora::host::filter {

inline constexpr int kFocusLoopRoom = 254;  // characters of the length-prefixed text

struct FilterParams {
    std::int32_t painter;     // catalogue index after a start; painter ID just after a descriptor was read
    std::int32_t skill;       // 1 or 2
    std::int32_t outputSize;  // output-size index
    std::int32_t levels[6];   // Scale, Base, Touch, Color, Deform, Focus
    std::int32_t material;
    std::int32_t imageId;
    std::uint8_t focusLoop[256];  // length byte (0: no focus points), the text, a zero
    std::uint8_t showDialog;      // 1: the next start shows the main dialog
    std::uint8_t unused;
    std::int16_t rowsPerStrip;
    std::uint8_t ignoreSelection;  // not 0: the whole filter rectangle is written
    std::uint8_t canRun;           // the editor offers what a start needs
    std::uint8_t hostIsPremiere;
    std::uint8_t hostIsAfterEffects;
};
static_assert(sizeof(FilterParams) == 308, "the editor keeps exactly these bytes between calls");

// The first values: painter 0, skill 2, output size 1, zero levels,
// material and identifier, no focus points, one row per strip.
FilterParams FreshFilterParams(bool hostIsPremiere);

// The focus text of the length-prefixed field (at most 254 characters,
// whatever its length byte says) and back.
std::string FocusLoopText(const FilterParams& params);
void SetFocusLoopText(FilterParams& params, const std::string& text);

// The scripting descriptor's keys, in the order main asks for and writes them.
inline constexpr FourCharCode kKeyPainter = FourChars("pAge");
inline constexpr FourCharCode kKeySkill = FourChars("pSkl");
inline constexpr FourCharCode kKeyOutputSize = FourChars("pOut");
inline constexpr FourCharCode kKeyLevels[6] = {FourChars("pSca"), FourChars("pBas"), FourChars("pTou"),
                                               FourChars("pCol"), FourChars("pDef"), FourChars("pFoc")};
inline constexpr FourCharCode kKeyMaterial = FourChars("pMat");
inline constexpr FourCharCode kKeyImageId = FourChars("pIid");
inline constexpr FourCharCode kKeyFocusLoop = FourChars("pLop");
// The key list main opens a reader with, ended by 0.
inline constexpr FourCharCode kDescriptorKeys[] = {
    kKeyPainter,   kKeySkill,     kKeyOutputSize, kKeyLevels[0], kKeyLevels[1], kKeyLevels[2], kKeyLevels[3],
    kKeyLevels[4], kKeyLevels[5], kKeyMaterial,   kKeyImageId,   kKeyFocusLoop, 0};

}  // namespace canvora::host::filter
