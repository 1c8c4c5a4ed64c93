/*
 * Each row of a key table says where its member lies in the record and what type it has, and one
 * loop over the rows fills the record through untyped pointers. Numbers are looked up at the
 * slider, limited, and made whole where the row asks for it before they are written; curves are
 * handed to the profile to build in place. Rows run in table order, which matters because a
 * per-part row takes its part count from the member its gate row filled.
 */
#include "engine/profile/section_reader.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/profile/clamped_value.h"

namespace canvora::engine {
namespace {

// The value a per-part key's gate read: the number of parts to read.
int PartCount(const SectionKeys& keys, const ProfileKey& key, void* record) {
    // The count comes from the record, not the profile, so the gate's row must stand before the
    // per-part row and fill an int. The clamp keeps the caller's writes inside the array: a gate
    // of 9 over 4 parts gives 4.
    for (const ProfileKey& gate : keys.keys)
        if (std::string_view(gate.name) == key.gate)
            return std::clamp(*static_cast<int*>(gate.member.in(record)), 0, key.member.parts);
    return 0;
}

// Sets every number member of the table (each part of a per-part one) to
// change(key, its value), made whole for an int member.
template <typename Change>
void ForEachNumber(const SectionKeys& keys, void* record, Change change) {
    for (const ProfileKey& key : keys.keys) {
        void* at = key.member.in(record);
        if (key.member.type == KeyMember::Type::Real) {
            double& value = *static_cast<double*>(at);
            value = change(key, value);
        } else if (key.member.type != KeyMember::Type::Curve) {
            // A per-part member is walked as consecutive ints from its first one, a plain int as a
            // run of one.
            int* values = static_cast<int*>(at);
            const int count = key.member.type == KeyMember::Type::IntParts ? key.member.parts : 1;
            for (int i = 0; i < count; ++i) values[i] = static_cast<int>(change(key, values[i]));
        }
    }
}

void Store(const ProfileKey& key, double value, void* at) {
    // Limiting comes before the cast, since converting a double that does not fit an int, or is
    // not a number, is undefined.
    if (key.member.type == KeyMember::Type::Real)
        *static_cast<double*>(at) = KeyValue(key, value);
    else
        *static_cast<int*>(at) = static_cast<int>(KeyValue(key, value));
}

}  // namespace

double KeyValue(const ProfileKey& key, double value) {
    const double limited = ClampedValue(value, key.low, key.high);
    // With a range of 1..3, 2.9 passes the limit and becomes 2; with -10..10, -7.8 becomes -7.
    return key.kind == KeyKind::Whole ? std::trunc(limited) : limited;
}

void ReadKeys(const ProfileResource* profile, AnchorRule rule, const SectionKeys& keys, int slider, int pass,
              void* record) {
    static const ProfileResource kEmpty;
    const ProfileResource& from = profile ? *profile : kEmpty;
    const std::string section = keys.numbered ? keys.section + std::to_string(pass) : std::string(keys.section);
    for (const ProfileKey& key : keys.keys) {
        void* at = key.member.in(record);
        switch (key.member.type) {
            case KeyMember::Type::Curve:
                from.GetCurve(static_cast<CurveTable*>(at), section.c_str(), key.name, slider, key.CurveKind(), rule);
                break;
            case KeyMember::Type::IntParts: {
                int* parts = static_cast<int*>(at);
                // Every part is filled first, so the ones past the count do not keep what the
                // record held before.
                std::fill_n(parts, key.member.parts, static_cast<int>(key.initial));
                const int count = PartCount(keys, key, record);
                for (int i = 0; i < count; ++i) {
                    // Key names count from 1 and the array from 0: part 0 of "Size" reads "Size1".
                    const std::string name = key.name + std::to_string(i + 1);
                    Store(key, from.GetSliderValue(slider, section.c_str(), name.c_str(), rule), parts + i);
                }
                break;
            }
            default:
                Store(key, from.GetSliderValue(slider, section.c_str(), key.name, rule), at);
        }
    }
}

void SetInitial(const SectionKeys& keys, void* record) {
    ForEachNumber(keys, record, [](const ProfileKey& key, double) { return key.initial; });
}

void LimitToKeys(const SectionKeys& keys, void* record) {
    // No gate is consulted here, so all parts are limited, including those past the part count.
    ForEachNumber(keys, record, [](const ProfileKey& key, double value) { return KeyValue(key, value); });
}

}  // namespace canvora::engine
