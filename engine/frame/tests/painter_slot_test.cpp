// The module's one painter: a start-up failure is reported once and never
// leaves the slot's constructor (it runs while the module is being loaded).
#include <gtest/gtest.h>

#include <new>
#include <type_traits>

#include "engine/frame/painter_slot.h"
#include "platform/message_recorder.h"
#include "support/ka_failure.h"

namespace {

// The 1 for a record lets the tests tell a painter that ran from an empty slot, whose Run gives 0.
class Painter : public canvora::engine::ModulePainter {
public:
    int Exe(KaParam* param) override { return param ? 1 : 0; }
};

int gSlotMarker = 0;  // an address inside this program

}  // namespace

// Checked at compile time because an exception that leaves a noexcept constructor ends the
// process: the slot has to deal with a failing factory inside.
static_assert(std::is_nothrow_constructible_v<canvora::engine::PainterSlot, const void*, const char*,
                                              const canvora::engine::PainterSlot::Factory&>);

TEST(PainterSlot, APainterStartingWithoutBaseLeavesNoPainterAndEntryPaintsNothing) {
    struct Case {
        std::function<void()> fail;
        std::string text;
    };
    // One case for each kind of throw: the engine's own failure, a standard exception, and a plain
    // int that is neither and is reported as -999.
    const Case cases[] = {
        {[] { canvora::support::RaiseFailure(canvora::support::kBaseMissing); }, "Base.dl is not found."},
        {[] { throw std::bad_alloc(); }, "Painter start failed: -1"},
        {[] { throw 42; }, "Painter start failed: -999"},
    };
    for (const Case& c : cases) {
        canvora::platform::MessageRecorder boxes;
        // The box appears while the slot is being constructed, so the recorder is made first. The
        // factory always throws in fail(), and its return only satisfies the signature.
        canvora::engine::PainterSlot slot(&gSlotMarker, "Base.dl",
                                          [&c](const std::string&) -> std::unique_ptr<canvora::engine::ModulePainter> {
                                              c.fail();
                                              return std::make_unique<Painter>();
                                          });
        EXPECT_FALSE(slot.HasPainter());
        KaParam param{};
        EXPECT_EQ(slot.Run(&param), 0);
        const auto shown = boxes.Messages();
        // Counted after Run, so a single message also shows that running the empty slot adds no
        // box of its own.
        ASSERT_EQ(shown.size(), 1u) << c.text;
        EXPECT_EQ(shown[0].caption, "Debug");
        EXPECT_NE(shown[0].text.find(c.text), std::string::npos) << shown[0].text;
    }
}

TEST(PainterSlot, RunsItsPainter) {
    canvora::platform::MessageRecorder boxes;
    canvora::engine::PainterSlot slot(&gSlotMarker, "Base.dl",
                                      [](const std::string& folder) -> std::unique_ptr<canvora::engine::ModulePainter> {
                                          EXPECT_FALSE(folder.empty());
                                          return std::make_unique<Painter>();
                                      });
    ASSERT_TRUE(slot.HasPainter());
    KaParam param{};
    EXPECT_EQ(slot.Run(&param), 1);
    EXPECT_TRUE(boxes.Messages().empty());
}
