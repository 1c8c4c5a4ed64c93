/*
 * Reduces a picture to a short text that can be compared with one stored earlier. PixelHash hashes
 * the bytes that PixelBytes gathers, and the table functions keep such hashes by name in a plain
 * text file.
 */
#include "tools/actrender/picture_hash.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "imaging/image_access.h"

namespace canvora::tools {

std::vector<std::uint8_t> PixelBytes(const Image& picture) {
    std::vector<std::uint8_t> out;
    out.reserve(std::size_t(picture.width) * std::size_t(picture.height) * 3);
    const imaging::ImageAccess access(&picture);
    // Rows are stored bottom-up, so the walk starts at the last index to put the top row first.
    for (int y = picture.height - 1; y >= 0; --y) {
        const std::uint8_t* row = access.Row(y);
        out.insert(out.end(), row, row + std::size_t(picture.width) * 3);
    }
    return out;
}

std::string PixelHash(const Image& picture) {
    std::uint64_t h = 0xcbf29ce484222325ull;  // FNV-1a, 64 bits
    for (std::uint8_t b : PixelBytes(picture)) h = (h ^ b) * 0x100000001b3ull;
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

HashTable ReadHashTable(const std::string& path) {
    HashTable table;
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string name, hash;
        // A line with fewer than two fields is passed over, and a name that comes again replaces
        // its earlier hash.
        if (fields >> name >> hash) table[name] = hash;
    }
    return table;
}

bool WriteHashTable(const std::string& path, const std::string& comment, const HashTable& table) {
    std::ofstream file(path, std::ios::trunc);
    file << comment;
    // The map runs in name order, so equal tables give the same rows in the same order.
    for (const auto& [name, hash] : table) file << name << " " << hash << "\n";
    return bool(file);
}

bool UpdatingExpected() {
    const char* update = std::getenv("CANVORA_UPDATE_EXPECTED");
    return update && std::string(update) == "1";
}

}  // namespace canvora::tools
