// A stand-in Imgio.dl that lacks three of the four functions.
#include "platform/export.h"

extern "C" CANVORA_EXPORT int Imgio_Type(const char*) { return 1; }
