// simdjson's walk on the kernel every processor runs, set as the console's own plain kernel sets it.
#include "walk/prelude.h"

#if defined(__x86_64__)
#define SIMDJSON_BUILTIN_IMPLEMENTATION fallback
#endif
#define KV_WALK walk_plain
#include "walk/body.h"
