/*
 * Keeps a run's curve tables by index: Create makes them empty, Use fills one on first demand and
 * rebuilds its table on later ones, and a count of 0 is the mark of a record still unfilled.
 */
#include "painters1/common/run_curve_records.h"

#include "engine/curves/byte_table.h"
#include "support/ka_failure.h"

namespace canvora::painters1 {

void RunCurveRecords::Create(int count) {
    Free();
    records_.reserve(static_cast<std::size_t>(count > 0 ? count : 0));
    for (int j = 0; j < count; ++j) records_.push_back(std::make_unique<engine::CurveTable>());
}

void RunCurveRecords::Free() { records_.clear(); }

const engine::CurveTable* RunCurveRecords::At(int j) const {
    return j >= 0 && j < Size() ? records_[static_cast<std::size_t>(j)].get() : nullptr;
}

const engine::CurveTable& RunCurveRecords::Use(int j, const std::function<void(engine::CurveTable*)>& fill) {
    if (j < 0 || j >= Size()) support::RaiseFailure(support::kUnknownFailure);
    engine::CurveTable& record = *records_[static_cast<std::size_t>(j)];
    if (record.count == 0) {
        fill(&record);
        if (record.count == 0) support::RaiseFailure(support::kBadParameters);
    } else {
        engine::ByteTable().FromCurve(&record);
    }
    // The reference stays good until the next Create or Free destroys the record.
    return record;
}

}  // namespace canvora::painters1
