// LogisticCurve: an S-curve of gain k through a centre, normalised to run
// from low at x = 0 to high at x = 1, or (negative gain) its inverse; in
// floating point, for callers that need more than a byte table.
#pragma once

namespace canvora::act {

class LogisticCurve {
public:
    // Prepares the curve; a negative gain selects the inverse with |gain|.
    void Set(double gain, double centre, double low, double high);
    // The curve's value at x: low + (high - low) x for gain 0, low when
    // low = high. The inverse gives 1 or 0 (x at or past the centre or not)
    // where the logistic has no inverse.
    double Value(double x) const;

private:
    double gain = 0.0;
    double centre = 0.0;
    double low = 0.0;
    double high = 0.0;
    double atZero = 0.0;
    double atOne = 0.0;
    double scale = 0.00001;
    int inverse = 0;
};

}  // namespace canvora::act
