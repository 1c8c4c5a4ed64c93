/*
 * Converts a colour map between its text form and the ColorMap structure. Going in,
 * ParseColorMapText cuts the text into lines and hands them in order to one Parser, which
 * remembers the current hue groups and the settings already given, and writes values straight into
 * a working map. Any helper that meets bad input throws through Fail, and the single catch in
 * ParseColorMapText turns that into the error message, so the caller's map changes only when the
 * whole text was good. Going out, ColorMapText writes the same names and the same knot arithmetic
 * that the reader expects.
 */
#include "tools/colormaps/colormap_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <optional>
#include <vector>

namespace canvora::tools {
namespace {

using engine::ColorMap;
using engine::MapColor;

// The position is the group index in ColorMap::colors, for reading and writing alike: "red" is 0
// and "rose" is 11. With fewer than kGroups names the rest would be null pointers, which
// GroupIndex would then compare.
constexpr std::array<const char*, ColorMap::kGroups> kGroupNames = {
    "red", "orange", "yellow", "lime", "green", "spring", "cyan", "azure", "blue", "violet", "magenta", "rose"};
// The position is the level index, lightest first. ColorMapText sets names to six characters, so a
// longer name would be cut and no longer parse.
constexpr std::array<const char*, ColorMap::kLevels> kLevelNames = {"white", "light", "middle", "dark", "black"};

enum class Setting { LightnessShift, ChromaShift, DarkLimit, LightLimit, LowChromaLimit, LightnessHistogram,
                     ChromaHistogram };

// One row of the table that SettingLine searches; low and high go to NumberIn and are not used for
// the histograms.
struct SettingName {
    const char* name;
    Setting setting;
    int low, high;  // range of a number setting
};
// Names must be written as Normalise leaves them, in lower case with single spaces, or no key will
// match. The position in this table is also the index into Parser::seen_.
constexpr SettingName kSettings[] = {
    {"lightness shift", Setting::LightnessShift, 0, 8},
    {"chroma shift", Setting::ChromaShift, 0, 8},
    {"dark limit", Setting::DarkLimit, 0, 255},
    {"light limit", Setting::LightLimit, 0, 255},
    {"low chroma limit", Setting::LowChromaLimit, 0, 255},
    {"lightness histogram", Setting::LightnessHistogram, 0, 0},
    {"chroma histogram", Setting::ChromaHistogram, 0, 0},
};

// A failure at a line; thrown inside the parser, caught at its top.
struct TextError {
    std::string message;
};

// Never returns, so code after a failed check can rely on the check, as NumberIn does when it uses
// its number.
[[noreturn]] void Fail(int line, const std::string& what) { throw TextError{"line " + std::to_string(line) + ": " + what}; }

// The result is a view into the same characters, so the text must outlive it. Carriage returns
// count as blanks, which lets lines ending in "\r\n" parse. The casts are needed because isspace
// is undefined for negative char values.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Lower case with each run of blanks made one space: "Dark  Limit" is "dark limit".
std::string Normalise(std::string_view s) {
    std::string out;
    // Trimming first means that no space can end up at the front or the back.
    for (char c : Trim(s)) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            if (out.empty() || out.back() != ' ') out += ' ';
        } else {
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    return out;
}

// The blank-separated words of s; a bracketed "(...)" stays with its word.
std::vector<std::string_view> Words(std::string_view s, int line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < s.size()) {
        if (std::isspace(static_cast<unsigned char>(s[i]))) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < s.size() && !std::isspace(static_cast<unsigned char>(s[i]))) {
            // Jumps to the closing bracket so that blanks between the arguments do not split the
            // word: "hcm(+0, +40, +0) -" is two words. Characters right after the ')' still belong
            // to the same word.
            if (s[i] == '(') {
                const std::size_t close = s.find(')', i);
                if (close == std::string_view::npos) Fail(line, "\"" + std::string(s.substr(start)) + "\" lacks its ')'");
                i = close;
            }
            ++i;
        }
        words.push_back(s.substr(start, i - start));
    }
    return words;
}

// The sign has to be remembered apart from the value, because in hcm() "+0" means the cell's own
// value and "0" means zero.
struct Number {
    int value;
    bool relative;  // written with a sign
};

std::optional<Number> ReadNumber(std::string_view s) {
    s = Trim(s);
    bool relative = false, negative = false;
    // from_chars does not accept a plus sign, so the sign is taken off here and applied at the
    // end.
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        relative = true;
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    int value = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The digits must reach the end of the text: "12x", an empty text, a lone sign and a number
    // too large for int all give nullopt.
    if (s.empty() || error != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return Number{negative ? -value : value, relative};
}

// Both ends of the range are allowed. A sign is accepted but has no relative meaning here: "+5" is
// 5, and "-1" fails a range that starts at 0.
int NumberIn(std::string_view s, int low, int high, const char* what, int line) {
    const auto n = ReadNumber(s);
    if (!n) Fail(line, std::string(what) + " \"" + std::string(Trim(s)) + "\" is not a whole number");
    if (n->value < low || n->value > high)
        Fail(line, std::string(what) + " " + std::to_string(n->value) + " is outside " + std::to_string(low) + ".." +
                       std::to_string(high));
    return n->value;
}

// The three numbers inside "name(a, b, c)".
std::array<std::string_view, 3> Arguments(std::string_view word, int line) {
    // The word must contain '(' and end in ')', which ReadColor checks before calling. For "rgb(1,
    // 2, 3)" open is 3 and inner is "1, 2, 3".
    const std::size_t open = word.find('(');
    std::string_view inner = word.substr(open + 1, word.size() - open - 2);
    std::array<std::string_view, 3> parts;
    for (int i = 0; i < 3; ++i) {
        const std::size_t comma = inner.find(',');
        // The first two parts must be followed by a comma and the third must not, so two numbers
        // fail as well as four. Blanks stay in the parts; ReadNumber trims them.
        if ((i < 2) != (comma != std::string_view::npos))
            Fail(line, "\"" + std::string(word) + "\" needs three numbers separated by commas");
        parts[static_cast<std::size_t>(i)] = inner.substr(0, comma);
        inner = comma == std::string_view::npos ? std::string_view{} : inner.substr(comma + 1);
    }
    return parts;
}

// Takes either case and gives -1 for anything that is not a hexadecimal digit.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// One colour word for the cell (group g, level l, chroma c); nullopt for "-".
std::optional<MapColor> ReadColor(std::string_view word, int g, int l, int c, int line) {
    // With nullopt Set leaves the cell alone, so it keeps the neutral colour or what an earlier
    // line gave it.
    if (word == "-") return std::nullopt;
    if (word.size() == 7 && word[0] == '#') {
        // Two digits make one byte: "#3050c0" gives 16 * 3 + 0 = 48, 16 * 5 + 0 = 80 and 16 * 12 +
        // 0 = 192.
        int v[6];
        for (int i = 0; i < 6; ++i)
            if ((v[i] = HexDigit(word[static_cast<std::size_t>(i) + 1])) < 0)
                Fail(line, "\"" + std::string(word) + "\" is not a colour #rrggbb");
        return MapColor{static_cast<std::uint8_t>(16 * v[0] + v[1]), static_cast<std::uint8_t>(16 * v[2] + v[3]),
                        static_cast<std::uint8_t>(16 * v[4] + v[5])};
    }
    // Only the first four characters are needed to tell the forms apart, in any case, so "RGB("
    // works too. Calling back() is allowed because Words never returns an empty word.
    const std::string lower = Normalise(word.substr(0, std::min<std::size_t>(4, word.size())));
    if (word.back() == ')' && lower == "rgb(") {
        const auto a = Arguments(word, line);
        return MapColor{static_cast<std::uint8_t>(NumberIn(a[0], 0, 255, "red", line)),
                        static_cast<std::uint8_t>(NumberIn(a[1], 0, 255, "green", line)),
                        static_cast<std::uint8_t>(NumberIn(a[2], 0, 255, "blue", line))};
    }
    if (word.back() == ')' && lower == "hcm(") {
        const auto a = Arguments(word, line);
        // The cell's own hue, chroma and mid lightness, the base for signed numbers. The three
        // arrays here share the order of the hcm() arguments.
        const int own[3] = {ColorMap::GroupHue(g), ColorMap::LevelChroma(c), ColorMap::LevelLightness(l)};
        const char* names[3] = {"hue", "chroma", "mid"};
        const int lowest[3] = {0, 0, 0}, highest[3] = {251, 256, 255};
        int v[3];
        for (int i = 0; i < 3; ++i) {
            const auto n = ReadNumber(a[static_cast<std::size_t>(i)]);
            if (!n)
                Fail(line, std::string(names[i]) + " \"" + std::string(Trim(a[static_cast<std::size_t>(i)])) +
                               "\" is not a whole number");
            // Signed numbers are not range checked, since the sum is wrapped or clamped below;
            // unsigned ones must lie in the range, and NumberIn reports them if not.
            if (n->relative) {
                v[i] = own[i] + n->value;
            } else {
                v[i] = NumberIn(a[static_cast<std::size_t>(i)], lowest[i], highest[i], names[i], line);
            }
        }
        // Relative values turn round the hue circle and stop at the ends of
        // chroma and mid (the black level lies just below 0).
        const int hue = ((v[0] % 252) + 252) % 252;
        return engine::HcmColor(hue, std::clamp(v[1], 0, 256), std::clamp(v[2], -1, 255));
    }
    Fail(line, "\"" + std::string(word) + "\" is not a colour (#rrggbb, rgb(r, g, b), hcm(hue, chroma, mid) or -)");
}

// "level:weight" knots into a 256-entry table, straight between knots.
std::array<std::uint8_t, 256> ReadHistogram(std::string_view value, int line) {
    std::vector<std::pair<int, int>> knots;
    for (std::string_view word : Words(value, line)) {
        const std::size_t colon = word.find(':');
        if (colon == std::string_view::npos)
            Fail(line, "\"" + std::string(word) + "\" is not a knot level:weight");
        const int level = NumberIn(word.substr(0, colon), 0, 255, "level", line);
        const int weight = NumberIn(word.substr(colon + 1), 0, 255, "weight", line);
        // Strictly rising levels also keep l1 - l0 above zero in the division below.
        if (!knots.empty() && level <= knots.back().first)
            Fail(line, "knot levels must rise: " + std::to_string(level) + " follows " +
                           std::to_string(knots.back().first));
        knots.emplace_back(level, weight);
    }
    if (knots.empty()) Fail(line, "a histogram needs at least one knot level:weight");
    std::array<std::uint8_t, 256> table{};
    // Index of the last knot at or below i, or 0 while i is still before the first knot. It only
    // moves forward, because i and the knot levels both rise.
    std::size_t k = 0;
    for (int i = 0; i < 256; ++i) {
        while (k + 1 < knots.size() && knots[k + 1].first <= i) ++k;
        const auto [l0, w0] = knots[k];
        int w = w0;
        // Before the first knot and from the last one on, w keeps that knot's weight, which makes
        // the curve flat there.
        if (i > l0 && k + 1 < knots.size()) {
            const auto [l1, w1] = knots[k + 1];
            // Whole-number division drops the fraction: between 0:10 and 64:40, entry 32 is 10 +
            // 30 * 32 / 64 = 25 and entry 1 is still 10. Knots tests with the same formula, so the
            // two must change together.
            w = w0 + (w1 - w0) * (i - l0) / (l1 - l0);
        }
        table[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(w);
    }
    return table;
}

// Takes the name in any case or the plain decimal index: "Blue" and "8" both give 8, while "08"
// gives -1.
int GroupIndex(std::string_view name) {
    const std::string n = Normalise(name);
    for (std::size_t g = 0; g < kGroupNames.size(); ++g)
        if (n == kGroupNames[g] || n == std::to_string(g)) return static_cast<int>(g);
    return -1;
}

class Parser {
public:
    // Writes into the given map as lines arrive, so after a failure it is partly changed; the
    // caller passes a working copy that outlives the parser.
    explicit Parser(ColorMap* map) : map_(*map) {}

    void Line(std::string_view text, int line) {
        // Comments go first, so brackets or equals signs inside them have no effect and a line
        // holding only a comment counts as blank.
        if (const std::size_t comment = text.find("//"); comment != std::string_view::npos) text = text.substr(0, comment);
        text = Trim(text);
        if (text.empty()) return;
        if (text.front() == '[') return Section(text, line);
        const std::size_t equals = text.find('=');
        if (equals == std::string_view::npos) Fail(line, "expected \"name = value\" or a [group], not \"" + std::string(text) + "\"");
        const std::string key = Normalise(text.substr(0, equals));
        const std::string_view value = Trim(text.substr(equals + 1));
        // groups_ is empty only until the first section, as Section fills it or fails. From then
        // on each line with a value is a group line, which is what forces settings to the top.
        if (groups_.empty()) return SettingLine(key, value, line);
        GroupLine(key, value, line);
    }

private:
    void Section(std::string_view text, int line) {
        // Since the text starts with '[' and ends in ']', it has at least two characters and
        // size() - 2 cannot wrap. "[]" gives an empty name, which GroupIndex refuses.
        if (text.back() != ']') Fail(line, "a group is named in brackets, as [red]");
        const std::string_view name = Trim(text.substr(1, text.size() - 2));
        // A new section replaces the groups of the one before instead of adding to them.
        groups_.clear();
        if (name == "*") {
            for (int g = 0; g < ColorMap::kGroups; ++g) groups_.push_back(g);
            return;
        }
        const int g = GroupIndex(name);
        if (g < 0)
            Fail(line, "no hue group \"" + std::string(name) +
                           "\" (red orange yellow lime green spring cyan azure blue violet magenta rose, 0..11 or *)");
        groups_.push_back(g);
    }

    void SettingLine(const std::string& key, std::string_view value, int line) {
        const SettingName* s = std::find_if(std::begin(kSettings), std::end(kSettings),
                                            [&](const SettingName& n) { return key == n.name; });
        if (s == std::end(kSettings)) {
            // A level name or "all" up here means the group heading is missing, so the message
            // says that rather than calling it unknown.
            if (LevelOf(key) >= 0 || key == "all") Fail(line, "\"" + key + "\" belongs in a hue group such as [red]");
            Fail(line, "unknown setting \"" + key + "\"");
        }
        const std::size_t index = static_cast<std::size_t>(s - std::begin(kSettings));
        // Zero stands for not given yet, which works because lines are counted from 1. Unlike
        // colours, where a later line overrides, a setting may appear only once.
        if (seen_[index]) Fail(line, key + " was already given on line " + std::to_string(seen_[index]));
        seen_[index] = line;
        switch (s->setting) {
            case Setting::LightnessShift: map_.lightnessShift = NumberIn(value, s->low, s->high, s->name, line); break;
            case Setting::ChromaShift: map_.chromaShift = NumberIn(value, s->low, s->high, s->name, line); break;
            case Setting::DarkLimit: map_.darkLimit = NumberIn(value, s->low, s->high, s->name, line); break;
            case Setting::LightLimit: map_.lightLimit = NumberIn(value, s->low, s->high, s->name, line); break;
            case Setting::LowChromaLimit: map_.lowChromaLimit = NumberIn(value, s->low, s->high, s->name, line); break;
            case Setting::LightnessHistogram: map_.lightnessTarget = ReadHistogram(value, line); break;
            case Setting::ChromaHistogram: map_.chromaTarget = ReadHistogram(value, line); break;
        }
    }

    static int LevelOf(const std::string& key) {
        for (std::size_t l = 0; l < kLevelNames.size(); ++l)
            if (key == kLevelNames[l]) return static_cast<int>(l);
        return -1;
    }

    void GroupLine(const std::string& key, std::string_view value, int line) {
        const std::vector<std::string_view> words = Words(value, line);
        if (key == "all") {
            if (words.size() != 1) Fail(line, "all takes one colour, found " + std::to_string(words.size()));
            // The word is read anew for every cell, because signed hcm() numbers depend on the
            // cell: "hcm(+0, +24, +0)" gives each one its own colour.
            for (int g : groups_)
                for (int l = 0; l < ColorMap::kLevels; ++l)
                    for (int c = 0; c < ColorMap::kChromaLevels; ++c) Set(g, l, c, words[0], line);
            return;
        }
        const int l = LevelOf(key);
        if (l < 0) {
            // A known setting in the wrong place gets its own message, apart from names that are
            // not known at all.
            for (const SettingName& s : kSettings)
                if (key == s.name) Fail(line, "settings come before the first group; \"" + key + "\" is inside one");
            Fail(line, "unknown line \"" + key + "\" in a group (white, light, middle, dark, black or all)");
        }
        // A "-" counts as a word, so a line that changes only one colour still has three entries.
        if (words.size() != 3)
            Fail(line, key + " takes three colours (chroma 0, 128, 256), found " + std::to_string(words.size()));
        // The word's position is the chroma index, and all groups of the section get the same
        // three words.
        for (int g : groups_)
            for (int c = 0; c < ColorMap::kChromaLevels; ++c) Set(g, l, c, words[static_cast<std::size_t>(c)], line);
    }

    void Set(int g, int l, int c, std::string_view word, int line) {
        if (const auto color = ReadColor(word, g, l, c, line)) map_.colors[g][l][c] = *color;
    }

    ColorMap& map_;
    std::vector<int> groups_;  // the groups of the current section
    std::array<int, std::size(kSettings)> seen_{};  // line of each setting given
};

std::string Hex(const MapColor& c) {
    // Room for '#', six digits and the closing zero.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c.red, c.green, c.blue);
    return text;
}

// Knots whose straight segments give back every entry: each segment runs as
// far as it stays straight, and the last knot holds to 255 when the rest is flat.
std::string Knots(const std::array<std::uint8_t, 256>& table) {
    auto at = [&](int i) { return int{table[static_cast<std::size_t>(i)]}; };
    // Checks every entry strictly between the ends against the value ReadHistogram would compute
    // there, rounding included, so a segment that passes reads back exactly.
    auto straight = [&](int from, int to) {
        for (int i = from + 1; i < to; ++i)
            if (at(i) != at(from) + (at(to) - at(from)) * (i - from) / (to - from)) return false;
        return true;
    };
    std::string out = "0:" + std::to_string(at(0));
    for (int start = 0; start < 255;) {
        // When all entries after start equal it, no further knot is needed, as ReadHistogram holds
        // the last weight to 255. A table of one value thus becomes the single knot at 0.
        bool flat = true;
        for (int i = start + 1; i <= 255 && flat; ++i) flat = at(i) == at(start);
        if (flat) break;
        // Neighbouring entries have nothing between them to check, so each round moves on by at
        // least one entry. A table rising by one per entry from 0 gives "0:0 255:255".
        int end = start + 1;
        while (end < 255 && straight(start, end + 1)) ++end;
        out += " " + std::to_string(end) + ":" + std::to_string(at(end));
        start = end;
    }
    return out;
}

}  // namespace

bool ParseColorMapText(std::string_view text, ColorMap* out, std::string* error) {
    // Lines are applied to this local copy, which is why out can stay untouched when a later line
    // fails.
    ColorMap map = engine::NeutralColorMap();
    try {
        Parser parser(&map);
        int line = 1;
        while (!text.empty()) {
            // Without a further newline end is npos, so substr takes the rest as the last line and
            // the text becomes empty. A newline at the very end adds no extra line.
            const std::size_t end = text.find('\n');
            parser.Line(text.substr(0, end), line++);
            text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        }
    } catch (const TextError& e) {
        if (error) *error = e.message;
        return false;
    }
    if (out) *out = map;
    return true;
}

std::string ColorMapText(const ColorMap& map, std::string_view header) {
    std::string out;
    // An empty header writes no comment lines, while a blank line inside it still becomes a "// "
    // line.
    while (!header.empty()) {
        const std::size_t end = header.find('\n');
        out += "// " + std::string(header.substr(0, end)) + "\n";
        header = end == std::string_view::npos ? std::string_view{} : header.substr(end + 1);
    }
    // The settings have to be written before the first group, since the parser refuses them after
    // one.
    out += "\nlightness shift = " + std::to_string(map.lightnessShift) + "\n";
    out += "chroma shift = " + std::to_string(map.chromaShift) + "\n";
    out += "dark limit = " + std::to_string(map.darkLimit) + "\n";
    out += "light limit = " + std::to_string(map.lightLimit) + "\n";
    out += "low chroma limit = " + std::to_string(map.lowChromaLimit) + "\n";
    out += "lightness histogram = " + Knots(map.lightnessTarget) + "\n";
    out += "chroma histogram = " + Knots(map.chromaTarget) + "\n";
    for (int g = 0; g < ColorMap::kGroups; ++g) {
        // The hue is there for the reader only; Parser::Line cuts it off with the comment.
        out += "\n[" + std::string(kGroupNames[static_cast<std::size_t>(g)]) + "]  // hue " +
               std::to_string(ColorMap::GroupHue(g)) + "\n";
        for (int l = 0; l < ColorMap::kLevels; ++l) {
            std::string name = kLevelNames[static_cast<std::size_t>(l)];
            // Padding to six characters lines up the equals signs; the parser trims the spaces
            // away again.
            name.resize(6, ' ');
            out += name + " =";
            for (int c = 0; c < ColorMap::kChromaLevels; ++c) out += " " + Hex(map.colors[g][l][c]);
            out += "\n";
        }
    }
    return out;
}

}  // namespace canvora::tools
