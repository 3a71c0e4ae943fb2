/*
 * Points process-wide state, an environment variable and two global paths, at a temporary folder
 * for as long as an object lives.
 */
#include "tempprogramfolder.h"

#include "foundation/records/globals.h"

#include <QDir>

namespace kv::test {

TempProgramFolder::TempProgramFolder()
{
    // qgetenv() gives an empty array for an unset variable as for an empty one, so this flag
    // decides between restoring and unsetting.
    m_hadPrevious = qEnvironmentVariableIsSet("KELVORA_HOME");
    m_previous = qgetenv("KELVORA_HOME");
    qputenv("KELVORA_HOME", m_dir.path().toLocal8Bit());
}

TempProgramFolder::~TempProgramFolder()
{
    if (m_hadPrevious)
        qputenv("KELVORA_HOME", m_previous);
    else
        qunsetenv("KELVORA_HOME");
}

TempLogFolders::TempLogFolders()
{
    const QDir dir(path());
    m_valid = TempProgramFolder::isValid() && dir.mkpath(QStringLiteral("LOG")) && dir.mkpath(QStringLiteral("CID"));
    gs_LogPath = logPath();
    gs_CidPath = cidPath();
}

TempLogFolders::~TempLogFolders()
{
    gs_LogPath.clear();
    gs_CidPath.clear();
}

QString TempLogFolders::logPath() const
{
    return filePath(QStringLiteral("LOG")) + QLatin1Char('/');
}

QString TempLogFolders::cidPath() const
{
    return filePath(QStringLiteral("CID")) + QLatin1Char('/');
}

} // namespace kv::test
