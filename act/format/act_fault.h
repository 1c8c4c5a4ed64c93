// Why an ACT picture was refused. Every read of a picture goes through
// ActBlockParser, which raises ActFormatError with one of these; the document
// turns it into its "Read Error" and stays empty.
#pragma once

namespace canvora::act {

enum class ActFault {
    kNone,
    kShortHeader,           // fewer than 100 bytes
    kShortBody,             // fewer bytes than the header's body size
    kBodyTooLarge,          // a body size no store can hold
    kNegativeRecordCount,
    kBadShift,              // subsampling shift below 0 or 32 and above
    kNonFiniteFloat,        // NaN or infinity in the header or a shape
    kExtentOutOfRange,      // an extent that does not truncate to an int
    kRecordPastEnd,         // a record or block runs past the body
    kNegativeDataLength,    // a shape's signed point-data length below 0
    kNegativeSubpathCount,
    kPointsPastData,        // a subpath's points run past the shape's point data
    kEmptySubpath,          // a subpath of 0 points
    kPaintDataTooShort,     // less paint data than the paint kind reads
    kBadStopCount,          // gradient stops outside 2..16
    kBadPickCount,          // random-pick entries outside 1..16
    kBitmapPastData,        // a bitmap's width x height exceeds its data (or is negative)
    kNegativeLayer,
    kBadProfile,            // an edge profile other than 0..6
    kProfileDataTooShort,   // a custom profile without its 36 bytes of curve
    kBadProfileCount,       // custom profile points outside 2..16
    kTextureDataTooShort,   // a version-1 texture block under 160 bytes
    kTextureOutOfRange,     // amounts or smoothing passes beyond what is computed safely
};

// A short English phrase for the fault (tools print it after "Read Error").
const char* DescribeFault(ActFault fault);

struct ActFormatError {
    ActFault fault;
};

[[noreturn]] inline void Refuse(ActFault fault) { throw ActFormatError{fault}; }

}  // namespace canvora::act
