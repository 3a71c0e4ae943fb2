// The past-order window offscreen against the local test server: the delivery search with its period
// presets and checks (what the server receives, paging, refusals, no reply, a short row), the header's
// filter buttons, boxes and branch picker, the counters, the double-click and menu routing through the
// window's services, and the Excel export.

#include "../orderfixtures.h"
#include "../sessiontestbed.h"
#include "channel/channel_globals.h"
#include "channel/connection.h"
#include "channel/servercall.h"
#include "foundation/records/globals.h"
#include "foundation/records/records_logic.h"
#include "foundation/system/edition.h"
#include "foundation/system/messages.h"
#include "msgboxanswerer.h"
#include "orders/past/frm_ord_old.h"
#include "orders/past/pastorders.h"
#include "orders/past/pastrows.h"
#include "platform_fakes.h"
#include "procs_pastorders.h"
#include "serverfixture.h"
#include "session/lists/codetables.h"
#include "tempprogramfolder.h"
#include "testenv.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QDir>
#include <QJsonArray>
#include <QScopeGuard>
#include <QtTest>

using kv::test::MsgBoxAnswerer;

namespace {

const QString S = QStringLiteral("\u2502");
// The one today of all these tests: the clock and the server's history both take it, so yesterday,
// 19 March 2026, is the last day with past orders. Expected dates are counted from here.
const QDate kToday(2026, 3, 20);

// Every call of the window's services, in order.
class RecordingServices : public kv::orders::PastOrderServices
{
public:
    // Each call is one string, the kind first and then its arguments between bars. Empty arguments
    // keep their place, so "modify|A1|4001|2|12||" has two empty ones at the end. Tests clear the
    // list before the step they check.
    QStringList calls;
    void openModify(const QString &ordNo, const QString &status, const QString &origin, const QString &num,
                    const QString &orderType, const QString &shareGroup) override
    {
        calls << QStringList{QStringLiteral("modify"), ordNo, status, origin, num, orderType, shareGroup}.join(
            QLatin1Char('|'));
    }
    void openCourierModify(const QString &ordNo, const QString &status, const QString &origin,
                           const QString &num) override
    {
        calls << QStringList{QStringLiteral("quick"), ordNo, status, origin, num}.join(QLatin1Char('|'));
    }
    void addStore(const QString &stCode) override
    {
        calls << QStringLiteral("addStore|") + stCode;
        // gsl_StNo and ST_LIST are parallel: the position of a code in the first is the position
        // of its record in the second, which is how doubleClickOpens() finds a store. Both have to
        // grow together. The new record has no store data until something fills it.
        gsl_StNo.append(stCode);
        ST_LIST.append(TST_LIST());
    }
    void loadStoreInfo(const QString &stCode) override { calls << QStringLiteral("storeInfo|") + stCode; }
    void openCardSlips(const QString &ordNo, const QString &gubun) override
    {
        calls << QStringLiteral("card|") + ordNo + QLatin1Char('|') + gubun;
    }
    void openWorkLimit(const QString &stCode, const QString &wkCode) override
    {
        calls << QStringLiteral("limit|") + stCode + QLatin1Char('|') + wkCode;
    }
    void applyStatusColours() override { calls << QStringLiteral("colours"); }
    void reloadGridColumns() override { calls << QStringLiteral("columns"); }
};

// Starts from a generated history row of two days before today, so the positions not named here
// hold generated values, and then replaces those the tests depend on. The 12 at position 3 comes
// back as the fourth argument of openModify(), and position 71 is the rider, empty for an order
// without one.
QStringList rowValues(const QString &ordNo, const QString &status, const QString &type, const QString &store,
                      const QString &rider, const QString &pay)
{
    kvts::pastorders::PastStore st{store, QStringLiteral("가게"), QStringLiteral("B1"), QString()};
    QStringList v = kvts::pastorders::pastRowValues(kToday.addDays(-2), 0, st);
    v[0] = ordNo;
    v[3] = QStringLiteral("12");
    v[4] = type;
    v[5] = status;
    v[19] = QStringLiteral("1");
    v[20] = pay;
    v[71] = rider;
    return v;
}

// Each value is escaped on its own before the separator is added, so the separators themselves
// stay as they are and the row can be split at them.
QString rowText(const QStringList &values)
{
    QString t;
    for (const QString &v : values)
        t += kvts::serverEscape(v) + S;
    return t;
}

kvts::Reply pageReply(const QList<QStringList> &rows)
{
    QJsonObject page = kvts::result(QStringLiteral("1"));
    QJsonArray a;
    for (const QStringList &r : rows)
        a.append(rowText(r));
    page.insert(QStringLiteral("OUT_ROW1"), a);
    return kvts::Reply::single(page);
}

} // namespace

class TestPastWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<kv::test::SessionTestbed> m_bed;
    std::unique_ptr<kv::platform::ScopedFakeClock> m_clock;
    std::unique_ptr<TFRM_ORD_OLD> m_w;
    // The window is given this object's address. As a member of the test class the recorder
    // outlives every window that init() makes.
    RecordingServices m_services;

    kvts::TestServer &server() { return m_bed->server(); }
    TFRM_ORD_OLD *w() { return m_w.get(); }
    int rows() { return w()->mainModel()->rowCount(); }
    QString cell(int row, const char *name) { return w()->mainModel()->cell(row, QLatin1String(name)).toString(); }
    // Looks the order up in the source model, so the row number does not depend on sorting or
    // filtering in the view. It returns -1 if the order is not there.
    int rowOf(const QString &ordNo)
    {
        for (int r = 0; r < rows(); ++r)
            if (cell(r, "CTV_MAIN_ORD_NO") == ordNo)
                return r;
        return -1;
    }
    QAction *preset(const char *name) { return w()->PPM_DATE->findChild<QAction *>(QLatin1String(name)); }
    // How many rows the generated history holds for the period.
    int historyRows(const QDate &from, const QDate &to)
    {
        // This mirrors the server's generated history and has to change with it: 24 rows a day
        // plus the Julian day modulo 7, for days before today and at most 42 days back. A Monday
        // gives 24 rows and a Sunday 30. Yesterday, a Thursday, gives 27, and the eight days from
        // 12 to 19 March give 216.
        int n = 0;
        for (QDate d = from; d <= to; d = d.addDays(1))
            if (d < kToday && d >= kToday.addDays(-42))
                n += 24 + int(d.toJulianDay() % 7);
        return n;
    }
    // The view shows a proxy model, so a source row must be mapped before it can become the
    // current one. A row hidden by a filter has no place in the proxy and would leave the view
    // without a current row.
    void focus(QTableView *view, int sourceRow)
    {
        auto *proxy = qobject_cast<QAbstractProxyModel *>(view->model());
        view->setCurrentIndex(proxy->mapFromSource(proxy->sourceModel()->index(sourceRow, 0)));
    }

private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }
    void init()
    {
        // The order matters. The clock is replaced before the window is built, so a date the
        // window takes from it is already that of kToday. The server learns the same day before
        // any search, and the services are set before a test can cause a call. The user's type,
        // head office and branch are not set here but come with the testbed.
        m_bed = std::make_unique<kv::test::SessionTestbed>();
        USER_INFO.ST = QStringLiteral("S0");
        USER_INFO.MC = QStringLiteral("[A]MC1");
        gsl_AreaName = kv::regionWords();
        m_clock = std::make_unique<kv::platform::ScopedFakeClock>(QDateTime(kToday, QTime(14, 0)));
        server().data().setValue(QStringLiteral("PAST_TODAY"), kToday.toString(QStringLiteral("yyyyMMdd")));
        QVERIFY(m_bed->connect());
        m_services.calls.clear();
        m_w = std::make_unique<TFRM_ORD_OLD>();
        m_w->setServices(&m_services);
        m_w->resize(1400, 800);
    }
    void cleanup()
    {
        // The window goes first, while the connection and the fake clock it was working with still
        // exist.
        m_w.reset();
        m_bed.reset();
        m_clock.reset();
    }

    void layout()
    {
        QCOMPARE(w()->windowTitle(), QStringLiteral("과거오더내역"));
        QCOMPARE(w()->pgOrder->count(), 3);
        QCOMPARE(w()->pgOrder->tabText(0), QStringLiteral("일반배송"));
        QCOMPARE(w()->pgOrder->tabText(1), QStringLiteral("매장주문"));
        QCOMPARE(w()->pgOrder->tabText(2), QStringLiteral("당일배송"));
        for (const char *name : {"CTV_MAIN", "CTV_TAKEOUT", "grdA3View", "CBT_SEARCH", "CDE_FROM", "CDE_TO",
                                 "CLB_DAYTERM", "chkFinishSearch", "cbOrdBr", "CLB_TOTAL_CNT", "btnSameAll"})
            QVERIFY2(w()->findChild<QWidget *>(QLatin1String(name)), name);
        QCOMPARE(w()->CLB_ORD_CNT->text(), QStringLiteral("00"));
        // The tester gets the window as its parent, so it goes on watching the grid's model
        // through the later steps of this test until cleanup() deletes the window.
        new QAbstractItemModelTester(w()->CTV_MAIN->model(), QAbstractItemModelTester::FailureReportingMode::QtTest,
                                     w());
        // Internal columns stay hidden; the store code shows.
        const int chk = w()->mainModel()->columnOf(QStringLiteral("CTV_MAIN_CHK"));
        const int st = w()->mainModel()->columnOf(QStringLiteral("CTV_MAIN_ORD_ST_CODE"));
        QVERIFY(w()->CTV_MAIN->isColumnHidden(chk));
        QVERIFY(!w()->CTV_MAIN->isColumnHidden(st));
        // The edition's words head their columns.
        const int money = w()->mainModel()->columnOf(QStringLiteral("CTV_MAIN_PAY_MILEAGE"));
        QCOMPARE(w()->mainModel()->headerData(money, Qt::Horizontal).toString(), kv::currentEdition().moneyWord);
        // The delivery tab shows its status panel; the same-day tab its own.
        w()->pgOrder->setCurrentWidget(w()->pgOrderSameDay);
        // The window has not been shown, so isVisible() would be false for every panel. isHidden()
        // tells whether a panel itself was hidden and works without a shown window.
        QVERIFY(w()->pnlNormal->isHidden() && w()->pnlShareFilter->isHidden() && !w()->pnlSameDay->isHidden());
        w()->pgOrder->setCurrentWidget(w()->pgOrderNormal);
        QVERIFY(!w()->pnlNormal->isHidden() && !w()->pnlShareFilter->isHidden() && w()->pnlSameDay->isHidden());
        // The header scrolls sideways instead of widening the window beyond a 1280-wide screen's share.
        QVERIFY2(w()->minimumSizeHint().width() < 800, qPrintable(QString::number(w()->minimumSizeHint().width())));
    }

    // "최근일주일" sets the dates and searches; the server receives the eight values and the rows show.
    void presetSearches()
    {
        MsgBoxAnswerer boxes;
        // The preset sets both dates and runs the search itself. The period covers eight days, 12
        // to 19 March with both ends included, because seven days are counted back from yesterday.
        preset("N4")->trigger();
        QCOMPARE(w()->CLB_DAYTERM->text(), QStringLiteral("최근일주일"));
        QCOMPARE(w()->CLB_DAYTERM->property("Tag").toInt(), 17);
        QCOMPARE(w()->CDE_FROM->date(), kToday.addDays(-8));
        QCOMPARE(w()->CDE_TO->date(), kToday.addDays(-1));
        const QList<kvts::Request> sent = server().requests(kvts::pastorders::kPastProc);
        QCOMPARE(sent.size(), 1);
        // The values are the user, user type, head office, branch, store, the two dates and the
        // finish flag, which is 0 as chkFinishSearch is not ticked.
        QCOMPARE(sent.at(0).values, (QStringList{"tester", "5003", "H1", "B1", "S0", "20260312", "20260319", "0"}));
        QCOMPARE(sent.at(0).callType, QStringLiteral("ADM3"));
        QCOMPARE(sent.at(0).field(QStringLiteral("PAGECOUNT")), QStringLiteral("10000"));
        QCOMPARE(rows(), historyRows(kToday.addDays(-8), kToday.addDays(-1)));
        QCOMPARE(int(w()->lastDeliveryResult().outcome), int(kv::orders::PastSearchOutcome::Loaded));
        QVERIFY(w()->CBT_SEARCH->isEnabled());
        QCOMPARE(boxes.shownCount(), 0);
        // The counters follow the rows.
        QCOMPARE(w()->CLB_TOTAL_CNT->text(), QString::number(rows()));
        // Counts the rows with status 4001 from the model itself, each comparison adding 0 or 1,
        // so the label is checked against the rows and not against another figure of the window.
        int finished = 0;
        for (int r = 0; r < rows(); ++r)
            finished += cell(r, "CTV_MAIN_STATUS_CD") == QLatin1String("4001");
        QCOMPARE(w()->CLB_FINISH_CNT->text(), QString::number(finished));
        QVERIFY(w()->CTV_MAIN_FOOTER->item(6).startsWith(QStringLiteral("선결제(")));
        // Every sum of the footer names its column before its figure.
        const int fee = w()->mainModel()->columnOf(QStringLiteral("CTV_MAIN_DVRY_AMT"));
        const QString feeCaption = w()->mainModel()->headerData(fee, Qt::Horizontal).toString();
        QVERIFY(!feeCaption.isEmpty());
        QVERIFY2(w()->CTV_MAIN_FOOTER->item(0).startsWith(feeCaption + QStringLiteral(" ")),
                 qPrintable(w()->CTV_MAIN_FOOTER->item(0)));
        for (int i = 0; i < 12; ++i)
            QVERIFY2(!w()->CTV_MAIN_FOOTER->item(i).at(0).isDigit(), qPrintable(w()->CTV_MAIN_FOOTER->item(i)));
        // Every store met was registered once.
        QVERIFY(m_services.calls.contains(QStringLiteral("addStore|") + cell(0, "CTV_MAIN_ORD_ST_CODE")));
        // A memo shows its whole text as the cell's hint.
        const int memo = w()->mainModel()->columnOf(QStringLiteral("CTV_MAIN_ORD_MEMO"));
        QVERIFY(memo >= 0);
        for (int r = 0; r < rows(); ++r)
            QCOMPARE(w()->mainModel()->index(r, memo).data(Qt::ToolTipRole).toString(), cell(r, "CTV_MAIN_ORD_MEMO"));
    }

    // The three delivery-group columns show the groups' names from the code list; the cells keep the codes,
    // which are the delivery groups the server knows (its branches').
    void deliveryGroupsShowTheirNames()
    {
        // The list is global and cleanup() does not restore it, and a failed check leaves the
        // function at once; the scope guard puts the old list back on each way out.
        const kv::CodeItems saved = kv::codePickers().CCB_O8;
        const auto restore = qScopeGuard([saved] { kv::codePickers().CCB_O8 = saved; });
        kv::CodeItems groups;
        const int typeAt = server().data().column(QStringLiteral("ref_br"), QStringLiteral("DVRY_TYPE_CD"));
        QVERIFY(typeAt >= 0);
        // Collects the delivery group of each branch once: the index search skips a code already
        // taken, as when two branches share a group. D001 is added when no branch has it, so a row
        // with that code finds a name too.
        for (const kvts::Dataset::Row &b : server().data().rows(QStringLiteral("ref_br")))
            if (kv::codeItemIndex(groups, b.value(typeAt)) < 0)
                groups.append({b.value(typeAt), QStringLiteral("그룹 ") + b.value(typeAt)});
        if (kv::codeItemIndex(groups, QStringLiteral("D001")) < 0)
            groups.append({QStringLiteral("D001"), QStringLiteral("그룹 D001")});
        kv::codePickers().CCB_O8 = groups;
        // Run again after the list was replaced, because the window was built in init() while the
        // old list was in place.
        w()->proc_init();
        w()->CDE_FROM->setDate(kToday.addDays(-2));
        w()->CDE_TO->setDate(kToday.addDays(-1));
        w()->proc_CS01_01_V01();
        QVERIFY(rows() > 0);
        for (const char *name : {"CTV_MAIN_DRVY_TYPE_CD", "CTV_MAIN_ST_DVRY_TYPE_CD", "CTV_MAIN_CTH_DVRY_TYPE_CD"}) {
            const int c = w()->mainModel()->columnOf(QLatin1String(name));
            QVERIFY2(c >= 0, name);
            for (int r = 0; r < rows(); ++r) {
                const QModelIndex i = w()->mainModel()->index(r, c);
                // The edit role gives the stored code and the display role the name made from it,
                // so "D001" shows as "그룹 D001". A code without a list entry fails at the first
                // check, whose message names the column and the code.
                const QString code = i.data(Qt::EditRole).toString();
                QVERIFY2(kv::codeItemIndex(groups, code) >= 0, qPrintable(QStringLiteral("%1: %2").arg(name, code)));
                QCOMPARE(i.data(Qt::DisplayRole).toString(), QStringLiteral("그룹 ") + code);
            }
        }
    }

    void pagedReply()
    {
        // The period of 17 to 19 March has 25, 26 and 27 rows, 78 together, so at 7 a page the
        // reply takes 12 pages. The check for more than 14 rows below makes sure that there are at
        // least three.
        server().data().setValue(QStringLiteral("PAST_PAGE_ROWS"), QStringLiteral("7"));
        w()->CDE_FROM->setDate(kToday.addDays(-3));
        w()->CDE_TO->setDate(kToday.addDays(-1));
        w()->chkFinishSearch->setChecked(true);
        w()->proc_CS01_01_V01();
        const int expected = historyRows(kToday.addDays(-3), kToday.addDays(-1));
        QVERIFY(expected > 14);
        QCOMPARE(rows(), expected);
        QCOMPARE(server().requests(kvts::pastorders::kPastProc).at(0).values.value(7), QStringLiteral("1"));
        // The order numbers come in the server's order, none twice.
        QSet<QString> seen;
        for (int r = 0; r < rows(); ++r)
            seen.insert(cell(r, "CTV_MAIN_ORD_NO"));
        QCOMPARE(seen.size(), expected);
    }

    void branchChosen()
    {
        // Branch B7 sits under head office H7 in the global tree. The picker entry carries only
        // the branch code, so the head office and the delivery type have to be found through that
        // tree.
        THD_LIST hd;
        hd.HD_CODE = QStringLiteral("H7");
        TBR_LIST br;
        br.BR_CODE = QStringLiteral("B7");
        br.DVRY_TYPE_CD = QStringLiteral("0707");
        hd.BR_LIST.append(br);
        HD_LIST.append(hd);
        USER_INFO.USER_TYPE_CD = QStringLiteral("7001"); // a head-office user picks branches
        w()->cbOrdBr->addImageItem(QStringLiteral("0"), QStringLiteral("전체"));
        w()->cbOrdBr->addImageItem(QStringLiteral("B7"), QStringLiteral("칠지점"));
        w()->cbOrdBr->setCurrentIndex(1);
        QCOMPARE(w()->FSELECT_BR_CODE, QStringLiteral("B7"));
        QCOMPARE(w()->FSELECT_HD_CODE, QStringLiteral("H7"));
        QCOMPARE(w()->FSELECT_DVRY_TYPE_CD, QStringLiteral("0707"));
        QVERIFY(w()->CBT_ORD_IN->isEnabled());
        w()->CDE_FROM->setDate(kToday.addDays(-1));
        w()->CDE_TO->setDate(kToday.addDays(-1));
        w()->proc_CS01_01_V01();
        // The user type is 7001, yet the request carries kind "5" together with the chosen head
        // office and branch, not the user's own H1 and B1.
        QCOMPARE(server().requests(kvts::pastorders::kPastProc).at(0).values.mid(1, 3), (QStringList{"5", "H7", "B7"}));
        // Back to "전체": no branch.
        w()->cbOrdBr->setCurrentIndex(0);
        QVERIFY(w()->FSELECT_BR_CODE.isEmpty() && w()->FSELECT_HD_CODE.isEmpty());
        QVERIFY(!w()->CBT_ORD_IN->isEnabled() && !w()->CBT_WK_IN->isEnabled());
        // A branch user managing a delivery type searches its own branch whatever is chosen.
        USER_INFO.USER_TYPE_CD = QStringLiteral("5003");
        USER_INFO.BR_DVRY_YN = QStringLiteral("Y");
        USER_INFO.MNG_DVRY_TYPE_CD = QStringLiteral("0101");
        // The picker was set back to entry 0 above, so this is a change again. The entry is B7,
        // but the user's own branch and managed delivery type are taken.
        w()->cbOrdBr->setCurrentIndex(1);
        QCOMPARE(w()->FSELECT_BR_CODE, QStringLiteral("B1"));
        QCOMPARE(w()->FSELECT_DVRY_TYPE_CD, QStringLiteral("0101"));
    }

    // A period of more than 31 days is refused before anything is sent.
    void periodTooLong()
    {
        MsgBoxAnswerer boxes;
        boxes.ok();
        // From 40 to 8 days back is a distance of 32 days, one too many. After the refusal both
        // dates stand on yesterday, which the second search below relies on: with the start moved
        // to 32 days back the distance is 31, and the request goes out.
        w()->CDE_FROM->setDate(kToday.addDays(-40));
        w()->CDE_TO->setDate(kToday.addDays(-8));
        preset("N8")->trigger(); // "사용자조회" keeps the dates and searches
        QCOMPARE(boxes.shownCount(), 1);
        QCOMPARE(boxes.last().text, kv::orders::kPeriodTooLongMsg);
        QCOMPARE(w()->CDE_FROM->date(), kToday.addDays(-1));
        QCOMPARE(w()->CDE_TO->date(), kToday.addDays(-1));
        QVERIFY(server().requests(kvts::pastorders::kPastProc).isEmpty());
        // 31 days go through.
        w()->CDE_FROM->setDate(kToday.addDays(-32));
        preset("N8")->trigger();
        QCOMPARE(server().requests(kvts::pastorders::kPastProc).size(), 1);
    }

    // No reply, a refusal and a short row are told to the user; rows before a short row stay.
    void failuresAreTold_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("rowsAfter");
        QTest::addColumn<QString>("message");
        // The -1 stands for the row count before the failing search, which is only known at run
        // time.
        QTest::newRow("no reply keeps the previous rows") << "drop" << -1 << LAN_NET_FAIL;
        QTest::newRow("refusal") << "refuse" << 0 << QStringLiteral("조회 권한이 없습니다.");
        QTest::newRow("short row") << "short" << 1 << kv::orders::kPastIncompleteMsg;
    }
    void failuresAreTold()
    {
        QFETCH(QString, kind);
        QFETCH(int, rowsAfter);
        QFETCH(QString, message);
        w()->CDE_FROM->setDate(kToday.addDays(-1));
        w()->CDE_TO->setDate(kToday.addDays(-1));
        w()->proc_CS01_01_V01();
        const int before = rows();
        QVERIFY(before > 0);
        // In the short case this row comes first, followed by the same row cut to 60 values and by
        // a complete G3. The list ends at the cut row, so G1 is the only row left and G3 is not
        // shown.
        const QStringList good = rowValues(QStringLiteral("G1"), QStringLiteral("4001"), QStringLiteral("1001"),
                                           QStringLiteral("S1"), QString(), QStringLiteral("1001"));
        if (kind == QLatin1String("drop"))
            server().scriptReply(kvts::pastorders::kPastProc, kvts::Reply().drop());
        else if (kind == QLatin1String("refuse"))
            server().scriptReply(kvts::pastorders::kPastProc,
                                 kvts::Reply::result(QStringLiteral("0"), QStringLiteral("조회 권한이 없습니다.")));
        else
            server().scriptReply(kvts::pastorders::kPastProc,
                                 pageReply({good, good.mid(0, 60),
                                            rowValues(QStringLiteral("G3"), "4001", "1001", "S1", QString(), "1001")}));
        MsgBoxAnswerer boxes;
        boxes.ok();
        w()->proc_CS01_01_V01();
        QCOMPARE(boxes.shownCount(), 1);
        QCOMPARE(boxes.last().text, message);
        QCOMPARE(rows(), rowsAfter < 0 ? before : rowsAfter);
        if (kind == QLatin1String("short"))
            QCOMPARE(cell(0, "CTV_MAIN_ORD_NO"), QStringLiteral("G1"));
        QVERIFY(w()->CBT_SEARCH->isEnabled());
        QCOMPARE(w()->CLB_TOTAL_CNT->text(), QString::number(rows()));
    }

    // A double-click opens the row's order with the origin "2"; Ctrl does not matter on the delivery grid.
    void doubleClickOpens()
    {
        // A1 of type 1001 goes to openModify() and A2 of type 1005 to openCourierModify(). A3,
        // cancelled and of type 2001, opens no order; only the information of its store is loaded.
        server().scriptReply(kvts::pastorders::kPastProc,
                             pageReply({rowValues("A1", "4001", "1001", "S1", "W1", "1002"),
                                        rowValues("A2", "4001", "1005", "S2", "", "1001"),
                                        rowValues("A3", "4002", "2001", "S3", "", "1001")}));
        w()->proc_CS01_01_V01();
        QCOMPARE(rows(), 3);
        // The search has registered S2 through addStore(), so the index exists. With a name in its
        // record the store needs no loading, which is why S1 and S3 get a storeInfo call below and
        // S2 gets none.
        ST_LIST[gsl_StNo.indexOf(QStringLiteral("S2"))].ST_NAME = QStringLiteral("이름있음");
        m_services.calls.clear();
        w()->show();
        QVERIFY(QTest::qWaitForWindowExposed(w()));
        // Showing the window paints its count labels in the status colours.
        QCOMPARE(m_services.calls, QStringList{"colours"});
        m_services.calls.clear();
        QTableView *view = w()->CTV_MAIN;
        const auto dclick = [&](int sourceRow, Qt::KeyboardModifiers mods) {
            auto *proxy = qobject_cast<QAbstractProxyModel *>(view->model());
            const QModelIndex idx = proxy->mapFromSource(proxy->sourceModel()->index(sourceRow, 0));
            // The scroll comes before visualRect(), whose result depends on the scroll position; a
            // cell outside the viewport could not be hit.
            view->scrollTo(idx);
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, mods, view->visualRect(idx).center());
        };
        dclick(rowOf("A1"), Qt::ControlModifier);
        dclick(rowOf("A2"), {});
        dclick(rowOf("A3"), {});
        QCOMPARE(m_services.calls,
                 (QStringList{"storeInfo|S1", "modify|A1|4001|2|12||", "quick|A2|4001|2|12", "storeInfo|S3"}));
    }

    // Rows take the colours of the count labels, which the main window's status colours paint.
    void rowColoursFollowLabels()
    {
        server().scriptReply(kvts::pastorders::kPastProc,
                             pageReply({rowValues("A1", "4001", "1001", "S1", "W1", "1001"),
                                        rowValues("A2", "4002", "1001", "S1", "", "1001")}));
        w()->proc_CS01_01_V01();
        // The labels are painted after the search, so rows already loaded must take up the colours
        // as well: status 4001 follows the finished label and 4002 the cancelled one.
        w()->paintStatusLabel(QStringLiteral("CLB_FINISH_CNT"), Qt::green);
        w()->paintStatusLabel(QStringLiteral("CLB_CANCEL_CNT"), Qt::red);
        QCOMPARE(w()->CLB_FINISH_CNT->palette().color(QPalette::Window), QColor(Qt::green));
        const auto bg = [&](const char *ordNo) {
            return w()->mainModel()->index(rowOf(QLatin1String(ordNo)), 0).data(Qt::BackgroundRole).value<QColor>();
        };
        QCOMPARE(bg("A1"), QColor(Qt::green));
        QCOMPARE(bg("A2"), QColor(Qt::red));
        // The status column shows the main window's caption and keeps the code.
        w()->setStatusCaption(
            [](const QString &code) { return code == QLatin1String("4001") ? QStringLiteral("완료") : QString(); });
        const QModelIndex st = w()->mainModel()->index(
            rowOf(QStringLiteral("A1")), w()->mainModel()->columnOf(QStringLiteral("CTV_MAIN_STATUS_CD")));
        QCOMPARE(st.data(Qt::DisplayRole).toString(), QStringLiteral("완료"));
        QCOMPARE(st.data(Qt::EditRole).toString(), QStringLiteral("4001"));
    }

    void deliveryMenu()
    {
        server().scriptReply(kvts::pastorders::kPastProc,
                             pageReply({rowValues("A1", "4001", "1001", "S1", "W1", "1002"),
                                        rowValues("A2", "4001", "1001", "S1", "", "1001")}));
        gsl_StNo.clear();
        ST_LIST.clear();
        kv::codePickers().CCB_O7 = {{QStringLiteral("1001"), QStringLiteral("현금")},
                                    {QStringLiteral("1002"), QStringLiteral("카드")}};
        w()->proc_CS01_01_V01();
        // An empty selection: only the title.
        w()->CTV_MAIN->setCurrentIndex({});
        // The handler is called directly, since it decides which items are visible for the current
        // row. The visibility of an action can be read without opening the menu.
        w()->PPM_LISTPopup();
        QVERIFY(!w()->NEtcDvryRSTR->isVisible() && !w()->NCardAppr->isVisible());
        // A completed card order with a rider of a known store: both items.
        focus(w()->CTV_MAIN, rowOf("A1"));
        w()->PPM_LISTPopup();
        QVERIFY(w()->NEtcDvryRSTR->isVisible() && w()->NCardAppr->isVisible());
        m_services.calls.clear();
        w()->NEtcDvryRSTR->trigger();
        w()->NCardAppr->trigger();
        QCOMPARE(m_services.calls, (QStringList{"limit|S1|W1", "card|A1|2"}));
        // Without a rider: neither; the restriction item, reached anyway, says so.
        focus(w()->CTV_MAIN, rowOf("A2"));
        w()->PPM_LISTPopup();
        QVERIFY(!w()->NEtcDvryRSTR->isVisible() && !w()->NCardAppr->isVisible());
        MsgBoxAnswerer boxes;
        boxes.ok();
        // The handler is called past the hidden menu item, so it has to test for the rider itself.
        w()->NEtcDvryRSTRClick();
        QCOMPARE(boxes.last().text, kv::orders::kNoRiderMsg);
    }

    // Group and member buttons keep each other in step and refilter.
    void filterButtons()
    {
        TFRM_ORD_OLD *f = w();
        // The group button starts pressed, so the first click raises it with its eight members and
        // the second presses them all again. The members are checked one by one, because a group
        // that changed alone would look right by itself.
        QTest::mouseClick(f->CBT_ST_ALL, Qt::LeftButton); // raised: all eight raised
        QVERIFY(!f->CBT_ST_ALL->isChecked());
        for (QPushButton *b : f->statusButtons())
            QVERIFY(!b->isChecked());
        QTest::mouseClick(f->CBT_ST_ALL, Qt::LeftButton);
        for (QPushButton *b : f->statusButtons())
            QVERIFY(b->isChecked());
        // Raising one member raises the group; pressing it again presses the group.
        QTest::mouseClick(f->CBT_ST_END, Qt::LeftButton);
        QVERIFY(!f->CBT_ST_ALL->isChecked());
        QTest::mouseClick(f->CBT_ST_END, Qt::LeftButton);
        QVERIFY(f->CBT_ST_ALL->isChecked());
        // "관 제 거 리" re-applies "전체": raised "전체" raises all eight.
        f->CBT_ST_ALL->setChecked(false);
        // The line above changes the button without a click, as setChecked() emits no clicked();
        // it is this click that carries the raised state of the group to its members.
        QTest::mouseClick(f->CBT_DVRY_DIST, Qt::LeftButton);
        for (QPushButton *b : f->statusButtons())
            QVERIFY(!b->isChecked());
        // The payment group works alike.
        QTest::mouseClick(f->CBT_PAY_CASH, Qt::LeftButton);
        QTest::mouseClick(f->CBT_PAY_CARD, Qt::LeftButton);
        QVERIFY(!f->CBT_PAY_ALL->isChecked());
        QTest::mouseClick(f->CBT_PAY_PRE, Qt::LeftButton);
        QVERIFY(f->CBT_PAY_ALL->isChecked());
    }

    void textBoxes()
    {
        TFRM_ORD_OLD *f = w();
        // An unused box holds its hint as real text, so whoever reads a box must go through
        // boxText(), which returns an empty string for the hint. Otherwise "도착지" would be taken
        // for a typed address.
        QCOMPARE(f->CTE_CU_ADDR->text(), QStringLiteral("도착지"));
        QCOMPARE(TFRM_ORD_OLD::boxText(f->CTE_CU_ADDR), QString());
        f->textBoxEnter(f->CTE_CU_ADDR);
        QCOMPARE(f->CTE_CU_ADDR->text(), QString());
        f->textBoxExit(f->CTE_CU_ADDR);
        QCOMPARE(f->CTE_CU_ADDR->text(), QStringLiteral("도착지"));
        f->textBoxEnter(f->CTE_CU_ADDR);
        f->CTE_CU_ADDR->setText(QStringLiteral(" 역삼 "));
        f->textBoxExit(f->CTE_CU_ADDR);
        QCOMPARE(TFRM_ORD_OLD::boxText(f->CTE_CU_ADDR), QStringLiteral("역삼"));
        // A typed text equal to another box's hint is still a text.
        f->CTE_CU_NAME->setText(QStringLiteral("도착지"));
        QCOMPARE(TFRM_ORD_OLD::boxText(f->CTE_CU_NAME), QStringLiteral("도착지"));
    }

    void periodEndOnLeaving()
    {
        // Today is not past yet, so leaving the field with today in it moves the end to yesterday;
        // a date further back is left alone.
        w()->CDE_TO->setDate(kToday);
        w()->CDE_TOExit();
        QCOMPARE(w()->CDE_TO->date(), kToday.addDays(-1));
        w()->CDE_TO->setDate(kToday.addDays(-5));
        w()->CDE_TOExit();
        QCOMPARE(w()->CDE_TO->date(), kToday.addDays(-5));
    }

    // The menu's opener: first use initialises, the tabs follow the user's settings and kind.
    void openFromMenu()
    {
        USER_SET.SEARCHNORMAL = QStringLiteral("Y");
        USER_SET.SEARCHSAMEDAY = QStringLiteral("N");
        USER_SET.SEARCHSAMEDAY_HUB = QStringLiteral("N");
        w()->openFromMenu();
        QCOMPARE(w()->Tag, 1);
        QVERIFY(w()->pgOrder->isTabVisible(0));
        QVERIFY(!w()->pgOrder->isTabVisible(1)); // store orders: call-centre agents only
        QVERIFY(!w()->pgOrder->isTabVisible(2));
        QCOMPARE(w()->pgOrder->currentWidget(), w()->pgOrderNormal);
        USER_SET.SEARCHNORMAL = QStringLiteral("N");
        // SEARCHSAMEDAY is still N, so for this user the hub setting alone is enough to bring up
        // the same-day tab. With the delivery tab gone another one has to be current, and it is
        // the same-day tab although the store-order tab comes before it.
        USER_SET.SEARCHSAMEDAY_HUB = QStringLiteral("Y");
        USER_INFO.USER_TYPE_CD = QStringLiteral("1001");
        w()->openFromMenu();
        QVERIFY(!w()->pgOrder->isTabVisible(0));
        QVERIFY(w()->pgOrder->isTabVisible(1));
        QVERIFY(w()->pgOrder->isTabVisible(2));
        QCOMPARE(w()->pgOrder->currentWidget(), w()->pgOrderSameDay);
        QVERIFY(w()->pnlNormal->isHidden());
    }

    void excelExport()
    {
        // The fake records what would be started, so no spreadsheet program opens. It is a local
        // object behind a global pointer, which is why the pointer is cleared right after the
        // export and before the first check that could leave the function.
        kv::platform::FakeProcesses procs;
        kv::platform::setProcesses(&procs);
        w()->CDE_FROM->setDate(QDate(2026, 3, 18));
        w()->CDE_TO->setDate(QDate(2026, 3, 19));
        w()->proc_CS01_01_V01();
        QString proposed;
        bool disabledWhileAsking = false;
        const QString file = QDir(m_bed->folders().path()).filePath(QStringLiteral("past"));
        w()->chooseExcelFile = [&](const QString &p) {
            proposed = p;
            // Read while the file question is open: the button must be off then, or a second
            // export could start in the middle of the first.
            disabledWhileAsking = !w()->btnOrdOldExcelSave->isEnabled();
            return file;
        };
        w()->btnOrdOldExcelSaveClick();
        kv::platform::setProcesses(nullptr);
        QCOMPARE(proposed, QStringLiteral("20260318_20260319내역.xlsx"));
        QVERIFY(disabledWhileAsking);
        QVERIFY(QFile::exists(file + QStringLiteral(".xlsx")));
        QCOMPARE(procs.startedArgs.value(0), QStringList{file + QStringLiteral(".xlsx")});
        QVERIFY(w()->btnOrdOldExcelSave->isEnabled());
        // Cancelled: nothing written, the button back.
        w()->chooseExcelFile = [](const QString &) { return QString(); };
        // An empty path means the user cancelled. The button was switched off before the question,
        // so this way out has to switch it on again too.
        w()->btnOrdOldExcelSaveClick();
        QVERIFY(w()->btnOrdOldExcelSave->isEnabled());
    }
};

QTEST_MAIN(TestPastWindow)
#include "tst_pastwindow.moc"
