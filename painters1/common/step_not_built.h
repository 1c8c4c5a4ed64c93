// The stand-in of a program step not built yet: it names itself in the
// "Debug" box ("Ground is not built yet") and stops the run, so a run never
// passes a missing step silently and never hands back a half-painted picture.
#pragma once

namespace canvora::painters1 {

// Shows "<step> is not built yet" in the "Debug" box; returns 0 (stop).
int StepNotBuilt(const char* step);

}  // namespace canvora::painters1
