// The painter chooser's cards over a real context with the test painters:
// each card is painted in turn with its painter's stored settings; a failed
// card keeps the picture and leaves the analysis cache as it was; a stopped
// chain posts nothing more and an old chain's end is dropped; a choice takes
// the card's settings and writes every skill; the skill items repaint at
// once and skip painters without that module, and the Cancel button puts the
// skills back.
#include <gtest/gtest.h>

#include "host/dialogs/painter_cards.h"
#include "platform/message_recorder.h"
#include "platform/plain_files.h"
#include "support/debug_message.h"
#include "support/settings/ini_file.h"
#include "support/settings/testing/temp_home.h"
#include "tests/host/host_program.h"
#include "tests/host/test_context.h"
#include "tests/host/word_queue.h"

namespace canvora::host {
namespace {

using tests::kAlpha;
using tests::kGhost;
using tests::kHostProgram;
using tests::kSlow;

class CardQueue : public tests::WordQueue<CardsWindow, PainterCards> {
public:
    void CardChanged(int index) override { changed.push_back(index); }
    std::vector<int> changed;
};

class PainterCardsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tests::OpenTestContext(app, picture));
    }
    void TearDown() override { app.CloseContext(); }
    // The catalogue of only the painters named (their .kai files), in that order.
    void KeepPainters(std::vector<std::string> names) {
        std::vector<std::pair<std::string, support::PainterDescription>> files;
        int id = 1;
        for (const std::string& name : names) {
            support::PainterDescription description;
            description.id = id++;
            description.name = name;
            description.caption = name;
            description.sample = name + ".jpg";
            files.emplace_back(name + ".kai", description);
        }
        app.painters.Build(kHostProgram, files);
        app.painters.ReadModules([](const std::string& path) { return platform::PathExists(path); },
                                 [](const std::string&) { return 2; });
    }
    // The picture scaled to a card, as every card starts.
    std::vector<std::uint8_t> Unpainted(const PainterCards& cards, int index) {
        return const_cast<Image&>(cards.Card(index)).ToGlobal();
    }

    support::testing::TempHome home;
    platform::MessageRecorder boxes;
    CMainApp app{kHostProgram, std::make_unique<NoDialogs>()};
    Image picture;
    CardQueue queue;
};

TEST_F(PainterCardsTest, EachCardIsPaintedInTurnAndAFailedOneKeepsThePicture) {
    // The first two fail (no entry; no module), so the analysis cache stays
    // as it was until the skill-2 painter that paints.
    KeepPainters({"NoEntry", "Ghost", "Alpha"});
    PainterCards cards(app, queue);
    ASSERT_EQ(cards.Count(), 3);
    cards.Relayout(24, 16);
    const std::vector<std::uint8_t> unpainted = Unpainted(cards, 0);
    queue.PumpQueued(cards);  // NoEntry's run starts
    queue.WaitForWorker(app);
    queue.PumpQueued(cards);  // its end; Ghost's run
    queue.WaitForWorker(app);
    queue.PumpQueued(cards);  // its end; Alpha's run
    EXPECT_FALSE(app.cacheValid) << "failed runs leave no analysis";
    queue.Pump(cards, app);
    EXPECT_TRUE(cards.ChainDone());
    EXPECT_EQ(queue.changed, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(cards.Painted(), 1);
    EXPECT_EQ(Unpainted(cards, 0), unpainted);
    EXPECT_EQ(Unpainted(cards, 1), unpainted);
    EXPECT_NE(Unpainted(cards, 2), unpainted);
    EXPECT_TRUE(app.cacheValid);
}

TEST_F(PainterCardsTest, AStoppedChainPostsNothingAndAnOldChainIsDropped) {
    PainterCards cards(app, queue);  // Alpha, then Slow holds its run
    cards.Relayout(24, 16);
    queue.PumpQueued(cards);
    queue.WaitForWorker(app);
    // Alpha's end is queued as the window is sized: dropped.
    cards.Relayout(12, 8);
    queue.PumpQueued(cards);
    EXPECT_TRUE(queue.changed.empty());
    EXPECT_EQ(cards.Running(), kAlpha);
    queue.WaitForWorker(app);
    queue.PumpQueued(cards);  // Alpha's card of the new size; Slow runs
    EXPECT_EQ(queue.changed, std::vector<int>{kAlpha});
    EXPECT_EQ(cards.Card(kAlpha).width, 12);
    EXPECT_EQ(cards.Running(), kSlow);
    cards.Stop();
    queue.Pump(cards, app);
    EXPECT_EQ(queue.changed, std::vector<int>{kAlpha}) << "a stopped card posts no end";
    EXPECT_FALSE(cards.ChainDone());
    EXPECT_EQ(cards.Running(), -1);
}

TEST_F(PainterCardsTest, AChoiceTakesTheCardsSettingsAndWritesEverySkill) {
    {
        support::IniFile ini(app.mainIniPath);
        ini.WriteInt("Slow", "Scale", 20);
        ini.WriteInt("Slow", "Focus", 80);
        ini.WriteInt("Slow", "Canvas", 7);
        ini.WriteInt("Slow", "OutSize", 99);  // beyond the table: held to it
    }
    app.currentPainter = kAlpha;
    PainterCards cards(app, queue);
    EXPECT_FALSE(cards.Choose(-1));
    EXPECT_FALSE(cards.Choose(cards.Count()));
    ASSERT_TRUE(cards.Choose(kSlow));
    EXPECT_EQ(app.currentPainter, kSlow);
    EXPECT_EQ(app.levels, (Levels{20, 50, 50, 50, 50, 80}));
    EXPECT_EQ(app.material, 7);
    EXPECT_EQ(app.outputSize, static_cast<int>(app.outputSizeNames.size()) - 1);
    const support::IniFile ini(app.mainIniPath);
    for (int i = 0; i < app.painters.Count(); ++i)
        EXPECT_EQ(ini.GetInt(app.painters[i].name, "Skill", 0), app.painters[i].skill) << app.painters[i].name;
}

TEST_F(PainterCardsTest, SkillItemsRepaintAtOnceSkipMissingModulesAndCancelPutsThemBack) {
    PainterCards cards(app, queue);
    cards.Relayout(24, 16);
    queue.PumpQueued(cards);  // Alpha runs
    ASSERT_EQ(app.painters[kAlpha].skill, 2);
    const std::vector<std::uint8_t> unpainted = Unpainted(cards, kGhost);
    EXPECT_EQ(cards.SetSkill(kAlpha, kAlpha, 2), 0) << "already its skill";
    EXPECT_EQ(cards.SetSkill(kAlpha, kAlpha, 1), 1);
    EXPECT_EQ(app.painters[kAlpha].skill, 1);
    EXPECT_NE(Unpainted(cards, kAlpha), unpainted) << "painted by the skill-1 module at once";
    EXPECT_EQ(queue.changed, std::vector<int>{kAlpha});
    // All to skill 1: only painters with a .ka1 module (Alpha has it already).
    EXPECT_EQ(cards.SetSkill(0, cards.Count() - 1, 1), 0);
    for (int i = 0; i < app.painters.Count(); ++i) {
        if (i == kAlpha) continue;
        EXPECT_EQ(app.painters[i].skill, 2) << app.painters[i].name;
    }
    // The unfinished chain started again from card 0.
    EXPECT_EQ(cards.Painted(), 1);
    queue.PumpQueued(cards);
    EXPECT_EQ(cards.Running(), kAlpha);
    cards.RestoreSkills();
    EXPECT_EQ(app.painters[kAlpha].skill, 2);
    EXPECT_EQ(cards.Running(), -1);
}

}  // namespace
}  // namespace canvora::host
