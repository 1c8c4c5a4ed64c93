/*
 * Wraps the C scanner library behind function pointers looked up at run time. Load fills the whole
 * set of entry points or none, and the public calls give up when the set is absent. Init comes
 * before Devices and Open; the handle from Open then goes to the option and scanning calls. Close
 * and Exit belong before Unload, which does neither itself. Status codes pass through Failed,
 * which keeps the text for Error(); a later success does not clear that text, only Load does.
 */
#include "platform/sane_library.h"

#include <dlfcn.h>
#include <sane/sane.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>

namespace canvora::platform {

namespace {

// Lists from the library are bounded: a device list or constraint that
// never ends is read this far.
constexpr int kMostDevices = 256;
constexpr int kMostChoices = 256;
constexpr int kMostOptions = 1024;
// A string option's buffer is the size the descriptor gives, within this.
constexpr int kLongestString = 4096;

// A null from the library becomes an empty string, since building a std::string from null is
// undefined.
std::string Text(SANE_String_Const text) { return text ? std::string(text) : std::string(); }

}  // namespace

// The types are taken from the prototypes in sane.h, so a call is checked against the header.
// decltype does not evaluate its operand, so naming the functions here creates no link-time need
// for the library.
struct SaneLibrary::Entries {
    decltype(&sane_init) init = nullptr;
    decltype(&sane_exit) exit = nullptr;
    decltype(&sane_get_devices) getDevices = nullptr;
    decltype(&sane_open) open = nullptr;
    decltype(&sane_close) close = nullptr;
    decltype(&sane_get_option_descriptor) describe = nullptr;
    decltype(&sane_control_option) control = nullptr;
    decltype(&sane_get_parameters) parameters = nullptr;
    decltype(&sane_start) start = nullptr;
    decltype(&sane_read) read = nullptr;
    decltype(&sane_cancel) cancel = nullptr;
    decltype(&sane_strstatus) statusText = nullptr;
};

SaneLibrary::SaneLibrary() = default;

SaneLibrary::~SaneLibrary() { Unload(); }

void* SaneLibrary::Entry(const char* name) {
    // Clears any older message, so that the dlerror below speaks of this lookup.
    dlerror();
    void* address = dlsym(module_, name);
    if (!address) {
        const char* why = dlerror();
        error_ = why ? why : std::string(name) + " is not found";
    }
    return address;
}

bool SaneLibrary::Load(const std::string& nameOrPath) {
    // The previous library goes first, even when the new name is then refused, so device handles
    // from it must not be used after this call.
    Unload();
    error_.clear();
    // A bare name is searched where the system finds libraries; a path must
    // be absolute, never one relative to the working folder.
    if (nameOrPath.empty() || (nameOrPath.find('/') != std::string::npos && nameOrPath.front() != '/')) {
        error_ = "not a library name or absolute path: " + nameOrPath;
        return false;
    }
    // RTLD_NOW makes a library with unresolved functions fail here instead of at a later call;
    // RTLD_LOCAL keeps its symbols from serving libraries loaded afterwards.
    module_ = dlopen(nameOrPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module_) {
        const char* why = dlerror();
        error_ = why ? why : "cannot load " + nameOrPath;
        return false;
    }
    auto entries = std::make_unique<Entries>();
    bool whole = true;
    // Error() names the first entry point missing.
    const auto resolve = [&](auto& entry, const char* name) {
        // After the first miss the remaining lookups are skipped, as each further miss would
        // overwrite the message.
        if (!whole) return;
        entry = reinterpret_cast<std::remove_reference_t<decltype(entry)>>(Entry(name));
        whole = entry != nullptr;
    };
    resolve(entries->init, "sane_init");
    resolve(entries->exit, "sane_exit");
    resolve(entries->getDevices, "sane_get_devices");
    resolve(entries->open, "sane_open");
    resolve(entries->close, "sane_close");
    resolve(entries->describe, "sane_get_option_descriptor");
    resolve(entries->control, "sane_control_option");
    resolve(entries->parameters, "sane_get_parameters");
    resolve(entries->start, "sane_start");
    resolve(entries->read, "sane_read");
    resolve(entries->cancel, "sane_cancel");
    resolve(entries->statusText, "sane_strstatus");
    if (!whole) {
        // Unload leaves error_ alone, so the reason set by Entry survives.
        Unload();
        return false;
    }
    entries_ = std::move(entries);
    return true;
}

void SaneLibrary::Unload() {
    // The pointers lead into the module, so they go before it is closed.
    entries_.reset();
    if (module_) dlclose(module_);
    module_ = nullptr;
}

// True means failure, and then error_ reads "what: reason". Without a text from the library the
// number stands in, as in "sane_open: status 4". Anything but GOOD counts, the end of a frame too,
// which is why Read tests for that first.
bool SaneLibrary::Failed(int status, const char* what) {
    if (status == SANE_STATUS_GOOD) return false;
    const std::string why = entries_ ? Text(entries_->statusText(static_cast<SANE_Status>(status))) : std::string();
    error_ = std::string(what) + ": " + (why.empty() ? "status " + std::to_string(status) : why);
    return true;
}

bool SaneLibrary::Init() {
    if (!entries_) return false;
    SANE_Int version = 0;
    // The null callback means that no user name or password can be supplied to a device that asks
    // for one.
    return !Failed(entries_->init(&version, nullptr), "sane_init");
}

void SaneLibrary::Exit() {
    if (entries_) entries_->exit();
}

std::vector<SaneDevice> SaneLibrary::Devices() {
    std::vector<SaneDevice> devices;
    if (!entries_) return devices;
    const SANE_Device** list = nullptr;
    // SANE_FALSE asks for network devices as well as local ones. The list stays the library's
    // property and may change at the next query, so its texts are copied below.
    if (Failed(entries_->getDevices(&list, SANE_FALSE), "sane_get_devices") || !list) return devices;
    for (int i = 0; i < kMostDevices && list[i]; ++i) {
        const SANE_Device& device = *list[i];
        // A device is opened by its name, so one without a name is of no use to the caller.
        if (!device.name) continue;
        devices.push_back({Text(device.name), Text(device.vendor), Text(device.model), Text(device.type)});
    }
    return devices;
}

void* SaneLibrary::Open(const std::string& name) {
    if (!entries_) return nullptr;
    SANE_Handle handle = nullptr;
    if (Failed(entries_->open(name.c_str(), &handle), "sane_open")) return nullptr;
    // A good status with a null handle still counts as a failure for the caller, so it gets a
    // message too.
    if (!handle) error_ = "sane_open: no device";
    return handle;
}

void SaneLibrary::Close(void* device) {
    if (entries_ && device) entries_->close(device);
}

// Turns one descriptor into a plain record, or nothing when there is no descriptor or its type is
// unknown. It checks neither entries_ nor device; Options has done so before calling.
std::optional<SaneOption> SaneLibrary::Describe(void* device, int index) {
    const SANE_Option_Descriptor* descriptor = entries_->describe(device, index);
    if (!descriptor) return std::nullopt;
    SaneOption option;
    option.index = index;
    option.name = Text(descriptor->name);
    option.title = Text(descriptor->title);
    // Keeps the cast below within the values SaneOptionType names.
    if (descriptor->type < SANE_TYPE_BOOL || descriptor->type > SANE_TYPE_GROUP) return std::nullopt;
    option.type = static_cast<SaneOptionType>(descriptor->type);
    option.active = SANE_OPTION_IS_ACTIVE(descriptor->cap);
    option.settable = SANE_OPTION_IS_SETTABLE(descriptor->cap);
    const bool word = option.type == SaneOptionType::kBool || option.type == SaneOptionType::kInt ||
                      option.type == SaneOptionType::kFixed;
    // The size is in bytes, so a number option larger than one word is an array: three words of
    // four bytes give 12 and single becomes false. Strings, buttons and groups count as single.
    option.single = !word || descriptor->size == static_cast<SANE_Int>(sizeof(SANE_Word));
    if (option.type == SaneOptionType::kString) {
        // A size outside 1 to kLongestString turns the option off altogether, so neither
        // OptionValue nor SetOption goes on to make a buffer from it.
        if (descriptor->size < 1 || descriptor->size > kLongestString)
            option.settable = option.active = false;
        else
            option.stringBytes = descriptor->size;
    }
    // Fixed-point words carry 16 fraction bits: a raw 98304 divided by 65536 becomes 1.5. Other
    // words keep their value.
    const auto number = [&](SANE_Word value) {
        return option.type == SaneOptionType::kFixed ? SANE_UNFIX(value) : static_cast<double>(value);
    };
    switch (descriptor->constraint_type) {
        case SANE_CONSTRAINT_STRING_LIST:
            if (option.type == SaneOptionType::kString && descriptor->constraint.string_list)
                for (int i = 0; i < kMostChoices && descriptor->constraint.string_list[i]; ++i)
                    option.choices.push_back(descriptor->constraint.string_list[i]);
            break;
        case SANE_CONSTRAINT_WORD_LIST:
            if (word && descriptor->constraint.word_list) {
                // The first word is the count and the values follow it: {3, 75, 150, 300} yields
                // 75, 150 and 300. A negative count is read as 0 and a huge one as kMostChoices.
                const int count = std::min<SANE_Word>(std::max<SANE_Word>(descriptor->constraint.word_list[0], 0),
                                                      kMostChoices);
                for (int i = 1; i <= count; ++i) option.values.push_back(number(descriptor->constraint.word_list[i]));
            }
            break;
        case SANE_CONSTRAINT_RANGE:
            if (word && descriptor->constraint.range) {
                option.hasRange = true;
                option.minimum = number(descriptor->constraint.range->min);
                option.maximum = number(descriptor->constraint.range->max);
                // A step of 0 means that the range has no fixed steps.
                option.step = number(descriptor->constraint.range->quant);
            }
            break;
        default: break;
    }
    return option;
}

std::vector<SaneOption> SaneLibrary::Options(void* device) {
    std::vector<SaneOption> options;
    if (!entries_ || !device) return options;
    // Option 0 holds how many options there are.
    SANE_Int count = 0;
    if (Failed(entries_->control(device, 0, SANE_ACTION_GET_VALUE, &count, nullptr), "option count")) return options;
    // The count includes option 0 itself, so a count of 5 describes options 1 to 4. Raising 0 or
    // less to 1 leaves the loop nothing to do.
    count = std::clamp<SANE_Int>(count, 1, kMostOptions);
    // Options that cannot be described are left out, so a position in the result may differ from
    // the option's number; index keeps the number the library expects.
    for (int i = 1; i < count; ++i)
        if (std::optional<SaneOption> option = Describe(device, i)) options.push_back(std::move(*option));
    return options;
}

// The options are described afresh on each call, because setting one option can change the state
// or limits of others. The first option with the name decides the answer.
std::optional<std::string> SaneLibrary::OptionValue(void* device, const std::string& name) {
    for (const SaneOption& option : Options(device)) {
        if (option.name != name) continue;
        if (!option.active || !option.single) return std::nullopt;
        if (option.type == SaneOptionType::kString) {
            // The size checked when the option was described, never a second reading.
            std::string buffer(static_cast<std::size_t>(option.stringBytes) + 1, '\0');
            // The buffer has one zero byte beyond the option's size, so the text ends inside it
            // even if the library fills all the bytes it announced.
            if (Failed(entries_->control(device, option.index, SANE_ACTION_GET_VALUE, buffer.data(), nullptr), "get"))
                return std::nullopt;
            return std::string(buffer.c_str());
        }
        SANE_Word value = 0;
        if (option.type == SaneOptionType::kButton || option.type == SaneOptionType::kGroup) return std::nullopt;
        if (Failed(entries_->control(device, option.index, SANE_ACTION_GET_VALUE, &value, nullptr), "get"))
            return std::nullopt;
        if (option.type == SaneOptionType::kBool) return std::string(value ? "true" : "false");
        if (option.type == SaneOptionType::kInt) return std::to_string(value);
        char text[64];
        // %g gives at most six significant digits and drops trailing zeros: 1.5 becomes "1.5" and
        // 300.0 becomes "300".
        std::snprintf(text, sizeof text, "%g", SANE_UNFIX(value));
        return std::string(text);
    }
    return std::nullopt;
}

// Finds the option as OptionValue does, converts the text to the option's own type and hands it
// over. Text that does not fit the type is refused here, before the library sees it.
bool SaneLibrary::SetOption(void* device, const std::string& name, const std::string& value) {
    for (const SaneOption& option : Options(device)) {
        if (option.name != name) continue;
        if (!option.active || !option.settable || !option.single) {
            error_ = name + ": cannot be set";
            return false;
        }
        SANE_Int info = 0;
        switch (option.type) {
            case SaneOptionType::kString: {
                // The terminator must fit as well: a size of 5 takes "Gray" (4 + 1) and refuses
                // "Color" (5 + 1).
                if (value.size() + 1 > static_cast<std::size_t>(option.stringBytes)) {
                    error_ = name + ": value too long";
                    return false;
                }
                // The buffer has the full announced size, not just the text's length, because the
                // library may read all of it; the zero fill supplies the terminator.
                std::string buffer(static_cast<std::size_t>(option.stringBytes), '\0');
                std::memcpy(buffer.data(), value.c_str(), value.size());
                return !Failed(entries_->control(device, option.index, SANE_ACTION_SET_VALUE, buffer.data(), &info),
                               name.c_str());
            }
            case SaneOptionType::kBool:
            case SaneOptionType::kInt:
            case SaneOptionType::kFixed: {
                SANE_Word word = 0;
                if (option.type == SaneOptionType::kBool) {
                    if (value != "true" && value != "false") {
                        error_ = name + ": neither true nor false";
                        return false;
                    }
                    word = value == "true" ? SANE_TRUE : SANE_FALSE;
                } else {
                    char* end = nullptr;
                    const double number = std::strtod(value.c_str(), &end);
                    // A fixed-point word holds 16 integer bits.
                    const double largest = option.type == SaneOptionType::kFixed ? 32767.0 : 2147483647.0;
                    // Refuses text with no number, text after the number ("300dpi"), and the "inf"
                    // and "nan" that strtod accepts. The range is checked before the conversion
                    // below, which could not hold a larger number.
                    if (end == value.c_str() || *end || !std::isfinite(number) || std::fabs(number) > largest) {
                        error_ = name + ": not a number it holds";
                        return false;
                    }
                    // Fixed options are scaled, 1.5 to 98304; whole-number options are rounded,
                    // 299.5 to 300.
                    word = option.type == SaneOptionType::kFixed ? SANE_FIX(number)
                                                                  : static_cast<SANE_Word>(std::lround(number));
                }
                return !Failed(entries_->control(device, option.index, SANE_ACTION_SET_VALUE, &word, &info),
                               name.c_str());
            }
            default: return false;
        }
    }
    error_ = name + ": no such option";
    return false;
}

// Begins one frame, not a whole scan: after Read has answered kEnd, a device whose lastFrame was
// false needs another Start for the next frame.
bool SaneLibrary::Start(void* device) { return entries_ && device && !Failed(entries_->start(device), "sane_start"); }

// Before Start the numbers are only the device's estimate; after it they describe the frame being
// read. On failure frame is left as it was.
bool SaneLibrary::Parameters(void* device, SaneFrame& frame) {
    if (!entries_ || !device) return false;
    SANE_Parameters parameters{};
    if (Failed(entries_->parameters(device, &parameters), "sane_get_parameters")) return false;
    frame.format = static_cast<int>(parameters.format);
    frame.lastFrame = parameters.last_frame != SANE_FALSE;
    frame.bytesPerLine = parameters.bytes_per_line;
    frame.pixelsPerLine = parameters.pixels_per_line;
    frame.lines = parameters.lines;
    frame.depth = parameters.depth;
    return true;
}

// got is above 0 only with kData, but kData may also come with 0 bytes, so a reading loop must go
// by the result and not by got.
SaneReadResult SaneLibrary::Read(void* device, std::uint8_t* data, int capacity, int& got) {
    got = 0;
    if (!entries_ || !device || capacity < 1) return SaneReadResult::kFailed;
    SANE_Int length = 0;
    const SANE_Status status = entries_->read(device, data, capacity, &length);
    if (status == SANE_STATUS_EOF) return SaneReadResult::kEnd;
    if (Failed(status, "sane_read")) return SaneReadResult::kFailed;
    // The caller will use got bytes of data, so a length beyond capacity must not reach it.
    if (length < 0 || length > capacity) {
        error_ = "sane_read: a length outside the buffer";
        return SaneReadResult::kFailed;
    }
    got = length;
    return SaneReadResult::kData;
}

// Also belongs after the last frame of a finished scan, to let the device return to rest.
void SaneLibrary::Cancel(void* device) {
    if (entries_ && device) entries_->cancel(device);
}

}  // namespace canvora::platform
