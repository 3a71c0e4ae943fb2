// The console tests' server fixture: the deployment settings it writes reach the running server, and the
// journal it keeps reads back.

#include "foundation/system/deployment.h"
#include "rawclient.h"
#include "serverfixture.h"
#include "tempprogramfolder.h"

#include <QFile>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

// Checks the server fixture from both ends: what it writes for the console and what it records of
// a client. The deployment tests let the fixture write its settings, read them back through
// kv::deployment(), and follow the finder address over a plain socket to the server again. The
// journal tests send a login through the raw client and read the entries back from the file. Each
// test builds its own fixture, so what they share is process-wide: the deployment settings and the
// KELVORA_HOME variable, which have to be put back when a test ends.
class TestServerFixture : public QObject
{
    Q_OBJECT

private slots:
    void deploymentPointsAtTheServer()
    {
        // Declared before the fixture and so destroyed after it: the settings file lies in this
        // folder, which has to outlast the fixture.
        kv::test::TempProgramFolder folder;
        kv::test::ServerFixture fx;
        QVERIFY(fx.isRunning());
        QVERIFY(fx.pointDeploymentHere());
        QVERIFY(fx.deploymentIniPath().startsWith(folder.path()));

        const kv::Deployment &d = kv::deployment();
        QCOMPARE(d.finderPrimary, fx.primaryFinderUrl());
        QCOMPARE(d.finderFallback, fx.fallbackFinderUrl());
        QVERIFY(d.finderPrimary.endsWith(QStringLiteral("/api/FindServerEndPoint?p=%s,%s,%s")));
        // One server stands in for both modes and both editions, so all four combinations must
        // lead to the same host and port.
        for (QChar mode : {QLatin1Char('R'), QLatin1Char('T')}) {
            for (bool testEdition : {false, true}) {
                const kv::Endpoint e = kv::defaultEndpoint(mode, testEdition);
                QCOMPARE(e.host, QStringLiteral("127.0.0.1"));
                QCOMPARE(e.port, int(fx.port()));
            }
        }
        QCOMPARE(d.adminHost, fx->httpUrl());

        // The finder address, filled as the console fills it, answers this server's endpoint.
        QString url = d.finderFallback;
        // Each pass fills the first "%s" still left, so the order of the parts matters:
        // "KVR,%s,%s", then "KVR,TT,%s", then "KVR,TT,1301".
        for (const char *part : {"KVR", "TT", "1301"})
            url.replace(url.indexOf(QStringLiteral("%s")), 2, QString::fromLatin1(part));
        const QUrl u(url);
        QTcpSocket s;
        s.connectToHost(u.host(), quint16(u.port()));
        QVERIFY(s.waitForConnected(3000));
        // QUrl::query() comes without its question mark, so it is put back between path and query.
        s.write("GET " + u.path().toLatin1() + '?' + u.query().toLatin1() + " HTTP/1.1\r\nHost: x\r\n\r\n");
        QByteArray all;
        // The answer may arrive in several pieces; reading goes on until a second passes without
        // data or the connection closes.
        while (s.waitForReadyRead(1000))
            all += s.readAll();
        // Including the blank line that ends the headers pins down the whole body: text before the
        // address would fail too.
        QVERIFY2(all.endsWith(QByteArray("\r\n\r\n127.0.0.1," + QByteArray::number(fx.port()))), all.constData());
        QCOMPARE(fx->httpRequests().first().query.queryItemValue(QStringLiteral("p")), QStringLiteral("KVR,TT,1301"));
        QVERIFY2(fx.cleanRun(), qPrintable(fx.protocolReport()));
    }

    void endingTheFixtureForgetsItsAddresses()
    {
        kv::test::TempProgramFolder folder;
        // Kept outside the inner block, so the path can still be tested once the fixture is gone.
        QString ini;
        {
            kv::test::ServerFixture fx;
            // With false the admin address is left out of the redirection, which the last check in
            // this block confirms.
            QVERIFY(fx.pointDeploymentHere(false));
            ini = fx.deploymentIniPath();
            QVERIFY(QFile::exists(ini));
            QVERIFY(kv::deployment().adminHost != fx->httpUrl());
        }
        QVERIFY(!QFile::exists(ini));
        // Settings left behind would send later tests of this process to a port whose server has
        // ended.
        QCOMPARE(kv::deployment().finderPrimary, kv::builtInDeployment().finderPrimary);
    }

    void journalReadsBack()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        kvts::TestServer::Options options;
        options.journalPath = dir.filePath(QStringLiteral("journal.jsonl"));
        kv::test::ServerFixture fx(options);
        QCOMPARE(fx.journalPath(), options.journalPath);

        // The demo login of the installed procedure sets, as the console sends it.
        rawclient::Client c;
        QVERIFY(c.connectTo(fx.port()));
        QCOMPARE(c.exchangeKey().value_or("none"), QByteArray("OK"));
        const QString val = QStringLiteral("demo") + rawclient::kSep + QStringLiteral("demo1234!") + rawclient::kSep;
        QCOMPARE(c.call(rawclient::requestJson(QStringLiteral("LN02_01_V02"), QStringLiteral("SLG1"), val)).size(), 1);

        QList<kvts::JournalEntry> lines;
        QStringList errors;
        // The macro evaluates its expression again on each try, so lines ends up holding the last
        // reading. Two entries are the login and its reply; the key exchange adds none.
        QTRY_COMPARE((lines = fx.journal(&errors)).size(), 2);
        QVERIFY(errors.isEmpty());
        QVERIFY(lines.at(0).isRequest());
        // The separator after the password closes the second value and does not open a third,
        // empty one.
        QCOMPARE(lines.at(0).values, (QStringList{"demo", "****"}));
        QVERIFY(lines.at(1).isReply());
        QCOMPARE(lines.at(1).procedure, QStringLiteral("LN02_01_V02"));
        QCOMPARE(lines.at(1).outCode, QStringLiteral("1")); // the password matched
        QCOMPARE(lines.at(1).sequence, lines.at(0).sequence);
        QFile file(options.journalPath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Searches the raw bytes, so a password in a part of the file that the reader does not
        // return would be found as well.
        QVERIFY(!file.readAll().contains("demo1234!"));
        QVERIFY2(fx.cleanRun(), qPrintable(fx.protocolReport()));
    }

    void journalWithoutOneIsEmpty()
    {
        kv::test::ServerFixture fx;
        // Has to be announced before the call that warns; QtTest also fails the test if the
        // message does not come.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("keeps no journal")));
        QVERIFY(fx.journal().isEmpty());
    }

    void refusesToWriteWithoutATestFolder()
    {
        // For an unset variable this is empty, and then nothing is put back at the end and the
        // variable stays unset.
        const QByteArray previous = qgetenv("KELVORA_HOME");
        qunsetenv("KELVORA_HOME");
        {
            kv::test::ServerFixture fx;
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("KELVORA_HOME is not set")));
            QVERIFY(!fx.pointDeploymentHere());
        }
        if (!previous.isEmpty())
            qputenv("KELVORA_HOME", previous);
    }
};

QTEST_GUILESS_MAIN(TestServerFixture)
#include "tst_serverfixture.moc"
