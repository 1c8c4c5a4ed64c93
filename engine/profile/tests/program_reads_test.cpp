// What a program reads of its profile follows from its rows: each row's
// phase reads its tables, a painter's own list before the engine's, and a
// numbered table takes the pass number of the rows that read one.
#include "engine/profile/program_reads.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace canvora::engine {
namespace {

struct Values {
    int value;
};
constexpr ProfileKey kRows[] = {{"Value", KeyKind::Whole, 0, 9, 0, Into<&Values::value>, ""}};
constexpr RecordKeys<Values> kAnalysis{"Analysis", kRows};
constexpr RecordKeys<Values> kPass{"Pass", kRows, true};
constexpr RecordKeys<Values> kPassCurves{"Pass", kRows, true};
constexpr RecordKeys<Values> kExtra{"Extra", kRows};

struct Painter {
    int Analyse(int) { return 1; }
    int Paint(int, const char*) { return 1; }
    int Finish(int) { return 1; }
    int Canvas(int) { return 1; }
    int Mode(int, int) { return 1; }
};

// A row as the frames' rows are: it calls one phase of one of three kinds.
struct Row {
    PhaseReads<Painter>::Plain plain = nullptr;
    PhaseReads<Painter>::WithNumber number = nullptr;
    PhaseReads<Painter>::WithName named = nullptr;
    bool Runs(PhaseReads<Painter>::Plain p) const { return plain && plain == p; }
    bool Runs(PhaseReads<Painter>::WithNumber p) const { return number && number == p; }
    bool Runs(PhaseReads<Painter>::WithName p) const { return named && named == p; }
};

std::vector<std::string> Sections(const ProgramReads& reads) {
    std::vector<std::string> out;
    for (const SectionRead& r : reads.reads) out.push_back(r.section);
    return out;
}

TEST(ProgramReads, FollowTheRowsOfTheProgram) {
    const PhaseReads<Painter> engine[] = {
        {&Painter::Analyse, {&kAnalysis}},
        {&Painter::Paint, {&kPass, &kPassCurves}},
        {&Painter::Mode, {&kAnalysis}},
    };
    const Row program[] = {
        {.plain = &Painter::Analyse}, {.plain = &Painter::Canvas}, {.named = &Painter::Paint},
        {.number = &Painter::Mode},   {.named = &Painter::Paint},  {.plain = &Painter::Finish},
    };
    const ProgramReads reads = ReadsOfProgram<Row, Painter>(program, engine, {});
    EXPECT_EQ(Sections(reads),
              (std::vector<std::string>{"Analysis", "Pass1", "Pass1", "Analysis", "Pass2", "Pass2"}))
        << "a phase no list names reads nothing; both numbered tables of a pass share its number";
    EXPECT_EQ(reads.tables, (std::vector<const SectionKeys*>{&kAnalysis, &kPass, &kPassCurves}));
}

TEST(ProgramReads, APaintersOwnListComesBeforeTheEngines) {
    const PhaseReads<Painter> engine[] = {
        {&Painter::Analyse, {&kAnalysis}},
        {&Painter::Paint, {&kPass}},
    };
    const PhaseReads<Painter> own[] = {
        {&Painter::Analyse, {}},                    // runs without its section
        {&Painter::Paint, {&kPass, &kExtra}},       // reads one more
        {&Painter::Finish, {&kExtra}},
    };
    const Row program[] = {{.plain = &Painter::Analyse}, {.named = &Painter::Paint}, {.plain = &Painter::Finish}};
    const ProgramReads reads = ReadsOfProgram<Row, Painter>(program, engine, own);
    EXPECT_EQ(Sections(reads), (std::vector<std::string>{"Pass1", "Extra", "Extra"}));
    EXPECT_EQ(reads.tables, (std::vector<const SectionKeys*>{&kPass, &kExtra}));
}

}  // namespace
}  // namespace canvora::engine
