/*
 * Paints the cards in order through queued end words: Restart queues the first, OnMessage finishes
 * the card a word names and starts the next, and a run's end comes back through PostFromRun. The
 * worker's runs and the direct painting in SetSkill share work_, param_ and script_, so the worker
 * is stopped before they are reused. The settings read at construction are what Choose copies into
 * the context, and the skills noted then are what RestoreSkills puts back.
 */
#include "host/dialogs/painter_cards.h"

#include <algorithm>

#include "host/dialogs/preview_record.h"
#include "host/layout/chooser_layout.h"
#include "imaging/scale/image_scale.h"
#include "support/settings/ini_file.h"

namespace canvora::host {

namespace {

// A run's number: the chain's number above, the card after the one that ran below
// (0: the chain's start).
constexpr int kCardBits = 6;
// 25 bits of chain and 6 of card leave the top bit of the run number clear. Chain 3 with next 5
// gives 3 * 64 + 5 = 197.
constexpr std::uint32_t kChainMask = (1u << (32 - kCardBits - 1)) - 1;
std::uint32_t RunNumber(std::uint32_t chain, int next) {
    return (chain & kChainMask) << kCardBits | static_cast<std::uint32_t>(next);
}

}  // namespace

PainterCards::PainterCards(CMainApp& app, CardsWindow& window) : app_(app), window_(window) {
    for (int i = 0; i < Count(); ++i) {
        settings_.push_back(app_.mainIniPath.empty() ? PainterSettings{}
                                                     : app_.ReadPainterSettings(app_.mainIniPath, i));
        skillsAtOpen_.push_back(app_.painters[i].skill);
    }
}

PainterCards::~PainterCards() { Stop(); }

int PainterCards::Count() const { return std::min(app_.painters.Count(), kMostChooserCells); }

int PainterCards::Painted() const { return static_cast<int>(std::count(painted_.begin(), painted_.end(), 1)); }

void PainterCards::Stop() {
    app_.Worker().Stop();
    // No word names card -1, so a late end word of the stopped run fails the running_ test in
    // OnMessage.
    running_ = -1;
}

void PainterCards::Restart() {
    Stop();
    ++chain_;
    chainDone_ = false;
    window_.Post(CMainApp::EndWord(RunNumber(chain_, 0), 0));
}

void PainterCards::Relayout(int width, int height) {
    Stop();
    cards_.clear();
    painted_.assign(static_cast<std::size_t>(Count()), 0);
    // On any failure here the cards stay empty pictures, and the first word then ends the chain
    // without a run.
    sized_ = width > 0 && height > 0 && app_.contextImage && source_.Create(width, height, 24) &&
                       IMAGE_Scale(&source_, app_.contextImage, nullptr, nullptr, 0, 0);
    for (int i = 0; i < Count(); ++i) {
        auto card = std::make_unique<Image>(VMEM_VIRTUAL);
        if (sized_) card->Copy(&source_);
        cards_.push_back(std::move(card));
    }
    if (sized_) (void)work_.Create(width, height, 24);
    Restart();
}

void PainterCards::OnMessage(std::intptr_t word) {
    const std::uint32_t run = CMainApp::RunOfEndWord(word);
    // The chain is masked here too, because the run number carries only its lower 25 bits.
    if (run >> kCardBits != (chain_ & kChainMask)) return;  // an earlier chain's
    const int next = static_cast<int>(run & ((1u << kCardBits) - 1));
    if (next > 0 && next - 1 != running_) return;  // not the run this chain waits for
    // This has to follow the test above, since it resets running_.
    Stop();
    if (next > 0 && next <= Count()) Finish(next - 1, CMainApp::CodeOfEndWord(word));
    // With three cards, word 0 starts card 0, word 1 finishes it and starts card 1, and word 3
    // finishes card 2 and ends the chain. A failed card does not hold up the next.
    if (next < Count() && sized_)
        Start(next);
    else
        chainDone_ = true;
}

void PainterCards::Prepare(int card) {
    app_.LoadPainter(card);
    const int index = app_.painters.ClampIndex(card);
    runSkill_ = app_.painters[index].skill;
    // The record keeps a pointer into script_, so the script is built first, lives in a member and
    // must not change until the run has ended.
    script_ = PreviewScript(app_, runSkill_, settings_[static_cast<std::size_t>(card)],
                            app_.focusCount > 0 ? app_.focusText : std::string());
    param_ = PreviewRecord(app_, work_, runSkill_, script_, &endpoint_);
}

void PainterCards::Start(int card) {
    work_.Copy(cards_[static_cast<std::size_t>(card)].get());
    Prepare(card);
    running_ = card;
    // The number carries card + 1, which tells OnMessage both the card to finish and the one to
    // start.
    app_.StartPainterRun(param_, CMainApp::WorkerEnd::kCard, 10, {}, RunNumber(chain_, card + 1));
}

void PainterCards::Finish(int card, std::intptr_t code) {
    // A failed run leaves the card as it was: what the module left is no painting.
    if (code == CMainApp::kRunPainted) {
        cards_[static_cast<std::size_t>(card)]->Copy(&work_);
        painted_[static_cast<std::size_t>(card)] = 1;
    }
    // Done before the next Prepare, whose record then loads the analysis instead of storing it
    // again.
    NoteAnalysisStored(app_, param_, runSkill_, code);
    window_.CardChanged(card);
}

bool PainterCards::Choose(int card) {
    if (card < 0 || card >= Count()) return false;
    Stop();
    const PainterSettings& chosen = settings_[static_cast<std::size_t>(card)];
    app_.currentPainter = card;
    app_.levels = chosen.levels;
    app_.material = chosen.material;
    app_.outputSize = chosen.outputSize;
    if (!app_.mainIniPath.empty()) {
        support::IniFile ini(app_.mainIniPath);
        support::IniFile::Batch batch(ini);
        // Goes over the whole catalogue, not just Count(), so painters beyond the last card get
        // their skill written too.
        for (int i = 0; i < app_.painters.Count(); ++i) ini.WriteInt(app_.painters[i].name, "Skill", app_.painters[i].skill);
        batch.Commit();
    }
    return true;
}

void PainterCards::RestoreSkills() {
    Stop();
    // Changes the context only; the cards are not painted again and Main.ini is not written, which
    // in this class only Choose does.
    for (int i = 0; i < Count(); ++i) app_.painters.SetSkill(i, skillsAtOpen_[static_cast<std::size_t>(i)]);
}

// Relayout must have run before, because the cards are indexed here. Any skill but 1 or 2 returns
// before the worker is stopped.
int PainterCards::SetSkill(int first, int last, int skill) {
    if (skill != 1 && skill != 2) return 0;
    Stop();
    const int needed = skill == 1 ? support::kSkill1Module : support::kSkill2Module;
    int changed = 0;
    // The range is cut to the cards: -1 to 10 with four cards covers 0 to 3.
    for (int i = std::max(0, first); i <= std::min(last, Count() - 1); ++i) {
        if (app_.painters[i].skill == skill || !(app_.painters[i].presence & needed)) continue;
        app_.painters.SetSkill(i, skill);
        ++changed;
        Image& card = *cards_[static_cast<std::size_t>(i)];
        painted_[static_cast<std::size_t>(i)] = 0;
        // Without a size the skill still changes and counts, but there is no picture to paint.
        if (!sized_) continue;
        // Back to the scaled picture, so a failed run does not leave the other skill's painting on
        // the card.
        card.Copy(&source_);
        // Painted here, on this thread: a cancel word of its own, never set.
        work_.Copy(&card);
        Prepare(i);
        int cancel = 0;
        // Prepare filled in the worker's stop word and endpoint_. This run uses neither, as its
        // result comes back from the call.
        param_.cancel = &cancel;
        param_.hwnd = nullptr;
        const int result = app_.RunPainter(&param_);
        param_.cancel = nullptr;  // the word is gone with this call
        Finish(i, result == 1 ? CMainApp::kRunPainted : CMainApp::kRunFailed);
    }
    // The cards keep what they show (their size is the same); the chain runs again.
    if (changed > 0 && !chainDone_ && sized_) Restart();
    return changed;
}

int PainterCards::PostFromRun(void* self, std::uint32_t message, std::uintptr_t, std::intptr_t lParam) {
    if (message == CMainApp::kWorkerDoneMessage) static_cast<PainterCards*>(self)->window_.Post(lParam);
    return 1;
}

}  // namespace canvora::host
