// The conversation with the scanner library as five states, loaded only
// while it is needed: 1 library not loaded, 2 loaded, 3 started (sane_init),
// 4 a device open, 5 the scan window shown. Each step does its part only in
// the state it needs and leaves the state as it was when the library refuses
// it. The device chosen with Select Source holds for the run; without a
// choice the library's first device is opened.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/sane_library.h"

namespace canvora::launcher {

enum ScanState { kScanUnloaded = 1, kScanLoaded = 2, kScanStarted = 3, kScanDeviceOpen = 4, kScanWindowShown = 5 };

enum class ScanStep { kLoad, kStart, kOpenDevice, kShowWindow, kHideWindow, kCloseDevice, kStop, kUnload };

// The state a step needs, and the state after it succeeded.
struct ScanStepRule {
    ScanState from;
    ScanState to;
};
ScanStepRule RuleOf(ScanStep step);
// The state after step from state: unchanged when the state is not the one
// the step needs or the step failed.
ScanState StateAfter(ScanState state, ScanStep step, bool succeeded);

// What the scan window offers of the device: its modes and resolutions,
// each with the current one; empty when the device has no such option.
struct ScanChoices {
    std::vector<std::string> modes;
    std::string mode;
    std::vector<int> resolutions;  // a range is offered as a few common steps within it
    int resolution = 0;
};
// Resolutions a range offers: its ends and the usual steps between them.
std::vector<int> ResolutionSteps(double minimum, double maximum);

// One scan of the open device: every frame read and assembled. Code 2 with
// the 24-bit packed bitmap, or code 4 with why it failed.
struct ScanResult {
    int code = 4;
    std::vector<std::uint8_t> bitmap;
    std::string error;
};
inline constexpr int kScanImageArrived = 2;
inline constexpr int kScanWindowClosed = 3;
inline constexpr int kScanFailed = 4;

// Reads one scan (sane_start per frame, sane_read to each frame's end,
// sane_cancel at the end). stop asks it to end early (a failed transfer).
ScanResult TransferScan(platform::SaneLibrary& library, void* device, const std::atomic<bool>& stop);

// One scan at a time on a thread of its own; done is called on that thread
// with the result. Stop ends the scan that runs and waits for it.
class ScanWorker {
public:
    ScanWorker() = default;
    ~ScanWorker() { Stop(); }
    ScanWorker(const ScanWorker&) = delete;
    ScanWorker& operator=(const ScanWorker&) = delete;

    // False while a scan runs.
    bool Start(platform::SaneLibrary& library, void* device, std::function<void(ScanResult)> done);
    bool Running() const { return running_; }
    // Has the scan that runs cancelled after its current read, and waits for it.
    void Stop();
    // Joins a thread whose scan has ended.
    void Join();

private:
    std::thread thread_;
    std::atomic<bool> running_{false};
    std::atomic<bool> stop_{false};
};

class ScanSession {
public:
    // library: the scanner library's name or path (tests name their own).
    explicit ScanSession(std::string library = platform::kSaneSystemLibrary);
    ~ScanSession();
    ScanSession(const ScanSession&) = delete;
    ScanSession& operator=(const ScanSession&) = delete;

    ScanState State() const { return state_; }
    // In state 1: loads and unloads the library; whether it loaded.
    bool Init();
    // Whether the library loads and starts: probed once, then remembered.
    bool IsAvailable();
    // In state 1: lists the devices and lets choose pick one (its index, or
    // -1 to cancel); true when one was chosen. Back in state 1 after.
    bool SelectSource(const std::function<int(const std::vector<platform::SaneDevice>&)>& choose);
    const std::string& ChosenDevice() const { return chosen_; }
    // In state 1: up to the open device and the window shown (state 5);
    // false, back in state 1, when the library or the device fails.
    bool Acquire();
    // Down to state 1 from any state (a scan that runs is stopped first);
    // true when there.
    bool CloseAll();

    // The open device's choices, and setting one (state 5, no scan running).
    ScanChoices Choices();
    bool SetMode(const std::string& mode);
    bool SetResolution(int dpi);
    bool SetOption(const std::string& name, const std::string& value);

    // In state 5: one scan on the worker; done gets its result on the
    // worker's thread. False while a scan runs.
    bool StartScan(std::function<void(ScanResult)> done);
    bool Scanning() const { return worker_.Running(); }

    // The library and the open device, for the transfer; null device below state 4.
    platform::SaneLibrary& Library() { return library_; }
    void* Device() const { return device_; }
    const std::string& Error() const { return error_; }

private:
    bool Step(ScanStep step, const std::function<bool()>& action);
    bool Load();
    bool Start();
    bool OpenDevice();
    bool ShowWindow();
    bool HideWindow();
    bool CloseDevice();
    bool Stop();
    bool Unload();

    std::string libraryName_;
    platform::SaneLibrary library_;
    ScanState state_ = kScanUnloaded;
    bool probed_ = false;
    bool available_ = false;
    std::string chosen_;
    void* device_ = nullptr;
    std::string error_;
    ScanWorker worker_;
};

}  // namespace canvora::launcher
