#pragma once
// Special folders on Linux: the standard locations; a desktop link is a .desktop launcher file in the
// desktop folder.

#include "platform/folders.h"

namespace kv::platform {

class LinuxSpecialFolders : public SpecialFolders
{
public:
    QString path(int folderId) override;
    bool makeDesktopLink(const QString &target, const QString &name) override;
};

// The text of a .desktop launcher for target.
QString desktopEntryText(const QString &target, const QString &name);

} // namespace kv::platform
