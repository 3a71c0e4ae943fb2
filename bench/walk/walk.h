#pragma once
// simdjson's own walk of a page on the same kernel as the console's readers (foundation/replykernel.h):
// the floor the benchmarks compare against runs the instruction set the readers run.

#include <cstddef>

namespace bench {

// The kernel's name, and the walk of a padded page: the values read, or -1.
const char *walkKernel();
long long walkPage(const char *text, size_t size, size_t capacity);

} // namespace bench
