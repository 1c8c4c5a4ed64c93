// A stand-in for the scanner library: it starts and lists one device, but
// that device cannot be opened. Built without sane_read (FAKE_WITHOUT_READ)
// it lacks an entry point.
#include <sane/sane.h>

namespace {
SANE_Device device{"fake:0", "Fake", "busy scanner", "flatbed scanner"};
const SANE_Device* devices[] = {&device, nullptr};
}  // namespace

extern "C" {

SANE_Status sane_init(SANE_Int* version, SANE_Auth_Callback) {
    if (version) *version = SANE_VERSION_CODE(1, 0, 0);
    return SANE_STATUS_GOOD;
}
void sane_exit() {}
SANE_Status sane_get_devices(const SANE_Device*** list, SANE_Bool) {
    *list = devices;
    return SANE_STATUS_GOOD;
}
SANE_Status sane_open(SANE_String_Const, SANE_Handle*) { return SANE_STATUS_DEVICE_BUSY; }
void sane_close(SANE_Handle) {}
const SANE_Option_Descriptor* sane_get_option_descriptor(SANE_Handle, SANE_Int) { return nullptr; }
SANE_Status sane_control_option(SANE_Handle, SANE_Int, SANE_Action, void*, SANE_Int*) { return SANE_STATUS_INVAL; }
SANE_Status sane_get_parameters(SANE_Handle, SANE_Parameters*) { return SANE_STATUS_INVAL; }
SANE_Status sane_start(SANE_Handle) { return SANE_STATUS_INVAL; }
#ifndef FAKE_WITHOUT_READ
SANE_Status sane_read(SANE_Handle, SANE_Byte*, SANE_Int, SANE_Int*) { return SANE_STATUS_INVAL; }
#endif
void sane_cancel(SANE_Handle) {}
SANE_Status sane_set_io_mode(SANE_Handle, SANE_Bool) { return SANE_STATUS_UNSUPPORTED; }
SANE_Status sane_get_select_fd(SANE_Handle, SANE_Int*) { return SANE_STATUS_UNSUPPORTED; }
SANE_String_Const sane_strstatus(SANE_Status) { return "fake status"; }
}
