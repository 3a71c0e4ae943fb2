#pragma once
// Special folders on Linux: the standard locations; a desktop link is a .desktop launcher file in the
// desktop folder.

#include "platform/folders.h"

namespace kv::platform {

class LinuxSpecialFolders : public SpecialFolders
{
public:
    // desktopFolder: the one folder desktop links are written to; empty means the user's standard
    // desktop location.
    explicit LinuxSpecialFolders(const QString &desktopFolder = {}) : m_desktop(desktopFolder) {}

    QString path(int folderId) override;
    // Writes "<name>.desktop" into the desktop folder and nowhere else: a name that is not a plain file
    // name (a separator, "." or "..", a control character) or a target holding a control character is
    // refused.
    bool makeDesktopLink(const QString &target, const QString &name) override;

private:
    QString m_desktop;
};

// The text of a .desktop launcher for target (the target quoted and escaped for the Exec key).
QString desktopEntryText(const QString &target, const QString &name);
// Whether name can be a link's file name inside one folder.
bool isPlainLinkName(const QString &name);

} // namespace kv::platform
