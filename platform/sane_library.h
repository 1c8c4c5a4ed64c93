// The scanner access library (SANE), loaded at run time: libsane.so.1 from
// the system, or a library named by path (tests). Every entry point is
// resolved at Load; a library without one of them is refused. What the
// library hands back (device lists, option descriptors, frame parameters)
// comes from outside and is copied into plain records here, bounded.
//
// Not thread-safe: one thread calls at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace canvora::platform {

inline constexpr const char* kSaneSystemLibrary = "libsane.so.1";
// The well-known options a frontend offers.
inline constexpr const char* kSaneModeOption = "mode";
inline constexpr const char* kSaneResolutionOption = "resolution";

struct SaneDevice {
    std::string name;  // what Open takes
    std::string vendor;
    std::string model;
    std::string type;
};

// The kinds of option a frontend can set (the library's own numbering).
enum class SaneOptionType { kBool = 0, kInt = 1, kFixed = 2, kString = 3, kButton = 4, kGroup = 5 };

struct SaneOption {
    int index = 0;
    std::string name;
    std::string title;
    SaneOptionType type = SaneOptionType::kGroup;
    bool active = false;
    bool settable = false;
    bool single = true;                // one value, not an array
    int stringBytes = 0;               // a string option's checked buffer size
    std::vector<std::string> choices;  // a string list constraint
    std::vector<double> values;        // a word list constraint (fixed options as numbers)
    bool hasRange = false;
    double minimum = 0, maximum = 0, step = 0;
};

// One frame's parameters as the device announces them (the library's frame
// numbering: 0 grey, 1 RGB, 2 red, 3 green, 4 blue).
struct SaneFrame {
    int format = 0;
    bool lastFrame = true;
    int bytesPerLine = 0;
    int pixelsPerLine = 0;
    int lines = 0;  // -1: not known before the end
    int depth = 0;
};

enum class SaneReadResult { kData, kEnd, kFailed };

class SaneLibrary {
public:
    SaneLibrary();
    ~SaneLibrary();
    SaneLibrary(const SaneLibrary&) = delete;
    SaneLibrary& operator=(const SaneLibrary&) = delete;

    // nameOrPath: a bare library name (searched as the system does) or an
    // absolute path. False, with Error(), when it is missing or lacks an
    // entry point.
    bool Load(const std::string& nameOrPath);
    void Unload();
    bool Loaded() const { return module_ != nullptr; }

    bool Init();
    void Exit();
    std::vector<SaneDevice> Devices();
    // The device's handle, or null; an empty name opens the first device.
    void* Open(const std::string& name);
    void Close(void* device);

    std::vector<SaneOption> Options(void* device);
    // The option's value as text ("true"/"false", a number, the string);
    // nothing for an unknown, inactive or array option.
    std::optional<std::string> OptionValue(void* device, const std::string& name);
    // Sets a single-valued option from text; false when the device refuses it.
    bool SetOption(void* device, const std::string& name, const std::string& value);

    bool Start(void* device);
    bool Parameters(void* device, SaneFrame& frame);
    // Up to capacity bytes into data (got: how many).
    SaneReadResult Read(void* device, std::uint8_t* data, int capacity, int& got);
    void Cancel(void* device);

    // Why the last call failed.
    const std::string& Error() const { return error_; }

private:
    struct Entries;
    bool Failed(int status, const char* what);
    std::optional<SaneOption> Describe(void* device, int index);
    void* Entry(const char* name);

    void* module_ = nullptr;
    std::unique_ptr<Entries> entries_;
    std::string error_;
};

}  // namespace canvora::platform
