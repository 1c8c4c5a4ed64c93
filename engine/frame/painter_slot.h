// A painter module's one painter object, made when the module is loaded, and
// what its exported Entry calls. Both generations' painter bases are
// ModulePainters; each generation's module macro declares a slot.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "records/ka_param.h"

namespace canvora::engine {

// What a module's Entry runs: one painting per call.
class ModulePainter {
public:
    virtual ~ModulePainter() = default;
    // 1 when painted, 0 when cancelled or failed.
    virtual int Exe(KaParam* param) = 0;
};

class PainterSlot {
public:
    using Factory = std::function<std::unique_ptr<ModulePainter>(const std::string& moduleFolder)>;

    // Builds the painter at load. Nothing may leave a constructor that runs
    // during static initialisation (that ends the process): a failure (base
    // missing: -3, reported with baseFile in the module's folder) is reported
    // once and leaves the module without a painter, so Entry returns 0.
    PainterSlot(const void* moduleAddress, const char* baseFile, const Factory& make) noexcept;
    ~PainterSlot();

    // Entry: the painter's run, or 0 without a painter or while a run of
    // this module is already under way (its one painter object is busy).
    int Run(KaParam* param);
    bool HasPainter() const { return painter_ != nullptr; }

private:
    std::unique_ptr<ModulePainter> painter_;
    std::atomic<bool> busy_{false};
};

}  // namespace canvora::engine
