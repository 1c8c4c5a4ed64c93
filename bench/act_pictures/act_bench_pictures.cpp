/*
 * Composes two pictures as text, record by record, and compiles such text to bytes. A shape call
 * (Ellipse, Stroke or Polygon) opens a record, and the paint and layer lines written after it
 * belong to that record, so each chain runs shape, paint, layer. The coordinates are computed from
 * fixed numbers, with no randomness, so every run gets the same picture.
 */
#include "bench/act_pictures/act_bench_pictures.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

#include "act/format/act_picture.h"
#include "act/format/act_text.h"

namespace canvora::bench {

namespace {

// An outline point: position and stroke half-width.
struct Spot {
    // Doubles so that computed positions fit; w loses its fraction when a point is written.
    double x, y, w;
};

// Writes the records of a picture in the text form.
class PictureText {
public:
    // The head has to come before any record, so the constructor writes it. Both pictures share
    // everything in it except name, side and bevel.
    PictureText(const char* name, int side, int bevel) {
        out_ << "name \"" << name << "\"\nextent " << side << ' ' << side
             << "\nshift 2\nazimuth 96\ntilt 32\nintensity 128\nbevel " << bevel << "\nlayers 3 256 512 768\n";
    }

    // A smooth closed curve through n control points on an ellipse, each
    // point's half-width varying by up to wobble around w.
    PictureText& Ellipse(double cx, double cy, double rx, double ry, int n, int w, int wobble = 0) {
        out_ << "record\n  shape closed\n    subpath\n";
        // The end angle is left out because the shape is closed. The button's frame starts at (61,
        // 32), and its second point, 45 degrees on, is (53, 51) after rounding.
        for (int i = 0; i < n; ++i) {
            const double a = 2 * M_PI * i / n;
            // Half-widths climb by one per point and start again after wobble + 1 points: w 10
            // with wobble 6 and 14 points runs from 10 to 16 twice.
            Point("smooth", cx + rx * std::cos(a), cy + ry * std::sin(a), w + (wobble ? i % (wobble + 1) : 0));
        }
        return *this;
    }
    // An open stroke: corner ends, smooth control points between.
    PictureText& Stroke(std::initializer_list<Spot> points) {
        out_ << "record\n  shape open\n    subpath\n";
        std::size_t i = 0;
        // i tells the two end points from the inner ones, as the range loop gives no index.
        for (const Spot& s : points) {
            Point(i == 0 || i + 1 == points.size() ? "corner" : "smooth", s.x, s.y, static_cast<int>(s.w));
            ++i;
        }
        return *this;
    }
    // A closed polygon of corners.
    PictureText& Polygon(std::initializer_list<Spot> points) {
        // The closed shape joins the last corner to the first, so callers don't repeat the first
        // one.
        out_ << "record\n  shape closed\n    subpath\n";
        for (const Spot& s : points) Point("corner", s.x, s.y, static_cast<int>(s.w));
        return *this;
    }
    // mode is written as given. The pictures here use "stroke" for open shapes and "fill" or
    // "both" for closed ones.
    PictureText& Flat(const char* mode, int r, int g, int b, int a = 255) {
        out_ << "  paint " << mode << " flat " << r << ' ' << g << ' ' << b << ' ' << a << '\n';
        return *this;
    }
    // The first colour goes to stop 0 and the second to stop 255. The gradient's offset and radius
    // are the same for every radial paint.
    PictureText& Radial(const char* mode, int r0, int g0, int b0, int r1, int g1, int b1) {
        out_ << "  paint " << mode << " radial angle 0 offset -20 -25 radius 90 90\n";
        Stops(r0, g0, b0, r1, g1, b1);
        return *this;
    }
    PictureText& Linear(const char* mode, int angle, int r0, int g0, int b0, int r1, int g1, int b1) {
        out_ << "  paint " << mode << " linear angle " << angle << " offset 0 0 length 100\n";
        Stops(r0, g0, b0, r1, g1, b1);
        return *this;
    }
    // Optional: the button's highlight has no layer line.
    PictureText& Layer(int layer, const char* profile, int gloss) {
        out_ << "  layer " << layer << " profile " << profile << " gloss " << gloss << '\n';
        return *this;
    }
    std::string Text() const { return out_.str(); }

private:
    // Rounds to whole coordinates, halves away from zero, so 52.5 becomes 53.
    void Point(const char* type, double x, double y, int w) {
        out_ << "      " << type << ' ' << std::lround(x) << ' ' << std::lround(y) << ' ' << w << '\n';
    }
    // Has to follow directly on the gradient's paint line, which these stops complete. Both are
    // opaque.
    void Stops(int r0, int g0, int b0, int r1, int g1, int b1) {
        out_ << "    stop 0 " << r0 << ' ' << g0 << ' ' << b0 << " 255\n";
        out_ << "    stop 255 " << r1 << ' ' << g1 << ' ' << b1 << " 255\n";
    }

    std::ostringstream out_;
};

}  // namespace

std::string ActButtonText() {
    PictureText p("bench button", 64, 2);
    p.Ellipse(32, 32, 29, 27, 8, 3).Flat("both", 90, 110, 150).Layer(0, "round", 20);
    p.Ellipse(32, 31, 22, 20, 8, 1).Radial("fill", 240, 245, 255, 120, 150, 210).Layer(1, "round", 90);
    p.Stroke({{20, 33, 3}, {27, 42, 4}, {35, 34, 4}, {45, 21, 3}}).Flat("stroke", 40, 140, 60).Layer(2, "round", 60);
    p.Ellipse(26, 22, 9, 4, 6, 0).Flat("fill", 255, 255, 255, 110);
    return p.Text();
}

// Writes 56 records: 20 for background, body and face, 24 strands and 12 beads. Changing the loop
// counts changes the work the benchmarks time.
std::string ActPortraitText() {
    PictureText p("bench portrait", 1024, 2);
    // Background and clothes.
    p.Polygon({{0, 0, 2}, {1023, 0, 2}, {1023, 1023, 2}, {0, 1023, 2}})
        .Linear("fill", 64, 70, 90, 120, 180, 190, 200)
        .Layer(0, "flat", 0);
    // The centre lies below the 1024 extent, so only the ellipse's top, from about y = 780, falls
    // inside the picture.
    p.Ellipse(512, 1080, 470, 300, 12, 6).Radial("fill", 150, 60, 60, 60, 20, 30).Layer(0, "round", 30);
    p.Ellipse(512, 760, 95, 150, 10, 4).Flat("fill", 220, 170, 140).Layer(1, "round", 10);
    // The hair's cap behind the head (a layer under the face's, whose own
    // surface would otherwise rise above the face), then ears and face.
    p.Ellipse(512, 300, 300, 250, 14, 10, 6).Linear("both", 40, 70, 45, 30, 30, 20, 15).Layer(0, "shoulder", 20);
    // side mirrors x about the middle, 512: the ears sit at 277 and 747.
    for (int side : {-1, 1})
        p.Ellipse(512 + side * 235, 450, 45, 75, 8, 5).Flat("both", 225, 170, 140).Layer(1, "round", 20);
    p.Ellipse(512, 450, 225, 295, 16, 5).Radial("both", 250, 215, 190, 200, 150, 120).Layer(1, "round", 40);
    // Eyes: whites, irises and pupils; brows above them.
    for (int side : {-1, 1}) {
        const double x = 512 + side * 95;
        p.Ellipse(x, 410, 55, 26, 10, 3).Flat("fill", 245, 245, 240).Layer(2, "linear", 80);
        p.Ellipse(x, 410, 24, 24, 8, 2).Radial("fill", 120, 170, 210, 30, 70, 110).Layer(2, "round", 120);
        p.Ellipse(x, 410, 10, 10, 6, 1).Flat("fill", 10, 10, 15).Layer(2, "round", 200);
        // Multiplying by side makes both brows run from the nose outwards, thickest near the inner
        // end.
        p.Stroke({{x - side * 70, 365, 5}, {x - side * 20, 340, 11}, {x + side * 40, 345, 9}, {x + side * 75, 370, 4}})
            .Flat("stroke", 70, 45, 30)
            .Layer(2, "round", 30);
    }
    // Nose, nostrils and lips.
    p.Stroke({{505, 420, 4}, {490, 500, 7}, {480, 545, 8}, {515, 560, 5}}).Flat("stroke", 200, 140, 115).Layer(2, "round", 40);
    for (int side : {-1, 1})
        p.Ellipse(512 + side * 25, 565, 12, 7, 6, 1).Flat("fill", 120, 70, 60).Layer(1, "hollow", 0);
    p.Ellipse(512, 640, 80, 30, 12, 3).Radial("both", 220, 110, 110, 150, 50, 60).Layer(2, "round", 150);
    p.Stroke({{440, 640, 2}, {480, 648, 4}, {545, 648, 4}, {585, 640, 2}}).Flat("stroke", 110, 40, 45).Layer(2, "round", 0);
    // The fringe: strands of hair over the face's top, each a tapered curve.
    for (int i = 0; i < 24; ++i) {
        // Strands start 22 apart, from x = 250 to 756, and lean by -36 to 36 in steps of 18.
        const double x = 250 + i * 22.0, lean = (i % 5 - 2) * 18.0;
        // The literals 70.0, 9.0 and 300.0 are needed: a non-constant int inside the braces would
        // be a narrowing conversion to Spot's doubles and would not compile.
        p.Stroke({{x, 70.0 + (i % 4) * 12, 3}, {x + lean, 150, 9.0 + i % 4}, {x + 2 * lean, 240, 8}, {x + lean, 300.0 + (i % 3) * 25, 2}})
            .Flat("stroke", 90 + (i % 3) * 12, 60, 35)
            .Layer(2, "round", 70);
    }
    // A necklace of beads.
    for (int i = 0; i < 12; ++i) {
        // Spreads the beads from 36 to 144 degrees; dividing by 11, one less than the count, puts
        // the last exactly at the end. The first lands near (650, 825).
        const double a = M_PI * (0.2 + 0.6 * i / 11.0);
        p.Ellipse(512 + 170 * std::cos(a), 760 + 110 * std::sin(a), 14, 14, 6, 2)
            .Radial("both", 250, 250, 240, 160, 160, 170)
            .Layer(2, "round", 220);
    }
    return p.Text();
}

std::vector<std::uint8_t> ActPictureBytes(const std::string& text) {
    std::string error;
    std::optional<act::ActPicture> picture = act::ReadActText(text, error);
    // Text that cannot be read throws with the reader's message, so a mistake in a picture stops
    // the benchmark instead of timing nothing.
    if (!picture) throw std::runtime_error("bench picture: " + error);
    return act::EncodeActPicture(*picture);
}

}  // namespace canvora::bench
