// Whether a point lies on or inside a picture's shapes, as an editor picks
// them: near a shape's centre line, or on a subsample its paint covers. The
// view places shapes in target units at one subsample per pixel (build it
// with ViewTransform::ForRendering at shift 0); shapes are tested where they
// lie, without wrap.
#pragma once

#include <span>

#include "act/format/act_records.h"
#include "act/render/edge_list.h"
#include "act/render/shape_transform.h"

namespace canvora::act {

// How near the centre line a point must come to pick the outline.
inline constexpr double kOutlineHitReach = 4;

// A point of the target, rows top-down.
struct HitPoint {
    int x = 0, y = 0;
};

struct ShapeHit {
    bool onOutline = false;  // nearer the centre line than the reach
    bool inside = false;     // on a subsample the paint covers
    bool Any() const { return onOutline || inside; }
};

// Some stretch of the centre line, its ends included, is nearer the point
// than reach. The stretches are those the edge list draws bands for.
bool NearOutline(const EdgeList& edges, HitPoint point, double reach = kOutlineHitReach);
// The point's subsample is covered in the paint mode (1 the band around the
// outline, 2 the area it encloses, 3 both). Points left of or above the
// target, or beyond the widest row scan conversion draws, are never covered.
bool CoversPoint(const EdgeList& edges, int paintMode, HitPoint point);

// The paint mode a record is picked by: its paint's, the interior without a
// paint, and the band alone for an open shape.
int HitPaintMode(const ActRecord& record);

ShapeHit HitTestShape(const ActShape& shape, int paintMode, const ViewTransform& view, HitPoint point);

struct RecordHit {
    int record = -1;  // -1: none
    ShapeHit hit;
};

// The topmost record (drawn last) whose shape the point hits; with fill
// false only outlines are picked. Records without a shape are passed over.
RecordHit HitTestRecords(std::span<const ActRecord> records, const ViewTransform& view, HitPoint point, bool fill);

}  // namespace canvora::act
