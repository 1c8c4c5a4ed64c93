// Batch files (.bt, and Last.bt in the data folder): a 32-byte header with
// the text "CANVORA ATELIER BATCH 3.0" and zeros, then the BatchSettings
// record, little-endian, with the painter masks in ID form.
//
// A batch file is outside data. Reading refuses a file of another size or
// header and leaves the record as it was; counts are clamped to the record's
// room (256 inputs, 32 adjust files per painter), every text is cut at its
// field and terminated, options become 0 or 1, an unknown output format 0.
// Painter IDs outside 1..32 have no bit in a file: such a painter is not
// written, and no bit is read for it, rather than aliasing another painter
// through a shift modulo 32.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "launcher/core/batch_settings.h"

namespace canvora::support {
class DataFolder;
}

namespace canvora::launcher {

inline constexpr char kLastBatchFileName[] = "Last.bt";

inline constexpr char kBatchHeaderText[] = "CANVORA ATELIER BATCH 3.0";
inline constexpr std::size_t kBatchHeaderBytes = 32;
inline constexpr std::size_t kBatchRecordBytes = 335568;
inline constexpr std::size_t kBatchFileBytes = kBatchHeaderBytes + kBatchRecordBytes;

// The file's bytes; registryIds[j] is the ID of the painter at position j.
std::string EncodeBatchFile(const BatchSettings& settings, std::span<const int> registryIds);
// True when bytes are a batch file; settings then holds it with the masks in
// memory form. False leaves settings untouched.
bool DecodeBatchFile(std::string_view bytes, std::span<const int> registryIds, BatchSettings& settings);

// A file at path: 1 when loaded, 0 when missing, unreadable or refused (the
// record unchanged). No message is shown.
int LoadBatchFile(const std::string& path, std::span<const int> registryIds, BatchSettings& settings);
// Writes through a temporary file and a rename, so a failed save leaves the
// old file whole: 1 when saved, 0 otherwise. The record never changes.
int SaveBatchFile(const std::string& path, std::span<const int> registryIds, const BatchSettings& settings);

// Last.bt's path in the data folder, made empty (and logged) when missing:
// an empty file loads as nothing, so the batch dialog starts fresh.
std::string LastBatchFilePath(const support::DataFolder& folder);

}  // namespace canvora::launcher
