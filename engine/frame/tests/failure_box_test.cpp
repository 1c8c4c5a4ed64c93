// The warning box of a failed run, as both painter generations show it.
#include <gtest/gtest.h>

#include <string>

#include "engine/frame/failure_box.h"
#include "platform/message_recorder.h"

namespace {

using canvora::engine::FailureText;

TEST(FailureBox, NamesTheCodeTheStepAndTheTagWhenThereIsOne) {
    struct Case {
        int code;
        int step;
        const char* tag;
        const char* text;
    };
    // Codes -1 and -999 have texts of their own, while -7 falls to the unknown text with its
    // number. A null tag drops the tag part, but an empty one still prints "tag:". The smallest
    // int is written as a difference because 2147483648 does not fit an int literal.
    const Case cases[] = {
        {-1, 4, nullptr, "Error <Out of Memory> step:4"},
        {-999, 0, nullptr, "Error KAcode:-999 step:0"},
        {-7, -1, nullptr, "Error <UnKnown> KAcode:-7 step:-1"},
        {-1, 1, "Tint", "Error <Out of Memory> step:1 tag:Tint"},
        {-999, -2, "Exe", "Error KAcode:-999 step:-2 tag:Exe"},
        {-2147483647 - 1, -2147483647 - 1, "", "Error <UnKnown> KAcode:-2147483648 step:-2147483648 tag:"},
    };
    for (const Case& c : cases) EXPECT_EQ(FailureText(c.code, c.step, c.tag), c.text);

    // The longest tag a run keeps is shown whole.
    const std::string tag(255, 't');
    EXPECT_EQ(FailureText(-3, 2, tag.c_str()), "Error <UnKnown> KAcode:-3 step:2 tag:" + tag);

    // The recorder has to exist before the box is shown, since it collects the messages this test
    // then reads.
    canvora::platform::MessageRecorder boxes;
    canvora::engine::ShowFailureBox("Kelvo", -7, 3, "Brush");
    ASSERT_EQ(boxes.Messages().size(), 1u);
    EXPECT_EQ(boxes.Messages()[0].caption, "Kelvo");
    EXPECT_EQ(boxes.Messages()[0].text, "Error <UnKnown> KAcode:-7 step:3 tag:Brush");
    EXPECT_EQ(boxes.Messages()[0].icon, canvora::platform::MessageIcon::Warning);
}

}  // namespace
