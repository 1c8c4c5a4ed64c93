// What a painter's program reads of its profile, derived from the program
// itself: each row's phase reads the tables its PhaseReads names, the engine's
// phases by the engine's list, the painter's own phases (and any engine phase
// it reads otherwise) by its own. The frames check direct reads against it,
// the brush painters count their passes from it and the profile lint lints
// every painter's profile by it, so a painter's sections are written once,
// beside its program.
//
// Rows are matched by the phase they call. Phases of a program are not
// virtual: pointers to virtual functions do not compare reliably.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "engine/profile/profile_key.h"
#include "engine/profile/profile_resource.h"

namespace canvora::engine {

// A phase of Painter and the tables it reads (none: it reads nothing).
template <typename Painter>
class PhaseReads {
public:
    using Plain = int (Painter::*)(int);
    using WithNumber = int (Painter::*)(int, int);
    using WithName = int (Painter::*)(int, const char*);
    static constexpr std::size_t kMostTables = 4;

    constexpr PhaseReads(Plain phase, std::initializer_list<const SectionKeys*> tables) : plain_(phase) {
        Keep(tables);
    }
    constexpr PhaseReads(WithNumber phase, std::initializer_list<const SectionKeys*> tables) : number_(phase) {
        Keep(tables);
    }
    constexpr PhaseReads(WithName phase, std::initializer_list<const SectionKeys*> tables) : name_(phase) {
        Keep(tables);
    }

    // True when row calls this phase (rows offer Runs for each kind of phase).
    template <typename Row>
    bool ReadBy(const Row& row) const {
        return (plain_ && row.Runs(plain_)) || (number_ && row.Runs(number_)) || (name_ && row.Runs(name_));
    }
    std::span<const SectionKeys* const> Tables() const { return {tables_.data(), count_}; }

private:
    constexpr void Keep(std::initializer_list<const SectionKeys*> tables) {
        if (tables.size() > kMostTables) throw "a phase reads at most four tables";
        for (const SectionKeys* t : tables) tables_[count_++] = t;
    }

    Plain plain_ = nullptr;
    WithNumber number_ = nullptr;
    WithName name_ = nullptr;
    std::array<const SectionKeys*, kMostTables> tables_{};
    std::size_t count_ = 0;
};

// One table a program reads, under the section it reads it from ("Brush3").
struct SectionRead {
    std::string section;
    const SectionKeys* keys;
};

// What a program reads, in program order.
struct ProgramReads {
    std::vector<SectionRead> reads;
    // Every table once, for the frames' check of direct reads.
    std::vector<const SectionKeys*> tables;
};

// The reads of program: for each row the tables of the first own phase that
// row calls, else of the first engine phase, else none. A numbered table
// takes the count of rows so far that read one as its pass number.
template <typename Row, typename Painter>
ProgramReads ReadsOfProgram(std::span<const Row> program, std::span<const PhaseReads<Painter>> engine,
                            std::span<const PhaseReads<Painter>> own) {
    ProgramReads out;
    int pass = 0;
    for (const Row& row : program) {
        auto match = [&](std::span<const PhaseReads<Painter>> phases) -> const PhaseReads<Painter>* {
            for (const PhaseReads<Painter>& p : phases)
                if (p.ReadBy(row)) return &p;
            return nullptr;
        };
        const PhaseReads<Painter>* phase = match(own);
        if (!phase) phase = match(engine);
        if (!phase) continue;
        const auto tables = phase->Tables();
        if (std::any_of(tables.begin(), tables.end(), [](const SectionKeys* t) { return t->numbered; })) ++pass;
        for (const SectionKeys* t : tables) {
            out.reads.push_back({t->numbered ? t->section + std::to_string(pass) : std::string(t->section), t});
            if (std::find(out.tables.begin(), out.tables.end(), t) == out.tables.end()) out.tables.push_back(t);
        }
    }
    return out;
}

// What the lint knows of a painter: its program's reads and its
// generation's anchor rule.
struct ProfileDeclaration {
    AnchorRule rule;
    const ProgramReads& reads;
};

}  // namespace canvora::engine
