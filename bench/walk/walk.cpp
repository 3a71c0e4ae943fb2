/*
 * Runs simdjson's walk of a page on the kernel the reply readers report, matching that kernel's
 * name once to one of several separately compiled parse functions.
 */
#include "walk/walk.h"

#include "foundation/replies/replykernel.h"

#include <cstring>

namespace bench {

#if defined(__x86_64__)
namespace walk_icelake {
long long parse(const char *, size_t, size_t);
}
namespace walk_haswell {
long long parse(const char *, size_t, size_t);
}
namespace walk_westmere {
long long parse(const char *, size_t, size_t);
}
#endif
namespace walk_plain {
long long parse(const char *, size_t, size_t);
}

namespace {

using Walk = long long (*)(const char *, size_t, size_t);

Walk chosen()
{
    const char *name = kv::json::kernel().name;
#if defined(__x86_64__)
    if (std::strcmp(name, "icelake") == 0)
        return &walk_icelake::parse;
    if (std::strcmp(name, "haswell") == 0)
        return &walk_haswell::parse;
    if (std::strcmp(name, "westmere") == 0)
        return &walk_westmere::parse;
#endif
    // Any other name ends here, as does every name off x86-64, where the walks above are not
    // declared.
    return &walk_plain::parse;
}

} // namespace

const char *walkKernel()
{
    return kv::json::kernel().name;
}

// `capacity` counts the readable padding too: size + SIMDJSON_PADDING from simdjsonParse. Answers
// -1 on a parse error.
long long walkPage(const char *text, size_t size, size_t capacity)
{
    // Chosen on the first call only, so later timed calls compare no names.
    static const Walk walk = chosen();
    return walk(text, size, capacity);
}

} // namespace bench
