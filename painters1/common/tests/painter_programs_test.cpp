// The sixteen step programs, each checked row by row (step, target, pass)
// against the program its painter class declares, and the profile painters'
// own steps against the keys they declare.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "painters1/beskow/beskow_expert1.h"
#include "painters1/brisa/brisa_expert1.h"
#include "painters1/corvic/corvic_expert1.h"
#include "painters1/dravet/dravet_expert1.h"
#include "painters1/fendal/fendal_expert1.h"
#include "painters1/harlix/harlix_expert1.h"
#include "painters1/jembre/jembre_expert1.h"
#include "painters1/kelvo/kelvo_expert1.h"
#include "painters1/mirthe/mirthe_expert1.h"
#include "painters1/nuvar/nuvar_expert1.h"
#include "painters1/ornaly/ornaly_expert1.h"
#include "painters1/quenby/quenby_expert1.h"
#include "painters1/simmo/simmo_expert1.h"
#include "painters1/ulvane/ulvane_expert1.h"
#include "painters1/wyrest/wyrest_expert1.h"
#include "painters1/zolan/zolan_expert1.h"

namespace canvora::painters1 {
namespace {

// Both sides of the program comparison take this form: Declared copies a painter's table into it,
// and the expected lists are written in it by hand, so the two can be compared as plain vectors.
struct Row {
    std::string step;
    int target;
    int pass;  // -1: the step takes none
    // Comparing two vectors of rows needs this operator. A row matches only if step, target and
    // pass all agree, and the vectors only if their length and order agree too.
    bool operator==(const Row&) const = default;
};
// GoogleTest finds this by argument-dependent lookup when it prints a failed comparison, so it has
// to stay in the namespace of Row. A pass row reads "Layer 65 k=0", a step without a pass "GateIn
// 20 k=-1".
void PrintTo(const Row& r, std::ostream* out) { *out << r.step << " " << r.target << " k=" << r.pass; }

// A run of steps of one name: pass k0, k0+1, ... at the targets.
std::vector<Row> Passes(const char* step, int k0, std::vector<int> targets) {
    std::vector<Row> rows;
    // The pass number is used first and raised afterwards, so the first target gets k0 itself:
    // Passes("Brush", 1, {72, 74, 76}) gives Brush 72 k=1, Brush 74 k=2 and Brush 76 k=3.
    for (int t : targets) rows.push_back({step, t, k0++});
    return rows;
}
// Appends the parts in the order given, which is the order the program is expected to run in. It
// lets fixed rows and the runs built by Passes stand in one expression; an empty part adds
// nothing.
std::vector<Row> Join(std::vector<std::vector<Row>> parts) {
    std::vector<Row> all;
    for (auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Works for a class whose static Program() can be iterated and whose rows offer tag, target and
// Argument(). It only reads the table and runs no step.
template <typename Painter>
std::vector<Row> Declared() {
    std::vector<Row> rows;
    // Argument() lands in the pass field, so it has to give -1 for a step without a pass to match
    // the expected rows.
    for (const auto& row : Painter::Program()) rows.push_back({row.tag, row.target, row.Argument()});
    return rows;
}

// The expected lists are written out by hand instead of being derived from the classes, so a
// changed step, target, pass or order in a program has to be repeated here. In each list the
// targets rise strictly and the last one is 100.
TEST(PainterPrograms, EveryPainterRunsItsStepsAtTheirTargets) {
    using R = std::vector<Row>;
    // Shared by the Dravet and Quenby cases below. If only one of the two programs changes, that
    // painter needs a list of its own. The Layer passes run from k=0 at 65 to k=4 at 90.
    const R dravet = Join({R{{"GateIn", 20, -1}, {"Low", 25, -1}, {"Focus", 30, -1}, {"Form", 45, -1}, {"Color", 50, -1}},
                           Passes("Layer", 0, {65, 70, 75, 80, 90}), R{{"GateOut", 100, -1}}});
    // Shared by Beskow and Mirthe in the same way. No step here takes a pass, so a plain list is
    // enough.
    const R beskow = {{"GateIn", 20, -1}, {"Low", 25, -1}, {"Focus", 30, -1}, {"Form", 40, -1},
                      {"Color", 50, -1},  {"Divide", 80, -1}, {"GateOut", 100, -1}};
    struct Case {
        const char* painter;
        std::vector<Row> declared;
        std::vector<Row> expected;
    };
    // Pass numbers do not start alike: Brush counts from 1 for Simmo, Brisa and Harlix but from 0
    // for Ornaly, so target 76 is k=1 for Harlix and k=0 for Ornaly. BackRun is a single step
    // without a pass for Corvic and a run of five passes for Ulvane.
    const Case cases[] = {
        {"Simmo", Declared<SimmoExpert1>(),
         Join({R{{"GateIn", 20, -1}, {"Focus", 30, -1}, {"Form", 50, -1}, {"Color", 60, -1}, {"Ground", 70, -1}},
               Passes("Brush", 1, {72, 74, 76, 78, 80, 82}),
               R{{"BrushBack", 84, -1}, {"Emboss", 90, -1}, {"GateOut", 100, -1}}})},
        {"Brisa", Declared<BrisaExpert1>(),
         Join({R{{"GateIn", 10, -1}, {"Focus", 20, -1}, {"Form", 30, -1}, {"Color", 40, -1}, {"Ground", 50, -1},
                 {"GroundMaterial", 55, -1}},
               Passes("Brush", 1, {65, 70, 75, 80}), R{{"BrushBack", 85, -1}, {"Emboss", 95, -1}, {"GateOut", 100, -1}}})},
        {"Wyrest", Declared<WyrestExpert1>(),
         {{"GateIn", 20, -1}, {"Low", 25, -1}, {"Focus", 30, -1}, {"Form", 40, -1}, {"Lines", 60, -1},
          {"Color", 70, -1}, {"Ground", 85, -1}, {"LinesFinish", 100, -1}}},
        {"Harlix", Declared<HarlixExpert1>(),
         Join({R{{"GateIn", 20, -1}, {"Low", 30, -1}, {"Focus", 40, -1}, {"Form", 60, -1}, {"Color", 70, -1},
                 {"Ground", 74, -1}},
               Passes("Brush", 1, {76, 78, 80, 82, 84, 86}),
               R{{"BrushBack", 88, -1}, {"Emboss", 95, -1}, {"GateOut", 100, -1}}})},
        {"Ornaly", Declared<OrnalyExpert1>(),
         Join({R{{"GateIn", 20, -1}, {"Low", 30, -1}, {"Focus", 40, -1}, {"Form", 60, -1}, {"Color", 65, -1},
                 {"Ground", 74, -1}},
               Passes("Brush", 0, {76, 78, 80, 82, 84, 86, 88}), R{{"Shape", 95, -1}, {"GateOut", 100, -1}}})},
        {"Corvic", Declared<CorvicExpert1>(),
         {{"GateIn", 20, -1}, {"Low", 25, -1}, {"Focus", 30, -1}, {"Form", 40, -1}, {"Lines", 50, -1},
          {"Color", 60, -1}, {"BackRun", 80, -1}, {"GateOut", 90, -1}, {"LinesFinish", 100, -1}}},
        {"Zolan", Declared<ZolanExpert1>(),
         {{"GateIn", 20, -1}, {"Focus", 30, -1}, {"Form", 40, -1}, {"Color", 50, -1}, {"Blur", 70, -1},
          {"Detail", 90, -1}, {"GateOut", 100, -1}}},
        {"Kelvo", Declared<KelvoExpert1>(),
         Join({R{{"GateIn", 20, -1}, {"Low", 25, -1}, {"Focus", 30, -1}, {"Form", 45, -1}, {"Color", 50, -1}},
               Passes("Pen", 0, {60, 65, 70, 85, 90}), R{{"GateOut", 100, -1}}})},
        {"Nuvar", Declared<NuvarExpert1>(),
         {{"GateIn", 10, -1}, {"Low", 20, -1}, {"Focus", 30, -1}, {"Form", 40, -1}, {"Color", 50, -1},
          {"Regions", 80, -1}, {"RegionPaint", 90, -1}, {"GateOut", 100, -1}}},
        {"Jembre", Declared<JembreExpert1>(),
         Join({R{{"GateIn", 20, -1}, {"Low", 30, -1}, {"Focus", 40, -1}, {"Form", 60, -1}, {"Color", 65, -1},
                 {"ClusterContrast", 70, -1}},
               Passes("Layer", 0, {80, 82, 84, 86, 88, 90}), R{{"GateOut", 100, -1}}})},
        {"Dravet", Declared<DravetExpert1>(), dravet},
        {"Quenby", Declared<QuenbyExpert1>(), dravet},
        {"Fendal", Declared<FendalExpert1>(),
         {{"GateIn", 20, -1}, {"Low", 30, -1}, {"Focus", 40, -1}, {"Form", 50, -1}, {"Color", 60, -1},
          {"Blend", 70, -1}, {"ClusterContrast", 80, -1}, {"GateOut", 100, -1}}},
        {"Ulvane", Declared<UlvaneExpert1>(),
         Join({R{{"GateIn", 20, -1}, {"Low", 25, -1}, {"Focus", 30, -1}, {"Form", 40, -1}, {"Color", 45, -1},
                 {"ClusterContrast", 55, -1}},
               Passes("BackRun", 0, {65, 70, 75, 80, 85}), R{{"Line", 95, -1}, {"GateOut", 100, -1}}})},
        {"Beskow", Declared<BeskowExpert1>(), beskow},
        {"Mirthe", Declared<MirtheExpert1>(), beskow},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, so one run reports every painter that
    // differs, each by name.
    for (const Case& c : cases) EXPECT_EQ(c.declared, c.expected) << c.painter;
}

TEST(PainterPrograms, TheOwnStepsAreThePaintersAndTheRestTheEngines) {
    // A program row runs the painter's own step where it has one (the table's
    // overrides) and the engine's default otherwise.
    const auto& simmo = SimmoExpert1::Program();
    // Row 0 is GateIn in the three programs used here, as the expected lists above show. Rows are
    // picked by position, so a step inserted at the front would move these checks to another step.
    EXPECT_TRUE(simmo[0].Runs(&SimmoExpert1::GateIn));
    // The base class's member pointer is cast to a pointer to member of SimmoExpert1 to match the
    // type of the painter's own steps. This check gives the one above its meaning: if Simmo merely
    // inherited GateIn, both names would mean the same function and only this line would fail.
    EXPECT_FALSE(simmo[0].Runs(static_cast<int (SimmoExpert1::*)(int)>(&engine1::ExpertBase1::GateIn)));
    const auto& kelvo = KelvoExpert1::Program();
    EXPECT_TRUE(kelvo[0].Runs(static_cast<int (KelvoExpert1::*)(int)>(&engine1::ExpertBase1::GateIn)));
    // Row 3 is Form, after GateIn, Low and Focus.
    EXPECT_TRUE(kelvo[3].Runs(static_cast<int (KelvoExpert1::*)(int)>(&engine1::ExpertBase1::Form)));
    const auto& corvic = CorvicExpert1::Program();
    EXPECT_FALSE(corvic[0].Runs(static_cast<int (CorvicExpert1::*)(int)>(&engine1::ExpertBase1::GateIn)))
        << "Corvic runs Wyrest's input step, not the default";
}

}  // namespace
}  // namespace canvora::painters1
