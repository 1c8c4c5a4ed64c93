#include "platform/heap_trim.h"

#include <cstdlib>  // defines __GLIBC__ on the GNU C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace canvora::platform {

void CompactHeap() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace canvora::platform
