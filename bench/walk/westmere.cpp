// simdjson's walk on the kernel it calls "westmere", set as the console's own kernel of that name sets it.
#include "walk/prelude.h"

#if defined(__x86_64__)
#define SIMDJSON_BUILTIN_IMPLEMENTATION westmere
#define KV_WALK walk_westmere
#define simdjson_inline inline
#pragma GCC push_options
#pragma GCC target("sse4.2,pclmul")
#include "walk/body.h"
#pragma GCC pop_options
#endif
