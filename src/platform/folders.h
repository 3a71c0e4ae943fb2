#pragma once
// Special folders (the desktop and the like) and desktop links.

#include <QString>
#include <QStringList>

namespace kv::platform {

// Folder ids as the console uses them.
enum SpecialFolderId : int
{
    DesktopFolder = 0x0000,
    DocumentsFolder = 0x0005,
    AppDataFolder = 0x001a,
    LocalAppDataFolder = 0x001c,
    FontsFolder = 0x0014,
};

class SpecialFolders
{
public:
    virtual ~SpecialFolders() = default;
    // The folder's path without a trailing separator; empty when unknown.
    virtual QString path(int folderId) = 0;
    // Creates or replaces the desktop link called name pointing at target (working folder = the
    // target's folder). False when it could not be written.
    virtual bool makeDesktopLink(const QString &target, const QString &name) = 0;
};

SpecialFolders &specialFolders();
void setSpecialFolders(SpecialFolders *f);

} // namespace kv::platform
