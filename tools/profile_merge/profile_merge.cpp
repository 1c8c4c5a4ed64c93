/*
 * Merges two profile texts by splitting each into a preamble and sections, then writing the
 * departures out again with the baseline's remaining keys placed ahead of the painter's lines.
 * Parse does the splitting, and KeyOfLine decides which lines count as the same key, both for
 * leaving out baseline lines and for finding withdrawn keys. Values are copied as text and never
 * read as numbers.
 */
#include "tools/profile_merge/profile_merge.h"

#include <algorithm>
#include <set>
#include <vector>

namespace canvora::tools {
namespace {

// The leading space belongs to the suffix, so cutting it from "Cardioid <4>" leaves "Cardioid"
// with no space behind.
constexpr std::string_view kAnchors[] = {" <-4>", " <0>", " <4>"};

struct Section {
    std::string header;              // "[Name]" as written
    std::string name;
    std::vector<std::string> lines;  // the lines after it, without their ends
};

struct Profile {
    std::vector<std::string> preamble;  // lines before the first section
    std::vector<Section> sections;
};

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// The section a line starts, or empty.
std::string_view SectionOfLine(std::string_view line) {
    const std::string_view t = Trimmed(line);
    // At least one character must stand between the brackets, so "[]" stays an ordinary line.
    if (t.size() < 3 || t.front() != '[' || t.back() != ']') return {};
    return t.substr(1, t.size() - 2);
}

Profile Parse(std::string_view text) {
    Profile out;
    std::vector<std::string>* into = &out.preamble;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (const std::string_view name = SectionOfLine(line); !name.empty()) {
            out.sections.push_back({std::string(line), std::string(name), {}});
            // Adding a section can move the earlier ones in memory, so the pointer is set anew
            // after each addition.
            into = &out.sections.back().lines;
            continue;
        }
        into->emplace_back(line);
    }
    return out;
}

// A key given without a value: the painter's section has no such key.
bool Withdraws(std::string_view line) {
    // A key is found only on a line with "=", so the search here cannot fail.
    return !KeyOfLine(line).empty() && Trimmed(line.substr(line.find('=') + 1)).empty();
}

}  // namespace

std::string_view KeyOfLine(std::string_view line) {
    if (Trimmed(line).starts_with("//") || !SectionOfLine(line).empty()) return {};
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return {};
    std::string_view key = line.substr(0, equals);
    for (const std::string_view anchor : kAnchors)
        if (key.ends_with(anchor)) return key.substr(0, key.size() - anchor.size());
    return key;
}

std::string MergeProfile(std::string_view baseline, std::string_view departures) {
    const Profile base = Parse(baseline);
    const Profile painter = Parse(departures);
    const std::string end = departures.find("\r\n") != std::string_view::npos ? "\r\n" : "\n";
    std::string out;
    auto put = [&](std::string_view line) {
        out += line;
        out += end;
    };
    for (const std::string& line : painter.preamble) put(line);
    for (const Section& section : painter.sections) {
        put(section.header);
        // The views point into the painter's own lines, which stay unchanged while the set is
        // used.
        std::set<std::string_view> given;
        for (const std::string& line : section.lines)
            if (const std::string_view key = KeyOfLine(line); !key.empty()) given.insert(key);
        // Takes the first baseline section of that name.
        const auto from = std::find_if(base.sections.begin(), base.sections.end(),
                                       [&](const Section& s) { return s.name == section.name; });
        if (from != base.sections.end())
            for (const std::string& line : from->lines)
                if (const std::string_view key = KeyOfLine(line); !key.empty() && !given.count(key)) put(line);
        for (const std::string& line : section.lines)
            if (!Withdraws(line)) put(line);
    }
    return out;
}

}  // namespace canvora::tools
