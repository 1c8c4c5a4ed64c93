/*
 * Turns brush planes in memory into one resource: a fixed-size header, then the coded planes back
 * to back. EncodeBrush checks the input, CodePlane cuts each present plane into rows or columns
 * and quantizes them, and AppendLine writes each line as a run count followed by its runs.
 * Quantizing has to come before run coding, because the low bit of a run's first byte tells a
 * single pixel from a longer run.
 */
#include "tools/brushes/brush_encoder.h"

#include <algorithm>

#include "engine2/strokes/brush_format.h"

namespace canvora::tools {

namespace {

using engine2::kBrushHeaderBytes;

// One line of quantized values as its run count and runs. A single pixel
// takes one even byte (its value minus the low bit); longer runs take an odd
// byte and a length of at most 255.
void AppendLine(const std::vector<std::uint8_t>& values, std::vector<std::uint8_t>& out) {
    const std::size_t countAt = out.size();
    out.resize(out.size() + 2);
    int runs = 0;
    for (std::size_t i = 0; i < values.size();) {
        std::size_t same = 1;
        while (i + same < values.size() && values[i + same] == values[i] && same < 255) ++same;
        const std::uint8_t v = values[i];
        if (same == 1) {
            // Quantized values are 0 or odd from 3 up, so 3 is written as 2 and a 0 byte can only
            // be a single zero pixel.
            out.push_back(v == 0 ? 0 : static_cast<std::uint8_t>(v - 1));
        } else {
            // Quantizing never yields 1, which leaves it free to mean zero here: 300 zeros become
            // 1 255 and 1 45.
            out.push_back(v == 0 ? 1 : v);
            out.push_back(static_cast<std::uint8_t>(same));
        }
        ++runs;
        i += same;
    }
    // Lines are at most the largest brush side long, so the count fits 16 bits.
    out[countAt] = static_cast<std::uint8_t>(runs & 0xFF);
    out[countAt + 1] = static_cast<std::uint8_t>(runs >> 8);
}

std::vector<std::uint8_t> CodePlane(const std::vector<std::uint8_t>& plane, int width, int height, bool rows) {
    std::vector<std::uint8_t> out;
    std::vector<std::uint8_t> line;
    const int lines = rows ? height : width;
    const int length = rows ? width : height;
    for (int k = 0; k < lines; ++k) {
        line.resize(static_cast<std::size_t>(length));
        for (int i = 0; i < length; ++i) {
            const std::size_t at = rows ? std::size_t(k) * width + i : std::size_t(i) * width + k;
            line[i] = QuantizeBrushValue(plane[at]);
        }
        AppendLine(line, out);
    }
    return out;
}

}  // namespace

std::vector<std::uint8_t> EncodeBrush(const BrushPlanes& planes, std::string& error, BrushCodingChoice choice) {
    error.clear();
    if (planes.width < 1 || planes.height < 1 || planes.width > engine2::kMaxBrushSide ||
        planes.height > engine2::kMaxBrushSide) {
        error = "brush sides must lie within 1.." + std::to_string(engine2::kMaxBrushSide);
        return {};
    }
    if (planes.shape.empty()) {
        error = "a brush needs a shape plane";
        return {};
    }
    const std::size_t pixels = std::size_t(planes.width) * std::size_t(planes.height);
    // An empty plane counts as absent and passes; the exact size of the others is what keeps
    // CodePlane's indexing in bounds.
    for (const auto* plane : {&planes.hole, &planes.texture, &planes.shape}) {
        if (!plane->empty() && plane->size() != pixels) {
            error = "every plane must hold width x height bytes";
            return {};
        }
    }
    for (int percent : {planes.texturePercent, planes.holePercent}) {
        if (percent < 0 || percent > 100) {
            error = "scale percents must lie within 0..100";
            return {};
        }
    }

    engine2::BrushHeader header;
    header.width = planes.width;
    header.height = planes.height;
    header.texturePercent = planes.texturePercent;
    header.holePercent = planes.holePercent;
    std::vector<std::uint8_t> payload;
    // The position in this array picks the header's coding slot and also sets the plane's place in
    // the payload, so the two stay in step.
    const std::vector<std::uint8_t>* inOrder[engine2::kBrushPlanes] = {&planes.hole, &planes.texture, &planes.shape};
    for (int k = 0; k < engine2::kBrushPlanes; ++k) {
        const std::vector<std::uint8_t>& plane = *inOrder[k];
        if (plane.empty()) {
            header.coding[k] = engine2::kPlaneAbsent;
            continue;
        }
        std::vector<std::uint8_t> byRows, byColumns;
        if (choice != BrushCodingChoice::kColumns) byRows = CodePlane(plane, planes.width, planes.height, true);
        if (choice != BrushCodingChoice::kRows) byColumns = CodePlane(plane, planes.width, planes.height, false);
        // A forced choice leaves the other vector empty, so sizes are compared only under
        // kShorter; a tie goes to rows.
        const bool rows = choice == BrushCodingChoice::kRows ||
                          (choice == BrushCodingChoice::kShorter && byRows.size() <= byColumns.size());
        header.coding[k] = rows ? engine2::kRowRuns : engine2::kColumnRuns;
        const std::vector<std::uint8_t>& coded = rows ? byRows : byColumns;
        payload.insert(payload.end(), coded.begin(), coded.end());
    }
    header.payloadBytes = static_cast<std::int32_t>(payload.size());
    std::vector<std::uint8_t> out(kBrushHeaderBytes);
    engine2::WriteBrushHeader(header, out.data());
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

}  // namespace canvora::tools
