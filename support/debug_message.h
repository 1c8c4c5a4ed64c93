// The "Debug" box: internal trouble a run survives. Each deliverable has its
// own switch (this library is linked into each); Cancel silences it for as
// long as that deliverable stays loaded.
#pragma once

namespace canvora::support {

// Shows the formatted text (printf rules) while the switch is on; returns 1
// while it stays on, 0 when it is (or has just been switched) off.
int DebugMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));

// For tests and hosts: switch debug boxes on or off for this deliverable.
void SetDebugMessages(bool on);
bool DebugMessagesOn();

}  // namespace canvora::support
