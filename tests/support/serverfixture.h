#pragma once
// The local application server for console tests: started in-process on 127.0.0.1 with free ports,
// and the console's deployment settings pointed at it.
//
//   kv::test::TempProgramFolder folder;          // KELVORA_HOME first: the fixture writes only there
//   kv::test::ServerFixture fx;                  // server running, every procedure set installed
//   QVERIFY(fx.pointDeploymentHere());          // deployment.ini: finder URLs, endpoints, web hosts
//   fx->addProcedure("CS01_11_V03", "", handler);   // or fx->scriptFault(...), fx->data() ...
//   ... drive the console ...
//   QCOMPARE(fx->lastRequest("CS01_11_V03").values, (QStringList{"A1", "X"}));
//   QVERIFY2(fx.cleanRun(), qPrintable(fx.protocolReport()));
//
// With Options::journalPath set (a file in the test's own temporary folder), journal() reads back what
// the server wrote so far, one entry per request, reply or played fault.

#include "testserver.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace kv::test {

class ServerFixture
{
public:
    ServerFixture();
    explicit ServerFixture(const kvts::TestServer::Options &options);
    ~ServerFixture();
    ServerFixture(const ServerFixture &) = delete;
    ServerFixture &operator=(const ServerFixture &) = delete;

    kvts::TestServer &server() { return *m_server; }
    kvts::TestServer *operator->() { return m_server.get(); }
    bool isRunning() const { return m_server->isRunning(); }

    QString host() const { return m_server->host(); }
    quint16 port() const { return m_server->port(); }
    quint16 httpPort() const { return m_server->httpPort(); }
    QString primaryFinderUrl() const { return m_server->primaryFinderFormat(); }
    QString fallbackFinderUrl() const { return m_server->fallbackFinderFormat(); }

    // Writes "deployment.ini" into the program folder (KELVORA_HOME must point at a test folder) with the
    // finder addresses, the endpoints of every server mode and, when webHostsToo, the web hosts all on
    // this server, then reloads the console's deployment settings. False when no test folder is set or
    // the file cannot be written.
    bool pointDeploymentHere(bool webHostsToo = true);
    QString deploymentIniPath() const { return m_iniPath; }

    // True when the server refused no frame of the run.
    bool cleanRun() const { return m_server->protocolErrors().isEmpty(); }
    // The refused frames and the event lines, for a failure message.
    QString protocolReport() const;

    QString journalPath() const { return m_server->journalPath(); }
    // The journal's lines so far; empty (and a warning) when the server keeps no journal. Lines that do
    // not read are named in `errors`.
    QList<kvts::JournalEntry> journal(QStringList *errors = nullptr) const;

private:
    std::unique_ptr<kvts::TestServer> m_server;
    QString m_iniPath;
};

} // namespace kv::test
