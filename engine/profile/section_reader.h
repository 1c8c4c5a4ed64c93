// The one reader of profile sections: a table of rows (profile_key.h) read
// whole into its record at one slider. The rules are the same for every key
// of both painter generations:
// - a number is its value at the slider: a plain key wins, otherwise its
//   anchors by the generation's rule; a key missing altogether reads 0;
// - it is limited to the row's range, not a number reading as the low end;
// - a Whole key is then truncated toward zero (its range is whole, so the
//   order of the two does not matter);
// - a per-part key reads "Name1".."Name<n>", n the part count its gate key
//   read, at most the member's parts; the parts past n keep the row's
//   initial value;
// - a curve is built from "Name V1".."Name V4" at the slider
//   (ProfileResource::GetCurve; a missing value reads 0).
// A missing profile (null) reads like an empty one.
#pragma once

#include "engine/profile/profile_key.h"
#include "engine/profile/profile_resource.h"

namespace canvora::engine {

// Reads every row of keys at the slider into record (of the table's record
// type), from the table's section, or from "<section><pass>" when the table
// is numbered.
void ReadKeys(const ProfileResource* profile, AnchorRule rule, const SectionKeys& keys, int slider, int pass,
              void* record);

// A number row's value as the reader reads it: limited, and truncated when Whole.
double KeyValue(const ProfileKey& key, double value);

// Every number member of the table at its row's initial value (curves stay).
void SetInitial(const SectionKeys& keys, void* record);

// Every number member of the table limited as the reader limits it: for a
// record filled by hand, so that it holds nothing a profile could not give.
void LimitToKeys(const SectionKeys& keys, void* record);

template <typename Record>
Record ReadSection(const ProfileResource* profile, const RecordKeys<Record>& keys, int slider, int pass = 0,
                   AnchorRule rule = AnchorsAtEnds) {
    Record record{};
    ReadKeys(profile, rule, keys, slider, pass, &record);
    return record;
}

template <typename Record>
void SetInitial(const RecordKeys<Record>& keys, Record& record) {
    SetInitial(static_cast<const SectionKeys&>(keys), &record);
}

template <typename Record>
Record LimitedToKeys(const RecordKeys<Record>& keys, Record record) {
    LimitToKeys(keys, &record);
    return record;
}

}  // namespace canvora::engine
