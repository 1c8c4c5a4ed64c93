// The windows of this build of Main.dll: none yet. A context opens and
// closes, and its main dialog ends at once as cancelled, so a caller paints
// nothing and keeps its picture.
#include "host/core/host_ui.h"

namespace canvora::host {

std::unique_ptr<HostUi> MakeHostUi() { return std::make_unique<NoDialogs>(); }

}  // namespace canvora::host
