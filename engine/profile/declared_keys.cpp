/*
 * Matches a section and key name against the declared tables, as the check behind direct profile
 * reads. The tables that read the section are picked first, then their rows are tried until one
 * declares the key. The outcome is only a yes or a debug message; no read is stopped here.
 */
#include "engine/profile/declared_keys.h"

#include <cctype>

#include "support/debug_message.h"

namespace canvora::engine {
namespace {

// Empty text is no number, so the bare name of a per-part key is not declared.
bool IsDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// With curve set, only a curve's own name matches, so "Name V1" passes only as a plain value.
bool Declares(const ProfileKey& k, std::string_view key, bool curve) {
    const std::string_view name = k.name;
    if (curve) return k.IsCurve() && key == name;
    if (!k.IsCurve()) {
        // A part's key is always read with its number: "Colors2".
        if (k.need == KeyNeed::PerPart) return key.starts_with(name) && IsDigits(key.substr(name.size()));
        return key == name;
    }
    // One value of a curve: "Name V1".."Name V4".
    return key.size() == name.size() + 3 && key.starts_with(name) && key.substr(name.size(), 2) == " V" &&
           key.back() >= '1' && key.back() <= '4';
}

}  // namespace

std::string_view SectionFamily(std::string_view section) {
    std::size_t end = section.size();
    while (end > 0 && std::isdigit(static_cast<unsigned char>(section[end - 1]))) --end;
    // A name made only of digits has no family and comes back whole.
    return end < section.size() && end > 0 ? section.substr(0, end) : section;
}

bool ReadsSection(const SectionKeys& table, std::string_view section) {
    const std::string_view family = SectionFamily(section);
    // A numbered table reads "Brush3" but not a bare "Brush".
    return table.numbered ? family != section && family == table.section : section == table.section;
}

bool IsDeclaredKey(std::span<const SectionKeys* const> tables, std::string_view section, std::string_view key,
                   bool curve) {
    bool sectionDeclared = false;
    for (const SectionKeys* table : tables) {
        if (!ReadsSection(*table, section)) continue;
        sectionDeclared = true;
        for (const ProfileKey& k : table->keys)
            if (Declares(k, key, curve)) return true;
    }
    return !sectionDeclared;
}

void RequireDeclared(std::span<const SectionKeys* const> tables, const char* section, const char* key, bool curve) {
    if (section && key && !IsDeclaredKey(tables, section, key, curve))
        support::DebugMessage("Undeclared profile key [%s] %s", section, key);
}

}  // namespace canvora::engine
