/*
 * Derives a 32-bit serial for the volume holding a path. serialOf() searches the by-uuid links for
 * the path's block device and has serialFromUuid() read the link's name; when no link yields a
 * serial, it folds the file-system id instead.
 */
#include "platform/linux/linuxvolume.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <sys/statvfs.h>

namespace kv::platform {

std::optional<quint32> serialFromUuid(const QString &uuid)
{
    QString hex;
    for (const QChar c : uuid) {
        // Dashes are skipped; another character before the eighth digit rejects the whole text.
        if (c.isDigit() || (c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f')))
            hex += c;
        else if (c != QLatin1Char('-'))
            return std::nullopt;
        if (hex.size() == 8)
            break;
    }
    if (hex.size() < 8)
        return std::nullopt;
    bool ok = false;
    const quint32 v = hex.toUInt(&ok, 16);
    return ok ? std::optional<quint32>(v) : std::nullopt;
}

std::optional<quint32> LinuxVolumeSerial::serialOf(const QString &path)
{
    struct stat st
    {
    };
    const QByteArray p = QFile::encodeName(path);
    if (::stat(p.constData(), &st) != 0)
        return std::nullopt;
    // The UUID of the block device the file lives on.
    const QDir byUuid(QStringLiteral("/dev/disk/by-uuid"));
    // QDir::System is needed because links to block devices are not listed as regular files.
    for (const QFileInfo &link : byUuid.entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot)) {
        struct stat dev
        {
        };
        // stat() follows the link, so st_rdev is the device's own number, comparable with the
        // st_dev of the path.
        if (::stat(QFile::encodeName(link.absoluteFilePath()).constData(), &dev) == 0 && S_ISBLK(dev.st_mode) &&
            dev.st_rdev == st.st_dev) {
            if (auto s = serialFromUuid(link.fileName()))
                return s;
        }
    }
    struct statvfs vfs
    {
    };
    if (::statvfs(p.constData(), &vfs) != 0)
        return std::nullopt;
    // Folds the upper half into the lower by XOR: 0x0000000200000005 gives 7.
    return quint32(vfs.f_fsid ^ (quint64(vfs.f_fsid) >> 32));
}

} // namespace kv::platform
