// The material chooser's swatches without its window: one grey swatch per
// material at the size the layout gives, painted one after the other by
// base on the context's worker, each handed to the window as it is done.
// A relayout starts the chain again from material 0; a word of a chain
// from before it (it may come after) is dropped, so an old size's picture
// never lands in a new swatch.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "host/core/main_app.h"
#include "imaging/image.h"

namespace canvora::host {

class SwatchesWindow {
public:
    virtual ~SwatchesWindow() = default;
    // Queue word for MaterialSwatches::OnMessage on the user-interface
    // thread; called from the worker too.
    virtual void Post(std::intptr_t word) = 0;
    // Swatch index is painted.
    virtual void SwatchPainted(int index) = 0;
};

class MaterialSwatches {
public:
    MaterialSwatches(CMainApp& app, SwatchesWindow& window);
    // The worker never outlives the picture it paints into.
    ~MaterialSwatches();
    MaterialSwatches(const MaterialSwatches&) = delete;
    MaterialSwatches& operator=(const MaterialSwatches&) = delete;

    // The context's materials, at most kMostChooserCells.
    int Count() const;
    // Swatches of width x height, grey; the chain starts again (posted).
    void Relayout(int width, int height);
    // A queued word: the next material, after the one just painted.
    void OnMessage(std::intptr_t word);
    // Stops the worker; the chain resumes only with the next relayout.
    void Stop();

    const Image& Swatch(int index) const { return *swatches_[static_cast<std::size_t>(index)]; }
    int Painted() const { return painted_; }

private:
    void Start(int material);

    CMainApp& app_;
    SwatchesWindow& window_;
    std::vector<std::unique_ptr<Image>> swatches_;
    Image work_{VMEM_VIRTUAL};
    std::uint32_t chain_ = 0;  // the number of the current chain (a word's upper bits)
    int painted_ = 0;          // swatches painted in this chain
};

}  // namespace canvora::host
