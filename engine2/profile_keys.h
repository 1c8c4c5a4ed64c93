// The profile keys the engine's phases read, declared once per phase: the
// section, each key's kind, the range of values that means something and
// whether a profile must give it. A key missing from a profile reads 0,
// silently; this table is what makes that loud:
// - ExpertBase's readers check every read against it and show the debug box
//   "Undeclared profile key" for a key of a declared section that no phase
//   declares (a typo in a phase);
// - the profile lint (tools/profile_lint) checks every painter's profile
//   against the phases its step program runs: each key it must give is
//   there, within range, and no key is there that nothing reads (a typo in
//   a profile).
// A phase that reads a new key declares it here first.
#pragma once

#include <span>
#include <string_view>

namespace canvora::engine2 {

enum class KeyKind {
    Whole,  // a number truncated to an integer
    Real,   // a number
    Curve,  // "Name V1".."Name V4" of a logistic curve: gain, centre, low, high
    Arc,    // "Name V1".."Name V3" of an arc curve: knee, start, end
};

// When a profile must give a key.
enum class KeyNeed {
    Always,    // read whenever the phase runs
    Optional,  // leaving it out is a setting of its own (off, none, no limit)
    WhenSet,   // read only when the gate key is not 0
    WhenClear, // read only when the gate key is 0
    WhenThree, // read only when the gate key is 3
    PerPart,   // "Name1".."Name<n>" for each of the gate key's n parts
};

struct ProfileKey {
    const char* name;
    KeyKind kind;
    double low = 0;   // range of a Whole or Real value (curves have their own)
    double high = 0;
    KeyNeed need = KeyNeed::Always;
    const char* gate = nullptr;  // the key a WhenSet, WhenClear, WhenThree or PerPart key depends on
    const char* meaning = "";
};

struct PhaseKeys {
    const char* phase;    // the phase, as painters' programs name it
    const char* section;  // its profile section; numbered sections ("Brush") take the pass: "Brush1"
    bool numbered;
    std::span<const ProfileKey> keys;
};

// Every phase that reads the profile.
std::span<const PhaseKeys> AllPhaseKeys();
// The phase of that name, or null.
const PhaseKeys* FindPhaseKeys(std::string_view phase);

// True when section is read by no declared phase (a painter's own section),
// or when a declared phase reads key there: plainly (GetValue and GetClamped
// name "Key", "Name<i>" for a part, or one value "Name V<j>" of a curve) or
// as a curve (GetCurve names the curve itself, curve true).
bool IsDeclaredKey(std::string_view section, std::string_view key, bool curve);

// The section name of a numbered section without its number: "Brush" for
// "Brush12"; other names as they are.
std::string_view SectionFamily(std::string_view section);

}  // namespace canvora::engine2
