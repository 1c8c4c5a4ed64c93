// The batch's size estimates and the output file names: pure functions of
// sizes, paths and settings, so the job list can be checked without files.
#pragma once

#include <cstdint>
#include <string>

#include "launcher/core/batch_settings.h"

namespace canvora::launcher {

// The largest picture side a batch estimates or opens: the largest square
// 24-bit picture an Image holds (rows x row bytes below 2^31), so every
// per-file size also fits the 32-bit fields of a batch file.
inline constexpr int kMaxPictureSide = 26000;

// Bytes of the 24-bit picture a w x h file opens as when no side may exceed
// maxSide (clamped to 1..kMaxPictureSide): w x h x 3, or, for a larger
// picture, its longer side made maxSide and the shorter scaled alike
// (integer division). 0 for an empty size.
std::int64_t EstimateInputBytes(int width, int height, int maxSide);

// path with its file name's extension replaced by extension (no dot); a
// name without one gets it appended. Folders keep their dots.
std::string ReplaceExtension(const std::string& path, const std::string& extension);

// The format a job's output is written in: outputFormat when it names one,
// else the one Imgio writes a file of the input's name in (imgio::FormatOfName:
// .jpg .jpeg .jpe JPEG, .tif .tiff TIFF, .png PNG, in any case), BMP for
// any other name.
int EffectiveFormat(int outputFormat, const std::string& inputPath);

// Estimated bytes of a saved file of that format from the picture's bytes:
// BMP the same, JPEG (bytes / 3) x F / 400 but at least 2000 with F from the
// JPEG quality, TIFF 2000 more, PNG seven tenths.
std::int64_t EstimateOutputBytes(int format, std::int64_t inputBytes, int jpegQuality);

}  // namespace canvora::launcher
