// One user focus loop: an ellipse given by the ends of its long axis and the
// ratio of its width to its length, in pixels of the picture it was measured on.
#pragma once

struct FocusSpot {
    int x1, y1;    // first end of the long axis
    int x2, y2;    // second end
    int centreX;   // (x1 + x2) / 2
    int centreY;   // (y1 + y2) / 2
    int length;    // length of the axis
    int width;     // length x ratio
    double angle;  // direction of the axis, radians
    double ratio;  // width / length
    double cosAngle;
    double sinAngle;
};

inline constexpr int kMaxFocusSpots = 8;
