// The batch dialog's rules on its BatchSettings record, without windows:
// which painters an input selection shows, how a painter selection is given
// to the selected inputs, the adjust list built from the selected painters
// and given back to them, adding and deleting inputs and adjust entries,
// the Filter keywords, and the status line's texts.
//
// Painter sets are masks over registry positions (bit j = position j).
// Paths are absolute; a relative one is never listed.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "launcher/core/batch_settings.h"

namespace canvora::launcher {

inline constexpr int kBatchMaxAdjustEntries = 256;

// The OR of the selected inputs' masks; with no input at all the current
// painter's bit (none for a position outside 0..31).
std::uint32_t ShownPainterMask(const BatchSettings& settings, std::span<const int> selectedInputs,
                               int currentPainter);
// Every selected input gets exactly mask.
void GivePainters(BatchSettings& settings, std::span<const int> selectedInputs, std::uint32_t mask);

// The adjust list of the selected painters: their adjust files in registry
// and slot order, each once (exact comparison), at most 256.
std::vector<std::string> AdjustListFor(const BatchSettings& settings, std::uint32_t selectedPainters);
// Every selected painter's adjust files become the selected entries, the
// first 32 of them.
void GiveAdjustFiles(BatchSettings& settings, std::uint32_t selectedPainters,
                     std::span<const std::string> selectedEntries);

// Adds the paths while the record holds fewer than 256 inputs: a path
// already listed (exact), relative, too long for the record or not a
// picture is skipped; an added one gets mask. The positions added.
std::vector<int> AddInputFiles(BatchSettings& settings, std::span<const std::string> paths, std::uint32_t mask,
                               const std::function<bool(const std::string&)>& isPicture);
// Removes the selected inputs; later ones move up with their masks.
void DeleteInputFiles(BatchSettings& settings, std::span<const int> selectedInputs);

// Appends the paths while the list holds fewer than 256: a path listed
// already (case-insensitive, as the user sees names) or whose extension is
// not "kao" (any case) is skipped. The positions added.
std::vector<int> AddAdjustFiles(std::vector<std::string>& list, std::span<const std::string> paths);

// The painters whose TYPE text holds the Filter command's keyword (case-sensitive).
std::uint32_t FilterPainters(std::span<const std::string> types, std::string_view keyword);
// The keyword of a Filter command id; empty for another id.
std::string_view FilterKeyword(int command);

// The status line over an input: "<path> (<size> bytes)", a text longer
// than 60 characters shortened to "..." and its last 57 characters (whole
// UTF-8 characters).
std::string InputHoverText(const std::string& path, std::int64_t bytes);
std::string ShortenedHoverText(const std::string& text);
// "Input Files: %d  Output Files: %d  Total Size: %s bytes".
std::string BatchSummaryLine(int inputCount, int jobCount, std::int64_t totalBytes);

}  // namespace canvora::launcher
