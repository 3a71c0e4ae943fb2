// The past same-day search: the scope value and the "완료일" flag of the request, rows of 91 to 98 values,
// the five counters, the grid's filter lists, and the endings of a search (no reply, refusal, short row)
// against the local test server's generated history.

#include "../../channel/channel_testbed.h"
#include "msgboxanswerer.h"
#include "orders/past/pastsameday.h"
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

// Builds a row whose unset positions stay empty. n must be at least 6, because positions 0 and 5
// are written without a check. The tests pass 12 for a row far too short, 90 for one value too
// few, and 91 to 98 for rows the search accepts.
QStringList sameDayValues(const QString &ordNo, const QString &status, int n = 98)
{
    QStringList v(n, QString());
    v[0] = ordNo;
    v[5] = status;
    if (n > 28) {
        v[9] = s("01012345678");
        v[20] = s("김기사");
        v[28] = s("가게");
    }
    if (n > 85)
        v[85] = s("홍길동");
    if (n > 90)
        v[90] = s("01099998888");
    // Every value from position 91 on holds its own position as text, so a cell that reads "v95"
    // proves which value fed it. With 91 values the loop adds nothing; with 93 it fills 91 and 92.
    for (int i = 91; i < n; ++i)
        v[i] = QStringLiteral("v%1").arg(i);
    return v;
}

// Packs the rows as one reply page. Each row becomes a single string with a separator after every
// value, the last included, so a row of 98 values splits into 99 items with an empty one at the
// end. Code "1" is the accepted reply; tests pass another code to get a refusal.
QByteArray pageOf(const QList<QStringList> &rows, const QString &code = s("1"), const QString &msg = {})
{
    QJsonArray arr;
    for (const QStringList &r : rows) {
        QString t;
        for (const QString &v : r)
            t += v + QChar(0x2502);
        arr.append(t);
    }
    const QJsonObject o{{s("OUT_CODE"), code}, {s("OUT_MSG"), msg}, {s("OUT_ROW1"), arr}};
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

QStringList column(TextRowModel *m, const char *name)
{
    QStringList out;
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->cell(r, QStringLiteral("grdA3Col_") + QLatin1String(name)).toString();
    return out;
}

// Writes one filter list as text, so a whole list is compared in a single check: the column name
// without its 9-character prefix "grdA3Col_", then = for equal, ! for not equal or ~ for any other
// operator, then the values. A criterion on the order number with the text 12 becomes "ORD_NO~12".
QString keyed(const FilterLists &lists, const QString &key)
{
    for (const auto &[k, l] : lists)
        if (k == key) {
            QStringList out;
            for (const FilterCriterion &c : l.criteria)
                out << c.column.mid(9) +
                           QLatin1Char(c.op == FilterOp::Equal      ? '='
                                       : c.op == FilterOp::NotEqual ? '!'
                                                                    : '~') +
                           c.values.join(QLatin1Char(','));
            return out.join(QLatin1Char(' '));
        }
    // A key that is not there gives this text, while a list without criteria gives an empty
    // string, so a misspelt key cannot pass for an expected empty list.
    return s("<missing>");
}

} // namespace

// Qt Test runs init() and cleanup() around each data row, so every row gets a new testbed and
// reset globals; a user type or flag set by one row cannot reach the next.
class TestPastSameDay : public QObject
{
    Q_OBJECT

    std::unique_ptr<ChannelTestbed> m_bed;

private slots:
    void initTestCase() { initTestEnvironment(); }
    void init()
    {
        kv::resetGlobals();
        m_bed = std::make_unique<ChannelTestbed>();
        USER_INFO.ID = s("tester");
        USER_INFO.HD = s("H1");
        USER_INFO.BR = s("B1");
    }
    void cleanup()
    {
        m_bed.reset();
        kv::resetGlobals();
    }

    // User type 7001 gives scope 1 whatever the flags say. For the other types tried here the
    // flags decide: normal alone gives 1, jisun alone 2, both 3, and neither an empty value.
    void scope_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("normal");
        QTest::addColumn<int>("jisun");
        QTest::addColumn<QString>("scope");
        QTest::newRow("head office") << s("7001") << 0 << 0 << s("1");
        QTest::newRow("head office, both flags") << s("7001") << 1 << 1 << s("1");
        QTest::newRow("both flags") << s("5003") << 1 << 1 << s("3");
        QTest::newRow("normal only") << s("5003") << 1 << 0 << s("1");
        QTest::newRow("local leg only") << s("5003") << 0 << 1 << s("2");
        QTest::newRow("neither") << s("1001") << 0 << 0 << QString();
    }
    void scope()
    {
        QFETCH(QString, type);
        QFETCH(int, normal);
        QFETCH(int, jisun);
        QFETCH(QString, scope);
        USER_INFO.USER_TYPE_CD = type;
        USER_INFO.SAMEDAY_NORMAL_TYPE = normal;
        USER_INFO.SAMEDAY_JISUN_TYPE = jisun;
        for (bool finish : {false, true}) {
            // The request ends with a separator, so its eight values split into nine items, the
            // last one empty. The second item is only the first character of the user type ("7001"
            // gives "7"), and the finish flag sits at position 7, where searchAgainstServer()
            // reads it again.
            const QStringList v =
                PastSameDaySearch::requestParams(QDate(2026, 3, 1), QDate(2026, 3, 31), finish).split(QChar(0x2502));
            QCOMPARE(v, (QStringList{s("tester"), type.left(1), s("H1"), s("B1"), scope, s("20260301"), s("20260331"),
                                     finish ? s("1") : s("0"), QString()}));
        }
    }

    // A value is shown only if the row is long enough to hold it: 93 values reach position 92, the
    // link, and 97 reach position 96, the group area. Position 94 appears in none of the expected
    // tails. Reading these positions without a length check would go past the end of a 91-value
    // row.
    void optionalTail_data()
    {
        QTest::addColumn<int>("values");
        QTest::addColumn<QStringList>("tail"); // link, group number, group name, group area, invoice
        QTest::newRow("91 values") << 91 << QStringList{QString(), QString(), QString(), QString(), QString()};
        QTest::newRow("93 values: link") << 93 << QStringList{s("v92"), QString(), QString(), QString(), QString()};
        QTest::newRow("97 values: link and group")
            << 97 << QStringList{s("v92"), s("v93"), s("v95"), s("v96"), QString()};
        QTest::newRow("98 values") << 98 << QStringList{s("v92"), s("v93"), s("v95"), s("v96"), s("v97")};
    }
    void optionalTail()
    {
        QFETCH(int, values);
        QFETCH(QStringList, tail);
        PastSameDaySearch search;
        QCOMPARE(search.apply({pageOf({sameDayValues(s("D1"), s("4001"), values)})}).kind, PastSearchEnd::Complete);
        TextRowModel *m = search.model();
        QStringList got;
        for (const char *c : {"EXT_URL", "ORD_GRP_NO", "ORD_GRP_NAME", "ORD_GRP_AREA", "EXT_SUB_CODE"})
            got << m->cell(0, QStringLiteral("grdA3Col_") + QLatin1String(c)).toString();
        QCOMPARE(got, tail);
        // Personal data is masked, the rest shown as received.
        QCOMPARE(m->cell(0, s("grdA3Col_ORD_CU_TEL")).toString(), s("010-****-5678"));
        // A phone number keeps its first three and last four digits, and a name loses its last
        // character, so "홍길동" becomes "홍길*". The name from position 20 is compared unmasked below.
        QCOMPARE(m->cell(0, s("grdA3Col_ORD_CU_NAME")).toString(), s("홍길*"));
        QCOMPARE(m->cell(0, s("grdA3Col_CTH_LOC_WK_TEL")).toString(), s("010-****-8888"));
        QCOMPARE(m->cell(0, s("grdA3Col_CTH_WK_NAME")).toString(), s("김기사"));
        QVERIFY(!search.designOrder().contains(s("grdA3Col_91")));
    }

    // Rows come in arrival order and are counted; "1007" counts as waiting.
    void rowsAndCounters()
    {
        PastSameDaySearch search;
        // This earlier result must be gone after the next one: its row "OLD" is neither in the
        // count of 6 nor in the column below.
        search.apply({pageOf({sameDayValues(s("OLD"), s("4001"))})});
        const PastSearchEnd end =
            search.apply({pageOf({sameDayValues(s("D1"), s("4001")), sameDayValues(s("D2"), s("1007"))}),
                          pageOf({sameDayValues(s("D3"), s("1002")), sameDayValues(s("D4"), s("4002")),
                                  sameDayValues(s("D5"), s("4003")), sameDayValues(s("D6"), s("8421"))})});
        QCOMPARE(end.rows, 6);
        QCOMPARE(column(search.model(), "ORD_NO"), (QStringList{s("D1"), s("D2"), s("D3"), s("D4"), s("D5"), s("D6")}));
        // The first figure is the number of rows, and the 2 is the waiting count from "1007" and
        // "1002". The four figures after the total add up to 5 for 6 rows, so at least one status
        // here is counted in the total alone.
        QCOMPARE(search.counter().texts(), (QStringList{s("6"), s("1"), s("2"), s("1"), s("1")}));
        QAbstractItemModelTester tester(search.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    }

    void endings_data()
    {
        QTest::addColumn<QList<QByteArray>>("pages");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("all");
        QTest::addColumn<QString>("box");
        QTest::newRow("no reply keeps rows and counts")
            << QList<QByteArray>{} << int(PastSearchEnd::NoReply) << QStringList{s("OLD")} << s("1") << LAN_NET_FAIL;
        // A refusal on the first page leaves an empty list and a zero count, not the rows of the
        // search before it. The box adds the server's message to the general text on a new line.
        QTest::newRow("first page refused")
            << QList<QByteArray>{pageOf({}, s("0"), s("조회 실패"))} << int(PastSearchEnd::Refused) << QStringList{}
            << s("0") << LAN_FAIL + s("\n조회 실패");
        // The second row has 90 values, one fewer than the 91 that optionalTail() sees accepted.
        // D1, read before it, stays; D3 after it is not taken although it is complete.
        QTest::newRow("short row ends the list")
            << QList<QByteArray>{pageOf({sameDayValues(s("D1"), s("4001")), sameDayValues(s("D2"), s("4001"), 90),
                                         sameDayValues(s("D3"), s("4001"))})}
            << int(PastSearchEnd::Broken) << QStringList{s("D1")} << s("1") << pastListIncompleteText();
        QTest::newRow("object row ends the list")
            << QList<QByteArray>{pageOf({sameDayValues(s("D1"), s("4001"))}),
                                 QByteArray("{\"OUT_CODE\":\"1\",\"OUT_ROW1\":[{\"C_0\":\"X\"}]}")}
            << int(PastSearchEnd::Broken) << QStringList{s("D1")} << s("1") << pastListIncompleteText();
    }
    void endings()
    {
        QFETCH(QList<QByteArray>, pages);
        QFETCH(int, kind);
        QFETCH(QStringList, rows);
        QFETCH(QString, all);
        QFETCH(QString, box);
        PastSameDaySearch search;
        // The search starts with one row loaded, since otherwise kept rows and cleared rows could
        // not be told apart.
        search.apply({pageOf({sameDayValues(s("OLD"), s("4001"))})});
        const PastSearchEnd end = search.apply(pages);
        QCOMPARE(int(end.kind), kind);
        QCOMPARE(column(search.model(), "ORD_NO"), rows);
        QCOMPARE(search.counter().texts().first(), all);
        MsgBoxAnswerer boxes;
        boxes.ok();
        tellPastSearchEnd(end);
        QCOMPARE(boxes.texts(), QStringList{box});
    }
    void refusalAndShortRowAreLogged()
    {
        PastSameDaySearch search;
        search.apply({pageOf({}, s("3"), s("거절"))});
        search.apply({pageOf({sameDayValues(s("D2"), s("4001"), 12)})});
        // A refusal is logged with its code and message, a short row with its page and row, both
        // counted from 1. The second check compares only the beginning of the logged line.
        QVERIFY(m_bed->logged(s("CS01_49_V02 is Fail 3:거절")));
        QVERIFY(m_bed->loggedStarting(s("CS01_49_V02 Exception Err page 1 row 1 holds 12 values")));
    }

    void filterLists_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("searchSameDay");
        QTest::addColumn<int>("normal");
        QTest::addColumn<QString>("branch");
        QTest::addColumn<QString>("area");
        // The chosen branch B7 and the user's own branch B1 differ, so the expected text shows
        // which one was used: the head office filters by the chosen branch, and only with the
        // setting on, while a branch user filters by its own.
        QTest::newRow("head office with the setting and a branch")
            << s("7001") << s("Y") << 0 << s("B7") << s("ORD_BR_CODE=B7 CTH_BR_CODE=B7");
        QTest::newRow("head office, no branch chosen") << s("7001") << s("Y") << 0 << QString() << QString();
        QTest::newRow("head office without the setting") << s("7001") << s("N") << 0 << s("B7") << QString();
        QTest::newRow("branch, normal")
            << s("5003") << s("N") << 1 << s("B7")
            << s("LOC_BR_CODE=B1 ORD_BR_CODE=B1 CTH_BR_CODE=B1 CTH_MNG_BR_CODE=B1 DVRY_TYPE_CD=D1 DVRY_GRP_TYPE!2");
        QTest::newRow("branch without flags") << s("5003") << s("N") << 0 << s("B7") << QString();
    }
    void filterLists()
    {
        QFETCH(QString, type);
        QFETCH(QString, searchSameDay);
        QFETCH(int, normal);
        QFETCH(QString, branch);
        QFETCH(QString, area);
        SameDayScope scope;
        scope.userKind = type.at(0);
        scope.searchSameDay = searchSameDay == QLatin1String("Y");
        scope.normal = normal == 1;
        scope.br = s("B1");
        scope.stDvryTypeCd = s("D1");
        PastSameDayFilterInputs in;
        in.branch = branch;
        QCOMPARE(keyed(pastSameDayFilterLists(in, scope), s("fA3filter1")), area);
    }
    void filterTextsAndStatuses()
    {
        PastSameDayFilterInputs in;
        in.statuses = {s("4001"), s("1002")};
        const SameDayScope none;
        // "전체" down: no status criteria whatever the buttons show; no texts: no text criteria.
        FilterLists lists = pastSameDayFilterLists(in, none);
        for (const auto &[key, list] : lists)
            QVERIFY2(list.isEmpty(), qPrintable(key));
        in.statusAll = false;
        in.ordNo = s("12");
        in.wkName = s("김");
        in.stName = s("치킨");
        in.addr = s("역삼");
        lists = pastSameDayFilterLists(in, none);
        QCOMPARE(keyed(lists, s("fA3filter2")), s("ORD_STATUS_CD=4001 ORD_STATUS_CD=1002"));
        QCOMPARE(keyed(lists, s("fA3filter3")), s("ORD_NO~12 EXT_SUB_CODE~12"));
        QVERIFY(keyed(lists, s("fA3filter4")).endsWith(s("CTH_LOC_WK_TEL~김 ORD_CU_NAME~김")));
        QCOMPARE(keyed(lists, s("fA3filter5")), s("ORD_ST_NAME~치킨"));
        QCOMPARE(keyed(lists, s("fA3filter6")), s("EA_ADDR_4~역삼 EA_ADDR_5~역삼 EA_ADDR_6~역삼 EA_ADDR_7~역삼"));
    }
    // The waiting button filters "1002" only, although "1007" counts as waiting.
    void filterOnTheGrid()
    {
        PastSameDaySearch search;
        search.apply({pageOf({sameDayValues(s("D1"), s("1002")), sameDayValues(s("D2"), s("1007")),
                              sameDayValues(s("D3"), s("4001"))})});
        GridFilterProxy proxy;
        proxy.setSourceModel(search.model());
        PastSameDayFilterInputs in;
        in.statusAll = false;
        in.statuses = {s("1002")};
        // Every list is handed to the proxy, the empty ones too, and apply() follows the last of
        // them, before the rows are counted.
        for (const auto &[key, list] : pastSameDayFilterLists(in, SameDayScope{}))
            proxy.setList(key, list);
        proxy.apply();
        QCOMPARE(proxy.rowCount(), 1);
        QCOMPARE(search.counter().counts()[PastSameDayCounter::Waiting], 2);
    }

    void searchAgainstServer()
    {
        // Pins the server's today, so the generated history does not depend on the day the test
        // runs. At 5 rows a page, the 30 or more rows expected below have to arrive in several
        // pages.
        m_bed->server.data().setValue(s("PAST_TODAY"), s("20260310"));
        m_bed->server.data().setValue(s("PAST_PAGE_ROWS"), s("5"));
        USER_INFO.USER_TYPE_CD = s("7001");
        QVERIFY(m_bed->connectGlobal());
        PastSameDaySearch search;
        const PastSearchEnd byOrder = search.search(QDate(2026, 3, 1), QDate(2026, 3, 10), false);
        QCOMPARE(byOrder.kind, PastSearchEnd::Complete);
        QVERIFY(byOrder.rows >= 30);
        QCOMPARE(m_bed->server.lastRequest(s("CS01_49_V02")).values.value(7), s("0"));
        QCOMPARE(search.counter().counts()[PastSameDayCounter::All], byOrder.rows);
        const PastSearchEnd byEnd = search.search(QDate(2026, 3, 1), QDate(2026, 3, 10), true);
        QCOMPARE(m_bed->server.lastRequest(s("CS01_49_V02")).values.value(7), s("1"));
        // By completion day only finished parcels come.
        QCOMPARE(search.counter().counts()[PastSameDayCounter::Completed], byEnd.rows);
        // Strictly fewer, because equal counts would also come out if the flag had no effect on
        // the reply.
        QVERIFY(byEnd.rows < byOrder.rows);
    }
};

QTEST_MAIN(TestPastSameDay)
#include "tst_pastsameday.moc"
