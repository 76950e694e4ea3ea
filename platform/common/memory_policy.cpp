#include "runner_internal.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

void setMemoryPolicy() {
#if defined(__GLIBC__)
    // Pictures' pixels and the GL driver's copies of them are big blocks that live as long as a
    // screen. glibc otherwise raises its mmap threshold to the biggest block freed so far, after
    // which such blocks come from the heap and the holes they leave are kept: over a session of
    // all twelve activities the process grew by some 50 MB that no screen used. A fixed threshold
    // gives each big block back to the system when it is freed.
    mallopt(M_MMAP_THRESHOLD, 512 * 1024);
#endif
}

}  // namespace platform
