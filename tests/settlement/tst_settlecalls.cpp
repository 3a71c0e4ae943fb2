// The settlement screens' paged requests over the connection, as the screens make them: a list is read
// from every page the server sends, in order, and a refused page or a missing reply ends it there, the
// rows before it kept and the user told once that the list is incomplete. The request goes out once.

#include "../channel/channel_testbed.h"

#include "foundation/system/messages.h"
#include "settlement/ledger/lists.h"
#include "settlement/settlecalls.h"
#include "testenv.h"

#include <QJsonObject>
#include <QTest>

using namespace kv::settlement;

namespace {

const QDate kDetailFrom(2026, 3, 1), kDetailTo(2026, 3, 7);

// The screens' calls over the connection, with the boxes and log lines kept instead of shown and written.
class KeptSettleCalls : public SettleServerCalls
{
public:
    QStringList boxes, logs;
    int showMsg(const QString &text, const QString &kind) override
    {
        boxes << kind + QLatin1Char(':') + text;
        return 1;
    }
    void log(const QString &line) override { logs << line; }
};

// A page of the item detail holding one day's row; a page whose code is not "1" is refused with msg.
QJsonObject detailPage(const QString &code, const QString &day, const QString &msg = {})
{
    QJsonObject p = kvts::result(code, msg);
    if (code == QLatin1String("1")) {
        QStringList row{day};
        for (int i = 1; i <= 13; ++i)
            row << QString::number(i);
        p.insert(QStringLiteral("OUT_ROW1"), kvts::objectRows({row}));
    }
    return p;
}

} // namespace

class TstSettleCalls : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        kv::test::initTestEnvironment();
        kv::applyMessageSet(kv::MessageSet::First); // the texts the table expects
    }

    // Pages are given as "code:day" ("0:" a page refused with the server's text); none: the connection
    // drops instead of answering.
    void listReadsEveryPageUpToARefusal_data()
    {
        QTest::addColumn<QStringList>("pages");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<QStringList>("days");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("logLine");
        const QString fail = kItemDetailProc + QStringLiteral(" is Fail 0:자료를 읽지 못했습니다");
        QTest::newRow("three pages, all read")
            << QStringList{"1:20260301", "1:20260302", "1:20260303"} << true
            << QStringList{"2026-03-01", "2026-03-02", "2026-03-03"} << QString() << QString();
        QTest::newRow("one page") << QStringList{"1:20260305"} << true << QStringList{"2026-03-05"} << QString()
                                  << QString();
        QTest::newRow("second page refused: the third is not read")
            << QStringList{"1:20260301", "0:", "1:20260303"} << false << QStringList{"2026-03-01"}
            << QStringLiteral("E:자료를 읽지 못했습니다") << fail;
        QTest::newRow("last page refused")
            << QStringList{"1:20260301", "1:20260302", "0:"} << false << QStringList{"2026-03-01", "2026-03-02"}
            << QStringLiteral("E:자료를 읽지 못했습니다") << fail;
        QTest::newRow("first page refused") << QStringList{"0:", "1:20260302"} << false << QStringList{}
                                            << QStringLiteral("E:자료를 읽지 못했습니다") << fail;
        QTest::newRow("no reply") << QStringList{} << false << QStringList{} << QStringLiteral("I:") + LAN_NET_FAIL
                                  << kItemDetailProc + QStringLiteral(" ERR[NO RESULT]");
    }
    void listReadsEveryPageUpToARefusal()
    {
        QFETCH(QStringList, pages);
        QFETCH(QStringList, days);
        kv::test::ChannelTestbed bed;
        QList<QJsonObject> payloads;
        for (const QString &p : pages)
            payloads << detailPage(p.section(QLatin1Char(':'), 0, 0), p.section(QLatin1Char(':'), 1),
                                   QStringLiteral("자료를 읽지 못했습니다"));
        bed.server.scriptReply(kItemDetailProc,
                               payloads.isEmpty() ? kvts::Reply().drop() : kvts::Reply::pages(payloads));
        QVERIFY(bed.connectGlobal());

        KeptSettleCalls calls;
        QList<QStringList> rows;
        const ListRead read = fetchItemDetail(calls, 5000, QStringLiteral("B000001"), kDetailFrom, kDetailTo, rows);
        QFETCH(bool, complete);
        QCOMPARE(read, complete ? ListRead::Complete : ListRead::Incomplete);
        QStringList readDays;
        for (const QStringList &r : std::as_const(rows))
            readDays << r.value(0);
        QCOMPARE(readDays, days);
        for (const QStringList &r : std::as_const(rows))
            QCOMPARE(r.value(13), QStringLiteral("13"));
        QFETCH(QString, box);
        QCOMPARE(calls.boxes, box.isEmpty() ? QStringList() : QStringList{box});
        QFETCH(QString, logLine);
        QCOMPARE(calls.logs, logLine.isEmpty() ? QStringList() : QStringList{logLine});
        QCOMPARE(bed.server.requests(kItemDetailProc).size(), 1);
    }
};

QTEST_GUILESS_MAIN(TstSettleCalls)
#include "tst_settlecalls.moc"
