// The JSON kernel for AVX-512 (Ice Lake and later, Zen 4), the instruction set simdjson calls "icelake".
#include "foundation/replies/kernel/prelude.h"

#if defined(__x86_64__)

#define SIMDJSON_BUILTIN_IMPLEMENTATION icelake
#define KV_KERNEL kernel_icelake
#define KV_KERNEL_TABLE kIcelakeKernel

// simdjson forces most of its functions inline; some are called from the standard library's templates,
// which stay compiled for the build's own instruction set and cannot take them in. Here they are inline as
// any other, and the compiler inlines them where the kernel's own code calls them (the inlining limits of
// src/foundation/CMakeLists.txt).
#define simdjson_inline inline
// The same instruction set simdjson's own icelake functions are compiled for.
KV_KERNEL_TARGET("avx512f,avx512dq,avx512cd,avx512bw,avx512vbmi,avx512vbmi2,avx512vl,avx2,bmi,pclmul,lzcnt")
#include "foundation/replies/kernel/body.h"
KV_KERNEL_UNTARGET

#endif
