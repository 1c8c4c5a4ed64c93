/*
 * Checks both ways a ShowMessageBox call is answered: by a MessageRecorder while one is alive, and
 * by the default that prints to stderr when there is none.
 */
#include <gtest/gtest.h>

#include "platform/message_hook.h"
#include "platform/message_recorder.h"

using namespace canvora::platform;

TEST(MessageHook, RecorderSeesBoxesAndAnswers) {
    MessageRecorder recorder;
    // With no answer set, RetryCancel yields Retry; after AnswerWith the same buttons yield
    // Cancel.
    EXPECT_EQ(ShowMessageBox("Caption", "Text", MessageIcon::Warning, MessageButtons::RetryCancel),
              kAnswerRetry);
    recorder.AnswerWith(kAnswerCancel);
    EXPECT_EQ(ShowMessageBox("Caption", "Again", MessageIcon::Warning, MessageButtons::RetryCancel),
              kAnswerCancel);
    auto seen = recorder.Messages();
    // Asserted, not expected, because the lines below index both entries.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].caption, "Caption");
    EXPECT_EQ(seen[1].text, "Again");
    EXPECT_EQ(seen[0].icon, MessageIcon::Warning);
}

TEST(MessageHook, DefaultPrintsAndReturnsTheDefaultButton) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(ShowMessageBox("Cap", "Hello", MessageIcon::None, MessageButtons::YesNo), kAnswerYes);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Hello"), std::string::npos);
}
