/*
 * Edits and queries a BatchSettings record and plain path lists for the batch dialog, keeping no
 * state of its own. Inputs live in parallel arrays of path, painter mask and size, of which the
 * first inputCount entries count, so adding and deleting must change all three in step. Adjust
 * files make a round trip: the selected painters' slots are gathered into one list, the list can
 * be extended, and chosen entries are written back to the selected painters. Input positions
 * outside the record are ignored. The last functions only shape text for the status line.
 */
#include "launcher/core/batch_dialog_rules.h"

#include <algorithm>
#include <cctype>

#include "launcher/core/extension_dot.h"
#include "launcher/core/message_text.h"
#include "launcher/core/size_text.h"

namespace canvora::launcher {

namespace {

// An empty path is not absolute, so empty adjust slots drop out of AdjustListFor by this same
// test.
bool Absolute(const std::string& path) { return !path.empty() && path.front() == '/'; }

bool ValidInput(const BatchSettings& settings, int index) { return index >= 0 && index < settings.inputCount; }

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // UTF-8 bytes would give where char is signed.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

std::string SizeOf(std::int64_t bytes) {
    return SizeText().SetLayout(10, false).Format(static_cast<double>(bytes));
}

}  // namespace

std::uint32_t ShownPainterMask(const BatchSettings& settings, std::span<const int> selectedInputs,
                               int currentPainter) {
    // The position is range-checked before the shift, since shifting by a negative or too large
    // count is undefined.
    if (settings.inputCount <= 0)
        return currentPainter >= 0 && currentPainter < kBatchMaxPainters ? 1u << currentPainter : 0u;
    std::uint32_t mask = 0;
    for (int index : selectedInputs)
        if (ValidInput(settings, index)) mask |= settings.painterMasks[index];
    return mask;
}

void GivePainters(BatchSettings& settings, std::span<const int> selectedInputs, std::uint32_t mask) {
    for (int index : selectedInputs)
        if (ValidInput(settings, index)) settings.painterMasks[index] = mask;
}

std::vector<std::string> AdjustListFor(const BatchSettings& settings, std::uint32_t selectedPainters) {
    std::vector<std::string> list;
    for (int painter = 0; painter < kBatchMaxPainters; ++painter) {
        if (!(selectedPainters & (1u << painter))) continue;
        // The stored count is clamped before it bounds the loop, because slot indexes a fixed
        // array.
        const int count = std::clamp(settings.adjustCounts[painter], 0, kBatchMaxAdjust);
        for (int slot = 0; slot < count; ++slot) {
            if (static_cast<int>(list.size()) >= kBatchMaxAdjustEntries) return list;
            std::string path = FieldText(settings.adjustPaths[painter][slot]);
            // With /a.kao and /b.kao in one painter and /b.kao and /c.kao in the next, the list
            // becomes /a.kao, /b.kao, /c.kao.
            if (!Absolute(path) || std::find(list.begin(), list.end(), path) != list.end()) continue;
            list.push_back(std::move(path));
        }
    }
    return list;
}

void GiveAdjustFiles(BatchSettings& settings, std::uint32_t selectedPainters,
                     std::span<const std::string> selectedEntries) {
    const std::size_t count = std::min<std::size_t>(selectedEntries.size(), kBatchMaxAdjust);
    for (int painter = 0; painter < kBatchMaxPainters; ++painter) {
        if (!(selectedPainters & (1u << painter))) continue;
        // Every slot is written, not just the first count, so no older path lingers behind the new
        // ones. Two entries fill slots 0 and 1 and the others get an empty text; an empty
        // selection clears the painter.
        for (int slot = 0; slot < kBatchMaxAdjust; ++slot)
            SetFieldText(settings.adjustPaths[painter][slot],
                         slot < static_cast<int>(count) ? selectedEntries[slot] : std::string());
        settings.adjustCounts[painter] = static_cast<std::int32_t>(count);
    }
}

std::vector<int> AddInputFiles(BatchSettings& settings, std::span<const std::string> paths, std::uint32_t mask,
                               const std::function<bool(const std::string&)>& isPicture) {
    std::vector<int> added;
    for (const std::string& path : paths) {
        // A full record ends the whole call, while an unsuitable path below is only skipped.
        if (settings.inputCount >= kBatchMaxInputs) break;
        // A path of exactly kBatchPathBytes is refused too, which leaves room for the terminating
        // NUL.
        if (!Absolute(path) || path.size() >= static_cast<std::size_t>(kBatchPathBytes)) continue;
        bool listed = false;
        // inputCount grows during the call, so a path given twice in paths is also caught here.
        for (int i = 0; i < settings.inputCount && !listed; ++i) listed = FieldText(settings.inputPaths[i]) == path;
        // isPicture is asked last, so it never runs for a path that is refused anyway.
        if (listed || !isPicture(path)) continue;
        const int index = settings.inputCount++;
        SetFieldText(settings.inputPaths[index], path);
        settings.painterMasks[index] = mask;
        settings.inputSizes[index] = 0;
        added.push_back(index);
    }
    return added;
}

// Compacts the arrays in place and keeps the order. With inputs A B C D and position 1 selected, C
// moves to 1, D to 2, slot 3 is zeroed and inputCount becomes 3. Positions refer to the numbering
// before the call; their order and repeats do not matter.
void DeleteInputFiles(BatchSettings& settings, std::span<const int> selectedInputs) {
    int kept = 0;
    for (int i = 0; i < settings.inputCount; ++i) {
        if (std::find(selectedInputs.begin(), selectedInputs.end(), i) != selectedInputs.end()) continue;
        // Until the first deletion kept equals i, and memcpy of a field onto itself would be
        // undefined.
        if (kept != i) {
            std::memcpy(settings.inputPaths[kept], settings.inputPaths[i], kBatchPathBytes);
            settings.painterMasks[kept] = settings.painterMasks[i];
            settings.inputSizes[kept] = settings.inputSizes[i];
        }
        ++kept;
    }
    // The vacated tail is cleared while inputCount still holds the old count, which is this loop's
    // end.
    for (int i = kept; i < settings.inputCount; ++i) {
        std::memset(settings.inputPaths[i], 0, kBatchPathBytes);
        settings.painterMasks[i] = 0;
        settings.inputSizes[i] = 0;
    }
    settings.inputCount = kept;
}

std::vector<int> AddAdjustFiles(std::vector<std::string>& list, std::span<const std::string> paths) {
    std::vector<int> added;
    for (const std::string& path : paths) {
        if (static_cast<int>(list.size()) >= kBatchMaxAdjustEntries) break;
        if (!Absolute(path) || path.size() >= static_cast<std::size_t>(kBatchPathBytes)) continue;
        const std::size_t dot = ExtensionDot(path);
        // The dot is left out of the comparison: "/p/Face.KAO" gives "kao" and passes.
        if (dot == std::string::npos || Lower(path.substr(dot + 1)) != "kao") continue;
        const std::string lower = Lower(path);
        // Entries appended earlier in this call are compared as well, so paths differing only in
        // case are added once.
        if (std::any_of(list.begin(), list.end(), [&](const std::string& entry) { return Lower(entry) == lower; }))
            continue;
        // Taken before the push, the size is the position the new entry will get.
        added.push_back(static_cast<int>(list.size()));
        list.push_back(path);
    }
    return added;
}

std::uint32_t FilterPainters(std::span<const std::string> types, std::string_view keyword) {
    std::uint32_t mask = 0;
    for (std::size_t j = 0; j < types.size() && j < static_cast<std::size_t>(kBatchMaxPainters); ++j)
        if (!keyword.empty() && types[j].find(keyword) != std::string::npos) mask |= 1u << j;
    return mask;
}

// The views point at string literals, so they stay valid after the return.
std::string_view FilterKeyword(int command) {
    switch (command) {
        case 33111: return "Water";
        case 33112: return "Oil";
        case 33113: return "Pastel";
        case 33114: return "Print";
        case 33115: return "Media";
        case 33116: return "Real";
        case 33117: return "Exp";
        default: return {};
    }
}

std::string ShortenedHoverText(const std::string& text) {
    constexpr std::size_t kLongest = 60;
    constexpr std::size_t kKept = 57;
    // Character starts: every byte that is not a UTF-8 continuation byte.
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
    if (starts.size() <= kLongest) return text;
    // Cutting at a character start never splits a UTF-8 sequence. With 61 characters the cut is at
    // starts[4]: four characters go, and the dots plus 57 make 60.
    return "..." + text.substr(starts[starts.size() - kKept]);
}

std::string InputHoverText(const std::string& path, std::int64_t bytes) {
    // The finished text is shortened, not the path alone, so a long path loses its beginning and
    // the size at the end stays visible.
    return ShortenedHoverText(StringText(strings::kBatchInputHover, {path, SizeOf(bytes)}));
}

std::string BatchSummaryLine(int inputCount, int jobCount, std::int64_t totalBytes) {
    return StringText(strings::kBatchSummaryLine, {inputCount, jobCount, SizeOf(totalBytes)});
}

}  // namespace canvora::launcher
