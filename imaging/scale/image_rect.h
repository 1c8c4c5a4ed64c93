// A rectangle of pixels: left and top inclusive, right and bottom exclusive.
// Unless a function says otherwise, rows count in storage order (row 0 is the
// bottom row of the picture).
#pragma once

struct ImageRect {
    int left;
    int top;
    int right;
    int bottom;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
};
