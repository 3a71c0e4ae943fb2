#pragma once
// Making the console's font files available.

#include <QString>
#include <QStringList>

namespace kv::platform {

class Fonts
{
public:
    virtual ~Fonts() = default;
    // Makes the font files usable; returns how many were registered.
    virtual int install(const QStringList &files) = 0;
};

Fonts &fonts();
void setFonts(Fonts *f);

} // namespace kv::platform
