// The progress report both generations make, and a step's equal parts.
#include <gtest/gtest.h>

#include <vector>

#include "engine/frame/progress_report.h"
#include "engine/frame/progress_span.h"

namespace {

// One message as the window got it; sent tells the send route from the post route.
struct Seen {
    std::uintptr_t wParam;
    std::intptr_t percent;
    bool sent;
};

// Records messages in place of a real window. The endpoint holds this object's address, so a
// copied or moved Window would still report into the old one.
struct Window {
    std::vector<Seen> seen;
    canvora::platform::WindowEndpoint endpoint{this, &Send, &Post};
    static std::intptr_t Send(void* self, std::uint32_t, std::uintptr_t w, std::intptr_t l) {
        static_cast<Window*>(self)->seen.push_back({w, l, true});
        return 0;
    }
    static int Post(void* self, std::uint32_t, std::uintptr_t w, std::intptr_t l) {
        static_cast<Window*>(self)->seen.push_back({w, l, false});
        return 1;
    }
};

// The record points at the window's endpoint, so the window must outlive it. The running and final
// wParam differ (1 and 9) so that a test can see which one went out.
KaParam RecordFor(Window& window, std::uint32_t flags) {
    KaParam record{};
    record.hwnd = &window.endpoint;
    record.flags = flags;
    record.message = 0x464;
    record.progressWParam = 1;
    record.finalWParam = 9;
    return record;
}

// A painter base as the span sees it.
struct Expert {
    int percent = 0;
    std::vector<int> reported;
    bool cancelled = false;
    // Logs the percent before answering, so a cancelled step leaves its last report in the list
    // too.
    int Progress() {
        reported.push_back(percent);
        return cancelled ? 0 : 1;
    }
};

}  // namespace

TEST(ReportProgress, SendsOrPostsThePercentAndTheFinalWParamFrom100) {
    struct Case {
        std::uint32_t flags;
        int percent;
        std::uintptr_t wParam;
        std::intptr_t reported;
        bool sent;
    };
    // 99 is the last percent with the running wParam. 100 switches to the final one, and 130 does
    // the same but is reported as 100.
    const Case cases[] = {
        {kKaSendProgress, 40, 1, 40, true},
        {0, 40, 1, 40, false},
        {kKaSendProgress, 99, 1, 99, true},
        {kKaSendProgress, 100, 9, 100, true},
        {0, 130, 9, 100, false},
    };
    for (const Case& c : cases) {
        Window window;
        const KaParam record = RecordFor(window, c.flags);
        int percent = c.percent;
        int cancel = 0;
        EXPECT_EQ(canvora::engine::ReportProgress(record, percent, &cancel), 1);
        ASSERT_EQ(window.seen.size(), 1u);
        EXPECT_EQ(window.seen[0].wParam, c.wParam) << c.percent;
        EXPECT_EQ(window.seen[0].percent, c.reported) << c.percent;
        EXPECT_EQ(window.seen[0].sent, c.sent) << c.percent;
        // The caller's variable is capped as well: 130 comes back as 100, while 40 stays 40.
        EXPECT_EQ(percent, std::min(c.percent, 100));
    }
}

TEST(ReportProgress, ReadsTheCancelWordWithAndWithoutAWindow) {
    Window window;
    KaParam record = RecordFor(window, kKaSendProgress);
    int percent = 10;
    int cancel = 1;
    EXPECT_EQ(canvora::engine::ReportProgress(record, percent, &cancel), 0);
    EXPECT_EQ(window.seen.size(), 1u) << "the report goes before the look at the word";
    // Either a zero message or a null window is enough to keep the report from going out, yet the
    // set cancel word still gives 0 both times.
    record.message = 0;
    EXPECT_EQ(canvora::engine::ReportProgress(record, percent, &cancel), 0);
    record.hwnd = nullptr;
    record.message = 0x464;
    EXPECT_EQ(canvora::engine::ReportProgress(record, percent, &cancel), 0);
    EXPECT_EQ(window.seen.size(), 1u);
    EXPECT_EQ(canvora::engine::ReportProgress(record, percent, nullptr), 1) << "no word: never cancelled";
}

TEST(ProgressSpan, EqualIntegerPartsThatLandOnTheTarget) {
    Expert expert;
    expert.percent = 30;
    // (60 - 30) / 4 truncates to 7, so four parts only reach 58; Finish makes up the 2 lost to
    // rounding.
    canvora::engine::ProgressSpan<Expert> span(expert, 60, 4);  // parts of 7
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(span.Advance());
    EXPECT_EQ(expert.reported, (std::vector<int>{37, 44, 51, 58}));
    span.Finish();
    EXPECT_EQ(expert.percent, 60);
    EXPECT_EQ(expert.reported.size(), 4u) << "Finish does not report";

    Expert stopped;
    stopped.cancelled = true;
    // Zero parts are divided as one, so a single Advance covers all 100. The percent is moved
    // before the report, which is why it reads 100 although the run was cancelled.
    canvora::engine::ProgressSpan<Expert> cancelled(stopped, 100, 0);  // no parts: one whole part
    EXPECT_FALSE(cancelled.Advance());
    EXPECT_EQ(stopped.percent, 100);
}
