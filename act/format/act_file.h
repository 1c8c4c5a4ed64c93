// Reading an ACT picture from a file: the 100 header bytes first, then only
// the body they name. Bytes after the body are never read, so a file larger
// than its picture costs no more than the picture, and a header that claims
// more body than the file holds costs no more than the file.
#pragma once

#include <string>

#include "platform/plain_files.h"

namespace canvora::act {

// The picture's bytes (header and named body, shorter when the file ends
// first or the header does not decode: the document's read judges them).
// Missing or Unreadable (a fifo, a device, a folder) when the file cannot be
// read; never waits on a fifo.
platform::ReadResult ReadActFileBytes(const std::string& path, std::string& bytes);

}  // namespace canvora::act
