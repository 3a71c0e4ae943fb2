// The JSON kernel every processor runs: on x86-64 the one simdjson calls "fallback", elsewhere the one the
// build's own instruction set gives.
#include "foundation/replies/kernel/prelude.h"

#if defined(__x86_64__)
#define SIMDJSON_BUILTIN_IMPLEMENTATION fallback
#endif
#define KV_KERNEL kernel_plain
#define KV_KERNEL_TABLE kPlainKernel

#include "foundation/replies/kernel/body.h"
