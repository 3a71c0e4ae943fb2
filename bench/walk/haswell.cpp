// simdjson's walk on the kernel it calls "haswell", set as the console's own kernel of that name sets it.
#include "walk/prelude.h"

#if defined(__x86_64__)
#define SIMDJSON_BUILTIN_IMPLEMENTATION haswell
#define KV_WALK walk_haswell
#define simdjson_inline inline
#pragma GCC push_options
#pragma GCC target("avx2,bmi,pclmul,lzcnt")
#include "walk/body.h"
#pragma GCC pop_options
#endif
