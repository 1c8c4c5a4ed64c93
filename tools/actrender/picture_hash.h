// A rendering's fingerprint: the FNV-1a hash of its pixel bytes, rows top
// first, without row padding. actrender prints it, and the test pictures'
// stored table holds it, so a change in what the renderer draws is seen.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "imaging/image.h"

namespace canvora::tools {

// The pixel bytes of a 24-bit picture, top row first, without row padding.
std::vector<std::uint8_t> PixelBytes(const Image& picture);

// 16 hex digits.
std::string PixelHash(const Image& picture);

// A stored table of hashes: "name hash" lines, "#" lines comments. Reading a
// missing file gives an empty table.
using HashTable = std::map<std::string, std::string>;
HashTable ReadHashTable(const std::string& path);
// Writes the comment lines (each already starting with "#"), then the rows.
bool WriteHashTable(const std::string& path, const std::string& comment, const HashTable& table);
// Whether CANVORA_UPDATE_EXPECTED=1 asks the tests to store what they find.
bool UpdatingExpected();

}  // namespace canvora::tools
