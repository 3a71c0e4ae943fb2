// The JSON kernel for AVX2 (Haswell and later, Zen), the instruction set simdjson calls "haswell".
#include "foundation/replies/kernel/prelude.h"

#if defined(__x86_64__)

#define SIMDJSON_BUILTIN_IMPLEMENTATION haswell
#define KV_KERNEL kernel_haswell
#define KV_KERNEL_TABLE kHaswellKernel

// simdjson forces most of its functions inline; some are called from the standard library's templates,
// which stay compiled for the build's own instruction set and cannot take them in. Here they are inline as
// any other, and the compiler inlines them where the kernel's own code calls them (the inlining limits of
// src/foundation/CMakeLists.txt).
#define simdjson_inline inline
// The same instruction set simdjson's own haswell functions are compiled for.
KV_KERNEL_TARGET("avx2,bmi,pclmul,lzcnt")
#include "foundation/replies/kernel/body.h"
KV_KERNEL_UNTARGET

#endif
