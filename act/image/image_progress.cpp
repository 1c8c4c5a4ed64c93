/*
 * Plain stores into the image's progress fields; neither setter makes a report or checks its
 * arguments.
 */
#include "act/image/image_progress.h"

namespace canvora::act {

void SetProgress(Image& image, ImageProgress callback) { image.progressCallback = callback; }

void SetProgressRange(Image& image, int start, int end, int step) {
    image.progressStart = start;
    image.progressEnd = end;
    image.progressStep = step;
    image.progressLast = 0;
}

}  // namespace canvora::act
