// The JSON kernel for SSE4.2 (Westmere and later), the instruction set simdjson calls "westmere".
#include "foundation/replies/kernel/prelude.h"

#if defined(__x86_64__)

#define SIMDJSON_BUILTIN_IMPLEMENTATION westmere
#define KV_KERNEL kernel_westmere
#define KV_KERNEL_TABLE kWestmereKernel

// simdjson forces most of its functions inline; some are called from the standard library's templates,
// which stay compiled for the build's own instruction set and cannot take them in. Here they are inline as
// any other, and the compiler inlines them where the kernel's own code calls them (the inlining limits of
// src/foundation/CMakeLists.txt).
#define simdjson_inline inline
// The same instruction set simdjson's own westmere functions are compiled for.
KV_KERNEL_TARGET("sse4.2,pclmul")
#include "foundation/replies/kernel/body.h"
KV_KERNEL_UNTARGET

#endif
