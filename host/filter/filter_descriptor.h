// The editor's scripting descriptor: the settings of an application of the
// filter, recorded into an action after it and read back when the action is
// replayed.
#pragma once

#include <cstdint>
#include <vector>

#include "host/filter/filter_handles.h"
#include "host/filter/filter_params.h"
#include "host/filter/filter_record.h"

namespace canvora::host::filter {

// The editor offers the descriptor suites main uses: parameters version 0,
// the write suite version 0 with more than 15 procs, the read suite version
// 0 with more than 17 and every read proc main calls.
bool DescriptorsUsable(const FilterRecord& record);

struct DescriptorRead {
    std::int16_t result = kFilterNoError;  // a reader's closing error other than -1715
    bool painterIsId = false;              // the descriptor gave the painter (as its ID)
};

// Reads the descriptor's keys into params (FocusLoop at most 254
// characters), disposes the descriptor and sets showDialog from the play
// information. Without usable suites nothing changes.
DescriptorRead ReadFilterDescriptor(FilterRecord& record, const FilterHandles& handles, FilterParams& params);

// Writes params as a new descriptor (the painter as the ID catalogue index
// params.painter has in ids), hands it to the editor in place of the old one
// and marks the recording optional. Nothing without usable suites or for an
// index the catalogue does not hold.
void WriteFilterDescriptor(FilterRecord& record, const FilterHandles& handles, const FilterParams& params,
                           const std::vector<int>& ids);

}  // namespace canvora::host::filter
