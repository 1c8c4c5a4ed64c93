// The body of an ACT picture: its records back to back, then whatever bytes
// the header's body size holds beyond them (kept, never read).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "act/format/act_records.h"

namespace canvora::act {

struct ActBody {
    std::vector<ActRecord> records;
    std::vector<std::uint8_t> trailing;
};

// Reads recordCount records through ActBlockParser and checks each block for
// what the renderer will read of it; raises ActFormatError on the first fault.
ActBody DecodeBody(std::span<const std::uint8_t> body, int recordCount);

// Appends the record's bytes; the block bits of the flags follow the blocks
// present. Raises std::length_error when a shape's point data exceeds the
// 32767 bytes its length field holds.
void EncodeRecord(const ActRecord& record, std::vector<std::uint8_t>& out);
std::vector<std::uint8_t> EncodeBody(const ActBody& body);

}  // namespace canvora::act
