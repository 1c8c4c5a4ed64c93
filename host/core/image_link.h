// How an image editor's picture comes into a painting context and the
// painting goes back (host modes 1 and 2). KaLaunch's call (host mode 0)
// needs none: its picture is painted in place.
#pragma once

class Image;

namespace canvora::host {

class ImageLink {
public:
    struct Sizes {
        int outputWidth = 0;   // the painting's size
        int outputHeight = 0;
        int imageWidth = 0;    // the picture's size
        int imageHeight = 0;
        bool alpha = false;    // the picture has a transparency plane
    };

    virtual ~ImageLink() = default;
    virtual Sizes Measure() const = 0;
    // Creates image (24 bits) and, when Measure says so, alpha (8 bits) at
    // the picture's size and reads the picture into them: 1 when read whole.
    virtual int Load(Image& image, Image* alpha) = 0;
    // Hands the painted image back: 1 when it was taken whole.
    virtual int Save(const Image& image, const Image* alpha) = 0;
};

}  // namespace canvora::host
