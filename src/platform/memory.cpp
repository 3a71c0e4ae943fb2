#include "platform/memory.h"

#include <malloc.h>

namespace kv::platform {

void keepFreedMemory()
{
#ifdef __GLIBC__
    // Fixed figures also turn off the allocator's own adjusting of them.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    // The heap also grows by 64 MB at a time: a growing reply buffer otherwise extends it page by page.
    mallopt(M_TOP_PAD, 64 * 1024 * 1024);
#endif
}

} // namespace kv::platform
