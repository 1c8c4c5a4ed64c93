// The painter chooser's cards without its window: one card per painter of
// the catalogue, first the picture scaled to card size, then, card after
// card, a small painting of it by that painter with the painter's own stored
// settings, made on the context's worker. A relayout starts the chain again
// from card 0; the end of a run from before it (it may come after) is
// dropped, so an old size's painting never lands in a new card, and a
// stopped run ends the chain until the next relayout.
//
// Choosing a card makes its painter and settings the context's; the skill
// items change painters' skills in the context at once (their cards painted
// again on the calling thread); the Cancel button puts the skills back.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/core/main_app.h"
#include "imaging/image.h"
#include "platform/window_endpoint.h"

namespace canvora::host {

class CardsWindow {
public:
    virtual ~CardsWindow() = default;
    // Queue word for PainterCards::OnMessage on the user-interface thread;
    // called from the worker too.
    virtual void Post(std::intptr_t word) = 0;
    // Card index shows a new picture.
    virtual void CardChanged(int index) = 0;
};

class PainterCards {
public:
    // Reads every painter's settings from Main.ini and notes the skills.
    PainterCards(CMainApp& app, CardsWindow& window);
    // The worker never outlives the pictures it paints into.
    ~PainterCards();
    PainterCards(const PainterCards&) = delete;
    PainterCards& operator=(const PainterCards&) = delete;

    // The catalogue's painters, at most kMostChooserCells.
    int Count() const;
    // Cards of width x height showing the picture; the chain starts again (posted).
    void Relayout(int width, int height);
    // A queued word: a card's run ended, or the chain starts.
    void OnMessage(std::intptr_t word);
    // Stops the worker; the chain resumes only with the next relayout.
    void Stop();

    // A click on card: its painter, material, output size and levels become
    // the context's and every painter's skill is written to Main.ini. False
    // for no card.
    bool Choose(int card);
    // The Cancel button: every painter's skill as it was at the start.
    void RestoreSkills();
    // Skill items: skill for painters first..last whose skill differs and
    // whose module of that skill exists; their cards are painted again at
    // once. A chain that had not finished starts again from card 0, the
    // cards keeping what they show. Returns how many
    // changed.
    int SetSkill(int first, int last, int skill);

    const Image& Card(int index) const { return *cards_[static_cast<std::size_t>(index)]; }
    // The card whose preview runs, or -1.
    int Running() const { return running_; }
    // Every card's run of this chain has ended.
    bool ChainDone() const { return chainDone_; }
    // How many cards show a painting.
    int Painted() const;
    const PainterSettings& Settings(int index) const { return settings_[static_cast<std::size_t>(index)]; }

private:
    // A new chain from card 0 (posted).
    void Restart();
    // The record and script of card's preview into work_, from work_'s picture.
    void Prepare(int card);
    void Start(int card);
    // The card takes the painting when its run painted.
    void Finish(int card, std::intptr_t code);
    static int PostFromRun(void* self, std::uint32_t message, std::uintptr_t, std::intptr_t lParam);
    static std::intptr_t SendFromRun(void*, std::uint32_t, std::uintptr_t, std::intptr_t) { return 0; }

    CMainApp& app_;
    CardsWindow& window_;
    platform::WindowEndpoint endpoint_{this, &SendFromRun, &PostFromRun};
    std::vector<PainterSettings> settings_;
    std::vector<int> skillsAtOpen_;
    std::vector<char> painted_;
    std::vector<std::unique_ptr<Image>> cards_;
    Image source_{VMEM_VIRTUAL};
    Image work_{VMEM_VIRTUAL};
    KaParam param_{};
    std::string script_;
    int runSkill_ = 2;
    std::uint32_t chain_ = 0;  // the number of the current chain
    int running_ = -1;
    bool chainDone_ = false;
    bool sized_ = false;  // the cards have a size
};

}  // namespace canvora::host
