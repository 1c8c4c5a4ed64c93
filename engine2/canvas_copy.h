// Copies a picture into another of any size (equal sizes row by row).
#pragma once

class Image;

namespace ka2 {

void CopyCanvas(Image* destination, Image* source);

}  // namespace ka2
