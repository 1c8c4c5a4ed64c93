// Slider levels of the skill-1 engine. Every number a skill-1 step uses is
// given by three anchors, its values at slider positions 10, 50 and 90,
// linear between them; outside 10..90 it goes on with the whole span's slope
// (high - low per 80 steps, times 8) scaled by an outer factor per 10 slider
// steps. With the usual factors 0.5, slider 0 gives low - span / 2 and
// slider 100 high + span / 2.
#pragma once

namespace canvora::engine1 {

inline constexpr double kUsualOuterFactor = 0.5;

// The value at slider (any int; 0..100 in use) of the anchors low (10),
// mid (50) and high (90), extended below 10 by outerLow and above 90 by
// outerHigh times the span per 10 steps.
double InterpolateSlider(double low, double mid, double high, int slider, double outerLow = kUsualOuterFactor,
                         double outerHigh = kUsualOuterFactor);
// The same truncated toward zero: the whole numbers the steps count with.
int TruncatedSlider(double low, double mid, double high, int slider, double outerLow = kUsualOuterFactor,
                    double outerHigh = kUsualOuterFactor);

// The anchor rule of skill-1 profiles ("<-4>", "<0>", "<4>" at 10, 50, 90,
// the usual outer factors), for ProfileResource.
double AnchorsAtTenFiftyNinety(double low, double mid, double high, int slider);

}  // namespace canvora::engine1
