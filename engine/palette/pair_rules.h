// The pair rules that clean region borders of an index picture: a spur or a
// lone pixel takes the value of a pair around it, while the diagonal rules
// keep a diagonal line between two areas. The low-colour palettes of both
// engines and act's quantiser sweep their index pictures with them
// (engine/planes/label_mode_filter.h).
#pragma once

namespace canvora::engine {

// A pixel and its eight neighbours; "up" is the row before in storage order.
struct PairNeighbours {
    int c, L, R, U, D, UL, UR, LL, LR;
};

// The first rule whose pair holds and whose candidate accept(candidate)
// takes gives the new value; otherwise the pixel keeps its own. A chain of
// tests, so that the sweeps inline it.
template <class Accept>
[[gnu::always_inline]] inline int ChooseByPairRules(const PairNeighbours& n, Accept accept) {
    if (n.L == n.R && accept(n.L)) return n.L;
    if (n.U == n.D && accept(n.U)) return n.U;
    if (n.UL == n.LR && accept(n.UL)) return n.UL;
    if (n.UR == n.LL && accept(n.UR)) return n.UR;
    if ((n.R == n.UL || n.D == n.UL) && accept(n.UL)) return n.UL;
    if ((n.L == n.UR || n.D == n.UR) && accept(n.UR)) return n.UR;
    if ((n.R == n.LL || n.U == n.LL) && accept(n.LL)) return n.LL;
    if ((n.L == n.LR || n.U == n.LR) && accept(n.LR)) return n.LR;
    return n.c;
}

inline int ChooseByPairRules(const PairNeighbours& n) {
    return ChooseByPairRules(n, [](int) { return true; });
}

}  // namespace canvora::engine
