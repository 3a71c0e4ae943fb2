#pragma once
// How the process keeps the memory it frees.

namespace kv::platform {

// A large organisation's board frees and takes again hundreds of megabytes at each full load (the rows
// of the reply, the records, the grids' lists). By default the allocator hands large freed blocks back to
// the system at once and the next load faults every page of them in again, a cost that grows faster than
// the load. From this call on the process keeps freed memory for its next allocations: blocks up to 32 MB
// come from its own heap, up to 256 MB freed at a heap's end stays there, and the heap grows 64 MB at a time. The
// composition root calls it once, first thing; it changes no result, only where memory comes from.
void keepFreedMemory();

} // namespace kv::platform
