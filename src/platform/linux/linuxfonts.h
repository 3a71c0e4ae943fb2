#pragma once
// Fonts on Linux: the files are registered with this application only; nothing is copied into a system
// folder.

#include "platform/fonts.h"

namespace kv::platform {

class LinuxFonts : public Fonts
{
public:
    int install(const QStringList &files) override;
};

} // namespace kv::platform
