// Stand-ins: listed while they exist (each name once, in the order they were made), logged at start-up,
// and every use writes one log line and tells the user in an information box.

#include "foundation/system/log.h"
#include "foundation/system/standins.h"
#include "foundation/text/cp949.h"
#include "msgboxanswerer.h"
#include "platform_fakes.h"
#include "tempprogramfolder.h"
#include "testenv.h"

#include <QFile>
#include <QTest>

#include <memory>

namespace {

const QString kText = QStringLiteral("카드전표 조회는 아직 지원되지 않습니다.");

} // namespace

class TestStandIns : public QObject
{
    Q_OBJECT

    std::unique_ptr<kv::test::TempLogFolders> m_folders;
    std::unique_ptr<kv::platform::ScopedFakeClock> m_clock;

    QString log() const
    {
        QFile f(m_folders->logPath() + kv::dailyLogName(QDate(2026, 3, 4)));
        return f.open(QIODevice::ReadOnly) ? kv::cp949::decode(f.readAll()) : QString();
    }

private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }
    void init()
    {
        m_folders = std::make_unique<kv::test::TempLogFolders>();
        m_clock = std::make_unique<kv::platform::ScopedFakeClock>(QDateTime(QDate(2026, 3, 4), QTime(9, 0)));
        QVERIFY(kv::standIns().isEmpty());
    }
    void cleanup()
    {
        m_clock.reset();
        m_folders.reset();
    }

    // A stand-in is listed from its making to its end; a service that two stand-ins serve is listed once
    // and stays listed while one of them is left.
    void listedWhileItExists()
    {
        auto labels = std::make_unique<kv::StandIn>("devices.sameDayLabelPrinter", kText);
        {
            const kv::StandIn cards("desk.cardSlipList", kText);
            const kv::StandIn again(QStringLiteral("devices.sameDayLabelPrinter"), kText);
            QCOMPARE(kv::standIns(), (QStringList{"devices.sameDayLabelPrinter", "desk.cardSlipList"}));
        }
        QCOMPARE(kv::standIns(), QStringList{"devices.sameDayLabelPrinter"});
        labels.reset();
        QVERIFY(kv::standIns().isEmpty());
    }

    // The start-up writes one line per stand-in, none without.
    void startUpLogsEach()
    {
        kv::logStandIns();
        QVERIFY(!log().contains(QStringLiteral("SERVICE STAND-IN")));
        const kv::StandIn cards("desk.cardSlipList", kText);
        const kv::StandIn menu(QStringLiteral("board.menu.NEtcSms"), kText);
        kv::logStandIns();
        QCOMPARE(log().count(QStringLiteral("SERVICE STAND-IN: ")), 2);
        QVERIFY(log().contains(QStringLiteral("SERVICE STAND-IN: desk.cardSlipList")));
        QVERIFY(log().contains(QStringLiteral("SERVICE STAND-IN: board.menu.NEtcSms")));
    }

    // Every use: one log line naming the service and what was asked, and the information box with the
    // stand-in's text, never silent.
    void useLogsAndTellsTheUser_data()
    {
        QTest::addColumn<QString>("detail");
        QTest::newRow("with what was asked") << QStringLiteral("procCardApprList D2601000001 1");
        QTest::newRow("nothing more") << QString();
    }
    void useLogsAndTellsTheUser()
    {
        QFETCH(QString, detail);
        const kv::StandIn cards("desk.cardSlipList", kText);
        kv::test::MsgBoxAnswerer boxes;
        boxes.ok().ok();
        cards.refuse(detail);
        cards.refuse(detail);
        QCOMPARE(boxes.shownCount(), 2);
        QCOMPARE(boxes.last().kind, QStringLiteral("I"));
        QCOMPARE(boxes.last().text, kText);
        const QString line = QStringLiteral("desk.cardSlipList") +
                             (detail.isEmpty() ? QString() : QStringLiteral(": ") + detail) +
                             QStringLiteral(" - not available (stand-in)");
        QCOMPARE(log().count(line), 2);
    }
};

QTEST_MAIN(TestStandIns)
#include "tst_standins.moc"
