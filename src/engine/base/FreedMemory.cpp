#include "engine/base/FreedMemory.h"

// Any header of the C library says whether it is glibc.
#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

void FreedMemory::returnToSystem() {
#if defined(__GLIBC__)
    // glibc gives back only the heap's top on its own, and only past a threshold it raises
    // as large blocks come and go; trimming releases every whole free page.
    malloc_trim(0);
#endif
}
