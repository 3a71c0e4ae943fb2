#pragma once
// Making the console's font files available. On Linux the files are registered with this application
// only; nothing is copied into a system folder.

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

class LinuxFonts : public Fonts
{
public:
    int install(const QStringList &files) override;
};

class FakeFonts : public Fonts
{
public:
    int install(const QStringList &files) override
    {
        installed << files;
        return int(files.size());
    }
    QStringList installed;
};

} // namespace kv::platform
