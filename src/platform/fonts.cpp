/*
 * Hands out the installed font service, or a Linux default built on first use when none is set.
 */
#include "platform/fonts.h"

#include "platform/linux/linuxfonts.h"

namespace kv::platform {

namespace {
Fonts *g_fonts = nullptr;
} // namespace

Fonts &fonts()
{
    static LinuxFonts defaultFonts;
    return g_fonts ? *g_fonts : defaultFonts;
}

void setFonts(Fonts *f)
{
    g_fonts = f;
}

} // namespace kv::platform
