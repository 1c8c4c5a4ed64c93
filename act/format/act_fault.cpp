/*
 * Maps each ActFault code to a fixed English phrase, so code that catches an ActFormatError, or
 * holds a document's last fault, can say why a picture was refused. It is a single lookup with no
 * state.
 */
#include "act/format/act_fault.h"

namespace canvora::act {

// Returns string literals, so the pointer is never null, stays valid for the whole run and must
// not be freed. The switch has no default label, which lets a compiler that warns about unhandled
// enumerators point at a new fault without a phrase.
const char* DescribeFault(ActFault fault) {
    switch (fault) {
    case ActFault::kNone: return "no fault";
    case ActFault::kShortHeader: return "the file is shorter than its 100-byte header";
    case ActFault::kShortBody: return "the body is shorter than the header's body size";
    case ActFault::kBodyTooLarge: return "the header's body size is too large";
    case ActFault::kNegativeRecordCount: return "the record count is negative";
    case ActFault::kBadShift: return "the subsampling shift is outside 0..31";
    case ActFault::kNonFiniteFloat: return "a number is NaN or infinite";
    case ActFault::kExtentOutOfRange: return "the picture's extent is out of range";
    case ActFault::kRecordPastEnd: return "a record runs past the end of the body";
    case ActFault::kNegativeDataLength: return "a shape's point-data length is negative";
    case ActFault::kNegativeSubpathCount: return "a shape's subpath count is negative";
    case ActFault::kPointsPastData: return "a subpath's points run past the shape's point data";
    case ActFault::kEmptySubpath: return "a subpath has no points";
    case ActFault::kPaintDataTooShort: return "a paint holds less data than its kind reads";
    case ActFault::kBadStopCount: return "a gradient's stop count is outside 2..16";
    case ActFault::kBadPickCount: return "a random pick's entry count is outside 1..16";
    case ActFault::kBitmapPastData: return "a bitmap's pixels exceed its data";
    case ActFault::kNegativeLayer: return "a layer index is negative";
    case ActFault::kBadProfile: return "an edge profile is outside 0..6";
    case ActFault::kProfileDataTooShort: return "a custom edge profile lacks its curve";
    case ActFault::kBadProfileCount: return "a custom edge profile's point count is outside 2..16";
    case ActFault::kTextureDataTooShort: return "a texture block is shorter than its 160 bytes";
    case ActFault::kTextureOutOfRange: return "a texture's amount or smoothing is out of range";
    }
    // Reached only by a value that matches no enumerator, such as an integer cast to ActFault.
    // Without this return such a value would run off the end of a non-void function, which is
    // undefined.
    return "unknown fault";
}

}  // namespace canvora::act
