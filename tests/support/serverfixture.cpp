/*
 * Owns an in-process test server from construction to destruction and can point the console's
 * deployment settings at it through a written deployment.ini. The constructor starts the server,
 * pointDeploymentHere() needs it running because it writes the ports in use, and the destructor
 * stops it and takes the settings back. m_iniPath tells the destructor whether there is anything
 * to take back.
 */
#include "serverfixture.h"

#include "foundation/system/deployment.h"
#include "foundation/system/programfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace kv::test {

ServerFixture::ServerFixture() : ServerFixture(kvts::TestServer::Options())
{
}

ServerFixture::ServerFixture(const kvts::TestServer::Options &options)
    : m_server(std::make_unique<kvts::TestServer>(options))
{
    // A failed start only warns here; a test learns of it from isRunning() or from
    // pointDeploymentHere() returning false.
    if (!m_server->start())
        qWarning("ServerFixture: the test server could not listen on 127.0.0.1");
}

ServerFixture::~ServerFixture()
{
    m_server->stop();
    if (!m_iniPath.isEmpty()) {
        // Leave no address of a stopped server behind for the next test of the same program.
        QFile::remove(m_iniPath);
        kv::setDeployment(kv::builtInDeployment());
    }
}

bool ServerFixture::pointDeploymentHere(bool webHostsToo)
{
    if (!qEnvironmentVariableIsSet("KELVORA_HOME")) {
        qWarning("ServerFixture: KELVORA_HOME is not set; make a TempProgramFolder first");
        return false;
    }
    if (!m_server->isRunning())
        return false;
    const QString path = kv::programPath(QStringLiteral("deployment.ini"));
    QDir().mkpath(QFileInfo(path).absolutePath());
    {
        // QSettings quotes the finder formats, whose commas would otherwise make lists.
        QSettings ini(path, QSettings::IniFormat);
        // An earlier call may have written web hosts into the same file; without this they would
        // survive a call with webHostsToo false.
        ini.clear();
        ini.setValue(QStringLiteral("finder/primary"), primaryFinderUrl());
        ini.setValue(QStringLiteral("finder/fallback"), fallbackFinderUrl());
        const QString port = QString::number(this->port());
        for (const char *mode : {"R", "R_test_edition", "T"}) {
            const QString m = QString::fromLatin1(mode);
            ini.setValue(QStringLiteral("endpoint/%1_host").arg(m), host());
            ini.setValue(QStringLiteral("endpoint/%1_port").arg(m), port);
        }
        if (webHostsToo) {
            const QString web = m_server->httpUrl();
            for (const char *key :
                 {"admin", "qr", "static", "console", "map_service", "image", "row2_admin", "row2_qr"})
                ini.setValue(QStringLiteral("hosts/") + QString::fromLatin1(key), web);
            // The test server mode keeps its pages on fixed ports of the test host; the address search is
            // answered here too.
            ini.setValue(QStringLiteral("web_T/ADDR_SEARCH2"),
                         QString(web + QStringLiteral("/linkage/kakao/kakaoGISXY_V02.asp")));
        }
        // Writes the file now, so that status() covers the write too and the reload below finds
        // the values on disk.
        ini.sync();
        if (ini.status() != QSettings::NoError)
            return false;
    }
    // Set before the reload, so the destructor removes the file and resets the settings even when
    // the comparison below fails.
    m_iniPath = path;
    kv::reloadDeployment();
    const kv::Deployment &d = kv::deployment();
    // Success means the reloaded settings hold this server's finder URL and port, not merely that
    // the file was written.
    return d.finderPrimary == primaryFinderUrl() && d.prodPort == this->port() && d.testPort == this->port();
}

QString ServerFixture::protocolReport() const
{
    QStringList lines;
    lines << QStringLiteral("refused frames:") << m_server->protocolErrors();
    lines << QStringLiteral("events:") << m_server->events();
    return lines.join(QLatin1Char('\n'));
}

QList<kvts::JournalEntry> ServerFixture::journal(QStringList *errors) const
{
    if (m_server->journalPath().isEmpty()) {
        qWarning("ServerFixture: the server keeps no journal; set Options::journalPath");
        return {};
    }
    return kvts::readJournal(m_server->journalPath(), errors);
}

} // namespace kv::test
