// main as a filter of a row-callback editor (the row host), through the test
// build of Main.dll: the rows it asks for and puts back, what it refuses, and
// its title.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/message_recorder.h"
#include "support/settings/testing/temp_home.h"
#include "tests/host/host_program.h"
#include "tests/host/main_module.h"
#include "tests/host/row_host.h"

namespace canvora::tests {
namespace {

// Main.dll is opened twice by the same path: main sets the script and host calls the filter. The
// script lives in a static of the module, so the tests rely on both members reaching one loaded
// instance.
class RowEntryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.Ready());
        ASSERT_TRUE(main.script);
    }
    support::testing::TempHome home;
    platform::MessageRecorder boxes;
    MainModule main{kHostProgram + "/Main.dll"};
    RowHost host{kHostProgram + "/Main.dll"};
};

TEST_F(RowEntryTest, ThreeByTwoRowsInAndThePaintingOut) {
    std::vector<std::uint8_t> bgr;
    // 3 x 2 pixels of 3 bytes make 18 distinct values, 0 to 170, so none wraps in a byte.
    for (int i = 0; i < 18; ++i) bgr.push_back(static_cast<std::uint8_t>(10 * i));
    host.SetPicture(3, 2, bgr);
    const host::rows::LineImageInfo info{3, 2, 24};
    // Each entry is row, first column, last column, with the last one included: {1, 0, 2} is the
    // whole second row in one call.
    const std::vector<RowHost::RowCall> rows = {{0, 0, 2}, {1, 0, 2}};

    main.Script("painter=0;paint;ok");
    EXPECT_EQ(host.Run(&info), 1);
    EXPECT_EQ(host.gets, rows);
    EXPECT_EQ(host.puts, rows);
    // The buffer starts as zeros and would differ from the picture anyway; the match of puts above
    // shows that rows really came back.
    EXPECT_NE(host.written, bgr);
    EXPECT_EQ(host.picture, bgr) << "the editor's own rows are never written";

    main.Script("painter=0;paint;cancel");
    EXPECT_EQ(host.Run(&info), 0);
    EXPECT_EQ(host.gets, rows);
    EXPECT_TRUE(host.puts.empty()) << "a cancelled dialog hands nothing back";
    EXPECT_TRUE(boxes.Messages().empty());
}

TEST_F(RowEntryTest, WhatItCannotTakeEndsAtOnce) {
    host.SetPicture(3, 2, std::vector<std::uint8_t>(18, 1));
    main.Script("raise=-7");  // a dialog would show itself
    // The first three each break one rule: depth, width, height. The last is valid, so in the runs
    // that use it the absent procedure is the sole reason for refusal.
    const host::rows::LineImageInfo deep{3, 2, 32}, empty{0, 2, 24}, negative{3, -2, 24}, fine{3, 2, 24};
    EXPECT_EQ(host.Run(&deep), 0);
    EXPECT_EQ(host.Run(&empty), 0);
    EXPECT_EQ(host.Run(&negative), 0);
    EXPECT_EQ(host.Run(nullptr), 0);
    EXPECT_EQ(host.Run(&fine, false, true), 0);
    EXPECT_EQ(host.Run(&fine, true, false), 0);
    EXPECT_TRUE(host.gets.empty());
    EXPECT_TRUE(boxes.Messages().empty());
}

TEST_F(RowEntryTest, TheTitleAndTheOptions) {
    for (int i = 0; i < 2; ++i) {
        char title[64];
        // Buffer and numbers are reset on each pass, so the second call is judged by what it
        // writes itself.
        std::memset(title, 'x', sizeof title);
        int first = -1, second = -1;
        EXPECT_EQ(host.getTitle(nullptr, title, &first, &second), 1);
        EXPECT_STREQ(title, "Canvora Atelier 5");
        // The 17 characters and their terminator fill indexes 0 to 17, making 18 the first byte
        // that must stay untouched.
        EXPECT_EQ(title[18], 'x') << "18 bytes with the terminator, no more";
        EXPECT_EQ(first, 0);
        EXPECT_EQ(second, 10);
    }
    EXPECT_EQ(host.option(), 0);
}

}  // namespace
}  // namespace canvora::tests
