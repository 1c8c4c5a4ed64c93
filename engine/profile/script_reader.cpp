#include "engine/profile/script_reader.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "support/cut_copy.h"
#include "support/plain_number.h"

namespace canvora::engine {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsSeparator(char c) { return c == ',' || c == ';'; }

// True when position at lies inside a quoted text: one opened by a double
// quote and not yet closed by another or ended by a separator.
bool InsideQuotes(std::string_view text, std::size_t at) {
    bool inside = false;
    for (std::size_t i = 0; i < at; ++i) {
        if (text[i] == '"') inside = !inside;
        else if (IsSeparator(text[i])) inside = false;
    }
    return inside;
}

// A key counts at the start of the text or right after a blank, a tab, ","
// or ";", but not inside a quoted value.
bool KeyCountsAt(std::string_view text, std::size_t at) {
    if (at > 0 && !IsBlank(text[at - 1]) && !IsSeparator(text[at - 1])) return false;
    return !InsideQuotes(text, at);
}

// The value of key, cut to kLongestValue characters; false when missing.
bool ValueOf(const char* text, const char* key, bool dropBlanks, std::string& value) {
    if (!text || !key || !*key) return false;
    const std::string_view script(text), name(key);
    std::size_t at = script.find(name);
    while (at != std::string_view::npos && !KeyCountsAt(script, at)) at = script.find(name, at + 1);
    if (at == std::string_view::npos) return false;
    value.clear();
    for (std::size_t i = at + name.size(); i < script.size() && !IsSeparator(script[i]); ++i) {
        if (dropBlanks && IsBlank(script[i])) continue;
        if (value.size() == static_cast<std::size_t>(ScriptReader::kLongestValue)) break;
        value.push_back(script[i]);
    }
    return true;
}

}  // namespace

int ScriptReader::FindKey(const char* text, const char* key, char* out, std::size_t outSize,
                          bool dropBlanks) const {
    std::string value;
    if (!ValueOf(text, key, dropBlanks, value)) return 0;
    support::CutCopy(value, out, outSize);
    return 1;
}

int ScriptReader::GetInt(const char* text, const char* key, int minimum, int maximum, int defaultValue) const {
    std::string value;
    if (!ValueOf(text, key, true, value)) return defaultValue;
    int v = support::ParseInteger(value);
    if (v < minimum) v = minimum;
    if (v > maximum) v = maximum;
    return v;
}

void ScriptReader::GetString(const char* text, const char* key, char* out, int outLength,
                             const char* defaultText, bool dropBlanks) const {
    if (!out) return;
    const std::size_t length = static_cast<std::size_t>(std::clamp(outLength, 0, kLongestValue + 1));
    if (defaultText && defaultText != out) support::CutCopy({defaultText, strnlen(defaultText, length)}, out, length + 1);
    std::string value;
    if (!ValueOf(text, key, dropBlanks, value)) return;
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') return;
    support::CutCopy(std::string_view(value).substr(1, value.size() - 2), out, length + 1);
}

}  // namespace canvora::engine
