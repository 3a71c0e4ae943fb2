// simdjson's walk on the kernel it calls "icelake", set as the console's own kernel of that name sets it.
#include "walk/prelude.h"

#if defined(__x86_64__)
#define SIMDJSON_BUILTIN_IMPLEMENTATION icelake
#define KV_WALK walk_icelake
#define simdjson_inline inline
#pragma GCC push_options
#pragma GCC target("avx512f,avx512dq,avx512cd,avx512bw,avx512vbmi,avx512vbmi2,avx512vl,avx2,bmi,pclmul,lzcnt")
#include "walk/body.h"
#pragma GCC pop_options
#endif
