/*
 * Checks that debug messages arrive formatted in a recorded box, that Cancel silences later ones,
 * and that overlong text is cut. The on/off switch is shared by all callers, so each test sets it
 * first.
 */
#include <gtest/gtest.h>

#include "support/debug_message.h"
#include "platform/message_recorder.h"

using namespace canvora::support;

TEST(DebugMessage, CancelSilencesTheDeliverable) {
    SetDebugMessages(true);
    canvora::platform::MessageRecorder recorder;
    EXPECT_EQ(DebugMessage("value %d", 7), 1);
    recorder.AnswerWith(canvora::platform::kAnswerCancel);
    // This call still shows its box and receives the Cancel; the third shows none, hence two
    // boxes.
    EXPECT_EQ(DebugMessage("second"), 0);
    EXPECT_EQ(DebugMessage("third"), 0);
    auto boxes = recorder.Messages();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].caption, "Debug");
    EXPECT_EQ(boxes[0].text, "value 7");
    EXPECT_EQ(boxes[0].buttons, canvora::platform::MessageButtons::RetryCancel);
    EXPECT_FALSE(DebugMessagesOn());
    SetDebugMessages(true);
}

TEST(DebugMessage, LongTextIsCutNotOverrun) {
    SetDebugMessages(true);
    canvora::platform::MessageRecorder recorder;
    std::string longText(10000, 'x');
    DebugMessage("%s", longText.c_str());
    ASSERT_EQ(recorder.Messages().size(), 1u);
    EXPECT_EQ(recorder.Messages()[0].text.size(), 6399u);
}
