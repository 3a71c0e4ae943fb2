/*
 * Hands out the folder service: the installed replacement while one is set, otherwise a Linux
 * default built on first use.
 */
#include "platform/folders.h"

#include "platform/linux/linuxfolders.h"

namespace kv::platform {

namespace {
SpecialFolders *g_folders = nullptr;
} // namespace

SpecialFolders &specialFolders()
{
    static LinuxSpecialFolders defaultFolders;
    return g_folders ? *g_folders : defaultFolders;
}

void setSpecialFolders(SpecialFolders *f)
{
    g_folders = f;
}

} // namespace kv::platform
