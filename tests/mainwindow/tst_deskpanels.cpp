// The status bar's texts by user kind and grade, the rider counts and branch-picker rules of the rider
// panel (and its counters after a recount and the next rider answer), the store-status rows, and the
// rider-call popup's count text.

#include "foundation/records/globals.h"
#include "foundation/system/messages.h"
#include "mainwindow/desk/frm_wk_call_pop.h"
#include "mainwindow/desk/sidepanels.h"
#include "orders/delivery/ordereffects.h"
#include "orders/delivery/riderlist.h"
#include "session/desk/panellogic.h"
#include "session/desk/statusbar.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

using namespace kv::panels;

namespace {

// Fills the common input for the status bar tests; a test then overrides the fields it is about.
// cashOstd and testEdition are not set here, and userTypeName is "총판" whatever type is passed, so
// the kind text can be checked with the same value for every user type.
kv::status::Input statusInput(const QString &type, bool grade2)
{
    kv::status::Input in;
    in.userTypeCd = type;
    in.groupName = QStringLiteral("서울지사");
    in.hd = QStringLiteral("H0001");
    in.br = QStringLiteral("B000001");
    in.vbankName = QStringLiteral("우리은행");
    in.vbank = QStringLiteral("1002345678901");
    in.moneyWord = QStringLiteral("머니");
    in.hasGrade2 = grade2;
    in.grpCash = QStringLiteral("1234567");
    in.userTypeName = QStringLiteral("총판");
    in.version = QStringLiteral("1.3.01");
    return in;
}

// The three trailing numbers are positional and of one type, so a swapped pair would still
// compile: they fill Wk3001Cnt, Wk3003Cnt and Wk4001Cnt in that order.
TMyWorker rider(const QString &br, const QString &status, const QString &attend, int c3001, int c3003, int c4001)
{
    TMyWorker w;
    w.BrCode = br;
    w.DataStatus = status;
    w.WkAttendCD = attend;
    w.Wk3001Cnt = c3001;
    w.Wk3003Cnt = c3003;
    w.Wk4001Cnt = c4001;
    return w;
}

// A rider answer's row: code W1 of branch B1 in data status "1", with its attendance and dispatched orders.
QStringList riderRow(const QString &attend, int c3001)
{
    // The row is read by column position, so it is built at 30 columns and the unused ones stay
    // empty; index 25, the highest written here, needs at least 26.
    QStringList v(30, QString());
    v[0] = QStringLiteral("W1");
    v[1] = QStringLiteral("H1");
    v[2] = QStringLiteral("B1");
    v[4] = attend;
    v[5] = QStringLiteral("1");
    v[25] = QString::number(c3001);
    return v;
}

// Turns a picture of a branch picker into tick states: 'x' is ticked and any other character is
// not, so "x.xx" gives true, false, true, true. In the picker tests position 0 is the "all" item
// and the branches follow it.
QList<bool> ticks(const QString &pattern)
{
    QList<bool> out;
    for (QChar c : pattern)
        out.append(c == QLatin1Char('x'));
    return out;
}

// The inverse of ticks(). Comparing patterns rather than bool lists makes a failed check print
// something like "..x." that can be held against the data row.
QString pattern(const QList<bool> &t)
{
    QString s;
    for (bool b : t)
        s += b ? QLatin1Char('x') : QLatin1Char('.');
    return s;
}

} // namespace

class TstDeskPanels : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { kv::applyMessageSet(kv::MessageSet::First); }

    void statusTextsByKindAndGrade_data()
    {
        // The expected org text does double duty: an empty one also means that the organisation
        // label must not be set at all. The leading digit of the type picks the wording, 7 for the
        // head office label, 5 and 1 for the "총판명" label and 3 for none.
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("grade2");
        QTest::addColumn<QString>("cash");
        QTest::addColumn<QString>("ostd");
        QTest::addColumn<QString>("org");
        QTest::addColumn<QString>("money");
        // An outstanding amount of "0" adds no bracket behind the balance.
        QTest::newRow("head office") << "7001" << true << "1234567"
                                     << "0"
                                     << "제휴본사명:서울지사"
                                     << "머니:1,234,567";
        // A balance that is not a number shows as 0, and an empty outstanding amount adds no
        // bracket.
        QTest::newRow("branch") << "5002" << true << "abc"
                                << ""
                                << "총판명:서울지사"
                                << "머니:0";
        // Without grade 2 the balance is masked, but the outstanding 25,000 still follows in
        // brackets. The question marks are escaped because two of them followed by "(" form a
        // trigraph, which a compiler that honours trigraphs would turn into "[".
        QTest::newRow("agent without grade 2") << "1003" << false << "1234567"
                                               << "25000"
                                               << "총판명:서울지사"
                                               << "머니:?\?\?\?(25,000)";
        // A negative outstanding amount is left out just as zero is, so -5 leaves the plain
        // balance of 999.
        QTest::newRow("store keeps the design text") << "3001" << true << "999"
                                                     << "-5"
                                                     << ""
                                                     << "머니:999";
    }
    void statusTextsByKindAndGrade()
    {
        QFETCH(QString, type);
        QFETCH(bool, grade2);
        QFETCH(QString, cash);
        QFETCH(QString, ostd);
        QFETCH(QString, org);
        QFETCH(QString, money);
        kv::status::Input in = statusInput(type, grade2);
        in.grpCash = cash;
        in.cashOstd = ostd;
        const kv::status::Texts t = kv::status::statusTexts(in);
        // orgSet is checked apart from the text, since an empty org string alone could not tell
        // "leave the label as it is" from "blank the label".
        QCOMPARE(t.orgSet, !org.isEmpty());
        QCOMPARE(t.org, org);
        QCOMPARE(t.money, money);
        // Just the prefix is compared: the bank name must follow the label, while the form of the
        // account number after it is left open.
        QVERIFY(t.deposit.startsWith(QStringLiteral("충전:우리은행 ")));
        QCOMPARE(t.kind, QStringLiteral("총판"));
        QVERIFY(!t.kindRed);
        QCOMPARE(t.version, QStringLiteral("Ver1.3.01"));
        // The head office kind shows its code from hd (H0001), not the branch code B000001 that
        // the same input carries.
        if (type.startsWith(QLatin1Char('7')))
            QCOMPARE(t.orgCode, QStringLiteral("제휴본사코드:H0001"));
    }

    void testEditionShowsTheMarkInRed()
    {
        kv::status::Input in = statusInput(QStringLiteral("5001"), true);
        // The input still holds "총판" as its type name, so the check on the kind text shows that
        // the test edition mark replaces the name rather than being added to it.
        in.testEdition = true;
        const kv::status::Texts t = kv::status::statusTexts(in);
        QCOMPARE(t.kind, QStringLiteral("테스트"));
        QVERIFY(t.kindRed);
        // The sign must not count as a digit when groups of three are cut: -1234 becomes "-1,234",
        // and the three digits of 100 get no separator.
        QCOMPARE(kv::status::groupThousands(-1234), QStringLiteral("-1,234"));
        QCOMPARE(kv::status::groupThousands(100), QStringLiteral("100"));
    }

    void riderCountsOfTickedBranches()
    {
        // Each rider differs from the others in one respect, so a wrong total points to the rule
        // that broke. The nines of branch B2 are large enough to show at once if the branch filter
        // lets them through.
        const QVector<TMyWorker> riders{
            rider(QStringLiteral("B1"), QStringLiteral("1"), QStringLiteral("0001"), 1, 0, 2), // driving
            rider(QStringLiteral("B1"), QStringLiteral("1"), QStringLiteral("0001"), 0, 0, 5), // waiting
            rider(QStringLiteral("B1"), QStringLiteral("1"), QStringLiteral("0002"), 0, 0, 0), // off work
            rider(QStringLiteral("B1"), QStringLiteral("1"), QStringLiteral("0003"), 0, 1, 0), // resting
            rider(QStringLiteral("B1"), QStringLiteral("2"), QStringLiteral("0001"), 3, 0, 0), // orders only
            rider(QStringLiteral("B1"), QStringLiteral("1"), QStringLiteral("0009"), 0, 0, 0), // not counted
            rider(QStringLiteral("B2"), QStringLiteral("1"), QStringLiteral("0001"), 9, 9, 9), // other branch
        };
        const RiderCounts c = countRiders(riders, {QStringLiteral("B1")});
        // Order counts add up over all riders of B1, whatever their data status or attendance: 1 +
        // 3 gives 4 for 3001, and 2 + 5 gives 7 for 4001.
        QCOMPARE(c.work3001, 4);
        QCOMPARE(c.work3003, 1);
        QCOMPARE(c.work4001, 7);
        QCOMPARE(c.driving, 1);
        QCOMPARE(c.waiting, 1);
        QCOMPARE(c.offWork, 1);
        QCOMPARE(c.resting, 1);
        // The head count is narrower than the order sums: the rider in data status "2" and the one
        // with attendance 0009 are left out, so six riders of B1 give 1 + 1 + 1 + 1 = 4.
        QCOMPARE(c.riders(), 4);
        // The first entry, code "0", is ticked but is the "all" item and no branch, so it must not
        // come back as a code. B2 is unticked, which leaves B1 and B3.
        QCOMPARE(tickedBranchCodes(ticks(QStringLiteral("xx.x")), {QStringLiteral("0"), QStringLiteral("B1"),
                                                                   QStringLiteral("B2"), QStringLiteral("B3")}),
                 (QStringList{QStringLiteral("B1"), QStringLiteral("B3")}));
    }

    // The rider panel recounts when the user closes its branch picker and the board when its branches
    // change; the rider answers then move the same counters by difference. Whatever attendance code the
    // server sent, the next answer carries on from the recount: a rider that starts driving leaves one
    // driving rider and nothing below zero.
    void countersAfterARecountAndTheNextAnswer_data()
    {
        // The value is the attendance of the first answer. The second answer is the same for every
        // row, so all of them must end in the same counters.
        QTest::addColumn<QString>("attend");
        QTest::newRow("off work") << QStringLiteral("0002");
        QTest::newRow("off work without leading zeros") << QStringLiteral("2");
        QTest::newRow("resting, padded") << QStringLiteral(" 0003 ");
        QTest::newRow("resting, short") << QStringLiteral("03");
        QTest::newRow("waiting") << QStringLiteral("0001");
        QTest::newRow("at-work code without leading zeros") << QStringLiteral("1");
        QTest::newRow("unknown code") << QStringLiteral("0009");
        QTest::newRow("no attendance") << QString();
        QTest::newRow("not a number") << QStringLiteral("X2");
    }
    void countersAfterARecountAndTheNextAnswer()
    {
        QFETCH(QString, attend);
        // The board's counters and branch selection are globals, so each data row starts from a
        // reset; otherwise the rider counted by the row before would still be in the totals.
        kv::resetGlobals();
        TSidePanels panels;
        // The panel and the board keep separate branch selections. Both must name B1, the branch
        // in riderRow(), or one side would count nothing.
        panels.slDvryBrSelectList = {QStringLiteral("B1")};
        gsl_SelBrCode = {QStringLiteral("B1")};
        kv::orders::RiderList list;
        list.mainBranches = panels.slDvryBrSelectList;
        list.applyRow(riderRow(attend, 0));
        // Both recounts run between the two answers. They set the base from which the second
        // answer's differences are taken, so they have to classify the first attendance code just
        // as the rider list does.
        panels.procDvryBRSelectWkCount();
        kv::orders::proc_Chk_WkCnt();

        // The same rider W1 answers again, now at work with one dispatched order, so he must leave
        // his earlier counter and enter the driving one without being counted twice.
        list.applyRow(riderRow(QStringLiteral("0001"), 1));
        panels.procDvryWkCountDisplay();
        const QList<QLabel *> shown = {panels.edtWkWorkCnt, panels.edtWkWaitCnt, panels.edtWkWorkOutCnt,
                                       panels.edtWkRestCnt, panels.edtWkCnt,     panels.edtWork3001};
        QStringList texts;
        for (const QLabel *l : shown)
            texts << l->text();
        // In the order of the labels above: one driving, none waiting, off work or resting, one
        // rider in all and one dispatched order.
        QCOMPARE(texts, (QStringList{QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                                     QStringLiteral("1"), QStringLiteral("1")}));
        // This is the board's own counter type, not the one of the same name that countRiders()
        // returns. Comparing the whole struct also checks that the fields not set here kept their
        // default values.
        kv::orders::RiderCounts driving;
        driving.work = 1;
        driving.c3001 = 1;
        QCOMPARE(kv::orders::boardRiderCounts(), driving);
        kv::resetGlobals();
    }

    void branchPickerTicks_data()
    {
        // "before" is the state after the click has already toggled its item. In "x.x." with item
        // 0 clicked, "all" has just been ticked; in ".xxx" with item 0 clicked it has just been
        // unticked, and the first branch is kept so that the selection is never empty.
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("clicked");
        QTest::addColumn<QString>("after");
        QTest::newRow("all ticked ticks every item") << "x.x." << 0 << "xxxx";
        QTest::newRow("all unticked keeps the first branch") << ".xxx" << 0 << ".x..";
        QTest::newRow("last branch ticked sets all") << ".xxx" << 3 << "xxxx";
        QTest::newRow("a branch unticked clears all") << "x.xx" << 1 << "..xx";
        QTest::newRow("last ticked branch unticked is ticked again") << "...." << 2 << "..x.";
        // A picker that holds nothing but item 0 has no branch to fall back on, so the item itself
        // is ticked again.
        QTest::newRow("single item stays ticked") << "." << 0 << "x";
    }
    void branchPickerTicks()
    {
        QFETCH(QString, before);
        QFETCH(int, clicked);
        QFETCH(QString, after);
        QCOMPARE(pattern(branchTicksAfterClick(ticks(before), clicked)), after);
    }

    void storeStatusRows()
    {
        // B1 has the delivery type D1 and B9 has none. That difference decides whether a branch
        // also lists the stores of other branches that share its type.
        THD_LIST hd;
        TBR_LIST br;
        br.BR_CODE = QStringLiteral("B1");
        br.DVRY_TYPE_CD = QStringLiteral("D1");
        hd.BR_LIST.append(br);
        TBR_LIST other;
        other.BR_CODE = QStringLiteral("B9");
        hd.BR_LIST.append(other);
        // The store load keeps room for the rows it skipped: the fourth row is no store.
        QVector<TST_LIST> stores(4);
        stores[0].ST_NAME = QStringLiteral("본점");
        stores[0].BR_CODE = QStringLiteral("B1");
        stores[0].MULTI_TYPE = QStringLiteral("S");
        stores[0].CASH_ST = QStringLiteral("1234.6");
        stores[0].CASH_OSTD = QStringLiteral("x");
        stores[0].ORD_WORK_TIME = QStringLiteral("09002200");
        stores[0].ST_CONN_YN = QStringLiteral("Y");
        // This store belongs to B2 but has delivery type D1 like B1, so it appears in B1's list as
        // a shared store.
        stores[1].ST_NAME = QStringLiteral("공유점");
        stores[1].BR_CODE = QStringLiteral("B2");
        stores[1].DVRY_TYPE_CD = QStringLiteral("D1");
        stores[1].MULTI_TYPE = QStringLiteral("M");
        stores[1].ADD_EX_YN = QStringLiteral("Y");
        stores[1].ADD_EX_CHARGE = QStringLiteral("500");
        // Neither branch nor delivery type matches B1. Its type is empty like that of B9, which
        // matters for the last lookup below.
        stores[2].BR_CODE = QStringLiteral("B3");
        stores[3].BR_CODE = QStringLiteral("B1");
        // Codes run parallel to the stores by index. With three codes for four entries the last
        // entry has none, so it must be skipped although its branch is B1.
        const QStringList codes{QStringLiteral("S1"), QStringLiteral("S2"), QStringLiteral("S3")};
        const QVector<StoreStatusRow> rows = kv::panels::storeStatusRows(stores, codes, {hd}, QStringLiteral("B1"));
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0).type, QStringLiteral("종속"));
        // Amounts arrive as text: 1234.6 is rounded up to 1235, and the unreadable "x" counts as
        // 0.
        QCOMPARE(rows.at(0).pay, 1235);
        QCOMPARE(rows.at(0).cashOstd, 0);
        QCOMPARE(rows.at(0).workTime, QStringLiteral("09:00~22:00"));
        QCOMPARE(rows.at(0).conn, QStringLiteral("접속중"));
        // Without the ADD_EX_YN flag the row says that no surcharge applies; the second store has
        // the flag and shows its charge of 500.
        QCOMPARE(rows.at(0).exAdd, QStringLiteral("미적용"));
        QCOMPARE(rows.at(1).type, QStringLiteral("공유-메인"));
        QCOMPARE(rows.at(1).code, QStringLiteral("S2"));
        QCOMPARE(rows.at(1).exAdd, QStringLiteral("500"));
        // The second store has no connection flag at all and is counted as not connected.
        QCOMPARE(connectionFooter(rows), QStringLiteral("접속 : 1, 미접속 : 1"));
        // A branch without a delivery type lists its own stores only.
        QCOMPARE(kv::panels::storeStatusRows(stores, codes, {hd}, QStringLiteral("B9")).size(), 0);
        // The gap is the last digit of the number, so 1237 gives 7.
        QCOMPARE(storeRefreshGap(1237), 7);
        // A store without hours shows none, not the bare separators.
        QCOMPARE(kv::panels::workTimeText(QString()), QString());
    }

    // A name search on the store panel numbers the stores it shows 1, 2, ... as the rider panel does.
    void storeSearchNumbersTheShownRows()
    {
        TSidePanels panels;
        // The two matching names sit second and third, so row numbers carried over from the
        // unfiltered model would read 2 and 3 and fail the check.
        for (const char *name : {"지사본점 1", "데모가게 17", "데모가게 33"}) {
            QList<QStandardItem *> row;
            for (int c = 0; c < TSidePanels::SC_COUNT; ++c)
                row << new QStandardItem(c == TSidePanels::SC_NM ? QString::fromUtf8(name) : QString());
            panels.storeModel->appendRow(row);
        }
        // Hangul arrives through the input method: the composed text is committed into the box.
        QInputMethodEvent typed;
        typed.setCommitString(QStringLiteral("데모"));
        // sendEvent() delivers at once, so the box already holds the text when the search button
        // is clicked on the next line.
        QApplication::sendEvent(panels.CTE_ST_NAME2, &typed);
        QTest::mouseClick(panels.cxButton18, Qt::LeftButton);
        // The model is taken from the view because that is what the user sees; storeModel still
        // holds all three stores.
        const QAbstractItemModel *shown = panels.CTV_STLIST_VIEW->model();
        QStringList rows;
        for (int r = 0; r < shown->rowCount(); ++r)
            rows << shown->headerData(r, Qt::Vertical).toString() + QLatin1Char(' ') +
                        shown->index(r, TSidePanels::SC_NM).data().toString();
        QCOMPARE(rows, (QStringList{QStringLiteral("1 데모가게 17"), QStringLiteral("2 데모가게 33")}));
    }

    void riderCallPopupCounts()
    {
        // The counts go in as dispatched, departed and completed, and are written without padding
        // or grouping.
        QCOMPARE(TFRM_WK_CALL_POP::statusCountText(1, 2, 10), QStringLiteral("배차:1/출발:2/완료:10"));
    }
};

QTEST_MAIN(TstDeskPanels)
#include "tst_deskpanels.moc"
