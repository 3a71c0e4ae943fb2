/*
 * Maps folder ids to Qt's standard locations and writes desktop launchers. makeDesktopLink() takes
 * the folder from path() and the contents from desktopEntryText().
 */
#include "platform/linux/folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace kv::platform {

QString LinuxSpecialFolders::path(int folderId)
{
    QStandardPaths::StandardLocation loc;
    switch (folderId) {
    case DesktopFolder:
        loc = QStandardPaths::DesktopLocation;
        break;
    case DocumentsFolder:
        loc = QStandardPaths::DocumentsLocation;
        break;
    case AppDataFolder:
        loc = QStandardPaths::GenericConfigLocation;
        break;
    case LocalAppDataFolder:
        loc = QStandardPaths::GenericDataLocation;
        break;
    case FontsFolder:
        loc = QStandardPaths::FontsLocation;
        break;
    default:
        return {};
    }
    // cleanPath() drops a trailing separator and leaves an empty location empty, which
    // makeDesktopLink() tests for.
    return QDir::cleanPath(QStandardPaths::writableLocation(loc));
}

QString desktopEntryText(const QString &target, const QString &name)
{
    const QFileInfo fi(target);
    // The several-argument form of arg() fills all places in one pass, so a "%2" inside name is
    // not replaced in turn.
    return QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nExec=\"%2\"\nPath=%3\nTerminal=false\n")
        .arg(name, fi.absoluteFilePath(), fi.absolutePath());
}

bool LinuxSpecialFolders::makeDesktopLink(const QString &target, const QString &name)
{
    const QString desktop = path(DesktopFolder);
    if (desktop.isEmpty() || !QDir().mkpath(desktop))
        return false;
    // QSaveFile writes to a temporary file and renames it on commit(), so a failed write leaves an
    // earlier link intact.
    QSaveFile f(desktop + QLatin1Char('/') + name + QStringLiteral(".desktop"));
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(desktopEntryText(target, name).toUtf8());
    if (!f.commit())
        return false;
    QFile::setPermissions(f.fileName(), QFile::permissions(f.fileName()) | QFile::ExeUser);
    return true;
}

} // namespace kv::platform
