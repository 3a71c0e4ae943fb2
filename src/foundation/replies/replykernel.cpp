#include "foundation/replies/replykernel.h"

#include <simdjson.h>

#include <string>

namespace kv::json {

#if defined(__x86_64__)
extern const Kernel kIcelakeKernel;
extern const Kernel kHaswellKernel;
extern const Kernel kWestmereKernel;
#endif
extern const Kernel kPlainKernel;

namespace {

constexpr const Kernel *kBuilt[] = {
#if defined(__x86_64__)
    &kIcelakeKernel,
    &kHaswellKernel,
    &kWestmereKernel,
#endif
    &kPlainKernel,
};

const Kernel *choose()
{
    // simdjson's choice, when held: its first pass (run by the library) and the readers then run alike.
    const std::string active = simdjson::get_active_implementation()->name();
    for (const Kernel *k : kBuilt)
        if (active == k->name && runsHere(*k))
            return k;
    for (const Kernel *k : kBuilt)
        if (runsHere(*k))
            return k;
    return &kPlainKernel;
}

} // namespace

std::span<const Kernel *const> builtKernels()
{
    return kBuilt;
}

bool runsHere(const Kernel &k)
{
    // simdjson's own test of the processor (and of the system's support for its registers) for the same
    // instruction set.
    const simdjson::implementation *impl = simdjson::get_available_implementations()[k.name];
    return impl && impl->supported_by_runtime_system();
}

const Kernel &kernel()
{
    static const Kernel *const chosen = choose();
    return *chosen;
}

} // namespace kv::json
