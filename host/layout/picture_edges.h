// The edges the main dialog gives its pictures: a finished preview's bevel
// (lighter top and left edges, darker bottom and right, as a raised tile)
// and the thumbnail's border faded to white.
#pragma once

class Image;

namespace canvora::host {

// Edge ring i below min(width, picture width / 4, picture height / 4): the
// top row and left column of the ring gain amount of lightness, the bottom
// row and right column lose it (corners take both), the hue and chroma
// kept. 0 for anything but a 24-bit picture.
int BevelEdges(Image& picture, int width, int amount);

// The border faded to white over n pixels (at most an eighth of either
// side, at least 1): the outermost ring nearly white, full colour n pixels
// in; the corners fade round. 0 for anything but a 24-bit picture.
int FadeBorderToWhite(Image& picture, int n);

}  // namespace canvora::host
