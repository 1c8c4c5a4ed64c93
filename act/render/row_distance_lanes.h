// The edge distance of a subsample row's columns from a band, four columns
// at a time where the processor has AVX2 (looked up once, at load; two at a
// time otherwise, row_distance_pairs.h); the doubles come out lane by lane
// as the one-column measure gives them. Where a column's nearest point of a
// band's centre segment is its end, the offsets are whole numbers and the
// radius is the end's own, so no projection is needed.
#pragma once

#include <vector>

namespace canvora::act {

// The relative distance of a column that has none.
inline constexpr int kNoDistance = 20000;
// A band is passed over at a column only when its distance certainly does
// not come below what it must to take the column.
inline constexpr double kCertainly = 1 + 1e-6;
// A winner whose relative distance lies this close below the next whole
// unit is measured again with the comparison the measure was first written
// with (squares against the held value), which rounding could tell apart.
inline constexpr double kSureBelowNext = 1 - 1e-9;

// The per-column values of the subsample row being measured.
struct RowDistances {
    int* relative;
    int* owner;  // the place in the row's list of the band holding the column
    int* distance;
    int* offsetX;
    int* offsetY;
    std::vector<int>* doubtful;  // winners too near the next whole unit to be sure
};

// A band's centre segment on one subsample row, as the measure divides it.
struct RowStretch {
    double x0, y0, w0, dx, dy;
    double inverse;     // 1 / squared length
    double rowPart;     // the projection's part that is the same for every column
    double radiusStep;  // end radius - start radius
    double y;
    int ordinal;  // the band's place in the row's list
};

// One column of the row measured from the stretch, the nearest point held
// to the segment: the column takes its distance below the whole unit it
// holds, or on the unit it holds when the band is earlier than the holder.
void MeasureColumnFromStretch(const RowDistances& row, const RowStretch& stretch, int column);

// True when the four-column measures below can be used on this processor.
bool RowDistanceLanesAvailable();

// Columns from..to of the row measured from the stretch, the nearest point
// held to the segment; as MeasureFromEndPoint otherwise.
void MeasureFromStretch(const RowDistances& row, const RowStretch& stretch, int from, int to);

// Columns from..to of row y measured from the end point (endX, endY) of
// radius `radius` > 0 of band `ordinal`: a column takes its distance below
// the whole unit it holds, or on the unit it holds when the band is earlier
// than the column's holder.
void MeasureFromEndPoint(const RowDistances& row, int from, int to, int y, int endX, int endY, int radius,
                         int ordinal);

}  // namespace canvora::act
