#include "programfolder.h"

#include <QCoreApplication>
#include <QDir>

namespace kv {

QString programFolder()
{
    const QByteArray env = qgetenv("KELVORA_HOME");
    if (!env.isEmpty())
        return QDir::cleanPath(QString::fromLocal8Bit(env));
    if (QCoreApplication::instance())
        return QDir::cleanPath(QCoreApplication::applicationDirPath());
    return QDir::cleanPath(QDir::currentPath());
}

QString programPath(const QString &relative)
{
    return programFolder() + QLatin1Char('/') + relative;
}

} // namespace kv
