// The past store-order search: the request for a period, the rows as the grid shows them (masking, pay
// texts, optional tail values, the newest row on top), the counters of the tab, the stage times of a past
// delivery row, and how a search that gets no reply, a refusal or a broken row ends, against the local
// test server's generated history.

#include "../../channel/channel_testbed.h"
#include "msgboxanswerer.h"
#include "orders/delivery/orderrecords.h"
#include "orders/past/paststoreorders.h"
#include "testenv.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <memory>

using namespace kv::orders;
using namespace kv::test;

namespace {

QString s(const char *t)
{
    return QString::fromUtf8(t);
}

// A store-order row of n values.
QStringList storeValues(const QString &ordNo, const QString &status, int n = 40)
{
    // n must be at least 34, since position 33 is written without a check; the shortest row used
    // has 36 values. Positions 37 to 39 stay empty here, and rowCells() fills those that the
    // length allows.
    QStringList v(n, QString());
    v[0] = ordNo;
    v[1] = s("7");
    v[2] = s("Y");
    v[4] = s("2026-03-02 10:15:00");
    v[7] = v[8] = v[9] = s("3");
    v[10] = status;
    v[11] = s("01");
    v[12] = s("S1");
    v[13] = s("가게");
    v[15] = s("01012345678");
    v[18] = s("홍길동");
    v[22] = s("2026-03-02 10:00:00");
    v[24] = s("5");
    v[31] = s("1");
    v[33] = s("1001");
    return v;
}

QString rowText(const QStringList &values)
{
    QString t;
    for (const QString &v : values)
        t += v + QChar(0x2502);
    return t;
}

QByteArray pageOf(const QList<QStringList> &rows, const QString &code = s("1"), const QString &msg = {})
{
    QJsonArray arr;
    for (const QStringList &r : rows)
        arr.append(rowText(r));
    const QJsonObject o{{s("OUT_CODE"), code}, {s("OUT_MSG"), msg}, {s("OUT_ROW1"), arr}};
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// The items a reply row splits into (the empty rest after the last separator included).
QStringList itemsOf(const QStringList &values)
{
    // A received row ends with a separator, so splitting 40 values yields 41 items. The tests that
    // call PastStoreOrderSearch::rowCells() directly must pass the same extra item, otherwise each
    // row would look one value shorter than a received one.
    return values + QStringList{QString()};
}

QStringList column(TextRowModel *m, const char *name)
{
    QStringList out;
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->cell(r, QStringLiteral("CTV_TAKEOUT_") + QLatin1String(name)).toString();
    return out;
}

} // namespace

class TestPastStoreOrders : public QObject
{
    Q_OBJECT

    std::unique_ptr<ChannelTestbed> m_bed;

    // Gets one cell without running a search: the static rowCells() turns the values into cells,
    // and the model of an otherwise unused search only tells at which index the named column
    // stands.
    QVariant cellOf(const QStringList &values, const char *name)
    {
        PastStoreOrderSearch search;
        const QList<QVariant> cells = PastStoreOrderSearch::rowCells(itemsOf(values));
        return cells.value(search.model()->columnOf(QStringLiteral("CTV_TAKEOUT_") + QLatin1String(name)));
    }

private slots:
    void initTestCase() { initTestEnvironment(); }
    void init()
    {
        kv::resetGlobals();
        m_bed = std::make_unique<ChannelTestbed>();
        USER_INFO.ID = s("tester");
        USER_INFO.USER_TYPE_CD = s("5003");
        USER_INFO.HD = s("H1");
        USER_INFO.BR = s("B1");
        USER_INFO.ST = s("S1");
        // Only the path "07" is flagged, and only the code 1003 has a caption. payText() needs
        // both: a flagged path with and without a caption, and an unflagged path whose code does
        // have one.
        gsl_O3Flag1 = QStringList{s("07")};
        payTypeCaption = [](const QString &code) { return code == QLatin1String("1003") ? s("배민페이") : QString(); };
    }
    void cleanup()
    {
        m_bed.reset();
        payTypeCaption = nullptr;
        kv::resetGlobals();
    }

    void requestCarriesUserAndPeriod()
    {
        // Unlike the same-day request, this one carries the whole user type, "5003", and also the
        // store. Seven values and the closing separator make eight items.
        QCOMPARE(
            PastStoreOrderSearch::requestParams(QDate(2026, 2, 1), QDate(2026, 3, 3)).split(QChar(0x2502)),
            (QStringList{s("tester"), s("5003"), s("H1"), s("B1"), s("S1"), s("20260201"), s("20260303"), QString()}));
    }

    // The limit is on the distance between the two dates, not on the number of days they cover: 1
    // January to 1 February is 31 and passes, while 2 February makes 32 and does not. The order of
    // the dates does not matter, so both spans are tried backwards as well.
    void periodRule_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<bool>("tooLong");
        QTest::newRow("one day") << QDate(2026, 3, 1) << QDate(2026, 3, 1) << false;
        QTest::newRow("exactly 31 days") << QDate(2026, 1, 1) << QDate(2026, 2, 1) << false;
        QTest::newRow("32 days") << QDate(2026, 1, 1) << QDate(2026, 2, 2) << true;
        QTest::newRow("32 days backwards") << QDate(2026, 2, 2) << QDate(2026, 1, 1) << true;
        QTest::newRow("31 days backwards") << QDate(2026, 2, 1) << QDate(2026, 1, 1) << false;
    }
    void periodRule()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(bool, tooLong);
        QCOMPARE(pastPeriodTooLong(from, to), tooLong);
    }

    // "현금" and "카드" come out for charge 1 with the codes 1001 and 1002. Charge 2 gives "선결제" even
    // with the cash code, and so do the other codes tried. The caption in brackets is added only
    // if the path is flagged and the code has a caption.
    void payText_data()
    {
        QTest::addColumn<QString>("charge");
        QTest::addColumn<QString>("payType");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("text");
        QTest::newRow("cash") << s("1") << s("1001") << s("01") << s("현금");
        QTest::newRow("card") << s("1") << s("1002") << s("01") << s("카드");
        QTest::newRow("charge 2 beats cash") << s("2") << s("1001") << s("01") << s("선결제");
        QTest::newRow("other code, path not flagged") << s("1") << s("1003") << s("01") << s("선결제");
        QTest::newRow("flagged path with a name") << s("2") << s("1003") << s("07") << s("선결제(배민페이)");
        QTest::newRow("flagged path, unknown code") << s("1") << s("1999") << s("07") << s("선결제");
    }
    void payText()
    {
        QFETCH(QString, charge);
        QFETCH(QString, payType);
        QFETCH(QString, path);
        QFETCH(QString, text);
        QStringList v = storeValues(s("A1"), s("4001"));
        v[31] = charge;
        v[33] = payType;
        v[11] = path;
        QCOMPARE(cellOf(v, "PAY_TYPE_CD").toString(), text);
    }

    // Personal data is masked; integer columns take their defaults; an empty change time shows the order
    // time; the optional tail values come only with rows long enough to hold them.
    void rowCells_data()
    {
        QTest::addColumn<int>("values");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("phone masked") << 40 << s("ORD_CU_TEL") << QVariant(s("010-****-5678"));
        QTest::newRow("name masked") << 40 << s("ORD_CU_NAME") << QVariant(s("홍길*"));
        // Position 37 is the branch name, 38 the branch code and 39 the second phone. A row of 38
        // values therefore ends with the name, and the other two must come out empty instead of
        // being read past the end.
        QTest::newRow("38 values: branch name") << 38 << s("ORD_BR_NAME") << QVariant(s("총판"));
        QTest::newRow("38 values: no branch code") << 38 << s("ORD_BR_CODE") << QVariant(QString());
        QTest::newRow("38 values: no second phone") << 38 << s("CU_TEL2") << QVariant(QString());
        QTest::newRow("40 values: branch code") << 40 << s("ORD_BR_CODE") << QVariant(s("B1"));
        QTest::newRow("40 values: second phone masked") << 40 << s("CU_TEL2") << QVariant(s("010-****-4321"));
        QTest::newRow("37 values: no branch name") << 37 << s("ORD_BR_NAME") << QVariant(QString());
        QTest::newRow("table number") << 40 << s("TABLE_NO") << QVariant(5);
        QTest::newRow("day number") << 40 << s("ORD_TODAY_ALL_NO") << QVariant(3);
        QTest::newRow("order time") << 40 << s("ORD_DATE") << QVariant(s("03-02 10:00"));
        QTest::newRow("change time") << 40 << s("MOD_DATE") << QVariant(s("03-02 10:15"));
    }
    void rowCells()
    {
        QFETCH(int, values);
        QFETCH(QString, name);
        QFETCH(QVariant, expected);
        QStringList v = storeValues(s("A1"), s("4001"), values);
        if (values > 37)
            v[37] = s("총판");
        if (values > 38)
            v[38] = s("B1");
        if (values > 39)
            v[39] = s("01087654321");
        QCOMPARE(cellOf(v, name.toLatin1().constData()), expected);
    }
    void defaultsAndFallbacks()
    {
        QStringList v = storeValues(s("A1"), s("4001"));
        // Three damaged values with three fallbacks: the empty change time takes the order time
        // 10:00, the table number "x" becomes 0, and the empty value at position 1 becomes 1.
        v[4].clear();
        v[24] = s("x");
        v[1] = s("");
        QCOMPARE(cellOf(v, "MOD_DATE").toString(), s("03-02 10:00"));
        QCOMPARE(cellOf(v, "TABLE_NO").toInt(), 0);
        QCOMPARE(cellOf(v, "ORG_ORD_NO").toInt(), 1);
        PastStoreOrderSearch search;
        search.apply({pageOf({v})});
        QCOMPARE(search.model()->data(search.model()->index(0, search.model()->columnOf(s("CTV_TAKEOUT_ORD_DATA_YN")))),
                 QVariant(s("테이크아웃")));
    }

    void newestRowOnTopAcrossPages()
    {
        PastStoreOrderSearch search;
        // Each received row goes above the ones before it, across the page border too: A1 and A2
        // from the first page and A3 from the second end up as A3, A2, A1.
        const PastSearchEnd end =
            search.apply({pageOf({storeValues(s("A1"), s("4001")), storeValues(s("A2"), s("4002"))}),
                          pageOf({storeValues(s("A3"), s("1001"))})});
        QCOMPARE(end.kind, PastSearchEnd::Complete);
        QCOMPARE(end.rows, 3);
        QCOMPARE(column(search.model(), "ORD_NO"), (QStringList{s("A3"), s("A2"), s("A1")}));
        QAbstractItemModelTester tester(search.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    }

    // No reply leaves the previous rows; a refused or broken reply keeps what came before it and says so.
    void endings_data()
    {
        QTest::addColumn<QList<QByteArray>>("pages");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("log");
        const QStringList shortRow = storeValues(s("B9"), s("4001"), 36);
        QTest::newRow("no reply") << QList<QByteArray>{} << int(PastSearchEnd::NoReply) << QStringList{s("OLD")}
                                  << LAN_NET_FAIL << s("CS01_51_V01 ERR[NO RESULT]");
        // The refused page carries a row of its own, B1, which must not be shown: the rows of a
        // page count only if its code is accepted.
        QTest::newRow("first page refused")
            << QList<QByteArray>{pageOf({storeValues(s("B1"), s("4001"))}, s("0"), s("권한 없음"))}
            << int(PastSearchEnd::Refused) << QStringList{} << LAN_FAIL + s("\n권한 없음")
            << s("CS01_51_V01 is Fail 0:권한 없음");
        // B1 from the accepted first page stays, and B3 on the third page is not taken. The
        // server's message is empty, so the box shows the general text without a further line and
        // the log line ends after the colon.
        QTest::newRow("second page refused")
            << QList<QByteArray>{pageOf({storeValues(s("B1"), s("4001"))}), pageOf({}, s("9"), QString()),
                                 pageOf({storeValues(s("B3"), s("4001"))})}
            << int(PastSearchEnd::Refused) << QStringList{s("B1")} << LAN_FAIL << s("CS01_51_V01 is Fail 9:");
        // The two rows ahead of the short one stay, newest first, and the complete B4 behind it is
        // left out. The log names page 1 and row 3, both counted from 1.
        QTest::newRow("short row") << QList<QByteArray>{pageOf({storeValues(s("B1"), s("4001")),
                                                                storeValues(s("B2"), s("4001")), shortRow,
                                                                storeValues(s("B4"), s("4001"))})}
                                   << int(PastSearchEnd::Broken) << QStringList{s("B2"), s("B1")}
                                   << pastListIncompleteText()
                                   << s("CS01_51_V01 Exception Err page 1 row 3 holds 36 values, 37 needed");
        // The text breaks off in the middle of the object, so parsing fails for page 2 while the
        // row of page 1 remains.
        QTest::newRow("page not JSON") << QList<QByteArray>{pageOf({storeValues(s("B1"), s("4001"))}),
                                                            QByteArray("{\"OUT_CODE\":\"1\",")}
                                       << int(PastSearchEnd::Broken) << QStringList{s("B1")} << pastListIncompleteText()
                                       << s("CS01_51_V01 Exception Err page 2 is not JSON");
    }
    void endings()
    {
        QFETCH(QList<QByteArray>, pages);
        QFETCH(int, kind);
        QFETCH(QStringList, rows);
        QFETCH(QString, box);
        QFETCH(QString, log);
        PastStoreOrderSearch search;
        search.apply({pageOf({storeValues(s("OLD"), s("4001"))})});
        const PastSearchEnd end = search.apply(pages);
        QCOMPARE(int(end.kind), kind);
        QCOMPARE(column(search.model(), "ORD_NO"), rows);
        MsgBoxAnswerer boxes;
        boxes.ok();
        tellPastSearchEnd(end);
        QCOMPARE(boxes.texts(), QStringList{box});
        QVERIFY2(m_bed->logged(log), qPrintable(m_bed->logLines().join(QLatin1Char('\n'))));
    }
    void completeSearchTellsNothing()
    {
        MsgBoxAnswerer boxes;
        // A default-made end stands for a complete search. No answer is prepared, because no box
        // may appear.
        tellPastSearchEnd(PastSearchEnd{});
        QCOMPARE(boxes.shownCount(), 0);
    }

    // The first of the nine figures is the number of rows, 7. The others, 3, 1, 1 and 2, add up to
    // 7 again, so in this mix the groups account for as many statuses as there are rows.
    void counters_data()
    {
        QTest::addColumn<QStringList>("statuses");
        QTest::addColumn<QList<int>>("counts");
        QTest::newRow("none") << QStringList{} << QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 0};
        QTest::newRow("received kinds, done, cancelled, other")
            << QStringList{s("1001"), s("1002"), s("2001"), s("4001"), s("4002"), s("3001"), s("4003")}
            << QList<int>{7, 3, 0, 0, 0, 1, 0, 1, 2};
    }
    void counters()
    {
        QFETCH(QStringList, statuses);
        QFETCH(QList<int>, counts);
        const auto n = pastStoreCounts(statuses);
        // QVERIFY leaves the test when there is no value, so the line below never dereferences an
        // empty optional.
        QVERIFY(n.has_value());
        QCOMPARE(QList<int>(n->begin(), n->end()), counts);
    }
    void unreadableStatusKeepsLabels()
    {
        // One status that is not a number voids the whole result, even next to a good one: the
        // caller gets no counts at all instead of partly right ones.
        QVERIFY(!pastStoreCounts({s("4001"), s("abc")}).has_value());
        QVERIFY(m_bed->loggedStarting(s("proc_Chk_Cnt2 ProcNum:3: Exception Err")));
    }

    void stageTimes()
    {
        USER_SET.ORDER_TIME_VIEW = s("1111");
        // The total starts at the first time, 10:00. It ends at the fifth time for the completed
        // order (10:40, so 40 minutes) but at the last one for the cancelled order (10:30, so 30
        // minutes). Because the two end times differ, mixing them up would show.
        const PastStageTimes done =
            pastStageTimes(s("4001"), s("2026-03-02 10:00:00"), s("2026-03-02 10:05:00"), s("2026-03-02 10:20:00"),
                           s("2026-03-02 10:10:00"), s("2026-03-02 10:40:00"), s("2026-03-02 10:30:00"));
        QCOMPARE(done.addTimeAll, s("40분"));
        const PastStageTimes cancelled =
            pastStageTimes(s("4002"), s("2026-03-02 10:00:00"), s("2026-03-02 10:05:00"), QString(), QString(),
                           s("2026-03-02 10:40:00"), s("2026-03-02 10:30:00"));
        QCOMPARE(cancelled.addTimeAll, s("30분"));
        const PastStageTimes unknown =
            pastStageTimes(s("4001"), QString(), QString(), QString(), QString(), QString(), QString());
        QCOMPARE(unknown.addTimeAll, QString());
    }

    // The real road: the request goes to the test server, whose history answers the period in pages.
    void searchAgainstServer()
    {
        m_bed->server.data().setValue(s("PAST_TODAY"), s("20260310"));
        m_bed->server.data().setValue(s("PAST_PAGE_ROWS"), s("4"));
        QVERIFY(m_bed->connectGlobal());
        PastStoreOrderSearch search;
        // Seven days with at least 21 rows, which at 4 rows a page take six pages or more.
        const PastSearchEnd end = search.search(QDate(2026, 3, 4), QDate(2026, 3, 10));
        QCOMPARE(end.kind, PastSearchEnd::Complete);
        QVERIFY2(end.rows >= 21, qPrintable(QString::number(end.rows)));
        QCOMPARE(search.model()->rowCount(), end.rows);
        const kvts::Request req = m_bed->server.lastRequest(s("CS01_51_V01"));
        QCOMPARE(req.values.mid(5, 2), (QStringList{s("20260304"), s("20260310")}));
        QCOMPARE(req.callType, s("ADM3"));
        QCOMPARE(req.field(s("PAGECOUNT")), s("3000"));
        // Every row lies in the period; the last one received (the latest) is on top.
        for (const QString &no : column(search.model(), "ORD_NO"))
            QVERIFY2(no.mid(1, 8) >= s("20260304") && no.mid(1, 8) <= s("20260310"), qPrintable(no));
        const QStringList nos = column(search.model(), "ORD_NO");
        // The numbers carry the day as yyyyMMdd from their second character on, so comparing them
        // as text puts the later day higher, and the top row must have the greater number.
        QVERIFY(nos.first() > nos.last());
        for (const QString &tel : column(search.model(), "ORD_CU_TEL"))
            QVERIFY2(tel.contains(s("****")), qPrintable(tel));
    }
    void searchWithoutReplyKeepsRows()
    {
        QVERIFY(m_bed->connectGlobal());
        PastStoreOrderSearch search;
        search.apply({pageOf({storeValues(s("OLD"), s("4001"))})});
        // The connection is good but the server drops this request before replying, so the search
        // has to end with NoReply and leave the row loaded above in place.
        m_bed->server.scriptFault(s("CS01_51_V01"), kvts::Fault{kvts::Fault::DropBeforeReply, 0, 0});
        const PastSearchEnd end = search.search(QDate(2026, 3, 4), QDate(2026, 3, 10));
        QCOMPARE(end.kind, PastSearchEnd::NoReply);
        QCOMPARE(column(search.model(), "ORD_NO"), QStringList{s("OLD")});
    }
};

// QTEST_MAIN supplies main() with the application object. The class is declared in a source file,
// so its moc output has to be included after it; without that the Q_OBJECT class would not link.
QTEST_MAIN(TestPastStoreOrders)
#include "tst_paststoreorders.moc"
