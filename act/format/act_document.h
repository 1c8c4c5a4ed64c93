// ActDocument: one ACT picture in memory. It holds a copy of the header as a
// structure, a byte store (a Vmemory of 1-byte elements) with the header
// followed by the body exactly as stored, and the records decoded from it.
// The header copy and the store's first 100 bytes stay equal after every
// operation.
//
// Every read goes through ActBlockParser and is checked whole before the
// document takes it: a truncated or malformed picture shows "Read Error"
// (caption "ACT"), the read returns 0 and the document is left empty (reset).
// LastFault says why. The store's allocation failures raise -1 (KaFailure).
#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <vector>

#include "act/format/act_body.h"
#include "act/format/act_fault.h"
#include "act/format/act_header.h"
#include "imaging/vmemory.h"
#include "platform/resource_table.h"

namespace canvora::act {

inline constexpr const char* kActResourceType = "ACT";

class ActDocument {
public:
    ActDocument();
    virtual ~ActDocument();
    ActDocument(const ActDocument&) = delete;
    ActDocument& operator=(const ActDocument&) = delete;

    // An empty picture: magic "ACT", header size 100, empty name, white
    // background, azimuth 32, tilt 32, intensity 128, scale 1000, shift 1,
    // wrap, bevel, layer count, record count and body size 0. Extent, origin
    // and layer heights are kept. The store shrinks to the 100 header bytes.
    virtual void Reset();

    // Reads a picture from a stream (bytes after the body are not read). 1 read, 0 refused.
    int Read(std::istream& file);
    // Reads a picture held in memory; bytes after the body are ignored.
    int ReadBytes(std::span<const std::uint8_t> bytes);
    // Reads the "ACT" resource name through lookup (null: this module's own
    // resources). Missing: the box "Resource not found : %s", 0. An empty
    // resource: 0 without a box. Otherwise as ReadBytes.
    int ReadResource(platform::ResourceLookup lookup, const char* name);
    // Writes the header and body (100 + body size bytes). A stream failure
    // shows "Write Error" and gives 0.
    int Write(std::ostream& file);
    // Reads another picture and appends its records after this one's. A
    // refused picture, or a record count beyond 32767, shows "Read Error",
    // gives 0 and leaves this document as it was.
    int Append(std::istream& other);

    // The file name of path without folders and without anything from its
    // first ".", at most 39 characters, stored as the name and returned.
    std::string SetName(const std::string& path);
    std::string GetName() const { return header_.Name(); }
    void SetExtent(double originX, double originY, double width, double height);
    void GetExtent(double& originX, double& originY, double& width, double& height) const;
    void SetBackground(int red, int green, int blue);

    const ActHeader& Header() const { return header_; }
    const std::vector<ActRecord>& Records() const { return body_.records; }
    const std::vector<std::uint8_t>& Trailing() const { return body_.trailing; }
    // Why the last read or append was refused; kNone after a success.
    ActFault LastFault() const { return lastFault_; }
    // The store's bytes: header and body.
    std::vector<std::uint8_t> Bytes();

    // Shows the formatted text in a box captioned "ACT" with the warning icon.
    static void Error(const char* format, ...) __attribute__((format(printf, 1, 2)));

protected:
    ActHeader header_;

private:
    // Checks header and body whole, then takes them into the store.
    bool Take(std::span<const std::uint8_t> headerBytes, std::span<const std::uint8_t> body);
    int Refused(ActFault fault);
    // Copies the header copy into the store's first 100 bytes.
    void StoreHeader();

    Vmemory store_;
    ActBody body_;
    ActFault lastFault_ = ActFault::kNone;
};

}  // namespace canvora::act
