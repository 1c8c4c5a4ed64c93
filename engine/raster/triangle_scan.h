// The integer scan of a triangle, as the subdivision painters walk one
// (Beskow in both generations, act's triangle tools): SortTriangle truncates
// the corners and orders them by row into a left and a right chain of
// corners; ChainWalk steps a chain row by row with Bresenham's error, so two
// triangles sharing an edge walk it alike and their scans meet without a gap
// or an overlap.
//
// Rows are scanned from the first row up to, not including, the end row;
// a row's pixels from the left chain's x up to, not including, the right
// chain's x. A chain's segment from (xa, ya) to (xb, yb) starts with the
// error dy / 2; each further row takes dx off it and, while it is negative,
// steps x toward xb and adds dy; a level segment is passed over at once.
#pragma once

namespace canvora::engine {

// A corner in pixels (y counts stored rows); truncated toward zero for the scan.
struct TriangleCorner {
    float x = 0, y = 0;
};

struct ScanPoint {
    int x = 0, y = 0;
};

// Two or three corners in row order.
struct ScanChain {
    int count = 0;
    ScanPoint points[3];
};

struct TriangleScan {
    int firstRow = 0;
    int endRow = 0;  // exclusive: the last corner's row
    ScanChain left, right;
};

// Orders the truncated corners by row into the first F, the middle M and
// the last L. Both chains run from F to L; when F and M share a row the
// chains start at them instead (the left at the smaller x, M on equal x),
// when M and L share one they end at them (the left at the smaller x, L on
// equal x); otherwise M joins the chain on its side of the edge F-L.
// Corners are held to +-2^29; one that is not a number reads 0.
TriangleScan SortTriangle(const TriangleCorner (&corners)[3]);

// Steps one chain from its first row, one row at a time.
class ChainWalk {
public:
    explicit ChainWalk(const ScanChain& chain);

    // The chain's x on the current row.
    int X() const { return x_; }
    // Moves to the next row. Past the chain's last row x stays where it ended.
    void NextRow();

    // The stepping of the segment the current row belongs to (the next
    // segment on the row where two meet): for coverage of edge pixels.
    int Error() const { return error_; }
    int Dy() const { return dy_; }
    // -1 toward the left, 1 toward the right, 0 upright.
    int Step() const { return step_; }
    bool Slanted() const { return dx_ != 0; }

private:
    // Starts segment s (passing over level ones) at its first corner.
    void Begin(int s);

    const ScanChain chain_;
    int segment_ = 0;
    int row_ = 0;
    int x_ = 0;
    int error_ = 0;
    int dx_ = 0;
    int dy_ = 0;
    int step_ = 0;
};

}  // namespace canvora::engine
