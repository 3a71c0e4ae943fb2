#include "platform/linux/linuxfolders.h"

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
        if (!m_desktop.isEmpty())
            return QDir::cleanPath(m_desktop);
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
    return QDir::cleanPath(QStandardPaths::writableLocation(loc));
}

namespace {

bool hasControl(const QString &text)
{
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control)
            return true;
    return false;
}

// An argument of the Exec key: double-quoted with '"', '`', '$' and '\' escaped, then the backslashes
// escaped once more, because the value is a desktop-entry string whose own escapes are read first. A '%'
// is doubled: the launcher reads "%" and the letter after it as a field code, quoted or not.
QString execArgument(const QString &arg)
{
    QString quoted;
    for (const QChar c : arg) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    quoted.replace(QLatin1Char('%'), QStringLiteral("%%"));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// A plain desktop-entry string value: backslashes escaped.
QString stringValue(const QString &text)
{
    QString out = text;
    out.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return out;
}

} // namespace

QString desktopEntryText(const QString &target, const QString &name)
{
    const QFileInfo fi(target);
    return QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nExec=%2\nPath=%3\nTerminal=false\n")
        .arg(stringValue(name), execArgument(fi.absoluteFilePath()), stringValue(fi.absolutePath()));
}

bool isPlainLinkName(const QString &name)
{
    return !name.trimmed().isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !hasControl(name);
}

bool LinuxSpecialFolders::makeDesktopLink(const QString &target, const QString &name)
{
    // A line break in either would add keys of its own to the launcher; a separator would leave the folder.
    if (!isPlainLinkName(name) || target.isEmpty() || hasControl(target))
        return false;
    const QString desktop = path(DesktopFolder);
    if (desktop.isEmpty() || !QDir().mkpath(desktop))
        return false;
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
