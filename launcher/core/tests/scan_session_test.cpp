// The scanning session over the scanner library: the five states, Select
// Source and Acquire, scans of the library's test device in each of its
// modes (arriving on the worker), a forced read error, a scan stopped by
// closing, and a fake library that is missing, lacks an entry point or
// cannot open its device.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <future>
#include <map>

#include "launcher/core/scan_session.h"
#include "launcher/core/tests/scan_device.h"
#include "platform/loaded_module.h"

namespace canvora::launcher {
namespace {

using namespace std::chrono_literals;

// Drives ScanSession from loading the scanner library to a finished bitmap and back to the
// unloaded state. Acquire climbs to the state in which the scan window is shown, options are set
// there, StartScan delivers its result from a worker, and CloseAll goes back down. ScanOnce turns
// that delivery into a plain return value. Most tests use the library's test device, which finds
// its settings through an environment variable, so the fixture sets this before any session
// starts.
struct Size {
    int width = 0, height = 0;
};

// Reads width and height from the bitmap header at offsets 4 and 8. Data shorter than the 40-byte
// header gives 0 x 0, so a failed scan shows up as a wrong size and not as a read past the end.
Size BitmapSize(const std::vector<std::uint8_t>& bitmap) {
    Size size;
    if (bitmap.size() < 40) return size;
    std::memcpy(&size.width, bitmap.data() + 4, 4);
    std::memcpy(&size.height, bitmap.data() + 8, 4);
    return size;
}

// The horizontal resolution the picture's header names, per metre.
std::int32_t PelsPerMetreOf(const std::vector<std::uint8_t>& bitmap) {
    std::int32_t perMetre = 0;
    if (bitmap.size() >= 40) std::memcpy(&perMetre, bitmap.data() + 24, 4);
    return perMetre;
}

// One scan on the worker, waited for.
ScanResult ScanOnce(ScanSession& session) {
    // The promise is shared with the callback because the wait may give up first. A result that
    // arrives after the 30 seconds then still has a live promise to be stored in.
    auto arrived = std::make_shared<std::promise<ScanResult>>();
    std::future<ScanResult> result = arrived->get_future();
    // If the scan cannot start, the callback is not waited for and a default result is returned at
    // once.
    if (!session.StartScan([arrived](ScanResult r) { arrived->set_value(std::move(r)); })) return {};
    if (result.wait_for(30s) != std::future_status::ready) return {kScanFailed, {}, "no answer"};
    return result.get();
}

class ScanSessionTest : public ::testing::Test {
protected:
    // The library reads the folder when it starts, so the variable must be set before the first
    // test of the suite loads it.
    static void SetUpTestSuite() { testing::UseTestScanner(); }
};

TEST(ScanStates, EachStepMovesOneStateAndOnlyFromItsOwn) {
    // The three arrays run in parallel: step i leads from state from[i] to state after[i]. Loading
    // goes from 1 to 2, for example, and unloading from 2 back to 1. The loops try every step from
    // all five states, and from any state but its own a step must change nothing, even when it is
    // reported as successful.
    const ScanStep steps[] = {ScanStep::kLoad,      ScanStep::kStart,       ScanStep::kOpenDevice, ScanStep::kShowWindow,
                              ScanStep::kHideWindow, ScanStep::kCloseDevice, ScanStep::kStop,       ScanStep::kUnload};
    const int after[] = {2, 3, 4, 5, 4, 3, 2, 1};
    const int from[] = {1, 2, 3, 4, 5, 4, 3, 2};
    for (int i = 0; i < 8; ++i) {
        for (int state = 1; state <= 5; ++state) {
            const ScanState s = static_cast<ScanState>(state);
            EXPECT_EQ(StateAfter(s, steps[i], true), state == from[i] ? after[i] : state) << i << " from " << state;
            EXPECT_EQ(StateAfter(s, steps[i], false), state) << "a refused step leaves the state";
        }
    }
}

TEST(ScanStates, ARangeOffersTheUsualResolutions) {
    // The usual resolutions are filtered by the range. If none lies inside, the two ends are
    // offered, and a range whose ends are reversed gives an empty list.
    EXPECT_EQ(ResolutionSteps(1, 1200), (std::vector<int>{75, 100, 150, 200, 300, 400, 600, 1200}));
    EXPECT_EQ(ResolutionSteps(100, 300), (std::vector<int>{100, 150, 200, 300}));
    EXPECT_EQ(ResolutionSteps(10, 50), (std::vector<int>{10, 50})) << "none of the usual: the ends";
    EXPECT_TRUE(ResolutionSteps(50, 10).empty());
}

TEST_F(ScanSessionTest, EachModeOfTheTestDeviceArrivesAsAPictureOfItsSize) {
    // The device's page is 40 x 30 mm at 50 dpi: 78 x 59 pixels; its hand
    // scanner is 11 cm (216 pixels) wide and tells its length only at the end.
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> options;
        int width, height;
    };
    // Options are set by name on the open device, and an empty list means its defaults, which scan
    // in grey. The page is 40 / 25.4 x 50 = 78.7 pixels wide, cut to 78, and losing 7 pixels per
    // line leaves 71. A height of -1 marks the hand scanner, whose length is not fixed here and is
    // just checked to be more than 59.
    const Case cases[] = {
        {"grey 8-bit", {}, 78, 59},
        {"colour", {{"mode", "Color"}}, 78, 59},
        {"colour 16-bit", {{"mode", "Color"}, {"depth", "16"}}, 78, 59},
        {"line art", {{"depth", "1"}}, 78, 59},
        {"grid", {{"test-picture", "Grid"}}, 78, 59},
        {"grid in colour line art", {{"test-picture", "Grid"}, {"mode", "Color"}, {"depth", "1"}}, 78, 59},
        {"grid in colour 16-bit", {{"test-picture", "Grid"}, {"mode", "Color"}, {"depth", "16"}}, 78, 59},
        {"three-pass", {{"mode", "Color"}, {"three-pass", "true"}, {"three-pass-order", "BGR"}}, 78, 59},
        {"hand scanner", {{"hand-scanner", "true"}}, 216, -1},
        {"padded lines", {{"ppl-loss", "7"}}, 71, 59},
    };
    std::map<std::string, std::vector<std::uint8_t>> pictures;
    for (const Case& c : cases) {
        // A new session for each case keeps the options of one case from reaching the next.
        ScanSession session;
        ASSERT_TRUE(session.Acquire()) << session.Error();
        ASSERT_EQ(session.State(), kScanWindowShown);
        for (const auto& [name, value] : c.options) ASSERT_TRUE(session.SetOption(name, value)) << c.what << name;
        ScanResult result = ScanOnce(session);
        ASSERT_EQ(result.code, kScanImageArrived) << c.what << ": " << result.error;
        const Size size = BitmapSize(result.bitmap);
        EXPECT_EQ(size.width, c.width) << c.what;
        // The header counts pixels per metre: 50 / 0.0254 = 1968.5, rounded to 1969.
        EXPECT_EQ(PelsPerMetreOf(result.bitmap), 1969) << c.what << ": the picture keeps the device's 50 dpi";
        if (c.height > 0)
            EXPECT_EQ(size.height, c.height) << c.what;
        else
            EXPECT_GT(size.height, 59) << c.what;
        // The bitmap is moved out after the last check that reads it, and kept under the case's
        // name for the comparisons after the loop.
        pictures[c.what] = std::move(result.bitmap);
        EXPECT_TRUE(session.CloseAll());
        EXPECT_EQ(session.State(), kScanUnloaded);
    }
    // Three frames make the same picture as one interleaved frame.
    EXPECT_EQ(pictures["three-pass"], pictures["colour"]);
    // These two comparisons guard the equal ones: if the options had no effect, all pictures would
    // be alike and the equalities would prove nothing.
    EXPECT_NE(pictures["colour"], pictures["grey 8-bit"]);
    EXPECT_NE(pictures["line art"], pictures["grey 8-bit"]);
    // The device draws its grid alike at every depth.
    EXPECT_EQ(pictures["grid in colour line art"], pictures["grid"]);
    EXPECT_EQ(pictures["grid in colour 16-bit"], pictures["grid"]);
}

TEST_F(ScanSessionTest, TheWindowStaysForASecondScanUntilItCloses) {
    ScanSession session;
    ASSERT_TRUE(session.Acquire());
    // The choices are read from the open device, so the session must have been acquired first.
    const ScanChoices choices = session.Choices();
    EXPECT_EQ(choices.modes, (std::vector<std::string>{"Gray", "Color"}));
    EXPECT_EQ(choices.mode, "Gray");
    EXPECT_EQ(choices.resolution, 50);
    EXPECT_NE(std::find(choices.resolutions.begin(), choices.resolutions.end(), 50), choices.resolutions.end());
    EXPECT_TRUE(session.SetMode("Color"));
    EXPECT_TRUE(session.SetResolution(100));
    EXPECT_EQ(session.Choices().mode, "Color");
    const ScanResult first = ScanOnce(session);
    // The second scan runs without another Acquire: a finished scan leaves the device open and the
    // window shown, with mode and resolution as they were set.
    const ScanResult second = ScanOnce(session);
    EXPECT_EQ(first.code, kScanImageArrived);
    EXPECT_EQ(second.code, kScanImageArrived);
    // At 100 dpi the 40 mm page is 157.48 pixels wide, cut to 157, and 100 / 0.0254 gives 3937
    // pixels per metre.
    EXPECT_EQ(BitmapSize(second.bitmap).width, 157);
    EXPECT_EQ(PelsPerMetreOf(second.bitmap), 3937) << "scanned at 100 dpi";
    EXPECT_EQ(session.State(), kScanWindowShown);
    EXPECT_FALSE(session.Acquire()) << "only from the first state";
    EXPECT_TRUE(session.CloseAll());
    EXPECT_FALSE(session.SetMode("Gray")) << "no device once closed";
}

TEST_F(ScanSessionTest, AReadErrorIsAFailedTransfer) {
    ScanSession session;
    ASSERT_TRUE(session.Acquire());
    // This option makes the test device return the named status when it is read. The session must
    // then deliver a result with no bitmap and an error that names the failing call.
    ASSERT_TRUE(session.SetOption("read-return-value", "SANE_STATUS_IO_ERROR"));
    const ScanResult result = ScanOnce(session);
    EXPECT_EQ(result.code, kScanFailed);
    EXPECT_TRUE(result.bitmap.empty());
    EXPECT_NE(result.error.find("sane_read"), std::string::npos) << result.error;
}

TEST_F(ScanSessionTest, ClosingStopsTheScanThatRuns) {
    ScanSession session;
    ASSERT_TRUE(session.Acquire());
    // A slow device: a long wait after each of many small reads.
    ASSERT_TRUE(session.SetOption("read-limit", "true"));
    // The delays have to be set before the scan starts, so that it is still running when CloseAll
    // is called.
    ASSERT_TRUE(session.SetOption("read-delay", "true"));
    ASSERT_TRUE(session.SetOption("read-delay-duration", "200000"));
    auto arrived = std::make_shared<std::promise<ScanResult>>();
    std::future<ScanResult> result = arrived->get_future();
    ASSERT_TRUE(session.StartScan([arrived](ScanResult r) { arrived->set_value(std::move(r)); }));
    EXPECT_TRUE(session.Scanning());
    // The second start is refused while the first runs, so the empty callback is not called.
    EXPECT_FALSE(session.StartScan(nullptr)) << "one scan at a time";
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(session.CloseAll());
    // The time limit shows that closing cuts the scan short instead of waiting for the slow device
    // to finish.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
    // A wait of zero seconds means the result must already be there when CloseAll returns. The
    // stopped scan still calls its callback, with the code for a failed transfer, so a caller
    // waiting for an answer is not left hanging.
    ASSERT_EQ(result.wait_for(0s), std::future_status::ready);
    EXPECT_EQ(result.get().code, kScanFailed);
}

TEST_F(ScanSessionTest, SelectSourceListsTheDevicesAndTheChoiceHolds) {
    ScanSession session;
    std::vector<std::string> listed;
    // The callback gets the list of devices and returns the index of the one chosen; 1 picks the
    // second, "test:1". The library is needed just for the listing, so the session is unloaded
    // again afterwards.
    EXPECT_TRUE(session.SelectSource([&](const std::vector<platform::SaneDevice>& devices) {
        for (const platform::SaneDevice& device : devices) listed.push_back(device.name);
        return 1;
    }));
    EXPECT_EQ(listed, (std::vector<std::string>{"test:0", "test:1"}));
    EXPECT_EQ(session.State(), kScanUnloaded);
    EXPECT_EQ(session.ChosenDevice(), "test:1");
    // An index of -1 or one past the two devices makes SelectSource fail, and the earlier choice
    // is kept.
    EXPECT_FALSE(session.SelectSource([](const auto&) { return -1; })) << "cancelled";
    EXPECT_FALSE(session.SelectSource([](const auto&) { return 2; })) << "not a device";
    EXPECT_EQ(session.ChosenDevice(), "test:1");
    ASSERT_TRUE(session.Acquire());
    EXPECT_TRUE(session.CloseAll());
}

TEST_F(ScanSessionTest, ALibraryThatIsMissingOrIncompleteIsNotAvailable) {
    // Both kinds of failure must look alike to the caller: Init and Acquire fail, the state stays
    // unloaded and there is an error text. One library cannot be found, and the other loads but
    // lacks an entry point.
    for (const std::string& library : {std::string("libsane-not-here.so.1"), testing::FakeScannerLibraryWithoutRead()}) {
        ScanSession session(library);
        EXPECT_FALSE(session.Init()) << library;
        EXPECT_FALSE(session.IsAvailable());
        EXPECT_FALSE(session.Acquire());
        EXPECT_EQ(session.State(), kScanUnloaded);
        EXPECT_FALSE(session.Error().empty());
    }
    ScanSession incomplete(testing::FakeScannerLibraryWithoutRead());
    incomplete.Init();
    // For the incomplete library the error has to name the entry point that is absent.
    EXPECT_NE(incomplete.Error().find("sane_read"), std::string::npos) << incomplete.Error();
}

TEST_F(ScanSessionTest, ADeviceThatCannotOpenLeavesEverythingClosed) {
    ScanSession session(testing::FakeScannerLibrary());
    // The library itself is complete, so it counts as available although its device cannot be
    // opened. Availability therefore does not promise that Acquire will succeed.
    EXPECT_TRUE(session.IsAvailable());
    // Acquire fails midway, after the library was loaded, so it has to undo the steps already
    // taken. The state and the module check below show that nothing is left behind.
    EXPECT_FALSE(session.Acquire());
    EXPECT_EQ(session.State(), kScanUnloaded);
    EXPECT_NE(session.Error().find("sane_open"), std::string::npos) << session.Error();
    EXPECT_FALSE(platform::IsModuleLoaded(testing::FakeScannerLibrary())) << "unloaded again";
}

TEST_F(ScanSessionTest, AvailabilityIsProbedOnce) {
    ScanSession session;
    EXPECT_TRUE(session.IsAvailable());
    // Probing loads the library just for the test and leaves the session in its first state.
    EXPECT_EQ(session.State(), kScanUnloaded);
    unsetenv("SANE_CONFIG_DIR");
    // The folder now points nowhere, so a second probe would run under different settings. The
    // answer must come from the first one.
    setenv("SANE_CONFIG_DIR", "/nonexistent-folder", 1);
    EXPECT_TRUE(session.IsAvailable()) << "the answer is kept";
    // The environment belongs to the whole process, so the test folder is put back for whatever
    // runs next.
    testing::UseTestScanner();
}

}  // namespace
}  // namespace canvora::launcher
