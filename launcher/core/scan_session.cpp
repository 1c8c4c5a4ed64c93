/*
 * Takes a scanner library through a ladder of five states and turns one transfer into a bitmap.
 * Each change of state goes through Step, which checks the state against RuleOf, runs the library
 * call and lets StateAfter decide where the session lands. A step out of place is refused, so a
 * whole climb or descent can be issued without testing each result. The transfer runs on
 * ScanWorker's thread and shares the library and the device handle with the session. That is why
 * options are refused while a scan runs, and why HideWindow ends the scan before the device can be
 * closed.
 */
#include "launcher/core/scan_session.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <utility>

#include "launcher/core/scan_frames.h"

namespace canvora::launcher {

namespace {

// Read this much at a time.
constexpr int kReadChunk = 64 * 1024;

}  // namespace

// Steps up and down mirror each other: kOpenDevice goes from 3 to 4, kCloseDevice from 4 to 3.
ScanStepRule RuleOf(ScanStep step) {
    switch (step) {
        case ScanStep::kLoad: return {kScanUnloaded, kScanLoaded};
        case ScanStep::kStart: return {kScanLoaded, kScanStarted};
        case ScanStep::kOpenDevice: return {kScanStarted, kScanDeviceOpen};
        case ScanStep::kShowWindow: return {kScanDeviceOpen, kScanWindowShown};
        case ScanStep::kHideWindow: return {kScanWindowShown, kScanDeviceOpen};
        case ScanStep::kCloseDevice: return {kScanDeviceOpen, kScanStarted};
        case ScanStep::kStop: return {kScanStarted, kScanLoaded};
        case ScanStep::kUnload: return {kScanLoaded, kScanUnloaded};
    }
    // Only a value outside the enum gets here; with equal ends the rule moves no state.
    return {kScanUnloaded, kScanUnloaded};
}

// kStart in state 2 gives 3 on success and 2 on failure; in state 4 it gives 4 whatever succeeded
// says.
ScanState StateAfter(ScanState state, ScanStep step, bool succeeded) {
    const ScanStepRule rule = RuleOf(step);
    return state == rule.from && succeeded ? rule.to : state;
}

// 50..600 gives 75, 100, 150, 200, 300, 400 and 600. The ends themselves are offered only when no
// usual value lies in the range.
std::vector<int> ResolutionSteps(double minimum, double maximum) {
    static constexpr int kUsual[] = {75, 100, 150, 200, 300, 400, 600, 1200, 2400, 4800};
    std::vector<int> steps;
    for (const int dpi : kUsual)
        if (dpi >= minimum && dpi <= maximum) steps.push_back(dpi);
    // A reversed range, or one that ends below 1, gives an empty list.
    if (steps.empty() && maximum >= 1 && maximum >= minimum) {
        // The low end is rounded up and the high end truncated: 110.5..140.7 offers 111 and 140,
        // while 120..120 offers 120 once.
        steps.push_back(static_cast<int>(std::ceil(std::max(minimum, 1.0))));
        if (static_cast<int>(maximum) > steps.front()) steps.push_back(static_cast<int>(maximum));
    }
    return steps;
}

// The outer loop runs once per frame, since a SANE device may send the colours of one picture as
// separate frames; ScanAssembly decides when the picture is whole.
ScanResult TransferScan(platform::SaneLibrary& library, void* device, const std::atomic<bool>& stop) {
    ScanResult result;
    // Each failure leaves through here, so the device is cancelled in every case. The message is
    // taken by value and thus copied before Cancel runs.
    const auto fail = [&](std::string why) {
        library.Cancel(device);
        result.code = kScanFailed;
        result.error = std::move(why);
        return std::move(result);
    };
    // The resolution the device scans at, for the picture's header; read
    // before the transfer, as the device may not answer during it.
    const std::string resolution = library.OptionValue(device, platform::kSaneResolutionOption).value_or("0");
    const double dpi = std::atof(resolution.c_str());
    ScanAssembly assembly;
    std::vector<std::uint8_t> chunk(kReadChunk);
    while (!assembly.Complete()) {
        // A stop is noticed between frames here and before each read below; a library call in
        // progress has to return first.
        if (stop) return fail("the scan was stopped");
        if (!library.Start(device)) return fail(library.Error());
        platform::SaneFrame frame;
        if (!library.Parameters(device, frame)) return fail(library.Error());
        if (!assembly.BeginFrame(frame)) return fail(assembly.Error());
        for (;;) {
            if (stop) return fail("the scan was stopped");
            int got = 0;
            const platform::SaneReadResult read = library.Read(device, chunk.data(), kReadChunk, got);
            if (read == platform::SaneReadResult::kEnd) break;
            if (read == platform::SaneReadResult::kFailed) return fail(library.Error());
            // A read may fill only part of the chunk, so just the bytes it reported are passed on.
            if (!assembly.Add({chunk.data(), static_cast<std::size_t>(got)})) return fail(assembly.Error());
        }
        if (!assembly.EndFrame()) return fail(assembly.Error());
        // Without this test the loop would ask for another frame after the device has announced
        // its last.
        if (!assembly.Complete() && frame.lastFrame) return fail("the last frame came before the picture was whole");
    }
    // Back to idle for the next scan.
    library.Cancel(device);
    result.code = kScanImageArrived;
    // The range is tested before rounding, so the result fits an int. Text that atof can't read
    // counts as 0 and is passed on as 0.
    result.bitmap = assembly.TakeBitmap(dpi >= 1 && dpi <= 1e5 ? static_cast<int>(std::lround(dpi)) : 0);
    return result;
}

// The thread keeps a reference to library and the bare device handle, so both must stay valid
// until it has been joined.
bool ScanWorker::Start(platform::SaneLibrary& library, void* device, std::function<void(ScanResult)> done) {
    if (running_) return false;
    // A finished scan leaves its thread joinable, and assigning over a joinable std::thread ends
    // the program.
    Join();
    // Cleared only after the join, so an earlier Stop doesn't end the new scan. running_ is set
    // before the thread exists, so a second Start is refused at once.
    stop_ = false;
    running_ = true;
    thread_ = std::thread([this, &library, device, done = std::move(done)] {
        ScanResult result;
        try {
            result = TransferScan(library, device, stop_);
        } catch (const std::exception& failure) {
            // Nothing leaves the thread: the scan is a failed one.
            library.Cancel(device);
            result = {kScanFailed, {}, failure.what()};
        }
        // Cleared before done is called, so done already sees no scan running. The thread lives
        // until done returns: done must not call Start, Stop or Join here, as a thread can't join
        // itself.
        running_ = false;
        if (done) done(std::move(result));
    });
    return true;
}

void ScanWorker::Stop() {
    // The worker cancels at its next read: backends are not all safe to
    // cancel from another thread while they read.
    stop_ = true;
    // This waits for the done callback too, so the caller must not hold a lock that done needs.
    Join();
}

void ScanWorker::Join() {
    // Not joinable before the first scan or after an earlier join, which makes repeated calls
    // harmless.
    if (thread_.joinable()) thread_.join();
}

ScanSession::ScanSession(std::string library) : libraryName_(std::move(library)) {}

ScanSession::~ScanSession() { CloseAll(); }

// False means either that the step was out of place, with action never called, or that action
// failed. Only a failing action can set error_.
bool ScanSession::Step(ScanStep step, const std::function<bool()>& action) {
    if (state_ != RuleOf(step).from) return false;
    const bool succeeded = action();
    state_ = StateAfter(state_, step, succeeded);
    return succeeded;
}

bool ScanSession::Load() {
    return Step(ScanStep::kLoad, [this] {
        if (library_.Load(libraryName_)) return true;
        error_ = library_.Error();
        return false;
    });
}

bool ScanSession::Start() {
    return Step(ScanStep::kStart, [this] {
        if (library_.Init()) return true;
        error_ = library_.Error();
        return false;
    });
}

// A refused open leaves device_ null and the state at 3, so CloseDevice will then skip its call.
bool ScanSession::OpenDevice() {
    return Step(ScanStep::kOpenDevice, [this] {
        device_ = library_.Open(chosen_);
        if (!device_) error_ = library_.Error();
        return device_ != nullptr;
    });
}

// Makes no library call; it only records state 5, which choices, options and scans require.
bool ScanSession::ShowWindow() {
    return Step(ScanStep::kShowWindow, [] { return true; });
}

bool ScanSession::HideWindow() {
    return Step(ScanStep::kHideWindow, [this] {
        // The worker is joined while the state is still 5, so CloseDevice can't run during a read.
        worker_.Stop();
        return true;
    });
}

bool ScanSession::CloseDevice() {
    return Step(ScanStep::kCloseDevice, [this] {
        // The member is null before Close is called, so the old handle can't be used or closed
        // again through it.
        library_.Close(std::exchange(device_, nullptr));
        return true;
    });
}

bool ScanSession::Stop() {
    return Step(ScanStep::kStop, [this] {
        library_.Exit();
        return true;
    });
}

bool ScanSession::Unload() {
    return Step(ScanStep::kUnload, [this] {
        library_.Unload();
        return true;
    });
}

// Unload needs no test of loaded: after a failed Load the state is still 1 and the step is
// refused.
bool ScanSession::Init() {
    if (state_ != kScanUnloaded) return false;
    const bool loaded = Load();
    Unload();
    return loaded;
}

// The first call belongs in state 1, where Init can run. Its answer is kept either way, so a
// failed probe isn't repeated.
bool ScanSession::IsAvailable() {
    if (probed_) return available_;
    probed_ = true;
    if (Init()) {
        Load();
        Start();
        // Read before Stop, which takes the state down again.
        available_ = state_ == kScanStarted;
        Stop();
        Unload();
    }
    return available_;
}

// Only the device's name is kept, as the library is unloaded on return; OpenDevice later opens by
// that name.
bool ScanSession::SelectSource(const std::function<int(const std::vector<platform::SaneDevice>&)>& choose) {
    if (state_ != kScanUnloaded) return false;
    bool chosen = false;
    if (Load() && Start()) {
        const std::vector<platform::SaneDevice> devices = library_.Devices();
        const int index = choose ? choose(devices) : -1;
        // Any index outside the list counts as cancelling and leaves the earlier choice in place.
        if (index >= 0 && index < static_cast<int>(devices.size())) {
            chosen_ = devices[static_cast<std::size_t>(index)].name;
            chosen = true;
        }
    }
    Stop();
    Unload();
    return chosen;
}

// If Start fails at state 2, OpenDevice and ShowWindow are refused, error_ keeps the message from
// Start, and CloseAll has only Unload left to do.
bool ScanSession::Acquire() {
    if (state_ != kScanUnloaded) return false;
    Load();
    Start();
    OpenDevice();
    ShowWindow();
    if (state_ == kScanWindowShown) return true;
    CloseAll();
    return false;
}

// From state 3, HideWindow and CloseDevice are refused, Stop goes to 2 and Unload to 1. The order
// must run from the top state down.
bool ScanSession::CloseAll() {
    HideWindow();
    CloseDevice();
    Stop();
    Unload();
    return state_ == kScanUnloaded;
}

ScanChoices ScanSession::Choices() {
    ScanChoices choices;
    if (state_ != kScanWindowShown || Scanning()) return choices;
    for (const platform::SaneOption& option : library_.Options(device_)) {
        // What remains are options that can be changed now and hold a single value.
        if (!option.active || !option.settable || !option.single) continue;
        if (option.name == platform::kSaneModeOption && option.type == platform::SaneOptionType::kString) {
            choices.modes = option.choices;
            choices.mode = library_.OptionValue(device_, option.name).value_or("");
        } else if (option.name == platform::kSaneResolutionOption &&
                   (option.type == platform::SaneOptionType::kInt || option.type == platform::SaneOptionType::kFixed)) {
            if (option.hasRange)
                choices.resolutions = ResolutionSteps(option.minimum, option.maximum);
            else
                for (const double value : option.values)
                    if (value >= 1 && value <= 1e5) choices.resolutions.push_back(static_cast<int>(std::lround(value)));
            const std::string now = library_.OptionValue(device_, option.name).value_or("0");
            choices.resolution = static_cast<int>(std::lround(std::atof(now.c_str())));
            // The current value joins the list when it is missing: at 240 with a range of 75..600,
            // it is sorted in between 200 and 300. A value of 0 means unknown and isn't added.
            if (choices.resolution > 0 &&
                std::find(choices.resolutions.begin(), choices.resolutions.end(), choices.resolution) ==
                    choices.resolutions.end()) {
                choices.resolutions.push_back(choices.resolution);
                std::sort(choices.resolutions.begin(), choices.resolutions.end());
            }
        }
    }
    return choices;
}

// A refusal because of the state or a running scan leaves error_ as it was; only the library's own
// refusal replaces it.
bool ScanSession::SetOption(const std::string& name, const std::string& value) {
    if (state_ != kScanWindowShown || Scanning()) return false;
    if (library_.SetOption(device_, name, value)) return true;
    error_ = library_.Error();
    return false;
}

bool ScanSession::SetMode(const std::string& mode) { return SetOption(platform::kSaneModeOption, mode); }

bool ScanSession::SetResolution(int dpi) { return SetOption(platform::kSaneResolutionOption, std::to_string(dpi)); }

bool ScanSession::StartScan(std::function<void(ScanResult)> done) {
    if (state_ != kScanWindowShown) return false;
    return worker_.Start(library_, device_, std::move(done));
}

}  // namespace canvora::launcher
