// The progress report of a painting run, the same in both generations: the
// record's progress message with the percent, then a look at the cancel word.
#pragma once

#include "records/ka_param.h"

namespace canvora::engine {

// When the record names a window and a message, sends (flags bit 0) or posts
// it with lParam = percent and the running wParam; from 100 on, percent is
// set to 100 and the final wParam goes instead. Returns 1 to go on, 0 when
// the cancel word is set (also when nothing was sent).
int ReportProgress(const KaParam& record, int& percent, const int* cancelWord);

}  // namespace canvora::engine
