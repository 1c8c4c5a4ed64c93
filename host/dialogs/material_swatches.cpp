/*
 * Paints the swatches one at a time as a chain of queued words: Relayout queues the word for
 * material 0, OnMessage files the finished picture and starts the next, and the worker ends by
 * queuing the following word. Both threads use work_, so the worker is stopped before the
 * user-interface thread copies from it.
 */
#include "host/dialogs/material_swatches.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "host/layout/chooser_layout.h"

namespace canvora::host {

namespace {

// A word: the chain's number above, the material to paint next below.
constexpr int kMaterialBits = 8;
// Chain 3 with material 5 gives 3 * 256 + 5 = 773. The material must stay below 256, or it would
// run into the chain's number.
std::intptr_t Word(std::uint32_t chain, int material) {
    return static_cast<std::intptr_t>(chain) << kMaterialBits | material;
}

}  // namespace

MaterialSwatches::MaterialSwatches(CMainApp& app, SwatchesWindow& window) : app_(app), window_(window) {}

MaterialSwatches::~MaterialSwatches() { Stop(); }

int MaterialSwatches::Count() const {
    return std::min(static_cast<int>(app_.materialNames.size()), kMostChooserCells);
}

void MaterialSwatches::Stop() { app_.Worker().Stop(); }

void MaterialSwatches::Relayout(int width, int height) {
    Stop();
    ++chain_;
    painted_ = 0;
    swatches_.clear();
    for (int i = 0; i < Count(); ++i) {
        auto swatch = std::make_unique<Image>(VMEM_VIRTUAL);
        if (width > 0 && height > 0 && swatch->Create(width, height, 24)) swatch->Fill(200, 200, 200);
        swatches_.push_back(std::move(swatch));
    }
    window_.Post(Word(chain_, 0));
}

void MaterialSwatches::OnMessage(std::intptr_t word) {
    if (static_cast<std::uint32_t>(word >> kMaterialBits) != chain_) return;  // an earlier chain's
    const int next = static_cast<int>(word & ((1 << kMaterialBits) - 1));
    Stop();
    // Word 0 only starts the chain; word n files material n - 1, and at Count() nothing more
    // starts.
    if (next >= 1 && next <= Count()) {
        swatches_[static_cast<std::size_t>(next - 1)]->Copy(&work_);
        painted_ = next;
        window_.SwatchPainted(next - 1);
    }
    if (next < Count()) Start(next);
}

void MaterialSwatches::Start(int material) {
    const Image& swatch = *swatches_[static_cast<std::size_t>(material)];
    // No word is queued on this return, so the chain ends here and the later swatches stay
    // unpainted.
    if (!swatch.valid || !app_.base.PaintMaterial) return;
    work_.Copy(&swatch);
    const int width = work_.width * 5, height = work_.height * 5;
    const std::uint32_t chain = chain_;
    const int seed = app_.imageId;
    Image* work = &work_;
    int* stop = app_.Worker().StopWord();
    const auto paint = app_.base.PaintMaterial;
    app_.Worker().Start([this, work, stop, paint, material, width, height, seed, chain] {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        paint(material, width, height, 0, 50, work, seed, 2, 30);
        // A stopped run queues nothing, so its half-painted picture is not filed.
        if (std::atomic_ref<int>(*stop).load() == 0) window_.Post(Word(chain, material + 1));
    });
}

}  // namespace canvora::host
