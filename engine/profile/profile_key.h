// One row per profile key. A phase declares what it reads of its profile
// section once, as a table of rows: each row names the key, says how it is
// read, the range of values that mean something, the value its member starts
// with and the member of the phase's record it fills. The one section reader
// (section_reader.h) reads every table of both painter generations; the
// profile lint checks every painter's profile against the same tables, and
// the frames check every key they are asked for directly against them
// (declared_keys.h). A phase that reads a new key adds its row first.
#pragma once

#include <climits>

#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <type_traits>

#include "engine/curves/curve_table.h"

namespace canvora::engine {

enum class KeyKind {
    Whole,  // a number limited to its range, then truncated toward zero: an int member
    Real,   // a number limited to its range: a double member
    Curve,  // "Name V1".."Name V4" of a logistic curve (kind 3): gain, centre, low, high
    Arc,    // "Name V1".."Name V3" of an arc curve (kind 8): knee, start, end
    Gauss,  // "Name V1".."Name V4" of a gaussian curve (kind 7): width in levels, centre, low, high
};

// When a profile must give a key (what the lint asks of a profile; the
// reader reads every row alike).
enum class KeyNeed {
    Always,     // read whenever the phase runs
    Optional,   // leaving it out is a setting of its own (off, none, no limit)
    WhenSet,    // it counts only when the gate key is not 0
    WhenClear,  // ... only when the gate key is 0
    WhenThree,  // ... only when the gate key is 3
    PerPart,    // "Name1".."Name<n>" for each of the gate key's n parts
};

// The member of a section's record a row fills; made by Into<&Record::member>
// from an int, a double, an array of ints (one per part) or a CurveTable.
struct KeyMember {
    enum class Type { Int, Real, IntParts, Curve };
    Type type = Type::Int;
    int parts = 0;                        // IntParts: entries of the array
    const void* record = nullptr;         // the record type (RecordTag)
    void* (*in)(void* record) = nullptr;  // the member inside a record
};

// One address per record type, so a table can tell its rows' records apart.
template <typename Record>
inline constexpr char kRecordTag = 0;

namespace key_detail {

template <typename>
struct MemberOf;
template <typename R, typename M>
struct MemberOf<M R::*> {
    using Record = R;
    using Type = M;
};

template <auto Member>
void* MemberIn(void* record) {
    return &(static_cast<typename MemberOf<decltype(Member)>::Record*>(record)->*Member);
}

template <typename T>
struct IntParts : std::false_type {};
template <std::size_t N>
struct IntParts<std::array<int, N>> : std::true_type {
    static constexpr int kParts = static_cast<int>(N);
};

template <typename>
inline constexpr bool kUnsupported = false;

}  // namespace key_detail

template <auto Member>
inline constexpr KeyMember Into = [] {
    using Of = key_detail::MemberOf<decltype(Member)>;
    using T = typename Of::Type;
    KeyMember m;
    m.record = &kRecordTag<typename Of::Record>;
    m.in = &key_detail::MemberIn<Member>;
    if constexpr (std::is_same_v<T, int>) {
        m.type = KeyMember::Type::Int;
    } else if constexpr (std::is_same_v<T, double>) {
        m.type = KeyMember::Type::Real;
    } else if constexpr (key_detail::IntParts<T>::value) {
        m.type = KeyMember::Type::IntParts;
        m.parts = key_detail::IntParts<T>::kParts;
    } else if constexpr (std::is_same_v<T, CurveTable>) {
        m.type = KeyMember::Type::Curve;
    } else {
        static_assert(key_detail::kUnsupported<T>, "a key fills an int, a double, std::array<int, N> or a CurveTable");
    }
    return m;
}();

struct ProfileKey {
    // A number: Whole or Real, limited to [low, high]; the member starts at initial.
    constexpr ProfileKey(const char* name, KeyKind kind, double low, double high, double initial, KeyMember member,
                         const char* meaning, KeyNeed need = KeyNeed::Always, const char* gate = nullptr)
        : name(name), kind(kind), low(low), high(high), initial(initial), member(member), meaning(meaning),
          need(need), gate(gate) {}
    // A curve: Curve, Arc or Gauss.
    constexpr ProfileKey(const char* name, KeyKind kind, KeyMember member, const char* meaning,
                         KeyNeed need = KeyNeed::Always, const char* gate = nullptr)
        : name(name), kind(kind), member(member), meaning(meaning), need(need), gate(gate) {}

    constexpr bool IsCurve() const { return kind == KeyKind::Curve || kind == KeyKind::Arc || kind == KeyKind::Gauss; }
    // The curve kind the reader builds: logistic 3, gaussian 7, arc 8.
    constexpr int CurveKind() const { return kind == KeyKind::Arc ? 8 : kind == KeyKind::Gauss ? 7 : 3; }
    // The values a curve is written with: V1..V4 (logistic) or V1..V3 (arc).
    constexpr int CurveValues() const { return kind == KeyKind::Arc ? 3 : 4; }

    const char* name;   // as written in the profile, blanks and case included
    KeyKind kind;
    double low = 0;     // range of a number (curves have their own: see the lint)
    double high = 0;
    double initial = 0; // the member before a profile is read; a missing key reads 0
    KeyMember member;
    const char* meaning = "";
    KeyNeed need = KeyNeed::Always;
    const char* gate = nullptr;  // the key a WhenSet, WhenClear, WhenThree or PerPart key depends on
};

// A table of rows read at one slider into one record. A section may be read
// by several tables (values at one slider, curves at another); a numbered
// section ("Brush") is read as "Brush<pass>".
struct SectionKeys {
    const char* section;
    std::span<const ProfileKey> keys;
    bool numbered = false;
    const void* record = nullptr;  // the record type the rows fill
};

// SectionKeys of one record type, checked when it is made: every row fills a
// member of Record of its kind, a Whole key's range and initial value are
// whole and within an int, every number starts inside its range, and a per-part key's gate is a
// Whole key of the same table read before it.
template <typename Record>
struct RecordKeys : SectionKeys {
    consteval RecordKeys(const char* section, std::span<const ProfileKey> keys, bool numbered = false)
        : SectionKeys{section, keys, numbered, &kRecordTag<Record>} {
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const ProfileKey& k = keys[i];
            using T = KeyMember::Type;
            if (k.member.record != &kRecordTag<Record>) throw "the row fills a member of another record";
            const bool fits = k.kind == KeyKind::Whole ? k.member.type == T::Int || k.member.type == T::IntParts
                              : k.kind == KeyKind::Real ? k.member.type == T::Real
                                                        : k.member.type == T::Curve;
            if (!fits) throw "the row's kind does not fit its member";
            if (k.kind == KeyKind::Whole && (!IsWhole(k.low) || !IsWhole(k.high) || !IsWhole(k.initial)))
                throw "a Whole key has a whole range and initial value";
            if (k.kind == KeyKind::Whole && (k.low < INT_MIN || k.high > INT_MAX))
                throw "a Whole key's range fits the int it is read into";
            if (!k.IsCurve() && !(k.low <= k.initial && k.initial <= k.high)) throw "the initial value is out of range";
            if ((k.need == KeyNeed::PerPart) != (k.member.type == T::IntParts)) throw "per-part keys fill arrays";
            if (k.need == KeyNeed::PerPart && !GateBefore(keys, i)) throw "a per-part key's gate comes first";
        }
    }

private:
    static consteval bool IsWhole(double v) { return v == static_cast<double>(static_cast<long long>(v)); }
    static consteval bool GateBefore(std::span<const ProfileKey> keys, std::size_t row) {
        for (std::size_t j = 0; j < row; ++j)
            if (std::string_view(keys[j].name) == keys[row].gate && keys[j].member.type == KeyMember::Type::Int)
                return true;
        return false;
    }
};

}  // namespace canvora::engine
