// Whole files of bytes for the brush tools.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace canvora::tools {

// Writes bytes to a temporary file beside path and renames it over path,
// so a failed write never leaves a cut brush behind. False on failure.
bool WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);

// The whole file; false when it cannot be read.
bool ReadFileBytes(const std::string& path, std::vector<std::uint8_t>& bytes);

}  // namespace canvora::tools
