/*
 * Holds one picture in two forms that have to agree: header_ and body_ are the decoded form,
 * store_ the file image, header first and body after it. Read and ReadBytes empty the document and
 * hand the bytes to Take, which decodes them and fills both forms. Append joins a second picture's
 * records to this one. The setters change header_ and copy it into store_ through StoreHeader, and
 * Write and Bytes give out the image. A refused input leaves its fault in lastFault_ and shows a
 * box.
 */
#include "act/format/act_document.h"

#include <algorithm>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <istream>
#include <ostream>

#include "act/format/act_picture.h"
#include "platform/message_hook.h"

namespace canvora::act {
namespace {

// Reads up to n bytes, growing the buffer only as bytes arrive, so a header
// that promises more than the file holds costs no more than the file.
std::vector<std::uint8_t> ReadUpTo(std::istream& file, std::uint64_t n) {
    // The loop ends when n bytes are in or the stream fails, so a short result means the input ran
    // out. For n = 100000 it asks for 65536 bytes, then 34464; the second resize cuts off what did
    // not arrive.
    std::vector<std::uint8_t> bytes;
    constexpr std::size_t kChunk = 1 << 16;
    while (bytes.size() < n && file) {
        const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(kChunk, n - bytes.size()));
        const std::size_t had = bytes.size();
        bytes.resize(had + want);
        file.read(reinterpret_cast<char*>(bytes.data() + had), static_cast<std::streamsize>(want));
        bytes.resize(had + static_cast<std::size_t>(std::max<std::streamsize>(file.gcount(), 0)));
    }
    return bytes;
}

}  // namespace

ActDocument::ActDocument() : store_(VMEM_VIRTUAL, 1, kActHeaderBytes) { ActDocument::Reset(); }

ActDocument::~ActDocument() = default;

// Sets header fields one by one: those not named here, the extent among them, keep their values.
// lastFault_ is not touched either.
void ActDocument::Reset() {
    const ActHeader fresh;
    header_.magic = fresh.magic;
    header_.headerSize = fresh.headerSize;
    header_.name[0] = '\0';
    header_.red = header_.green = header_.blue = 255;
    header_.azimuth = fresh.azimuth;
    header_.tilt = fresh.tilt;
    header_.intensity = fresh.intensity;
    header_.scale = fresh.scale;
    header_.shift = fresh.shift;
    header_.wrap = 0;
    header_.bevel = 0;
    header_.layerCount = 0;
    header_.recordCount = 0;
    header_.bodySize = 0;
    body_ = {};
    store_.Alloc(kActHeaderBytes, 0);
    StoreHeader();
}

// Needs store_ to hold at least the header, which is why each Alloc here asks for kActHeaderBytes
// plus the body.
void ActDocument::StoreHeader() {
    const auto bytes = HeaderBytes(header_);
    std::memcpy(store_.Map(), bytes.data(), bytes.size());
}

// Empties the document, so after a refused read no part of the old or new picture remains. Returns
// 0 so that callers can return its result directly.
int ActDocument::Refused(ActFault fault) {
    Reset();
    lastFault_ = fault;
    Error("Read Error");
    return 0;
}

// Decodes into a local picture first; header_, body_ and store_ take the new content only once all
// of it has been accepted.
bool ActDocument::Take(std::span<const std::uint8_t> headerBytes, std::span<const std::uint8_t> body) {
    ActPicture picture;
    try {
        picture = DecodeActPicture(headerBytes, body);
    } catch (const ActFormatError& e) {
        Refused(e.fault);
        return false;
    }
    store_.Alloc(static_cast<int>(kActHeaderBytes + picture.header.bodySize), 0);
    header_ = picture.header;
    body_ = std::move(picture.body);
    StoreHeader();
    // Copies just the bodySize bytes the header states, since ReadBytes passes everything that
    // follows the header.
    if (header_.bodySize) std::memcpy(store_.Map() + kActHeaderBytes, body.data(), header_.bodySize);
    lastFault_ = ActFault::kNone;
    return true;
}

// The header is decoded here for its body size, before the body can be read; Take then decodes
// both together.
int ActDocument::Read(std::istream& file) {
    Reset();
    const std::vector<std::uint8_t> head = ReadUpTo(file, kActHeaderBytes);
    if (head.size() < kActHeaderBytes) return Refused(ActFault::kShortHeader);
    ActHeader header;
    try {
        header = DecodeActHeader(head);
    } catch (const ActFormatError& e) {
        return Refused(e.fault);
    }
    const std::vector<std::uint8_t> body = ReadUpTo(file, header.bodySize);
    return Take(head, body) ? 1 : 0;
}

int ActDocument::ReadBytes(std::span<const std::uint8_t> bytes) {
    Reset();
    if (bytes.size() < kActHeaderBytes) return Refused(ActFault::kShortHeader);
    return Take(bytes.first(kActHeaderBytes), bytes.subspan(kActHeaderBytes)) ? 1 : 0;
}

// Writes the stored image, not a new encoding of body_, so the body goes out as the bytes that
// were read or appended.
int ActDocument::Write(std::ostream& file) {
    StoreHeader();
    file.write(reinterpret_cast<const char*>(store_.Map()),
               static_cast<std::streamsize>(kActHeaderBytes + std::uint64_t{header_.bodySize}));
    // Flushing before the test lets a failure to write buffered bytes show up in the stream state.
    file.flush();
    if (!file) {
        Error("Write Error");
        return 0;
    }
    return 1;
}

int ActDocument::Append(std::istream& other) {
    // Unlike Refused, this does not reset: a failed Append leaves the picture as it was.
    const auto refuse = [this](ActFault fault) {
        lastFault_ = fault;
        Error("Read Error");
        return 0;
    };
    const std::vector<std::uint8_t> head = ReadUpTo(other, kActHeaderBytes);
    if (head.size() < kActHeaderBytes) return refuse(ActFault::kShortHeader);
    ActPicture picture;
    try {
        const ActHeader header = DecodeActHeader(head);
        const std::vector<std::uint8_t> body = ReadUpTo(other, header.bodySize);
        picture = DecodeActPicture(head, body);
    } catch (const ActFormatError& e) {
        return refuse(e.fault);
    }
    // Added as int, so the sum can be tested before it goes into the 16-bit field: 20000 and 15000
    // records give 35000, which would be stored as a negative count.
    const int records = header_.recordCount + picture.header.recordCount;
    if (records > INT16_MAX) return refuse(ActFault::kNegativeRecordCount);

    // This picture's trailing bytes are never read; the other's records
    // follow this one's last record directly.
    std::vector<std::uint8_t> body;
    // Both pictures are encoded into a separate buffer, so the size limit can still refuse the
    // result before anything of this picture changes.
    for (const ActRecord& r : body_.records) EncodeRecord(r, body);
    for (const ActRecord& r : picture.body.records) EncodeRecord(r, body);
    body.insert(body.end(), picture.body.trailing.begin(), picture.body.trailing.end());
    if (body.size() > kMaxActBodyBytes) return refuse(ActFault::kBodyTooLarge);

    // Past the last refusal. Only the record count and body size change in the header; name,
    // background and light stay this picture's own. The whole body is copied in again below, so
    // nothing depends on what store_ held.
    store_.Alloc(static_cast<int>(kActHeaderBytes + body.size()), 0);
    header_.recordCount = static_cast<std::int16_t>(records);
    header_.bodySize = static_cast<std::uint32_t>(body.size());
    for (ActRecord& r : picture.body.records) body_.records.push_back(std::move(r));
    body_.trailing = std::move(picture.body.trailing);
    StoreHeader();
    if (!body.empty()) std::memcpy(store_.Map() + kActHeaderBytes, body.data(), body.size());
    lastFault_ = ActFault::kNone;
    return 1;
}

// Returns the name as cut. For "/art.old/rose.v2.act" the file name is "rose.v2.act", and the cut
// at its first dot leaves "rose".
std::string ActDocument::SetName(const std::string& path) {
    // The file name first, then its stem: a dot in a folder name must not cut it.
    const auto slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    name = name.substr(0, name.find('.'));
    if (name.size() > kActNameBytes - 1) name.resize(kActNameBytes - 1);
    header_.SetName(name);
    StoreHeader();
    return name;
}

// Stored as float, so GetExtent may return a slightly rounded value, as for 0.1.
void ActDocument::SetExtent(double originX, double originY, double width, double height) {
    header_.originX = static_cast<float>(originX);
    header_.originY = static_cast<float>(originY);
    header_.width = static_cast<float>(width);
    header_.height = static_cast<float>(height);
    StoreHeader();
}

void ActDocument::GetExtent(double& originX, double& originY, double& width, double& height) const {
    originX = header_.originX;
    originY = header_.originY;
    width = header_.width;
    height = header_.height;
}

// Each cast keeps the low 8 bits: 255 stays 255, while 256 becomes 0.
void ActDocument::SetBackground(int red, int green, int blue) {
    header_.red = static_cast<std::uint8_t>(red);
    header_.green = static_cast<std::uint8_t>(green);
    header_.blue = static_cast<std::uint8_t>(blue);
    StoreHeader();
}

// Returns a copy of the header and body, which later changes to the document do not affect.
std::vector<std::uint8_t> ActDocument::Bytes() {
    StoreHeader();
    const std::uint8_t* at = store_.Map();
    return {at, at + kActHeaderBytes + header_.bodySize};
}

// Text beyond 255 characters is cut off, as vsnprintf keeps the last byte for the terminating
// zero.
void ActDocument::Error(const char* format, ...) {
    char text[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    platform::ShowMessageBox("ACT", text, platform::MessageIcon::Warning);
}

}  // namespace canvora::act
