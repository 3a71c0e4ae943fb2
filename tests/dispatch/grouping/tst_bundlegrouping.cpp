// The bundle-delivery grouping window without its window: the group markers, the counters over the rows
// shown, choosing a group with changes pending, marker clicks, the save's requests in order, declining a
// save, registering a group, and page calls made before the page has loaded.

#include "../classic/classicfixtures.h"
#include "channel/rereadhold.h"
#include "dispatch/grouping/bundlegrouping.h"
#include "dispatch/mapboard/mapgrid.h"
#include "foundation/system/messages.h"
#include "foundation/text/params.h"
#include "orders/grids/criteriafilter.h"
#include "orders/sameday/samedaymodel.h"
#include "testenv.h"

#include <QAbstractItemModelTester>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using namespace kv::dispatch;
using namespace kv::test;

namespace {

const QString S = QStringLiteral("\u2502");

QString ok(const QString &val = {})
{
    return QStringLiteral("{\"OUT_CODE\":\"1\",\"OUT_MSG\":\"\",\"OUT_VAL\":\"%1\"}").arg(val);
}

struct FakeGrouping : GroupingServices
{
    QList<GroupSourceRow> rows;
    QStringList listPages, replies, calls, boxes, logs; // listPages: the next group list's pages
    QList<int> answers;
    // Each request as "proc params"; one sent otherwise than the window sends all of its requests also
    // names how, so that no expected line matches it.
    QList<QByteArray> pages(const QString &proc, const QString &callType, const QString &params,
                            const QString &pageCount, int timeoutMs) override
    {
        calls << line(proc, params, callType, timeoutMs, pageCount);
        QList<QByteArray> out;
        for (const QString &p : std::exchange(listPages, {}))
            out << p.toUtf8();
        return out;
    }
    QString call(const QString &proc, const QString &callType, const QString &params, int timeoutMs) override
    {
        calls << line(proc, params, callType, timeoutMs, kGroupPageCount);
        return replies.isEmpty() ? ok() : replies.takeFirst();
    }
    static QString line(const QString &proc, const QString &params, const QString &callType, int timeoutMs,
                        const QString &pageCount)
    {
        QString l = proc + QLatin1Char(' ') + params;
        if (callType != kGroupCallType || timeoutMs != kGroupTimeoutMs || pageCount != kGroupPageCount)
            l += QStringLiteral(" [%1 %2 %3]").arg(callType).arg(timeoutMs).arg(pageCount);
        return l;
    }
    int showMsg(const QString &text, const QString &kind) override
    {
        boxes << kind + QLatin1Char(':') + text;
        return answers.isEmpty() ? 1 : answers.takeFirst();
    }
    void log(const QString &line) override { logs << line; }
    QDateTime now() override { return QDateTime(QDate(2026, 1, 2), QTime(10, 30)); }
    QList<GroupSourceRow> shownRows() override { return rows; }
    int reloads = 0; // the board's same-day orders read again
    void reloadOrders() override { ++reloads; }
};

GroupSourceRow row(const QString &ordNo, const QString &grpNo = {}, const QString &addNo = {})
{
    return {ordNo,
            QStringLiteral("37.5"),
            QStringLiteral("127.0"),
            QStringLiteral("주소 ") + ordNo,
            grpNo,
            grpNo.isEmpty() ? QString() : QStringLiteral("묶음") + grpNo,
            addNo};
}

PA3Order sameDayOrder(const QString &ordNo, const QString &grpNo, const QString &addNo)
{
    auto o = std::make_shared<TA3ORDER>();
    o->ORD_NO = ordNo;
    o->EA_LAT_Y = QStringLiteral("37.") + ordNo.right(1);
    o->EA_LNG_X = QStringLiteral("127.") + ordNo.right(1);
    o->EA_ADDR_4 = QStringLiteral("역삼동");
    o->EA_ADDR_6 = ordNo;
    o->ORD_GRP_NO = grpNo;
    o->ORD_GRP_NAME = grpNo.isEmpty() ? QString() : QStringLiteral("묶음") + grpNo;
    o->ORD_GRP_ADD_NO = addNo;
    return o;
}

// The markers of the last fncSetMap or fncPutMap call.
QList<QJsonObject> markersOf(const QString &statement)
{
    const qsizetype open = statement.indexOf(QLatin1Char('"'));
    const QString literal = statement.mid(open + 1, statement.lastIndexOf(QLatin1Char('"')) - open - 1);
    QString text = literal;
    text.replace(QStringLiteral("\\\""), QStringLiteral("\""));
    text.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
    QList<QJsonObject> out;
    for (const auto &v : QJsonDocument::fromJson(text.toUtf8()).object().value(QStringLiteral("dvryData")).toArray())
        out << v.toObject();
    return out;
}

struct Bed
{
    FakeGrouping services;
    RecordingPage page;
    BundleGrouping g{services, page};
    Bed() { g.pageLoaded(); }
};

} // namespace

class TestBundleGrouping : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initTestEnvironment(); }
    void init()
    {
        resetSession();
        USER_INFO.ID = QStringLiteral("tester");
        USER_INFO.USER_TYPE_CD = QStringLiteral("501");
    }

    // A group drawn once at its first member, with its count; a tie keeps the earlier row; an order
    // without a group alone with empty group texts; the counters count the rows shown.
    void markersAndCounters()
    {
        Bed b;
        b.services.rows = {row(QStringLiteral("A"), QStringLiteral("7"), QStringLiteral("3")),
                           row(QStringLiteral("B"), QStringLiteral("7"), QStringLiteral("1")),
                           row(QStringLiteral("C"), QStringLiteral("7"), QStringLiteral("2")),
                           row(QStringLiteral("D")),
                           row(QStringLiteral("E"), QStringLiteral("8"), QStringLiteral("1")),
                           row(QStringLiteral("F"), QStringLiteral("8"), QStringLiteral("1"))};
        b.services.listPages = {ok(QStringLiteral("55"))};
        b.g.FormShow();
        const QList<QJsonObject> m = markersOf(b.page.log.last());
        QCOMPARE(m.size(), 3);
        QCOMPARE(m.at(0).value(QStringLiteral("ord_no")).toString(), QStringLiteral("D"));
        QCOMPARE(m.at(0).value(QStringLiteral("grp_count")).toString(), QString());
        QCOMPARE(m.at(1).value(QStringLiteral("ord_no")).toString(), QStringLiteral("B"));
        QCOMPARE(m.at(1).value(QStringLiteral("grp_count")).toString(), QStringLiteral("3"));
        QCOMPARE(m.at(2).value(QStringLiteral("ord_no")).toString(), QStringLiteral("E"));
        QCOMPARE(b.g.lblAllDelivery, QStringLiteral("6건"));
        QCOMPARE(b.g.lblFinishDelivery, QStringLiteral("2그룹 / 5건"));
        QCOMPARE(b.g.countStamp(), QStringLiteral("55"));
        QCOMPARE(b.services.calls, QStringList{"CS01_54_V01 501" + S + S + S + S + S});
        // The rows shown are what counts: a filtered list gives fewer.
        b.services.rows = {row(QStringLiteral("D"))};
        b.g.procGroupCount();
        QCOMPARE(b.g.lblAllDelivery, QStringLiteral("1건"));
        QCOMPARE(b.g.lblFinishDelivery, QStringLiteral("0그룹 / 0건"));
    }

    // The window reads the same-day grid as the user sees it: a filter leaves out the rows it hides and a
    // sort gives the view's order; every field comes from its named column.
    void shownRowsOfTheGrid_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<bool>("descending");
        QTest::addColumn<QStringList>("orders");
        QTest::newRow("all rows, list order") << QString() << false << QStringList{"P1", "P2", "P3", "P4"};
        QTest::newRow("filtered to one group") << "7" << false << QStringList{"P1", "P3"};
        QTest::newRow("sorted the other way") << QString() << true << QStringList{"P4", "P3", "P2", "P1"};
        QTest::newRow("filtered and sorted") << "7" << true << QStringList{"P3", "P1"};
        QTest::newRow("nothing shown") << "9" << false << QStringList{};
    }
    void shownRowsOfTheGrid()
    {
        QFETCH(QString, group);
        QFETCH(bool, descending);
        QFETCH(QStringList, orders);
        kv::orders::SameDayOrderModel grid(kv::orders::SameDayOrderModel::Grid::Live);
        const QList<PA3Order> source{sameDayOrder(QStringLiteral("P1"), QStringLiteral("7"), QStringLiteral("2")),
                                     sameDayOrder(QStringLiteral("P2"), QString(), QString()),
                                     sameDayOrder(QStringLiteral("P3"), QStringLiteral("7"), QStringLiteral("1")),
                                     sameDayOrder(QStringLiteral("P4"), QStringLiteral("8"), QStringLiteral("1"))};
        for (const PA3Order &o : source)
            grid.setOrder(grid.appendOrder(o), o);
        kv::orders::GridFilterProxy shown;
        shown.setSourceModel(&grid);
        QAbstractItemModelTester tester(&shown);
        if (!group.isEmpty()) {
            shown.setList(QStringLiteral("group"), kv::orders::FilterList().add(QStringLiteral("grdA3Col_ORD_GRP_NO"),
                                                                                kv::orders::FilterOp::Equal, group));
            shown.apply();
        }
        if (descending)
            shown.sort(grid.columnOf(QStringLiteral("grdA3Col_ORD_NO")), Qt::DescendingOrder);
        const QList<GroupSourceRow> rows = groupSourceRows(&shown);
        QStringList got;
        for (const GroupSourceRow &r : rows)
            got << r.ordNo;
        QCOMPARE(got, orders);
        for (const GroupSourceRow &r : rows) {
            const PA3Order &o = source.at(r.ordNo.right(1).toInt() - 1);
            QCOMPARE(r.lat, o->EA_LAT_Y);
            QCOMPARE(r.lng, o->EA_LNG_X);
            QCOMPARE(r.addr, QStringLiteral("역삼동 ") + r.ordNo);
            QCOMPARE(r.grpNo, o->ORD_GRP_NO);
            QCOMPARE(r.grpName, o->ORD_GRP_NAME);
            QCOMPARE(r.grpAddNo, o->ORD_GRP_ADD_NO);
        }
        QVERIFY(groupSourceRows(nullptr).isEmpty());
    }

    // The selection grid shows "X", the position and the address, keeps the rest hidden for the save and
    // the put-back, and a refill replaces the rows.
    void memberGrid()
    {
        kv::TextRowModel rows(groupMemberColumns());
        QAbstractItemModelTester tester(&rows);
        const QList<GroupMember> members{{1, QStringLiteral("역삼동 1"), QStringLiteral("7"), QStringLiteral("P1"),
                                          QStringLiteral("127.1"), QStringLiteral("37.1"), QStringLiteral("묶음7")},
                                         {2, QStringLiteral("역삼동 2"), QString(), QStringLiteral("P2"),
                                          QStringLiteral("127.2"), QStringLiteral("37.2"), QString()}};
        fillGroupMemberRows(rows, members);
        QStringList shown;
        for (const kv::GridColumn &c : rows.columns())
            if (c.shown)
                shown << c.name;
        QCOMPARE(shown, (QStringList{"grdGroupChk", "grdGroupAddNo", "grdGroupAddr"}));
        QCOMPARE(rows.rowCount(), 2);
        QCOMPARE(rows.cell(1, QStringLiteral("grdGroupChk")).toString(), QStringLiteral("X"));
        QCOMPARE(rows.cell(1, QStringLiteral("grdGroupAddNo")).toInt(), 2);
        QCOMPARE(rows.cell(1, QStringLiteral("grdGroupAddr")).toString(), QStringLiteral("역삼동 2"));
        QCOMPARE(rows.cell(0, QStringLiteral("grdOrdNo")).toString(), QStringLiteral("P1"));
        QCOMPARE(rows.cell(0, QStringLiteral("grdGroupX")).toString(), QStringLiteral("127.1"));
        QCOMPARE(rows.cell(0, QStringLiteral("grdGroupY")).toString(), QStringLiteral("37.1"));
        QCOMPARE(rows.cell(0, QStringLiteral("grdGroupName")).toString(), QStringLiteral("묶음7"));
        fillGroupMemberRows(rows, members.mid(1));
        QCOMPARE(rows.rowCount(), 1);
        QCOMPARE(rows.cell(0, QStringLiteral("grdOrdNo")).toString(), QStringLiteral("P2"));
        fillGroupMemberRows(rows, {});
        QCOMPARE(rows.rowCount(), 0);
    }

    // The list's rows: groups by number once, the stamp kept for the next request; a failing page logs.
    void groupList()
    {
        Bed b;
        b.services.listPages = {QStringLiteral("{\"OUT_CODE\":\"1\",\"OUT_VAL\":\"9\",\"OUT_ROW1\":[\"5") + S +
                                QStringLiteral("가") + S + QStringLiteral("2") + S + QStringLiteral("\",\"6") + S + S +
                                QStringLiteral("0") + S + QStringLiteral("\"]}")};
        b.g.procGroupLoad();
        QCOMPARE(b.g.groups.size(), 1);
        QCOMPARE(b.g.groups.first().tag, 2);
        b.services.listPages = {QStringLiteral("{\"OUT_CODE\":\"-1\",\"OUT_MSG\":\"x\"}")};
        b.g.procGroupLoad();
        QVERIFY(b.services.calls.last().endsWith(QStringLiteral("9") + S));
        QCOMPARE(b.services.logs.last(), QStringLiteral("CS01_54_V01 is Fail -1:x"));
        b.g.procGroupLoad();
        QCOMPARE(b.services.logs.last(), QStringLiteral("CS01_54_V01 ERR[NO RESULT]"));
        // A later page refused: the first page's groups are taken and the stamp stays the one sent, so the
        // next load asks again for the groups of the page not read.
        const QString later = QStringLiteral("{\"OUT_CODE\":\"1\",\"OUT_VAL\":\"12\",\"OUT_ROW1\":[\"7") + S +
                              QStringLiteral("다") + S + QStringLiteral("1") + S + QStringLiteral("\"]}");
        b.services.listPages = {later, QStringLiteral("{\"OUT_CODE\":\"-1\",\"OUT_MSG\":\"x\"}")};
        QVERIFY(!b.g.procGroupLoad());
        QCOMPARE(b.g.groups.size(), 2);
        QCOMPARE(b.g.countStamp(), QStringLiteral("9"));
        b.services.listPages = {later};
        QVERIFY(b.g.procGroupLoad());
        QVERIFY(b.services.calls.last().endsWith(QStringLiteral("9") + S));
        QCOMPARE(b.g.countStamp(), QStringLiteral("12"));
    }

    // Choosing a group lists its members by position; a click on a single order adds it and marks the
    // change; another group is then refused and the old one kept; a group marker only redraws.
    void choosingAndClicking()
    {
        Bed b;
        b.services.rows = {row(QStringLiteral("A"), QStringLiteral("7"), QStringLiteral("2")),
                           row(QStringLiteral("B"), QStringLiteral("7"), QStringLiteral("1")),
                           row(QStringLiteral("C"), QStringLiteral("8"), QStringLiteral("1")),
                           row(QStringLiteral("D"))};
        b.services.listPages = {ok()};
        b.g.FormShow();
        // With no group chosen a single order is only redrawn.
        b.g.Chromium1Jsdialog(QStringLiteral("N|D|37.5|127.0|주소 D||"));
        QVERIFY(b.page.log.last().startsWith(QStringLiteral("fncPutMap (")));
        QVERIFY(b.g.members.isEmpty());
        b.g.ccbGroupPropertiesCloseUp(QStringLiteral("7"));
        QCOMPARE(b.g.members.size(), 2);
        QCOMPARE(b.g.members.first().ordNo, QStringLiteral("B"));
        QCOMPARE(b.g.lblRightTopOrd, QStringLiteral("선택 2건"));
        QCOMPARE(b.page.log.last(), QStringLiteral("fncGrpMarkerDel (\"7\")"));
        b.g.Chromium1Jsdialog(QStringLiteral("N|D|37.5|127.0|주소 D||"));
        QCOMPARE(b.g.members.size(), 3);
        QCOMPARE(b.g.members.last().addNo, 3);
        QCOMPARE(b.g.lblRightTopOrd, QStringLiteral("선택 3건"));
        QVERIFY(b.g.bGrpChk);
        // The same order clicked again, or one the group listed already: nothing is added.
        b.g.Chromium1Jsdialog(QStringLiteral("N|D|37.5|127.0|주소 D||"));
        b.g.Chromium1Jsdialog(QStringLiteral("N|B|37.5|127.0|주소 B||"));
        QCOMPARE(b.g.members.size(), 3);
        QCOMPARE(b.g.lblRightTopOrd, QStringLiteral("선택 3건"));
        b.g.ccbGroupPropertiesCloseUp(QStringLiteral("8"));
        QCOMPARE(b.services.boxes.last(), QStringLiteral("I:진행중인 그룹이 있습니다."));
        QCOMPARE(b.g.chosenGroup, QStringLiteral("7"));
        QCOMPARE(b.g.comboGroup, QStringLiteral("7"));
        b.page.take();
        b.g.Chromium1Jsdialog(QStringLiteral("N|C|37.5|127.0|주소 C|8|묶음8|1"));
        QCOMPARE(b.g.chosenGroup, QStringLiteral("7"));
        QCOMPARE(markersOf(b.page.take().last()).first().value(QStringLiteral("grp_no")).toString(),
                 QStringLiteral("8"));
        // Fewer than seven fields or another kind: nothing.
        b.g.Chromium1Jsdialog(QStringLiteral("L|W1"));
        QVERIFY(b.page.log.isEmpty());
    }

    // A group marker clicked while another group is chosen without changes: that group is put back as one
    // marker, once, and the clicked group chosen; the chosen group's own marker only chooses it again.
    void groupMarkerSwitchesGroups_data()
    {
        QTest::addColumn<QString>("clicked");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("another group") << "8" << QStringList{"fncPutMap 7", "fncGrpMarkerDel"};
        QTest::newRow("the chosen group") << "7" << QStringList{"fncGrpMarkerDel"};
    }
    void groupMarkerSwitchesGroups()
    {
        QFETCH(QString, clicked);
        QFETCH(QStringList, calls);
        Bed b;
        b.services.rows = {row(QStringLiteral("A"), QStringLiteral("7"), QStringLiteral("1")),
                           row(QStringLiteral("B"), QStringLiteral("7"), QStringLiteral("2")),
                           row(QStringLiteral("C"), QStringLiteral("8"), QStringLiteral("1"))};
        b.g.ccbGroupPropertiesCloseUp(QStringLiteral("7"));
        b.page.take();
        const GroupSourceRow &r = b.services.rows.at(clicked == QLatin1String("7") ? 0 : 2);
        b.g.Chromium1Jsdialog(
            QStringList{"N", r.ordNo, r.lat, r.lng, r.addr, r.grpNo, r.grpName, "1"}.join(QLatin1Char('|')));
        QStringList got;
        for (const QString &statement : b.page.take()) {
            if (statement.startsWith(QStringLiteral("fncPutMap")))
                got << QStringLiteral("fncPutMap ") +
                           markersOf(statement).first().value(QStringLiteral("grp_no")).toString();
            else
                got << statement.section(QLatin1Char(' '), 0, 0);
        }
        QCOMPARE(got, calls);
        QCOMPARE(b.g.chosenGroup, clicked);
        QCOMPARE(int(b.g.members.size()), clicked == QLatin1String("7") ? 2 : 1);
    }

    // "묶음설정": the group emptied first, then each member in order; a failed member is told and the next
    // goes; afterwards the panel is reset.
    void saveOrder()
    {
        Bed b;
        b.services.rows = {row(QStringLiteral("11"), QStringLiteral("7"), QStringLiteral("1")),
                           row(QStringLiteral("12"))};
        b.g.ccbGroupPropertiesCloseUp(QStringLiteral("7"));
        b.g.Chromium1Jsdialog(QStringLiteral("N|12|37.5|127.0|주소 12||"));
        b.g.Chromium1Jsdialog(QStringLiteral("N||37.5|127.0|주소 없음||"));
        b.g.Chromium1Jsdialog(QStringLiteral("N|P13|37.5|127.0|주소 P13||"));
        b.services.replies = {ok(), QStringLiteral("{\"OUT_CODE\":\"0\",\"OUT_MSG\":\"no\"}"), ok(), ok()};
        b.services.calls.clear();
        b.g.btnSaveClick();
        // The refused member leaves the group unlike the choice: the group list is read again after the save.
        QCOMPARE(b.services.calls.mid(0, 4),
                 (QStringList{"CS01_55_V01 4" + S + S + "7" + S + S + "tester" + S + "5" + S,
                              "CS01_55_V01 1" + S + "11" + S + "7" + S + S + "tester" + S + "5" + S,
                              "CS01_55_V01 1" + S + "12" + S + "7" + S + S + "tester" + S + "5" + S,
                              "CS01_55_V01 1" + S + "P13" + S + "7" + S + S + "tester" + S + "5" + S}));
        QCOMPARE(b.services.calls.size(), 5);
        QVERIFY(b.services.calls.last().startsWith(kGroupListProc + QLatin1Char(' ')));
        QCOMPARE(b.services.reloads, 1);
        QVERIFY(b.services.boxes.contains(QStringLiteral("E:no")));
        QVERIFY(!b.g.bGrpChk);
        QVERIFY(b.g.members.isEmpty());
        QCOMPARE(b.g.lblRightTopGrpNm, QStringLiteral("묶음배송"));
    }

    // A group's number is the server's, of any length: the save empties that group and sends its members, as
    // for a short number, and never drops the members the user chose without a word.
    void savedGroupNumbers_data()
    {
        QTest::addColumn<QString>("group");
        QTest::newRow("short") << QStringLiteral("7");
        QTest::newRow("past a 32-bit integer") << QStringLiteral("2147483648");
        QTest::newRow("a dated sequence") << QStringLiteral("20261217000123");
    }
    void savedGroupNumbers()
    {
        QFETCH(QString, group);
        Bed b;
        b.services.rows = {row(QStringLiteral("11"), group, QStringLiteral("1"))};
        b.g.ccbGroupPropertiesCloseUp(group);
        b.g.Chromium1Jsdialog(QStringLiteral("N|12|37.5|127.0|주소 12||"));
        QVERIFY(b.g.bGrpChk);
        b.services.calls.clear();
        b.services.boxes.clear();
        QVERIFY(b.g.btnSaveClick());
        QCOMPARE(b.services.calls,
                 (QStringList{"CS01_55_V01 4" + S + S + group + S + S + "tester" + S + "5" + S,
                              "CS01_55_V01 1" + S + "11" + S + group + S + S + "tester" + S + "5" + S,
                              "CS01_55_V01 1" + S + "12" + S + group + S + S + "tester" + S + "5" + S}));
        QVERIFY(b.services.boxes.filter(QStringLiteral("E:")).isEmpty());
        QVERIFY(b.g.members.isEmpty());
    }

    // Closed with a group chosen, by "닫기" or by the title bar, with or without an order added: shown again
    // no group is chosen and nothing is pending, so a click on an order only redraws it, another group can
    // be chosen, and "묶음설정" sends nothing (the old group is never emptied on the server).
    void closedAndShownAgainStartsOver_data()
    {
        QTest::addColumn<bool>("titleBar");
        QTest::addColumn<bool>("pending");
        QTest::newRow("닫기") << false << false;
        QTest::newRow("title bar") << true << false;
        QTest::newRow("title bar, order added") << true << true;
    }
    void closedAndShownAgainStartsOver()
    {
        QFETCH(bool, titleBar);
        QFETCH(bool, pending);
        Bed b;
        b.services.rows = {row(QStringLiteral("11"), QStringLiteral("7"), QStringLiteral("1")),
                           row(QStringLiteral("21"), QStringLiteral("8"), QStringLiteral("1")),
                           row(QStringLiteral("12"))};
        b.g.FormShow();
        b.g.ccbGroupPropertiesCloseUp(QStringLiteral("7"));
        if (pending)
            b.g.Chromium1Jsdialog(QStringLiteral("N|12|37.5|127.0|주소 12||"));
        if (!titleBar) {
            b.services.answers = {2}; // "저장하시겠습니까?" (asked only with changes): no
            b.g.btnCloseClick();
        }
        b.g.FormClose();
        b.g.FormShow();
        QVERIFY(b.g.chosenGroup.isEmpty());
        QVERIFY(b.g.comboGroup.isEmpty());
        QVERIFY(!b.g.bGrpChk);
        QVERIFY(b.g.members.isEmpty());
        QCOMPARE(b.g.lblRightTopOrd, QStringLiteral("선택 0건"));
        b.services.boxes.clear();
        b.services.calls.clear();
        b.g.Chromium1Jsdialog(QStringLiteral("N|12|37.5|127.0|주소 12||"));
        QVERIFY(b.g.members.isEmpty());
        QVERIFY(!b.g.bGrpChk);
        b.g.btnSaveClick();
        QVERIFY(b.services.calls.isEmpty());
        b.g.ccbGroupPropertiesCloseUp(QStringLiteral("8"));
        QVERIFY(b.services.boxes.isEmpty());
        QCOMPARE(b.g.chosenGroup, QStringLiteral("8"));
    }

    // "아니오" keeps everything as it was and says so; a refused reset saves no member, shows the server's
    // text (a fallback with the code when it gave none) and keeps the chosen members and the pending state, so
    // "닫기" asks again and keeps the window while the save does not go through.
    void refusedReset_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("told");
        QTest::newRow("with the server's text")
            << QStringLiteral("{\"OUT_CODE\":\"3\",\"OUT_MSG\":\"배송중인 묶음입니다.\"}")
            << QStringLiteral("E:배송중인 묶음입니다.");
        QTest::newRow("without a text") << QStringLiteral("{\"OUT_CODE\":\"0\",\"OUT_MSG\":\"\"}")
                                        << QStringLiteral("E:실패했습니다. (0)");
    }
    void refusedReset()
    {
        QFETCH(QString, reply);
        QFETCH(QString, told);
        Bed b;
        b.services.rows = {row(QStringLiteral("11"), QStringLiteral("7"), QStringLiteral("1"))};
        b.g.ccbGroupPropertiesCloseUp(QStringLiteral("7"));
        b.g.Chromium1Jsdialog(QStringLiteral("N|12|37.5|127.0|주소 12||"));
        b.services.calls.clear();
        b.services.boxes.clear();
        b.services.replies = {reply};
        QVERIFY(!b.g.btnSaveClick());
        QCOMPARE(b.services.calls.size(), 1);
        QCOMPARE(b.services.boxes.filter(QStringLiteral("E:")), QStringList{told});
        QVERIFY(b.g.bGrpChk);
        QCOMPARE(b.g.chosenGroup, QStringLiteral("7"));
        QCOMPARE(b.g.members.size(), 2);
        QCOMPARE(b.services.reloads, 0);
        // "닫기" with the same refusal: asked, refused again, the window stays with the members.
        b.services.replies = {reply};
        QVERIFY(!b.g.btnCloseClick());
        QCOMPARE(b.services.calls.size(), 2);
        QVERIFY(b.g.bGrpChk);
        QCOMPARE(b.g.members.size(), 2);
        // Saved at last: nothing pending, and "닫기" closes.
        QVERIFY(b.g.btnSaveClick());
        QVERIFY(b.g.members.isEmpty());
        QVERIFY(b.g.btnCloseClick());
    }

    void declinedAndRefusedSave()
    {
        Bed b;
        b.services.rows = {row(QStringLiteral("11"), QStringLiteral("7"), QStringLiteral("1"))};
        b.g.ccbGroupPropertiesCloseUp(QStringLiteral("7"));
        b.g.Chromium1Jsdialog(QStringLiteral("N|12|37.5|127.0|주소 12||"));
        b.services.answers = {2};
        b.services.calls.clear();
        b.g.btnSaveClick();
        QVERIFY(b.services.calls.isEmpty());
        QVERIFY(b.services.boxes.last().endsWith(QStringLiteral("\r\n변동된 내용이 있습니다.")));
        QVERIFY(b.g.bGrpChk);
        QCOMPARE(b.g.members.size(), 2);
        b.services.replies = {QStringLiteral("{\"OUT_CODE\":\"0\"}")};
        b.g.btnSaveClick();
        QCOMPARE(b.services.calls.size(), 1);
    }

    // The window's saves whose reply is lost (none came, or one that cannot be read): the emptying of the
    // group (no member follows, the chosen members stay), a member (the others still go, told once), the
    // registration of a group. The user reads that the outcome is unknown and nothing that says it was
    // done; the group list and the board's same-day orders are read again; nothing is sent again by itself.
    void lostReply_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("replies");
        QTest::addColumn<int>("sent");
        QTest::addColumn<bool>("keepsMembers");
        for (const QString &lost : {QString(), QStringLiteral("{\"OUT_MSG\":\"x\"}")}) {
            const QString how = lost.isEmpty() ? QStringLiteral(", no reply") : QStringLiteral(", unreadable");
            QTest::newRow(qPrintable("emptying the group" + how)) << "save" << QStringList{lost} << 1 << true;
            QTest::newRow(qPrintable("a member" + how)) << "save" << QStringList{ok(), lost, ok()} << 3 << false;
            QTest::newRow(qPrintable("registering a group" + how)) << "register" << QStringList{lost} << 1 << false;
        }
    }
    void lostReply()
    {
        QFETCH(QString, action);
        QFETCH(QStringList, replies);
        QFETCH(int, sent);
        QFETCH(bool, keepsMembers);
        kv::applyMessageSet(kv::MessageSet::First);
        QVERIFY(!LAN_NET_FAIL.isEmpty());
        Bed b;
        b.services.rows = {row(QStringLiteral("11"), QStringLiteral("7"), QStringLiteral("1")),
                           row(QStringLiteral("12"))};
        if (action == QLatin1String("save")) {
            b.g.ccbGroupPropertiesCloseUp(QStringLiteral("7"));
            b.g.Chromium1Jsdialog(QStringLiteral("N|12|37.5|127.0|주소 12||"));
        }
        b.services.replies = replies;
        b.services.calls.clear();
        b.services.boxes.clear();
        if (action == QLatin1String("save"))
            b.g.btnSaveClick();
        else
            QVERIFY(!b.g.btnGroupSaveClick(QStringLiteral("새 묶음")));
        // The requests, then the group list read again.
        QCOMPARE(b.services.calls.size(), sent + 1);
        QVERIFY(b.services.calls.last().startsWith(kGroupListProc + QLatin1Char(' ')));
        QCOMPARE(b.services.reloads, 1);
        const QStringList told = b.services.boxes.filter(QStringLiteral("E:"));
        QCOMPARE(told, QStringList{"E:" + kv::unknownOutcomeText()});
        if (action == QLatin1String("save")) {
            QCOMPARE(b.g.bGrpChk, keepsMembers);
            QCOMPARE(b.g.members.size(), keepsMembers ? 2 : 0);
            QCOMPARE(b.g.comboGroup, keepsMembers ? QStringLiteral("7") : QString());
        }
    }

    // After the group was emptied, a member the server refuses: its text shown once (no unknown text), the
    // other members still sent, and the group list and the board's same-day orders read again, so that the
    // window shows what the server holds rather than the choice as if it were saved.
    void refusedMemberRereads_data()
    {
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("told");
        QTest::newRow("with the server's text") << QStringLiteral("{\"OUT_CODE\":\"3\",\"OUT_MSG\":\"배송완료 주문\"}")
                                                << QStringLiteral("E:배송완료 주문");
        QTest::newRow("without a text") << QStringLiteral("{\"OUT_CODE\":\"0\",\"OUT_MSG\":\"\"}")
                                        << QStringLiteral("E:실패했습니다. (0)");
    }
    void refusedMemberRereads()
    {
        QFETCH(QString, refusal);
        QFETCH(QString, told);
        Bed b;
        b.services.rows = {row(QStringLiteral("11"), QStringLiteral("7"), QStringLiteral("1")),
                           row(QStringLiteral("12"))};
        b.g.ccbGroupPropertiesCloseUp(QStringLiteral("7"));
        b.g.Chromium1Jsdialog(QStringLiteral("N|12|37.5|127.0|주소 12||"));
        b.services.replies = {ok(), refusal, ok()};
        b.services.calls.clear();
        b.services.boxes.clear();
        b.g.btnSaveClick();
        // The emptying, both members, then the group list read again.
        QCOMPARE(b.services.calls.filter(kGroupMemberProc).size(), 3);
        QCOMPARE(b.services.calls.size(), 4);
        QVERIFY(b.services.calls.last().startsWith(kGroupListProc + QLatin1Char(' ')));
        QCOMPARE(b.services.reloads, 1);
        QCOMPARE(b.services.boxes.filter(QStringLiteral("E:")), QStringList{told});
        QVERIFY(!b.g.bGrpChk);
    }

    // A member whose number holds the request's separator cannot be sent: the emptied group lacks it, so the
    // user is told (not a silent save) and the group list and the board are read again; the others go.
    void unsendableMemberIsTold()
    {
        Bed b;
        b.services.rows = {row(QStringLiteral("11"), QStringLiteral("7"), QStringLiteral("1"))};
        b.g.ccbGroupPropertiesCloseUp(QStringLiteral("7"));
        b.g.Chromium1Jsdialog(QStringLiteral("N|12\u250213|37.5|127.0|주소 12||"));
        b.g.Chromium1Jsdialog(QStringLiteral("N|14|37.5|127.0|주소 14||"));
        b.services.calls.clear();
        b.services.boxes.clear();
        QVERIFY(b.g.btnSaveClick());
        QCOMPARE(b.services.calls.filter(kGroupMemberProc),
                 (QStringList{"CS01_55_V01 4" + S + S + "7" + S + S + "tester" + S + "5" + S,
                              "CS01_55_V01 1" + S + "11" + S + "7" + S + S + "tester" + S + "5" + S,
                              "CS01_55_V01 1" + S + "14" + S + "7" + S + S + "tester" + S + "5" + S}));
        QVERIFY(b.services.calls.last().startsWith(kGroupListProc + QLatin1Char(' ')));
        QCOMPARE(b.services.reloads, 1);
        // The save's question, then the one word of the member not sent.
        QCOMPARE(b.services.boxes.size(), 2);
        QCOMPARE(b.services.boxes.constLast(), "I:" + kv::kSeparatorRefused);
        QCOMPARE(b.services.logs.filter(QStringLiteral("separator")).size(), 1);
    }

    // A registration whose reply was lost and that the group list read again shows: the panel closes as
    // after a success; one the list does not show keeps the panel and the name, and the next press sends
    // it. When the list cannot be read, nothing is registered again until a list read came: each press
    // reads it instead (told to wait while it fails), and a list that shows the group closes the panel.
    void lostRegistrationFoundOnTheReread_data()
    {
        QTest::addColumn<QString>("list"); // "listed", "not listed", "unread"
        QTest::newRow("listed") << "listed";
        QTest::newRow("not listed") << "not listed";
        QTest::newRow("list unread: read before any second request") << "unread";
    }
    void lostRegistrationFoundOnTheReread()
    {
        QFETCH(QString, list);
        Bed b;
        b.g.showRegister();
        b.services.replies = {QString()};
        const QString listedPage = QStringLiteral("{\"OUT_CODE\":\"1\",\"OUT_VAL\":\"9\",\"OUT_ROW1\":[\"55") + S +
                                   QStringLiteral("새 묶음") + S + QStringLiteral("1") + S + QStringLiteral("\"]}");
        const bool listed = list == QLatin1String("listed");
        if (list != QLatin1String("unread"))
            b.services.listPages = {listed ? listedPage : ok()};
        QCOMPARE(b.g.btnGroupSaveClick(QStringLiteral("새 묶음")), listed);
        QCOMPARE(b.g.registerShown, !listed);
        QCOMPARE(b.services.calls.filter(kGroupRegisterProc).size(), 1);
        if (list == QLatin1String("not listed")) {
            b.services.listPages = {ok()};
            b.g.btnGroupSaveClick(QStringLiteral("새 묶음"));
            QCOMPARE(b.services.calls.filter(kGroupRegisterProc).size(), 2);
            return;
        }
        if (listed)
            return;
        b.services.boxes.clear();
        QVERIFY(!b.g.btnGroupSaveClick(QStringLiteral("새 묶음")));
        QCOMPARE(b.services.calls.filter(kGroupRegisterProc).size(), 1);
        QCOMPARE(b.services.calls.filter(kGroupListProc).size(), 2);
        QCOMPARE(b.services.boxes, QStringList{QStringLiteral("I:") + kv::rereadPendingText()});
        QVERIFY(b.g.registerShown);
        // The list comes and shows the group: registered, nothing sent.
        b.services.listPages = {listedPage};
        QVERIFY(b.g.btnGroupSaveClick(QStringLiteral("새 묶음")));
        QCOMPARE(b.services.calls.filter(kGroupRegisterProc).size(), 1);
        QVERIFY(!b.g.registerShown);
    }

    // Registering: a blank name asks nothing; a registered group reloads the list.
    void registering()
    {
        Bed b;
        QVERIFY(!b.g.btnGroupSaveClick(QStringLiteral("  ")));
        QCOMPARE(b.services.boxes, QStringList{QStringLiteral("I:그룹명이 없습니다")});
        QVERIFY(b.services.calls.isEmpty());
        b.g.showRegister();
        b.services.listPages = {ok()};
        QVERIFY(b.g.btnGroupSaveClick(QStringLiteral("새 묶음")));
        QCOMPARE(b.services.calls.first().left(12), QStringLiteral("CS01_52_V01 "));
        QVERIFY(b.services.calls.first().startsWith(QStringLiteral("CS01_52_V01 새 묶음") + S + "tester" + S + "5"));
        QCOMPARE(b.services.calls.last().left(11), QStringLiteral("CS01_54_V01"));
        // The registration and the list read are sent as the window sends every request: a line that
        // names how it was sent ends otherwise than with its last value's separator.
        for (const QString &line : b.services.calls)
            QVERIFY2(line.endsWith(S), qPrintable(line));
        QVERIFY(!b.g.registerShown);
    }

    // Calls made while the page loads reach it once it has loaded, in order; the texts inside are escaped.
    void earlyCallsWaitForTheLoad()
    {
        FakeGrouping services;
        RecordingPage page;
        BundleGrouping g(services, page);
        g.pageLoadStarted();
        g.procSetLocation();
        services.rows = {{QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("it's \"x\""),
                          QString(), QString(), QString()}};
        g.procMapMarker();
        QVERIFY(page.log.isEmpty());
        g.pageLoaded();
        QCOMPARE(page.log.size(), 2);
        QVERIFY(page.log.at(0).startsWith(QStringLiteral("fncLocationSetMap (\"{")));
        QCOMPARE(markersOf(page.log.at(1)).first().value(QStringLiteral("addr")).toString(),
                 QStringLiteral("it's \"x\""));
    }

    // The detail window lists the groups last first; its save says the function is not available.
    void detail()
    {
        Bed b;
        b.g.groups = {{QStringLiteral("1"), QStringLiteral("가"), 0}, {QStringLiteral("2"), QStringLiteral("나"), 0}};
        QCOMPARE(b.g.detailRows().first().name, QStringLiteral("나"));
        b.g.detailSave(1);
        QCOMPARE(b.services.boxes.size(), 1);
        QCOMPARE(b.services.logs.size(), 1);
    }

    // The detail grid lists the groups last first, every tick off; the user's ticks are what "저장" counts,
    // and a refill (the window shown again) starts with none.
    void detailGrid()
    {
        Bed b;
        b.g.groups = {{QStringLiteral("1"), QStringLiteral("가"), 0},
                      {QStringLiteral("2"), QStringLiteral("나"), 0},
                      {QStringLiteral("3"), QStringLiteral("다"), 0}};
        MapGridModel rows(groupDetailColumns());
        rows.setCheckColumn(QStringLiteral("grdGroupDetailChk"), true);
        QAbstractItemModelTester tester(&rows);
        fillGroupDetailRows(rows, b.g.detailRows());
        QCOMPARE(rows.rowCount(), 3);
        QCOMPARE(rows.text(0, QStringLiteral("grdGroupDetailName")), QStringLiteral("다"));
        QCOMPARE(rows.text(2, QStringLiteral("grdGroupDetailbutton")), QStringLiteral("수정"));
        QCOMPARE(checkedDetailRows(rows), 0);
        const int chk = rows.columnOf(QStringLiteral("grdGroupDetailChk"));
        QVERIFY(rows.setData(rows.index(0, chk), Qt::Checked, Qt::CheckStateRole));
        QVERIFY(rows.setData(rows.index(2, chk), Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(checkedDetailRows(rows), 2);
        QVERIFY(rows.setData(rows.index(0, chk), Qt::Unchecked, Qt::CheckStateRole));
        QCOMPARE(checkedDetailRows(rows), 1);
        fillGroupDetailRows(rows, b.g.detailRows());
        QCOMPARE(checkedDetailRows(rows), 0);
    }
};

QTEST_MAIN(TestBundleGrouping)
#include "tst_bundlegrouping.moc"
