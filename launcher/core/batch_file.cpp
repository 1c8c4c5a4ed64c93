/*
 * Turns a BatchSettings record into the bytes of a batch file and back, and loads and saves such
 * files. Encoding and decoding walk the same fields in the same order through RecordWriter and
 * RecordReader; the file carries no tags or offsets, so a change to one walk must be made in the
 * other. Painter masks are translated on the way, because memory counts by registry position and
 * the file by painter ID. DecodeBatchFile checks the total size first, and RecordReader relies on
 * that, having no bounds checks.
 */
#include "launcher/core/batch_file.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/file_replace.h"
#include "platform/plain_files.h"
#include "support/little_endian.h"
#include "support/settings/data_folder.h"

namespace canvora::launcher {

namespace {

using support::ReadWord32;
using support::WriteWord32;

// Disk bit of the painter with this ID, or -1 when the ID has none.
int DiskBit(int id) { return id >= 1 && id <= kBatchMaxPainters ? id - 1 : -1; }

// Moves each set bit from registry position j to the bit of ids[j]. With ids {5, 2} the mask 3
// sets bits 4 and 1, giving 0x12. Positions beyond ids are dropped.
std::uint32_t ToIdForm(std::uint32_t mask, std::span<const int> ids) {
    std::uint32_t out = 0;
    const std::size_t count = std::min<std::size_t>(ids.size(), kBatchMaxPainters);
    for (std::size_t j = 0; j < count; ++j) {
        const int bit = DiskBit(ids[j]);
        if ((mask >> j & 1u) && bit >= 0) out |= 1u << bit;
    }
    return out;
}

// The reverse of ToIdForm under the registry as it is now, so a choice survives a reordering: 0x10
// (ID 5) reads as bit 0 with ids {5, 2} and as bit 1 with {2, 5}. Bits of IDs not in the registry
// are dropped.
std::uint32_t ToMemoryForm(std::uint32_t mask, std::span<const int> ids) {
    std::uint32_t out = 0;
    const std::size_t count = std::min<std::size_t>(ids.size(), kBatchMaxPainters);
    for (std::size_t j = 0; j < count; ++j) {
        const int bit = DiskBit(ids[j]);
        if (bit >= 0 && (mask >> bit & 1u)) out |= 1u << j;
    }
    return out;
}

// Walks the record's fields in file order, in either direction.
class RecordWriter {
public:
    // Appends to the caller's string, which must outlive the writer.
    explicit RecordWriter(std::string& out) : out_(out) {}
    void Int(std::int32_t v) {
        std::uint8_t b[4];
        WriteWord32(b, v);
        out_.append(reinterpret_cast<const char*>(b), 4);
    }
    // The low word goes first, which makes the eight bytes little-endian as a whole;
    // RecordReader::Int64 expects this order.
    void Int64(std::int64_t v) {
        Int(static_cast<std::int32_t>(static_cast<std::uint64_t>(v) & 0xFFFFFFFFu));
        Int(static_cast<std::int32_t>(static_cast<std::uint64_t>(v) >> 32));
    }
    void Bytes(const void* data, std::size_t n) { out_.append(static_cast<const char*>(data), n); }

private:
    std::string& out_;
};

// Reads forward from at_ without checking the end: the caller must have made sure that all the
// fields fit in the view.
class RecordReader {
public:
    explicit RecordReader(std::string_view in) : in_(in) {}
    std::int32_t Int() {
        const auto v = ReadWord32(reinterpret_cast<const std::uint8_t*>(in_.data() + at_));
        at_ += 4;
        return v;
    }
    std::int64_t Int64() {
        // Two statements fix the order of the reads, which a single expression would leave
        // unspecified. Going through uint32_t keeps a low word with its top bit set from spreading
        // its sign into the high half.
        const auto low = static_cast<std::uint32_t>(Int());
        const auto high = static_cast<std::uint32_t>(Int());
        return static_cast<std::int64_t>(std::uint64_t{high} << 32 | low);
    }
    void Bytes(void* data, std::size_t n) {
        std::memcpy(data, in_.data() + at_, n);
        at_ += n;
    }
    // A text field, cut at its end so it is always terminated.
    void Text(char* field, std::size_t n) {
        Bytes(field, n);
        field[n - 1] = '\0';
    }

private:
    std::string_view in_;
    std::size_t at_ = 0;
};

// Comparing the NUL as well refuses a header whose text merely begins with the expected one.
// Header bytes after the NUL are not compared.
bool HeaderMatches(std::string_view bytes) {
    const std::size_t n = sizeof kBatchHeaderText;  // the text and its NUL
    return bytes.size() >= n && std::memcmp(bytes.data(), kBatchHeaderText, n) == 0;
}

}  // namespace

std::string EncodeBatchFile(const BatchSettings& s, std::span<const int> ids) {
    // The header starts as zeros, so copying the text without its NUL still leaves it terminated
    // and padded.
    std::string out(kBatchHeaderBytes, '\0');
    std::memcpy(out.data(), kBatchHeaderText, sizeof kBatchHeaderText - 1);
    out.reserve(kBatchFileBytes);
    RecordWriter w(out);
    w.Int(s.inputCount);
    w.Bytes(s.inputPaths, sizeof s.inputPaths);
    for (std::int32_t size : s.inputSizes) w.Int(size);
    for (std::uint32_t mask : s.painterMasks) w.Int(static_cast<std::int32_t>(ToIdForm(mask, ids)));
    for (std::int32_t count : s.adjustCounts) w.Int(count);
    w.Bytes(s.adjustPaths, sizeof s.adjustPaths);
    w.Int(s.alertOnCompletion);
    w.Int(s.runInBackground);
    w.Int(s.saveOutput);
    w.Int(s.closeAfterSaving);
    w.Bytes(s.outputFolder, sizeof s.outputFolder);
    w.Int(s.outputFormat);
    w.Int(s.jpegQuality);
    w.Bytes(s.reserved, sizeof s.reserved);
    w.Int64(s.totalInputBytes);
    w.Int64(s.totalOutputBytes);
    w.Int64(s.freeDiskBytes);
    w.Int64(s.availablePhysicalMemory);
    w.Int64(s.availableVirtualMemory);
    w.Int64(s.reserved2);
    return out;
}

bool DecodeBatchFile(std::string_view bytes, std::span<const int> ids, BatchSettings& settings) {
    if (bytes.size() != kBatchFileBytes || !HeaderMatches(bytes)) return false;
    // The record is filled aside and copied over only at the end, so settings never holds a
    // half-read file. At over 300 KB it belongs on the heap rather than the stack.
    auto s = std::make_unique<BatchSettings>();
    RecordReader r(bytes.substr(kBatchHeaderBytes));
    // The count does not shorten the reading below: the arrays have a fixed size in the file and
    // are read whole, or every later field would shift.
    s->inputCount = std::clamp(r.Int(), 0, kBatchMaxInputs);
    for (auto& path : s->inputPaths) r.Text(path, sizeof path);
    for (std::int32_t& size : s->inputSizes) size = std::max(r.Int(), 0);
    // The ids must be those of the current registry, as the resulting bits are positions in it.
    for (std::uint32_t& mask : s->painterMasks) mask = ToMemoryForm(static_cast<std::uint32_t>(r.Int()), ids);
    for (std::int32_t& count : s->adjustCounts) count = std::clamp(r.Int(), 0, kBatchMaxAdjust);
    for (auto& painter : s->adjustPaths)
        for (auto& path : painter) r.Text(path, sizeof path);
    s->alertOnCompletion = r.Int() != 0;
    s->runInBackground = r.Int() != 0;
    s->saveOutput = r.Int() != 0;
    s->closeAfterSaving = r.Int() != 0;
    r.Text(s->outputFolder, sizeof s->outputFolder);
    s->outputFormat = r.Int();
    if (s->outputFormat < kFormatSame || s->outputFormat > kFormatPng) s->outputFormat = kFormatSame;
    s->jpegQuality = r.Int();
    r.Bytes(s->reserved, sizeof s->reserved);
    s->totalInputBytes = r.Int64();
    s->totalOutputBytes = r.Int64();
    s->freeDiskBytes = r.Int64();
    s->availablePhysicalMemory = r.Int64();
    s->availableVirtualMemory = r.Int64();
    s->reserved2 = r.Int64();
    settings = *s;
    return true;
}

int LoadBatchFile(const std::string& path, std::span<const int> registryIds, BatchSettings& settings) {
    std::string bytes;
    // One byte more than a batch file, so a longer file reads as too long.
    if (platform::ReadWholeFile(path, kBatchFileBytes + 1, bytes) != platform::ReadResult::Ok) return 0;
    return DecodeBatchFile(bytes, registryIds, settings) ? 1 : 0;
}

int SaveBatchFile(const std::string& path, std::span<const int> registryIds, const BatchSettings& settings) {
    // The bytes are complete in memory before the old file is touched.
    return platform::ReplaceFileContents(path, EncodeBatchFile(settings, registryIds)) ? 1 : 0;
}

std::string LastBatchFilePath(const support::DataFolder& folder) {
    std::string path;
    folder.GetFilePath(kLastBatchFileName, path, support::kLocalLocation, true, true);
    return path;
}

}  // namespace canvora::launcher
