// Directions for the focus-point editor: a vector's direction as one of 256
// steps per turn, and where a point projects onto a segment.
#pragma once

namespace canvora::host {

// The step of (x, y) in 256 per turn, from a table of 32 tangents per eighth:
// 0 along +x, 64 along +y, 128 along -x, 192 along -y; 0 for (0, 0).
int VectorAngle(int x, int y);

// Where P projects onto the line through A and B, as the parameter of
// A + t (B - A): 0 at A, 1 at B; 0 when A and B coincide.
double ProjectionParameter(double px, double py, double ax, double ay, double bx, double by);

}  // namespace canvora::host
