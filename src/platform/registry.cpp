/*
 * Hands out the installed registry object; a null pointer brings back the Linux one, constructed
 * at the first call.
 */
#include "platform/registry.h"

#include "platform/linux/linuxregistry.h"

namespace kv::platform {

namespace {
Registry *g_registry = nullptr;
} // namespace

Registry &registry()
{
    static LinuxRegistry defaultRegistry;
    return g_registry ? *g_registry : defaultRegistry;
}

void setRegistry(Registry *r)
{
    g_registry = r;
}

} // namespace kv::platform
