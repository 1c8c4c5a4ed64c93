/*
 * Turns focus spots into a line of fixed-width fields and back. Encoding clamps each number so
 * that it fits its column, because the decoder finds fields by offset alone and has no separators
 * to go by. Decoding checks the header, rescales the coordinates from the stored picture size to
 * the requested one, and then works out centre, length, width and angle, which the text does not
 * carry. Nothing is kept between calls.
 */
#include "base/focus_text.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "support/ka_failure.h"

namespace canvora::base {
namespace {

constexpr int kFieldMin = -9999;   // the widest negative that fits five characters
constexpr int kFieldMax = 99999;
constexpr double kRatioScale = 10000.0;
// The stored angle of a vertical axis; kept as written, not pi / 2.
constexpr double kVerticalAngle = 1.57075;

// Takes 64 bits so that callers can pass any int unchanged; 120000 becomes 99999.
int FieldValue(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, kFieldMin, kFieldMax));
}

// Keeps four decimals and cuts the rest: 0.25 is stored as 2500. NaN is caught first because
// clamping would let it through, and converting it to int is undefined.
int RatioFieldValue(double ratio) {
    const double scaled = ratio * kRatioScale;
    if (std::isnan(scaled)) return 0;
    return static_cast<int>(std::trunc(std::clamp<double>(scaled, kFieldMin, kFieldMax)));
}

// Left-aligned and padded with blanks, so 42 takes up five characters. Only those five are copied,
// not the NUL, which would otherwise land in the next field. A value not yet clamped would lose
// its last digits.
void WriteField(char* at, int value) {
    char field[16];
    std::snprintf(field, sizeof field, "%-5d", value);
    std::memcpy(at, field, kFocusFieldLength);
}

int ClampToInt(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

int TruncateToInt(double value) {
    if (std::isnan(value)) return 0;
    return static_cast<int>(std::trunc(std::clamp<double>(value, INT_MIN, INT_MAX)));
}

// The field at offset, read like the standard decimal conversion of its five
// characters; false when the field starts beyond the end of the text.
bool ReadField(const char* text, int length, int offset, int* value) {
    if (offset >= length) return false;
    char field[kFocusFieldLength + 1] = {};
    // The last field may be shorter than five characters; the zeroed buffer still ends the copy
    // with a NUL for strtol.
    std::memcpy(field, text + offset, std::min(kFocusFieldLength, length - offset));
    *value = static_cast<int>(std::strtol(field, nullptr, 10));
    return true;
}

// Multiplies in 64 bits before dividing, so 50 on a stored width of 100 becomes 200 on a width of
// 400. storedSize must not be 0.
std::int64_t Rescale(int coordinate, int size, int storedSize) {
    return std::int64_t{size} * coordinate / storedSize;
}

// Needs the end points and ratio set first. From (0, 0) to (30, 40) with ratio 0.5 the centre is
// (15, 20), the length 50 and the width 25. The differences are taken in 64 bits, as two clamped
// coordinates can lie further apart than an int holds.
void CompleteSpot(FocusSpot& spot) {
    const std::int64_t dx = std::int64_t{spot.x2} - spot.x1;
    const std::int64_t dy = std::int64_t{spot.y2} - spot.y1;
    spot.centreX = static_cast<int>((std::int64_t{spot.x1} + spot.x2) / 2);
    spot.centreY = static_cast<int>((std::int64_t{spot.y1} + spot.y2) / 2);
    spot.length = TruncateToInt(std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy));
    spot.width = TruncateToInt(spot.length * spot.ratio);
    // The slope is a real quotient: an integer one would round every angle to a multiple of 45 degrees.
    spot.angle = dx == 0 ? kVerticalAngle : -std::atan(static_cast<double>(dy) / static_cast<double>(dx));
    spot.cosAngle = std::cos(spot.angle);
    spot.sinAngle = std::sin(spot.angle);
}

}  // namespace

int EncodeFocusText(int count, int width, int height, const FocusSpot* spots, char* text,
                    int textSize) {
    count = std::min(count, kMaxFocusSpots);
    // The loop and the length use this floor of 0, while count itself keeps its sign for the
    // header field.
    const int spotCount = std::max(count, 0);
    const int length = kFocusHeaderLength + spotCount * kFocusSpotLength;
    // Two spots need 27 + 50 characters and the NUL, so 78 bytes. This is checked before anything
    // is written, so a refused call leaves no partial text.
    if (!text || textSize < length + 1 || (spotCount > 0 && !spots)) {
        if (text && textSize >= 1) text[0] = '\0';
        return support::kBadParameters;
    }
    std::memcpy(text, kFocusTextPrefix, kFocusPrefixLength);
    WriteField(text + 12, FieldValue(count));
    WriteField(text + 17, FieldValue(width));
    WriteField(text + 22, FieldValue(height));
    for (int k = 0; k < spotCount; ++k) {
        char* at = text + kFocusHeaderLength + k * kFocusSpotLength;
        WriteField(at, FieldValue(spots[k].x1));
        WriteField(at + 5, FieldValue(spots[k].y1));
        WriteField(at + 10, FieldValue(spots[k].x2));
        WriteField(at + 15, FieldValue(spots[k].y2));
        WriteField(at + 20, RatioFieldValue(spots[k].ratio));
    }
    text[length] = '\0';
    return 0;
}

void DecodeFocusText(int* count, int width, int height, FocusSpot* spots, const char* text) {
    // The count is reset before the other checks, so each later early return reports 0 spots.
    if (!count) return;
    *count = 0;
    if (!text || !spots) return;
    // Looks one character past the limit, which tells an over-long text from one of exactly 255
    // without reading further.
    const int length = static_cast<int>(strnlen(text, kFocusTextMaxLength + 1));
    if (length > kFocusTextMaxLength) return;
    if (length < kFocusPrefixLength || std::memcmp(text, kFocusTextPrefix, kFocusPrefixLength) != 0) return;

    int wanted = 0, storedWidth = 0, storedHeight = 0;
    if (!ReadField(text, length, 12, &wanted) || wanted <= 0) return;
    wanted = std::min(wanted, kMaxFocusSpots);
    if (!ReadField(text, length, 17, &storedWidth) || !ReadField(text, length, 22, &storedHeight)) return;
    // Rescale divides by these two sizes.
    if (storedWidth < 1 || storedHeight < 1) return;

    const bool rescale = width != storedWidth || height != storedHeight;
    int decoded = 0;
    for (; decoded < wanted; ++decoded) {
        const int at = kFocusHeaderLength + decoded * kFocusSpotLength;
        int x1, y1, x2, y2, ratio;
        // A spot cut off by the end of the text (INI readers strip the last blank,
        // never a whole field) is not there at all.
        if (!ReadField(text, length, at, &x1) || !ReadField(text, length, at + 5, &y1) ||
            !ReadField(text, length, at + 10, &x2) || !ReadField(text, length, at + 15, &y2) ||
            !ReadField(text, length, at + 20, &ratio)) {
            break;
        }
        FocusSpot& spot = spots[decoded];
        // Clears whatever the caller's array held before the fields are filled in.
        spot = FocusSpot{};
        spot.x1 = rescale ? ClampToInt(Rescale(x1, width, storedWidth)) : x1;
        spot.x2 = rescale ? ClampToInt(Rescale(x2, width, storedWidth)) : x2;
        spot.y1 = rescale ? ClampToInt(Rescale(y1, height, storedHeight)) : y1;
        spot.y2 = rescale ? ClampToInt(Rescale(y2, height, storedHeight)) : y2;
        spot.ratio = ratio * 0.0001;
        CompleteSpot(spot);
    }
    *count = decoded;
}

}  // namespace canvora::base
