// What the user sets up for a batch: one fixed-size record, the same that a
// batch file (.bt) holds behind its header. Painters are addressed by their
// registry position, except in a file's painter masks, which use the IDs
// (bit ID - 1), so a file stays right when painters are added or removed.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace canvora::launcher {

inline constexpr int kBatchMaxInputs = 256;
inline constexpr int kBatchMaxPainters = 32;
inline constexpr int kBatchMaxAdjust = 32;
inline constexpr int kBatchPathBytes = 260;
inline constexpr int kBatchFreshJpegQuality = 80;

// Output formats of a batch (BatchSettings::outputFormat).
enum BatchFormat { kFormatSame = 0, kFormatBmp = 1, kFormatJpeg = 2, kFormatTiff = 3, kFormatPng = 4 };

// Field order and sizes are those of the file record; every text is
// NUL-terminated inside its field.
struct BatchSettings {
    std::int32_t inputCount = 0;
    char inputPaths[kBatchMaxInputs][kBatchPathBytes] = {};
    // Estimated picture bytes of each input, recomputed before every job
    // expansion (at most kMaxPictureSide squared x 3, so 32 bits hold it).
    std::int32_t inputSizes[kBatchMaxInputs] = {};
    // Per input: bit j set = the painter at registry position j paints it.
    std::uint32_t painterMasks[kBatchMaxInputs] = {};
    std::int32_t adjustCounts[kBatchMaxPainters] = {};
    char adjustPaths[kBatchMaxPainters][kBatchMaxAdjust][kBatchPathBytes] = {};
    std::int32_t alertOnCompletion = 0;
    std::int32_t runInBackground = 0;
    std::int32_t saveOutput = 0;
    std::int32_t closeAfterSaving = 0;
    char outputFolder[kBatchPathBytes] = {};
    std::int32_t outputFormat = 0;  // BatchFormat
    // Kept for the file; batch output uses the application's JPEG quality.
    std::int32_t jpegQuality = kBatchFreshJpegQuality;
    std::uint8_t reserved[256] = {};
    std::int64_t totalInputBytes = 0;
    std::int64_t totalOutputBytes = 0;
    std::int64_t freeDiskBytes = 0;
    std::int64_t availablePhysicalMemory = 0;
    std::int64_t availableVirtualMemory = 0;
    std::int64_t reserved2 = 0;
};

// A text field up to its terminator (or its end, for a field without one).
template <std::size_t N>
std::string FieldText(const char (&field)[N]) {
    return std::string(field, strnlen(field, N));
}

// Sets a text field, cut to fit with its terminator; the rest of the field
// is cleared.
template <std::size_t N>
void SetFieldText(char (&field)[N], const std::string& text) {
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}

}  // namespace canvora::launcher
