// The focus-point text: "Focus Loop: " followed by five-character fields
// (count, picture width and height, then x1, y1, x2, y2 and ratio x 10000 of
// each spot), as kept in scripts, Main.ini and settings files.
#pragma once

#include "records/focus_spot.h"

namespace canvora::base {

inline constexpr char kFocusTextPrefix[] = "Focus Loop: ";
inline constexpr int kFocusPrefixLength = 12;
inline constexpr int kFocusFieldLength = 5;
inline constexpr int kFocusSpotLength = 5 * kFocusFieldLength;
inline constexpr int kFocusHeaderLength = kFocusPrefixLength + 3 * kFocusFieldLength;  // 27
inline constexpr int kFocusTextMaxLength = 255;
// Bytes a buffer needs for the longest text (eight spots) and its NUL.
inline constexpr int kFocusTextBufferSize = kFocusHeaderLength + kMaxFocusSpots * kFocusSpotLength + 1;

// Writes the text for count spots (above 8: 8; negative: written as it is, no
// spot follows) measured on a width x height picture into text, which holds
// textSize bytes. Values that do not fit a field are clamped to -9999..99999.
// 0 when written; -2 (text empty when textSize allows) for a missing buffer,
// one too small for the text, or count > 0 without spots.
int EncodeFocusText(int count, int width, int height, const FocusSpot* spots, char* text,
                    int textSize);

// Reads a focus text into at most 8 spots rescaled to width x height and sets
// *count. A null, over-long (above 255) or wrongly prefixed text, a negative
// count or a stored picture size below 1 give count 0; only spots whose five
// fields all lie inside the text are counted.
void DecodeFocusText(int* count, int width, int height, FocusSpot* spots, const char* text);

}  // namespace canvora::base
