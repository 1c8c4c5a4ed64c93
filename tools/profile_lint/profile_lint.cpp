/*
 * Checks a painter's profile text against the keys its phases declare and returns the findings as
 * lines of text. Run first goes from the text to the declaration: ReadLine asks the profile's own
 * lookup whether a key is reached, and Declaration whether some phase reads it. CheckKey then goes
 * the other way, from each declared key to the text, for missing keys and values out of range.
 * CheckLowColors last evaluates modes and colour counts at each slider position. The sections_
 * map, filled by the constructor, drives these passes.
 */
#include "tools/profile_lint/profile_lint.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "engine/profile/declared_keys.h"
#include "support/plain_number.h"

namespace canvora::tools {
namespace {

using engine::KeyKind;
using engine::KeyNeed;
using engine::ProfileKey;
using engine::SectionKeys;

constexpr int kLowColorsOfMask = 128;      // the flood's mark is bit 7 of the index map
constexpr int kLowColorsOfBorders = 64;    // border strokes mark bits 6 and 7
// The leading blank belongs to the suffix: Split cuts it off with the anchor, and Spellings
// appends it to a stem as it is.
constexpr const char* kAnchors[] = {" <-4>", " <0>", " <4>"};

// A key as written: its name, the curve value it is (1..4, 0 for none) and
// its anchor ("" plain, else one of kAnchors).
struct WrittenKey {
    std::string name;
    int value = 0;
    std::string anchor;
};

// Takes the suffixes off from the right, anchor first, since the curve value stands before it:
// "Size V2 <4>" gives the name "Size", value 2 and anchor " <4>".
WrittenKey Split(std::string key) {
    WrittenKey out;
    for (const char* anchor : kAnchors) {
        if (key.ends_with(anchor)) {
            out.anchor = anchor;
            key.resize(key.size() - std::string_view(anchor).size());
            break;
        }
    }
    // More than three characters are required so that a name is left over; " V2" alone stays a
    // plain name. V0 and V5 are not curve values and stay in the name too.
    if (key.size() > 3 && key[key.size() - 3] == ' ' && key[key.size() - 2] == 'V' && key.back() >= '1' &&
        key.back() <= '4') {
        out.value = key.back() - '0';
        key.resize(key.size() - 3);
    }
    out.name = key;
    return out;
}

// A decimal number and nothing else but blanks (what the reader reads whole).
bool IsNumber(std::string_view s) {
    std::size_t i = 0;
    auto skipBlanks = [&] {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    };
    auto digits = [&] {
        const std::size_t start = i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
        return i - start;
    };
    skipBlanks();
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    // Digits on both sides of the point are counted together, so "5." and ".5" pass while "." and
    // a lone sign fail.
    std::size_t count = digits();
    if (i < s.size() && s[i] == '.') {
        ++i;
        count += digits();
    }
    if (count == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        // An exponent mark needs at least one digit after it: "1e" and "1e+" are refused.
        if (digits() == 0) return false;
    }
    skipBlanks();
    // Anything left after the trailing blanks, such as a unit or a second number, makes the text
    // no number.
    return i == s.size();
}

std::string Number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

// One check of one profile. It holds a reference to the profile and the table pointers from the
// declaration, so both must outlive it.
class Lint {
public:
    Lint(std::string_view painter, const engine::ProfileDeclaration& declaration,
         const engine::ProfileResource& profile)
        : painter_(painter), rule_(declaration.rule), profile_(profile) {
        // Several phases may read the same section, so a section collects a list of tables.
        for (const engine::SectionRead& read : declaration.reads.reads) sections_[read.section].push_back(read.keys);
    }

    // Meant to be called once: the findings are moved out while given_ stays filled, so a second
    // run would report each section as given twice. Findings on lines come first in text order,
    // then those on declared keys by section name.
    std::vector<std::string> Run() {
        ReadLines();
        for (const auto& [section, tables] : sections_)
            for (const SectionKeys* table : tables)
                for (const ProfileKey& key : table->keys) CheckKey(section, key);
        CheckLowColors();
        return std::move(findings_);
    }

private:
    // Findings that belong to no single line, such as a missing key, pass 0 as the line.
    void Report(int line, std::string_view section, const std::string& what) {
        std::string text = "line " + std::to_string(line) + ": ";
        if (!section.empty()) text += "[" + std::string(section) + "] ";
        findings_.push_back(text + what);
    }

    bool Reads(const std::string& section) const {
        return sections_.count(section) > 0;
    }

    // The declaration of a written key in a section the painter reads, or null.
    const ProfileKey* Declaration(const std::string& section, const WrittenKey& key) const {
        // The anchor plays no part in the match. A key with a curve value matches only a curve
        // that has that many values, and a key without one matches only a declaration that is no
        // curve.
        const auto found = sections_.find(section);
        if (found == sections_.end()) return nullptr;
        for (const SectionKeys* table : found->second) {
            for (const ProfileKey& k : table->keys) {
                const std::string_view name = k.name;
                if (key.value > 0) {
                    if (k.IsCurve() && key.name == name && key.value <= k.CurveValues()) return &k;
                } else if (!k.IsCurve()) {
                    if (key.name == name) return &k;
                    // A per-part declaration also covers its name followed by digits: "Colors"
                    // matches "Colors3" but not "ColorsX". The length test keeps the bare name out
                    // of this branch.
                    if (k.need == KeyNeed::PerPart && key.name.size() > name.size() && key.name.starts_with(name) &&
                        std::all_of(key.name.begin() + name.size(), key.name.end(),
                                    [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
                        return &k;
                }
            }
        }
        return nullptr;
    }

    // Every line of the text: sections, keys, and lines the readers never see.
    void ReadLines() {
        const std::string& text = profile_.Text();
        std::string section;
        std::set<std::string> keysSeen;
        int line = 0;
        std::size_t start = 0;
        // The <= lets the row after a final newline through as an empty one, which ReadLine skips.
        // It also ends the loop, as start then becomes size + 1.
        while (start <= text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            ++line;
            std::string_view row(text.data() + start, end - start);
            // Removes the carriage return of a CRLF line end, which would otherwise become part of
            // the value.
            if (!row.empty() && row.back() == '\r') row.remove_suffix(1);
            ReadLine(line, row, section, keysSeen);
            start = end + 1;
        }
    }

    // section and keysSeen carry the state from one line to the next. The trimmed copy only
    // decides what sort of line this is; keys and values are cut from row, so their blanks count
    // in the lookup.
    void ReadLine(int line, std::string_view row, std::string& section, std::set<std::string>& keysSeen) {
        std::string_view trimmed = row;
        while (!trimmed.empty() && std::isspace(static_cast<unsigned char>(trimmed.front()))) trimmed.remove_prefix(1);
        while (!trimmed.empty() && std::isspace(static_cast<unsigned char>(trimmed.back()))) trimmed.remove_suffix(1);
        if (trimmed.empty()) return;
        if (trimmed.front() == '[') {
            // The size test refuses "[]". After a bad header the previous section stays current,
            // and the lines below it are judged as part of that one.
            if (trimmed.back() != ']' || trimmed.size() < 3) {
                Report(line, section, "not a section header: " + std::string(trimmed));
                return;
            }
            section = std::string(trimmed.substr(1, trimmed.size() - 2));
            // Keys compete only within their section, so the same key under another header is no
            // repeat.
            keysSeen.clear();
            if (!given_.insert(section).second)
                Report(line, section, "the section is given twice: only the first is read");
            else if (!Reads(section))
                Report(line, section, "no phase of " + painter_ + " reads this section");
            return;
        }
        // Splits at the first "=", so any later one belongs to the value.
        const std::size_t equals = row.find('=');
        if (equals == std::string_view::npos) {
            Report(line, section, "not a key line: " + std::string(trimmed));
            return;
        }
        const std::string key(row.substr(0, equals));
        const std::string value(row.substr(equals + 1));
        if (section.empty()) {
            Report(line, section, key + ": a key before any section is never read");
            return;
        }
        // The readers' own lookup must reach this very line.
        char found[257];
        // A differing text means that the lookup stopped at another line or found none; keysSeen
        // then picks which reason to report.
        if (!profile_.Lookup(section.c_str(), key.c_str(), "", found, sizeof found) || value != found) {
            Report(line, section, key + ": never read (" +
                                      (keysSeen.count(key) ? "an earlier line gives the same key" :
                                                             "it stands past a \"[\" that ends the section") + ")");
            return;
        }
        // Reached only when the lookup returned this line's text, so the set holds keys that an
        // earlier line already supplies.
        keysSeen.insert(key);
        if (!IsNumber(value)) Report(line, section, key + "=" + value + ": not a number");
        // The header of an unread section has been reported already, so its keys are not reported
        // one by one. Their numbers were still checked above.
        if (!Reads(section)) return;
        const WrittenKey written = Split(key);
        if (!Declaration(section, written)) {
            Report(line, section, key + ": no phase of " + painter_ + " reads this key");
            return;
        }
        // The plain key is compared at the same curve value: "Size V2 <0>" is ignored if "Size V2"
        // is there, but not because of "Size V1".
        if (!written.anchor.empty()) {
            const std::string plain = written.value ? written.name + " V" + std::to_string(written.value) : written.name;
            if (Has(section, plain)) Report(line, section, key + ": ignored, the plain " + plain + " wins");
        }
    }

    bool Has(const std::string& section, const std::string& key) const {
        char value[257];
        return profile_.Lookup(section.c_str(), key.c_str(), "", value, sizeof value) != 0;
    }

    // The keys a key is written as: itself plainly and at the anchors, or its
    // curve values plainly and at the anchors.
    std::vector<std::string> Spellings(const std::string& name, const ProfileKey& key) const {
        std::vector<std::string> stems;
        if (key.IsCurve()) {
            for (int v = 1; v <= key.CurveValues(); ++v) stems.push_back(name + " V" + std::to_string(v));
        } else {
            stems.push_back(name);
        }
        std::vector<std::string> out;
        // Each stem gives four spellings, so a plain key has 4 and a curve of four values has 16.
        for (const std::string& stem : stems) {
            out.push_back(stem);
            for (const char* anchor : kAnchors) out.push_back(stem + anchor);
        }
        return out;
    }

    // Uses the anchor rule of the declaration, so the checks see the value that rule gives at this
    // slider position.
    double At(int slider, const std::string& section, const char* key) const {
        return profile_.GetSliderValue(slider, section.c_str(), key, rule_);
    }

    // True when the gate key, as its phase reads it, passes test somewhere on its slider.
    template <typename Test>
    bool Somewhere(const std::string& section, const char* gate, Test test) const {
        // Tries each whole slider position and hands test both the truncated and the real value,
        // because a gate of 0.5 is 0 as a whole number but not as a real one.
        for (int s = 0; s <= 100; ++s)
            if (test(support::TruncateToInt(At(s, section, gate)), At(s, section, gate))) return true;
        return false;
    }

    // The largest part count over the slider, within 1..8. Per-part keys must exist up to this
    // number even if only one slider position uses them.
    int MostParts(const std::string& section) const {
        int most = 1;
        for (int s = 0; s <= 100; ++s)
            most = std::max(most, std::clamp(support::TruncateToInt(At(s, section, "Partition")), 1, 8));
        return most;
    }

    bool Needed(const std::string& section, const ProfileKey& key) const {
        switch (key.need) {
            case KeyNeed::Always:
            case KeyNeed::PerPart:
                return true;
            case KeyNeed::Optional:
                return false;
            case KeyNeed::WhenSet:
                // Either form being nonzero counts as set, so a gate at 0.5 meets this case and
                // also WhenClear, which looks at the whole number only.
                return Somewhere(section, key.gate, [](int whole, double real) { return whole != 0 || real != 0; });
            case KeyNeed::WhenClear:
                return Somewhere(section, key.gate, [](int whole, double) { return whole == 0; });
            case KeyNeed::WhenThree:
                return Somewhere(section, key.gate, [](int whole, double) { return whole == 3; });
        }
        // Reached only by a value outside the cases above; such a key is treated as needed.
        return true;
    }

    void CheckKey(const std::string& section, const ProfileKey& key) {
        std::vector<std::string> names;
        if (key.need == KeyNeed::PerPart) {
            // With at most three parts, "Colors" is checked as Colors1, Colors2 and Colors3.
            for (int i = 1; i <= MostParts(section); ++i) names.push_back(key.name + std::to_string(i));
        } else {
            names.push_back(key.name);
        }
        for (const std::string& name : names) {
            const std::vector<std::string> spellings = Spellings(name, key);
            // One spelling is enough to count as present, so a curve with only some of its values
            // is not reported as missing.
            const bool present = std::any_of(spellings.begin(), spellings.end(),
                                             [&](const std::string& s) { return Has(section, s); });
            if (!present) {
                if (Needed(section, key))
                    Report(0, section, name + (key.IsCurve() ? " V1..V4" : "") + " is missing (" + key.meaning +
                                           "): it would read 0");
                continue;
            }
            for (const std::string& spelling : spellings) {
                if (!Has(section, spelling)) continue;
                const double v = profile_.GetValue(section.c_str(), spelling.c_str(), 0);
                double low = key.low, high = key.high;
                if (key.IsCurve()) {
                    // Curves do not use the declared range. The first value of a Curve may run
                    // from -1 to 1 and that of a Gauss from 0 to 256; the other values lie in
                    // 0..1.
                    const int value = Split(spelling).value;
                    low = key.kind == KeyKind::Curve && value == 1 ? -1 : 0;
                    // A gaussian's first value is its width in table levels.
                    high = key.kind == KeyKind::Gauss && value == 1 ? 256 : 1;
                }
                // Written as a negated range test so that a NaN, for which both comparisons are
                // false, is reported as well.
                if (!(v >= low && v <= high))
                    Report(0, section, spelling + "=" + Number(v) + " is outside " + Number(low) + ".." +
                                           Number(high) + (*key.meaning ? std::string(" (") + key.meaning + ")" : ""));
            }
        }
    }

    // The rules on colour counts and on painters without a region mask.
    void CheckLowColors() {
        // Passes are the numbered sections whose family name differs from their own. front()
        // always exists here, as the constructor creates an entry only together with its first
        // table.
        std::vector<std::string> passes;
        for (const auto& [section, tables] : sections_)
            if (engine::SectionFamily(section) != section && tables.front()->numbered) passes.push_back(section);
        const bool mask = sections_.count("Mask") > 0;
        for (int s = 0; s <= 100; ++s) {
            bool borders = false;
            for (const std::string& pass : passes) {
                const int twist = support::TruncateToInt(At(s, pass, "TwistMode"));
                const int maskMode = support::TruncateToInt(At(s, pass, "MaskMode"));
                // One pass that follows borders is enough to lower the limit for this slider
                // position; the flag starts afresh at the next.
                borders = borders || twist != 0;
                if (!mask && (twist != 0 || maskMode != 0)) {
                    Report(0, pass, painter_ + " builds no region mask: MaskMode and TwistMode stay 0 (" +
                                        "slider " + std::to_string(s) + ")");
                    // Stops at the first finding, since the same setting would usually repeat for
                    // many slider positions.
                    return;
                }
            }
            if (!mask) continue;
            // The part count at this very slider position, not the largest one, so that the sum
            // matches the bands in use there.
            const int parts = std::clamp(support::TruncateToInt(At(s, "Mask", "Partition")), 1, 8);
            int colors = 0;
            for (int i = 1; i <= parts; ++i)
                colors += std::clamp(support::TruncateToInt(At(s, "Mask", ("Colors" + std::to_string(i)).c_str())), 2, 32);
            // Reaching the limit is already too much: four bands of 32 colours make 128 and are
            // reported, while with borders two such bands, 64, are enough.
            const int limit = borders ? kLowColorsOfBorders : kLowColorsOfMask;
            if (colors >= limit) {
                Report(0, "Mask", "the bands' colours add up to " + std::to_string(colors) + " at slider " +
                                      std::to_string(s) + ": they must stay below " + std::to_string(limit) +
                                      (borders ? " where a pass follows region borders" : ""));
                return;
            }
        }
    }

    const std::string painter_;
    const engine::AnchorRule rule_;
    const engine::ProfileResource& profile_;
    // Ordered by section name, which makes the order of the findings repeatable.
    std::map<std::string, std::vector<const SectionKeys*>> sections_;
    // Section names whose header has been met, whether or not a phase reads them.
    std::set<std::string> given_;
    std::vector<std::string> findings_;
};

}  // namespace

// A fresh Lint for each call, so nothing carries over from one profile to the next.
std::vector<std::string> LintProfile(std::string_view painter, const engine::ProfileDeclaration& declaration,
                                     const engine::ProfileResource& profile) {
    return Lint(painter, declaration, profile).Run();
}

}  // namespace canvora::tools
