// ProfileResource: a painter's tuning profile, a text resource of type "PRO".
//
// Format: "//" starts a comment to the end of the line (a comment on a last
// line without a line feed is left in the text); "[Name]" starts a
// section, which ends at the next "[" anywhere in the text; "Key=value" on a
// line of its own, the key matched exactly (case and blanks count), the value
// a decimal number. A key may be given plainly or at the slider anchors
// "Key <-4>=", "Key <0>=" and "Key <4>="; a curve is four such keys
// "Name V1" .. "Name V4". A missing resource is an empty profile: every
// lookup gives the caller's default.
#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "platform/resource_table.h"

namespace canvora::engine {

struct CurveTable;

// How a slider position reads a key's three anchor values ("<-4>", "<0>",
// "<4>"); each generation places its anchors on the slider its own way.
using AnchorRule = double (*)(double low, double centre, double high, int slider);

// The skill-2 rule: the anchors sit at sliders 0, 50 and 100, linear between.
double AnchorsAtEnds(double low, double centre, double high, int slider);

class ProfileResource {
public:
    // An empty profile.
    ProfileResource() = default;
    // From the resource bytes (not trusted to be NUL-terminated; a NUL ends the text).
    explicit ProfileResource(std::span<const unsigned char> bytes);
    // The resource (type, name) of a module, found through its exported lookup.
    ProfileResource(canvora::platform::ResourceLookup lookup, const char* name, const char* type);

    bool Empty() const { return text.empty(); }
    // The text as the readers see it: comments blanked (for tools that check
    // a profile line by line with the readers' own rules).
    const std::string& Text() const { return text; }

    // Copies the value text of key in section into out (at most
    // min(outSize - 1, 256) characters, NUL-terminated, cut at the line's end);
    // 1 when found, else 0 with out holding defaultText (cut alike).
    int Lookup(const char* section, const char* key, const char* defaultText, char* out,
               std::size_t outSize) const;
    // The value as a number (read from at most 39 characters), or defaultValue
    // when the key is missing.
    double GetValue(const char* section, const char* key, double defaultValue) const;
    // The value at slider position 0..100: a plain key wins; otherwise the
    // anchors <-4>, <0> and <4> read by rule (a missing anchor counting as 0);
    // by default linear between them at sliders 0, 50 and 100.
    double GetSliderValue(int slider, const char* section, const char* key,
                          AnchorRule rule = AnchorsAtEnds) const;
    // Reads the curve "key V1".."key V4" at the slider (by rule) into out
    // (name, count 4, kind, V1..V4) and builds its table with
    // ByteTable::FromCurve. A null argument is reported in the "Debug" box.
    // Returns 1.
    int GetCurve(CurveTable* out, const char* section, const char* key, int slider, int kind,
                 AnchorRule rule = AnchorsAtEnds) const;
    // True when the profile gives any of "key V1".."key V4" in section, plainly
    // or at an anchor: GetCurve of an absent curve reads a table of zeros,
    // which callers with an optional table must not mistake for a given one.
    bool HasCurve(const char* section, const char* key) const;

private:
    void BlankComments();

    std::string text;
};

}  // namespace canvora::engine
