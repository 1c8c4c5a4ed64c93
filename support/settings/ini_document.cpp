/*
 * Keeps an INI text as a list of lines without their endings and interprets them afresh on each
 * lookup or edit. Nothing is parsed into a table, so comments, blank lines and unknown text
 * survive an edit and come back out of Text in place. Find and Set share the same line readers,
 * which is why an edit lands on the entry a lookup would return. The readers return views into the
 * line they are given, valid only while that line is unchanged.
 */
#include "support/settings/ini_document.h"

#include <algorithm>

namespace canvora::support {
namespace {

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return Lower(x) == Lower(y); });
}

// The section a header line opens ("[name]", blanks allowed around it and
// the name); nothing for any other line. A header without its ']' still
// opens a section named by the rest of the line, as the profile functions read it.
std::optional<std::string_view> SectionOf(std::string_view line) {
    line = Trim(line);
    if (line.empty() || line.front() != '[') return std::nullopt;
    line.remove_prefix(1);
    // With no ']' find gives npos, and substr then takes the rest of the line.
    return Trim(line.substr(0, line.find(']')));
}

struct Entry {
    std::string_view key, value;
};

// A "key=value" line; comments (';') and lines without '=' are no entries.
std::optional<Entry> EntryOf(std::string_view line) {
    const std::string_view trimmed = Trim(line);
    if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '[') return std::nullopt;
    // Only the first '=' splits, so "a=b=c" is key "a" with value "b=c".
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    return Entry{Trim(line.substr(0, equals)), Trim(line.substr(equals + 1))};
}

std::string_view Unquoted(std::string_view value) {
    // The size test keeps a lone quote character from counting as both the opening and the closing
    // one.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

bool HasBreakOrNul(std::string_view text) {
    // The explicit length 3 keeps the NUL in the set, where a plain literal would end before it.
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

}  // namespace

IniDocument::IniDocument(std::string_view text) {
    // A byte-order mark would otherwise hide the first section's name.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    while (!text.empty()) {
        auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A final line break leaves the text empty and ends the loop, so reading and writing again
        // adds no blank line at the end.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines_.emplace_back(line);
    }
}

std::optional<std::string> IniDocument::Find(std::string_view section, std::string_view key) const {
    section = Trim(section);
    key = Trim(key);
    bool inSection = false, seenSection = false;
    for (const std::string& line : lines_) {
        if (auto name = SectionOf(line)) {
            // Only the first section of a name counts.
            if (seenSection) return std::nullopt;
            // A header with another name clears the flag, so its entries are skipped. Lines before
            // the first header are skipped as well.
            inSection = SameName(*name, section);
            seenSection = inSection;
            continue;
        }
        if (!inSection) continue;
        if (auto entry = EntryOf(line); entry && SameName(entry->key, key))
            return std::string(Unquoted(entry->value));
    }
    return std::nullopt;
}

bool IniDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
    section = Trim(section);
    key = Trim(key);
    // All checks come before the first change to the lines, so a refusal leaves the document as it
    // was.
    if (section.empty() || key.empty() || HasBreakOrNul(section) || HasBreakOrNul(key) ||
        HasBreakOrNul(value) || section.find(']') != std::string_view::npos ||
        key.find('=') != std::string_view::npos || key.front() == '[' || key.front() == ';')
        return false;
    std::string line = std::string(key) + "=" + std::string(value);

    // Takes the first header of that name, the only one Find looks at. An entry added to a later
    // duplicate could not be read back.
    auto header = std::find_if(lines_.begin(), lines_.end(), [&](const std::string& l) {
        auto name = SectionOf(l);
        return name && SameName(*name, section);
    });
    if (header == lines_.end()) {
        // A blank line is put before the new section unless the text is empty or already ends in
        // one.
        if (!lines_.empty() && !Trim(lines_.back()).empty()) lines_.emplace_back();
        lines_.push_back("[" + std::string(section) + "]");
        lines_.push_back(std::move(line));
        return true;
    }
    // Starts at the header, so in an empty section the new entry goes directly beneath it.
    auto lastEntry = header;
    for (auto it = header + 1; it != lines_.end() && !SectionOf(*it); ++it) {
        if (auto entry = EntryOf(*it); entry && SameName(entry->key, key)) {
            *it = std::move(line);
            return true;
        }
        // Comments count as well, and only blank lines are passed over. With "a=1", a blank line
        // and then "[next]", the new key lands right after "a=1" and the blank line still
        // separates the sections.
        if (!Trim(*it).empty()) lastEntry = it;
    }
    lines_.insert(lastEntry + 1, std::move(line));
    return true;
}

std::string IniDocument::Text() const {
    std::string text;
    for (const std::string& line : lines_) text += line + "\r\n";
    return text;
}

}  // namespace canvora::support
