// The pair rules that clean region borders of an index picture: a spur or a
// lone pixel takes the value of a pair around it, while the diagonal rules
// keep a diagonal line between two areas. The skill-2 low-colour palette and
// act's quantiser both sweep their index pictures with them.
#pragma once

namespace canvora::engine {

// A pixel and its eight neighbours; "up" is the row before in storage order.
struct PairNeighbours {
    int c, L, R, U, D, UL, UR, LL, LR;
};

// The first rule whose pair holds and whose candidate accept(candidate)
// takes gives the new value; otherwise the pixel keeps its own.
template <class Accept>
int ChooseByPairRules(const PairNeighbours& n, Accept accept) {
    const struct {
        bool holds;
        int candidate;
    } rules[] = {
        {n.L == n.R, n.L},
        {n.U == n.D, n.U},
        {n.UL == n.LR, n.UL},
        {n.UR == n.LL, n.UR},
        {n.R == n.UL || n.D == n.UL, n.UL},
        {n.L == n.UR || n.D == n.UR, n.UR},
        {n.R == n.LL || n.U == n.LL, n.LL},
        {n.L == n.LR || n.U == n.LR, n.LR},
    };
    for (const auto& rule : rules)
        if (rule.holds && accept(rule.candidate)) return rule.candidate;
    return n.c;
}

inline int ChooseByPairRules(const PairNeighbours& n) {
    return ChooseByPairRules(n, [](int) { return true; });
}

}  // namespace canvora::engine
