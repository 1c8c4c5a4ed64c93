// The windows of the shipped Main.dll: the main painting dialog over Qt.
#include "host/ui/qt_host_ui.h"

namespace canvora::host {

std::unique_ptr<HostUi> MakeHostUi() { return std::make_unique<ui::QtHostUi>(); }

}  // namespace canvora::host
