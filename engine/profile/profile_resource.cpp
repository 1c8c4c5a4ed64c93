/*
 * Holds a profile as plain text and searches it afresh on each read, with no parsed form kept.
 * Comments are blanked once at construction, so the searches need not know about them. Numbers,
 * slider values and curves are layered on one text lookup, each calling the one below.
 */
#include "engine/profile/profile_resource.h"

#include <algorithm>
#include <cfloat>
#include <cstring>
#include <string_view>

#include "engine/curves/byte_table.h"
#include "engine/curves/curve_table.h"
#include "support/cut_copy.h"
#include "support/plain_number.h"
#include "support/debug_message.h"

namespace canvora::engine {

namespace {

constexpr std::size_t kLongestValue = 256;
constexpr std::size_t kLongestNumber = 39;
constexpr std::size_t kLongestComment = 255;

}  // namespace

ProfileResource::ProfileResource(std::span<const unsigned char> bytes) {
    if (bytes.empty()) return;
    const auto* data = reinterpret_cast<const char*>(bytes.data());
    // Stops at the first NUL or at the end of the bytes, whichever comes first.
    text.assign(data, strnlen(data, bytes.size()));
    BlankComments();
}

ProfileResource::ProfileResource(canvora::platform::ResourceLookup lookup, const char* name, const char* type)
    : ProfileResource(canvora::platform::FindResourceWith(lookup, type, name)) {}

void ProfileResource::BlankComments() {
    bool reported = false;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t start = text.find("//", pos);
        if (start == std::string::npos) return;
        // A comment on a last line without a line feed stays as it is.
        const std::size_t lineFeed = text.find('\n', start);
        if (lineFeed == std::string::npos) return;
        if (lineFeed - start > kLongestComment && !reported) {
            // Still blanked: stopping here would leave every later comment live.
            canvora::support::DebugMessage("Too large comment / ProfileResource");
            reported = true;
        }
        // Overwriting with blanks keeps the line feed that the next key's match needs, and removes
        // any "[" in the comment that would end a section early.
        std::fill(text.begin() + start, text.begin() + lineFeed, ' ');
        pos = lineFeed + 1;
    }
}

int ProfileResource::Lookup(const char* section, const char* key, const char* defaultText, char* out,
                            std::size_t outSize) const {
    outSize = std::min(outSize, kLongestValue + 1);
    // The default goes in first, so each return of 0 below leaves out filled.
    support::CutCopy(defaultText ? std::string_view(defaultText) : std::string_view(), out, outSize);
    if (text.empty() || !section || !key) return 0;

    const std::string header = std::string("[") + section + "]";
    const std::size_t headerAt = text.find(header);
    if (headerAt == std::string::npos) return 0;
    const std::size_t body = headerAt + header.size();
    // Without a further "[" find gives npos, which min turns into the end of the text.
    const std::size_t sectionEnd = std::min(text.find('[', body), text.size());

    // The line feed stops "Size" matching inside "MinSize", and the "=" stops "Size" matching
    // "Size <0>=".
    const std::string pattern = std::string("\n") + key + "=";
    const std::size_t keyAt = text.find(pattern, body);
    // The search runs on past this section, so a hit beyond its end belongs to another one.
    if (keyAt == std::string::npos || keyAt >= sectionEnd) return 0;

    std::string_view value(text);
    value = value.substr(keyAt + pattern.size());
    value = value.substr(0, value.find_first_of("\r\n"));
    support::CutCopy(value, out, outSize);
    return 1;
}

double ProfileResource::GetValue(const char* section, const char* key, double defaultValue) const {
    char value[kLongestNumber + 1];
    // A key with nothing after "=" still counts as found, so the default is not used for it.
    if (!Lookup(section, key, "", value, sizeof value)) return defaultValue;
    return support::ParseDecimal(value);
}

double AnchorsAtEnds(double low, double centre, double high, int slider) {
    // With anchors 10, 20 and 40, slider 25 gives 10 + 10 * 25 * 0.02 = 15 and slider 75 gives 20
    // + 20 * 25 * 0.02 = 30.
    if (slider < 50) return low + (centre - low) * slider * 0.02;
    return centre + (high - centre) * (slider - 50) * 0.02;
}

double ProfileResource::GetSliderValue(int slider, const char* section, const char* key, AnchorRule rule) const {
    if (!key) return 0.0;
    // DBL_MAX marks a missing plain key, so that a plain 0 still wins over the anchors.
    const double plain = GetValue(section, key, DBL_MAX);
    if (plain != DBL_MAX) return plain;
    const std::string name = key;
    const double centre = GetValue(section, (name + " <0>").c_str(), 0.0);
    const double lowest = GetValue(section, (name + " <-4>").c_str(), 0.0);
    const double highest = GetValue(section, (name + " <4>").c_str(), 0.0);
    return rule(lowest, centre, highest, slider);
}

int ProfileResource::GetCurve(CurveTable* out, const char* section, const char* key, int slider, int kind,
                              AnchorRule rule) const {
    if (!out) canvora::support::DebugMessage("ctTbl == NULL");
    if (!section) canvora::support::DebugMessage("section == NULL");
    if (!key) canvora::support::DebugMessage("name == NULL");
    // Only a null out ends the call; a null section or key goes on and yields four zeros.
    if (!out) return 1;
    for (int v = 0; v < 4; ++v) {
        const std::string valueKey = std::string(key ? key : "") + " V" + std::to_string(v + 1);
        // All four values are read whatever the kind, so a V4 that an arc curve leaves out becomes
        // 0.
        out->values[v] = key ? GetSliderValue(slider, section, valueKey.c_str(), rule) : 0.0;
    }
    out->SetName(key);
    out->count = 4;
    out->kind = kind;
    // Comes last because the table is built from the fields set above.
    ByteTable().FromCurve(out);
    return 1;
}

bool ProfileResource::HasCurve(const char* section, const char* key) const {
    if (!key) return false;
    char value[kLongestNumber + 1];
    for (int v = 1; v <= 4; ++v) {
        const std::string valueKey = std::string(key) + " V" + std::to_string(v);
        // Presence alone counts, so "Name V1=0" makes the curve a given one.
        for (const char* anchor : {"", " <-4>", " <0>", " <4>"})
            if (Lookup(section, (valueKey + anchor).c_str(), "", value, sizeof value)) return true;
    }
    return false;
}

}  // namespace canvora::engine
