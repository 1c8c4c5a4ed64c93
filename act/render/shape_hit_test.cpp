/*
 * Picks shapes by two separate tests on one edge list: the point's distance to each stretch of the
 * centre line, and a scan conversion whose sink looks at a single pixel. The scanned target is
 * cropped to end at the point, so that pixel is its last column and bottom row. Records are tried
 * from the last to the first, and the first hit ends the search.
 */
#include "act/render/shape_hit_test.h"

#include <cstdint>
#include <limits>

#include "act/render/scan_converter.h"
#include "act/render/shape_outline.h"
#include "act/toolkit/plane_geometry.h"

namespace canvora::act {

namespace {

// Remembers whether the one pixel asked about was covered.
class PointSink : public CoverageSink {
public:
    explicit PointSink(int column) : column_(column) {}
    void ShadeRow(const CoverageRow& row) override {
        // The target ends at the point's row, so it is stored row 0.
        if (row.storedRow == 0 && row.left <= column_ && column_ <= row.right && row.coverage[column_] != 0)
            covered_ = true;
    }
    bool Covered() const { return covered_; }

private:
    int column_;
    bool covered_ = false;
};

ShapeHit HitEdges(const EdgeList& edges, int paintMode, HitPoint point, bool fill) {
    ShapeHit hit;
    hit.onOutline = NearOutline(edges, point);
    // With fill false the scan conversion is skipped altogether, leaving only the distance test.
    hit.inside = fill && CoversPoint(edges, paintMode, point);
    return hit;
}

}  // namespace

bool NearOutline(const EdgeList& edges, HitPoint point, double reach) {
    const std::span<const EdgeRecord> records = edges.Records();
    // Written as i + 1 < size because size() - 1 would wrap round on an empty list.
    for (std::size_t i = 0; i + 1 < records.size(); ++i) {
        const EdgeRecord& p = records[i];
        if (p.SwitchedOff()) continue;  // a chain's end: no stretch to the next chain
        const EdgeRecord& q = records[i + 1];
        // The comparison is strict: with a reach of 4, a point 3 units away hits and one exactly 4
        // away does not.
        if (PointSegmentDistance(point.x, point.y, p.x0, p.y0, q.x0, q.y0) < reach) return true;
    }
    return false;
}

bool CoversPoint(const EdgeList& edges, int paintMode, HitPoint point) {
    if (point.x < 0 || point.y < 0) return false;
    // Widened before adding, since x may be the largest int; this also keeps the + 1 for the width
    // below in range.
    if (std::int64_t{point.x} + 1 > ScanConverter::kMaxSubsampleWidth) return false;
    if (point.y == std::numeric_limits<int>::max()) return false;
    // A target that ends at the point: nothing right of or below it is scanned.
    ScanSettings settings;
    // Point (14, 30) gives a target of 15 x 31, whose display row 30 is stored row 0, the one the
    // sink checks.
    settings.width = point.x + 1;
    settings.height = point.y + 1;
    settings.shift = 0;
    settings.paintMode = paintMode;
    PointSink sink(point.x);
    ScanConverter converter;
    converter.Fill(edges, settings, sink);
    return sink.Covered();
}

int HitPaintMode(const ActRecord& record) {
    // Tested before the paint, so an open shape is picked by its band even when its paint also
    // fills.
    if (record.shape && record.shape->IsOpen()) return kStrokeOnly;
    return record.paint ? int{record.paint->mode} : int{kInteriorOnly};
}

ShapeHit HitTestShape(const ActShape& shape, int paintMode, const ViewTransform& view, HitPoint point) {
    EdgeList edges;
    AddShapeOutline(edges, shape, view);
    return HitEdges(edges, paintMode, point, true);
}

RecordHit HitTestRecords(std::span<const ActRecord> records, const ViewTransform& view, HitPoint point, bool fill) {
    EdgeList edges;
    // The index is tested before it is decremented, so it runs from size - 1 down to 0 and an
    // empty span ends at once.
    for (std::size_t i = records.size(); i-- > 0;) {
        const ActRecord& record = records[i];
        if (!record.shape) continue;
        // The list is shared by all records; without clearing it, edges of records already passed
        // over would count as hits for this one.
        edges.Clear();
        AddShapeOutline(edges, *record.shape, view);
        const ShapeHit hit = HitEdges(edges, HitPaintMode(record), point, fill);
        if (hit.Any()) return {static_cast<int>(i), hit};
    }
    return {};
}

}  // namespace canvora::act
