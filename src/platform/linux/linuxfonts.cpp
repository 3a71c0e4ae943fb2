/*
 * Registers font files with Qt for this process and counts the accepted ones.
 */
#include "platform/linux/linuxfonts.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>

namespace kv::platform {

int LinuxFonts::install(const QStringList &files)
{
    // Application fonts need a QGuiApplication; with a plain core application, or none, the result
    // is 0.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return 0;
    int n = 0;
    for (const QString &file : files)
        if (QFileInfo::exists(file) && QFontDatabase::addApplicationFont(file) >= 0)
            ++n;
    return n;
}

} // namespace kv::platform
