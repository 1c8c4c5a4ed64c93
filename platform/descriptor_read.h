// Reading an open file whole, within a limit: the one loop behind every
// bounded file read of the platform layer.
#pragma once

#include <cstdint>
#include <string>

namespace canvora::platform {

enum class DescriptorRead { Ok, NotRegular, TooLarge, Failed };

// The whole regular file open at fd into out (empty unless Ok), refused beyond
// maxBytes also when it grows while it is read; owner, when given, gets the
// file's owner. fd stays open.
DescriptorRead ReadRegularDescriptor(int fd, std::uint64_t maxBytes, std::string& out,
                                     std::uint32_t* owner = nullptr);
// The first maxBytes of the regular file open at fd (all of it when shorter)
// into out; what lies beyond is never read.
DescriptorRead ReadRegularDescriptorStart(int fd, std::uint64_t maxBytes, std::string& out);
// The same, appended to what out holds (kept as it was on a failure), so a
// body read after its header is never held twice.
DescriptorRead AppendRegularDescriptorStart(int fd, std::uint64_t maxBytes, std::string& out);

}  // namespace canvora::platform
