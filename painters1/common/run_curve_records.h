// The curve records of a painter that takes its numbers from its code: a
// fixed number of records, each known by its index (two steps may give theirs
// the same name), created empty by every run's Setup and gone at its Clear,
// so that a record holds the values of its first use in this run, at this
// run's sliders, and never those of a run painted before.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/curves/curve_table.h"

namespace canvora::painters1 {

class RunCurveRecords {
public:
    // count empty records ("not filled": count 0), after freeing any held.
    void Create(int count);
    void Free();
    int Size() const { return static_cast<int>(records_.size()); }

    // Record j, its table built: filled by fill (which sets its values and
    // builds the table) on its first use in the run; a later use builds the
    // table again from the values kept. Raises -999 for an index outside the
    // records (a program fault) and -2 when fill leaves the record unfilled.
    const engine::CurveTable& Use(int j, const std::function<void(engine::CurveTable*)>& fill);
    // Record j as it stands (count 0 when not filled yet); null outside.
    const engine::CurveTable* At(int j) const;

private:
    std::vector<std::unique_ptr<engine::CurveTable>> records_;
};

}  // namespace canvora::painters1
