// The order-driven board's riders, cards and waiting strip: card slots by status and age, the slot count,
// re-read riders, the attendance filters, and picking orders into the strip and out again.

#include "orderboardfixtures.h"
#include "platform_fakes.h"
#include "testenv.h"

#include "dispatch/orderboard/orderboardcolumns.h"

#include <QAbstractItemModelTester>
#include <QtTest>

using namespace kv::dispatch;
using namespace kv::test;

namespace {

// Reads the status of slot n, counted from 1, from the card rows themselves and not from the
// proxy, so the row number does not depend on the filters.
QString slot(const OrderBed &bed, int row, int n)
{
    return bed.board.cardRows.text(row, slotStatusColumn(n));
}

// Counts the rows that pass the proxy's filter; the model below it may hold more.
int shownRows(const MapGridProxy &proxy)
{
    return proxy.rowCount();
}

// Adds an attendance code under group "WA". The board finds the name of a rider's attendance code
// here, and the filter tests need those names.
void addAttendCode(const QString &code, const QString &name)
{
    TCOM_CODE_LIST c;
    c.SY_CODE = QStringLiteral("WA");
    c.DT_CODE = code;
    c.DT_NAME = name;
    COM_CODE_LIST.append(c);
}

} // namespace

// Each test builds its own OrderBed, fills the global riders and orders, drives the board directly
// and then checks its models, its proxies or the statements its two pages received. No window is
// involved.
class TestOrderBoard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initTestEnvironment(); }
    void init()
    {
        // Riders, codes and changed orders are globals, so they are reset before every test and
        // every data row. The two lists below are filled by filters() and changeMulti(), and
        // leftovers would change what later tests see.
        resetSession();
        COM_CODE_LIST.clear();
        gsl_OrdChangeMulti.clear();
    }

    void modelsPassTheTester()
    {
        OrderBed bed;
        addRider(rider(QStringLiteral("W1"), QStringLiteral("가")));
        bed.board.readAllRiders();
        // The testers are attached once a rider row exists and stay alive during the pick below,
        // so the strip's row insertion is checked for correct model signals as well as its final
        // content.
        QAbstractItemModelTester t1(&bed.board.riderRows);
        QAbstractItemModelTester t2(&bed.board.cardRows);
        QAbstractItemModelTester t3(&bed.board.stripRows);
        QAbstractItemModelTester t4(&bed.board.cardProxy);
        bed.pick(mapOrder(QStringLiteral("A1"), QStringLiteral("2001")));
        QCOMPARE(bed.board.stripRows.rowCount(), 1);
    }

    // Twelve assigned orders fill the nine slots, the last joined first; without "배차" the departed orders
    // come first and blanks follow; completed orders and orders without a change time show no minutes.
    void cardSlots()
    {
        // mapOrder() sets the change time to 10:00:00, so a clock fixed at 10:30:00 makes the
        // elapsed time exactly 30 minutes, the "30" expected in slot 1.
        kv::platform::ScopedFakeClock clock(QDateTime(QDate(2026, 1, 2), QTime(10, 30, 0)));
        OrderBed bed;
        addRider(rider(QStringLiteral("W1"), QStringLiteral("가")));
        for (int i = 1; i <= 12; ++i)
            giveOrder(QStringLiteral("W1"), mapOrder(QStringLiteral("A%1").arg(i), QStringLiteral("3001")));
        // The pointer is kept because the change time of this same order is emptied further down.
        auto departed = mapOrder(QStringLiteral("B1"), QStringLiteral("3003"));
        giveOrder(QStringLiteral("W1"), departed);
        auto done = mapOrder(QStringLiteral("C1"), QStringLiteral("4001"));
        giveOrder(QStringLiteral("W1"), done);
        bed.board.readAllRiders();
        // The assigned orders alone fill all nine slots, so neither the departed nor the completed
        // order gets one.
        for (int n = 1; n <= 9; ++n)
            QCOMPARE(slot(bed, 0, n), QStringLiteral("3001"));
        QCOMPARE(bed.board.cardRows.text(0, slotTimeColumn(1)), QStringLiteral("30"));

        // The status flags are plain fields; the cards change only when applySlotCount() fills the
        // slots again. With 3001 off and 4001 on, two of the fourteen orders qualify: B1 takes
        // slot 1, C1 slot 2, and slot 3 is blanked, so no old 3001 stays behind.
        bed.board.chk3001 = false;
        bed.board.chk4001 = true;
        bed.board.applySlotCount();
        QCOMPARE(slot(bed, 0, 1), QStringLiteral("3003"));
        QCOMPARE(slot(bed, 0, 2), QStringLiteral("4001"));
        // The completed order has the same 10:00 change time as the others, so the blank comes
        // from its status and not from a missing time.
        QCOMPARE(bed.board.cardRows.text(0, slotTimeColumn(2)), QString());
        QCOMPARE(slot(bed, 0, 3), QString());
        QCOMPARE(bed.board.cardRows.text(0, slotAddrColumn(3)), QString());

        // Now the departed order has no time to count from, and its minutes must go blank instead
        // of keeping the earlier figure.
        departed->set(A1::READY_CHANGE_DATE, QString());
        bed.board.applySlotCount();
        QCOMPARE(bed.board.cardRows.text(0, slotTimeColumn(1)), QString());
        QCOMPARE(bed.board.cardRows.text(0, QStringLiteral("CTV_DVRY_CARD_DVRY_CNT")), QStringLiteral("0/0"));
    }

    void slotLegend_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("legend");
        QTest::newRow("assigned") << "3001" << 3001;
        // A leading blank does not spoil the match: the text is compared as a number.
        QTest::newRow("departed") << " 3003" << 3003;
        QTest::newRow("completed") << "4001" << 4001;
        QTest::newRow("empty slot") << "" << 0;
        QTest::newRow("not a number") << "x" << 0;
        // A readable number is not enough: a status other than 3001, 3003 and 4001 gives 0, like
        // an empty slot.
        QTest::newRow("other status") << "2001" << 0;
    }
    void slotLegend()
    {
        QFETCH(QString, status);
        QFETCH(int, legend);
        QCOMPARE(OrderBoard::slotLegend(status), legend);
    }

    void slotCount_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("shown");
        QTest::newRow("two") << "2" << 2;
        QTest::newRow("nine") << "9" << 9;
        // Text that is no number and a number beyond the nine slots both end at three slots.
        QTest::newRow("not a number") << "x" << 3;
        QTest::newRow("out of the list") << "12" << 3;
    }
    void slotCount()
    {
        QFETCH(QString, text);
        QFETCH(int, shown);
        OrderBed bed;
        bed.board.setSlotCount(text);
        // Checks both sides of the limit: for "2", slots 1 and 2 must be shown and slots 3 to 9
        // must not.
        for (int n = 1; n <= kCardSlots; ++n)
            QCOMPARE(bed.board.slotShown(n), n <= shown);
    }

    // A rider who comes after the first read is appended to both views, his card with its branch, so the
    // branch filter shows it.
    void reReadAppendsWithBranch()
    {
        OrderBed bed;
        addRider(rider(QStringLiteral("W1"), QStringLiteral("가")));
        bed.board.readAllRiders();
        addRider(rider(QStringLiteral("W2"), QStringLiteral("나")));
        // W2 has no row yet and W9 is no known rider. W2 is appended, W9 adds nothing, and the
        // list is emptied all the same.
        gsl_WkRefresh = QStringList{QStringLiteral("W2"), QStringLiteral("W9")};
        bed.board.readRiderInfo();
        QCOMPARE(bed.board.riderCodes(), (QStringList{"W1", "W2"}));
        QCOMPARE(bed.board.cardRows.text(1, QStringLiteral("CTV_DVRY_CARD_BR_CODE")), QStringLiteral("B1"));
        QVERIFY(gsl_WkRefresh.isEmpty());
        // The filter runs after the re-read, so a card row without its branch code would drop out
        // here and the count would be 1.
        bed.board.filterRiders();
        QCOMPARE(shownRows(bed.board.cardProxy), 2);
        QCOMPARE(shownRows(bed.board.riderProxy), 2);
    }

    // Off-duty riders are hidden at start; "휴식" and "퇴근" compare the attendance names; the name box's hint
    // passes everyone, and "%" is a letter.
    void filters()
    {
        // The codes must be in the list before readAllRiders(), which turns a rider's code into
        // the name shown in his row: "0002" becomes "퇴근" for W1.
        addAttendCode(QStringLiteral("0002"), QStringLiteral("퇴근"));
        addAttendCode(QStringLiteral("0003"), QStringLiteral("휴식"));
        OrderBed bed;
        TMyWorker off = rider(QStringLiteral("W1"), QStringLiteral("가"));
        off.WkAttendCD = QStringLiteral("0002");
        TMyWorker rest = rider(QStringLiteral("W2"), QStringLiteral("나%"));
        rest.WkAttendCD = QStringLiteral("0003");
        addRider(off);
        addRider(rest);
        addRider(rider(QStringLiteral("W3"), QStringLiteral("다")));
        bed.board.readAllRiders();
        QCOMPARE(bed.board.riderRows.text(0, QStringLiteral("CTV_DVRY_ATTEND_VIEW")), QStringLiteral("퇴근"));
        // At start "퇴근" and "전체" are up and the other three down: the off-duty rider is hidden.
        QVERIFY(!bed.board.btnOut && !bed.board.btnAll);
        QVERIFY(bed.board.btnDrive && bed.board.btnWait && bed.board.btnRest);
        // W2 is resting and W3 is on duty, so two of the three riders remain.
        QCOMPARE(shownRows(bed.board.cardProxy), 2);
        QCOMPARE(shownRows(bed.board.riderProxy), 2);
        for (int r = 0; r < 2; ++r)
            QVERIFY(bed.board.cardProxy.index(r, 0).data().toString() != QStringLiteral("가"));
        // "전체" released: every button up, no status condition, everyone shows.
        bed.board.statusButtonPressed(0, false);
        QCOMPARE(shownRows(bed.board.cardProxy), 3);
        // All buttons were up, so button 4 alone is now the status condition and only off-duty W1
        // passes.
        bed.board.statusButtonPressed(4, true);
        QCOMPARE(shownRows(bed.board.cardProxy), 1);
        QCOMPARE(bed.board.cardProxy.index(0, 0).data().toString(), QStringLiteral("가"));
        // Button 4 is released first; left down, it would let W1 through beside the resting rider.
        bed.board.statusButtonPressed(4, false);
        bed.board.statusButtonPressed(3, true);
        QCOMPARE(shownRows(bed.board.riderProxy), 1);
        QCOMPARE(bed.board.riderProxy.index(0, 0).data().toString(), QStringLiteral("나%"));
        // Lifts the status condition, so the counts that follow depend on the name alone.
        bed.board.statusButtonPressed(0, false);
        bed.board.nameSearch(OrderBoard::kNameHint);
        QCOMPARE(shownRows(bed.board.riderProxy), 3);
        // Only "나%" contains the character. Taken as a wildcard it would match all three riders.
        bed.board.nameSearch(QStringLiteral("%"));
        QCOMPARE(shownRows(bed.board.riderProxy), 1);
        bed.board.nameReset();
        QCOMPARE(shownRows(bed.board.cardProxy), 3);
        // Pressing all four sets "전체"; "전체" sets the four.
        for (int b = 1; b <= 4; ++b)
            bed.board.statusButtonPressed(b, true);
        // The loop pressed just buttons 1 to 4, so "전체" was set by the board itself. Releasing it
        // then has to lift the other four together.
        QVERIFY(bed.board.btnAll);
        bed.board.statusButtonPressed(0, false);
        QVERIFY(!bed.board.btnWait && !bed.board.btnDrive && !bed.board.btnRest && !bed.board.btnOut);
    }

    // The name box: its hint clears on entry, a typed name stays either way, and a box left empty (or
    // holding only blanks) shows the hint again.
    void nameBox_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("onEntry");
        QTest::addColumn<QString>("onExit");
        const QString hint = OrderBoard::kNameHint;
        QTest::newRow("hint") << hint << QString() << hint;
        QTest::newRow("empty") << QString() << QString() << hint;
        QTest::newRow("blanks") << QStringLiteral("  ") << QStringLiteral("  ") << hint;
        QTest::newRow("a name") << QStringLiteral("김") << QStringLiteral("김") << QStringLiteral("김");
        // The hint is compared as a whole text, so a box that merely starts with it counts as a
        // typed name and is kept.
        QTest::newRow("the hint with more")
            << hint + QStringLiteral("x") << hint + QStringLiteral("x") << hint + QStringLiteral("x");
    }
    void nameBox()
    {
        QFETCH(QString, text);
        QFETCH(QString, onEntry);
        QFETCH(QString, onExit);
        // Both calls get the same starting text; the exit result is not built on the entry result.
        // So two blanks stay on entry but turn into the hint on exit.
        QCOMPARE(OrderBoard::nameBoxOnEntry(text), onEntry);
        QCOMPARE(OrderBoard::nameBoxOnExit(text), onExit);
    }

    // The strip and the rider order list show a status as its picture with its name beside it; a status
    // without a picture shows its code alone.
    void statusPictures_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("picture");
        QTest::addColumn<QString>("text");
        QTest::newRow("request") << "2001" << true << QStringLiteral("요청");
        QTest::newRow("assigned") << "3001" << true << QStringLiteral("배차");
        QTest::newRow("departed") << "3003" << true << QStringLiteral("출발");
        QTest::newRow("unknown") << "9999" << false << QStringLiteral("9999");
    }
    void statusPictures()
    {
        QFETCH(QString, status);
        QFETCH(bool, picture);
        QFETCH(QString, text);
        OrderBed bed;
        // The pick only supplies a strip row. The status is then written straight into the cell,
        // which lets a code such as "9999" be tested without an order that has it.
        bed.pick(mapOrder(QStringLiteral("A1"), QStringLiteral("2001")));
        bed.board.stripRows.setValue(0, QStringLiteral("DMO_ORD_STATUS"), status);
        const int r = bed.board.riderOrderRows.appendRow({});
        bed.board.riderOrderRows.setValue(r, QStringLiteral("CTV_WK_ORD_STATUS_CD"), status);
        const QModelIndex cells[] = {
            bed.board.stripRows.index(0, bed.board.stripRows.columnOf(QStringLiteral("DMO_ORD_STATUS"))),
            bed.board.riderOrderRows.index(r,
                                           bed.board.riderOrderRows.columnOf(QStringLiteral("CTV_WK_ORD_STATUS_CD")))};
        for (const QModelIndex &cell : cells) {
            // The name is only what the cell displays; the edit role still gives the raw code, so
            // "2001" shows as "요청" and stays readable as "2001".
            QCOMPARE(cell.data(Qt::DisplayRole).toString(), text);
            QCOMPARE(cell.data(Qt::EditRole).toString(), status);
            const QVariant image = cell.data(Qt::DecorationRole);
            QCOMPARE(image.isValid(), picture);
            if (picture)
                QVERIFY(!image.value<QPixmap>().isNull());
        }
        // Each status has a picture of its own.
        if (picture)
            QCOMPARE(OrderBoard::statusPictures().values().count(OrderBoard::statusPictures().value(status)), 1);
    }

    // Picking an order: by its status and the kind of pick.
    void strip_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("listed");
        // Kind 1 toggles the order, kind 2 re-checks one already listed and never adds, and kind 3
        // removes.
        QTest::addColumn<int>("iType");
        QTest::addColumn<bool>("listedAfter");
        QTest::newRow("toggle adds a request") << "2001" << false << 1 << true;
        QTest::newRow("toggle adds an assigned order") << "3001" << false << 1 << true;
        QTest::newRow("toggle adds no waiting 1002") << "1002" << false << 1 << false;
        QTest::newRow("toggle removes a listed one") << "2001" << true << 1 << false;
        QTest::newRow("re-check keeps 3001") << "3001" << true << 2 << true;
        QTest::newRow("re-check drops 4001") << "4001" << true << 2 << false;
        QTest::newRow("re-check adds nothing") << "2001" << false << 2 << false;
        QTest::newRow("remove drops") << "2001" << true << 3 << false;
        QTest::newRow("remove of an absent order") << "2001" << false << 3 << false;
    }
    void strip()
    {
        QFETCH(QString, status);
        QFETCH(bool, listed);
        QFETCH(int, iType);
        QFETCH(bool, listedAfter);
        OrderBed bed;
        // The pin statement takes its name and coordinates from this store, which is found by the
        // "S1" that mapOrder() puts on the order.
        addStore(QStringLiteral("S1"), QStringLiteral("가게"), QStringLiteral("127.0"), QStringLiteral("37.5"));
        auto o = mapOrder(QStringLiteral("A1"), QStringLiteral("2001"));
        addWaiting(o);
        // A listed order goes in while it is still a 2001, and only then gets the status under
        // test. That is how a 4001 can be in the strip for the re-check to drop.
        if (listed)
            bed.board.addOrRemoveWaitingOrder(QStringLiteral("A1"), 1);
        o->set(A1::ORD_STATUS_CD, status);
        // Throws away the statements of the preparing pick, so the comparisons below see only
        // those of the tested call.
        bed.page1.take();
        bed.board.addOrRemoveWaitingOrder(QStringLiteral("A1"), iType);
        QCOMPARE(bed.board.waitingOrders().contains(QStringLiteral("A1")), listedAfter);
        QCOMPARE(bed.board.stripRows.rowCount(), int(listedAfter));
        QCOMPARE(bed.board.waitingStores().size(), int(listedAfter));
        // The height never falls below two rows once the strip has been sized: 2 * 25 + 2 = 52,
        // with no row as well as with one.
        QCOMPARE(bed.board.stripHeight, 52);
        // No other order uses the store here, so its pin is hidden. stripHeightsAndDelete() covers
        // a store still in use.
        if (listed && !listedAfter)
            QCOMPARE(bed.page1.take(), QStringList{QStringLiteral("hideMarkers(\"S1\")")});
        if (!listed && listedAfter) {
            QCOMPARE(bed.board.stripRows.text(0, QStringLiteral("DMO_ORD_CHK")), QStringLiteral("Y"));
            QCOMPARE(bed.page1.take().first(),
                     QStringLiteral("addmapMarkers_V02(\"127.0\", \"37.5\", \"ST_02.png\", \"가게\", \"S1\", \"N\")"));
        }
    }

    // An order the console does not hold changes nothing; the height follows the rows between 2 and 7;
    // "선택삭제" takes the ticked rows only; the last order of a store the rider's orders also use turns the
    // pin back.
    void stripHeightsAndDelete()
    {
        OrderBed bed;
        addStore(QStringLiteral("S1"), QStringLiteral("가게"), QStringLiteral("127.0"), QStringLiteral("37.5"));
        bed.board.addOrRemoveWaitingOrder(QStringLiteral("NONE"), 1);
        // An unknown number ends before the strip is sized, so the height is still its starting 0
        // and not the 52 of an empty strip.
        QCOMPARE(bed.board.stripHeight, 0);
        for (int i = 1; i <= 8; ++i)
            bed.pick(mapOrder(QStringLiteral("A%1").arg(i), QStringLiteral("2001")));
        // Eight rows are held but only seven count for the height: 7 * 25 + 2 = 177.
        QCOMPARE(bed.board.stripHeight, 7 * 25 + 2);
        // Rows keep the order of picking, so row 0 is A1. Unticked, it is the only one of eight to
        // survive, and the height drops back to the minimum.
        bed.board.stripRows.setValue(0, QStringLiteral("DMO_ORD_CHK"), QStringLiteral("N"));
        bed.board.removeTickedWaiting();
        QCOMPARE(bed.board.waitingOrders(), QStringList{QStringLiteral("A1")});
        QCOMPARE(bed.board.stripHeight, 52);
        // Nothing is ticked any more, so a second press must leave A1 alone.
        bed.board.removeTickedWaiting();
        QCOMPARE(bed.board.stripRows.rowCount(), 1);

        // Gives the rider's order list a row of the same store. Toggling A1 out then has to change
        // the pin's picture instead of hiding the pin.
        const int r = bed.board.riderOrderRows.appendRow({});
        bed.board.riderOrderRows.setValue(r, QStringLiteral("CTV_WK_ORD_ORD_ST_CODE"), QStringLiteral("S1"));
        bed.page2.take();
        bed.board.addOrRemoveWaitingOrder(QStringLiteral("A1"), 1);
        QCOMPARE(bed.page2.take(), QStringList{QStringLiteral("changeImgMarkers_v02(\"S1\", \"ST_01.png\", \"\")")});
    }

    // The changed orders of a batch are re-checked and the list emptied.
    void changeMulti()
    {
        OrderBed bed;
        auto a = mapOrder(QStringLiteral("A1"), QStringLiteral("2001"));
        auto b = mapOrder(QStringLiteral("A2"), QStringLiteral("2001"));
        bed.pick(a);
        bed.pick(b);
        // The change is made after the pick, so the strip still lists A1 until the re-check.
        a->set(A1::ORD_STATUS_CD, QStringLiteral("4001"));
        // A1 is completed and leaves, A2 is unchanged and stays, and X, which the console does not
        // hold, is passed over. The list is emptied whatever happened to each number.
        gsl_OrdChangeMulti = QStringList{QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("X")};
        bed.board.refreshWaitingStrip(false);
        QCOMPARE(bed.board.waitingOrders(), QStringList{QStringLiteral("A2")});
        QVERIFY(gsl_OrdChangeMulti.isEmpty());
    }

    // The hand-over rewrites a row unticked and keeps its rider.
    void readyCallUpdate()
    {
        OrderBed bed;
        auto o = mapOrder(QStringLiteral("A1"), QStringLiteral("2002"));
        o->set(A1::CTH_WK_CODE, QStringLiteral("W1"));
        bed.pick(o);
        // Changed after the pick, so the row shows the new amount only if writeWaiting() really
        // rewrites it.
        o->DVRY_AMT = 3500;
        bed.board.writeWaiting(0, o);
        // The pick had ticked the row; the rewrite takes the tick away, so "선택삭제" and a dispatch
        // of ticked orders pass over it until it is ticked again.
        QCOMPARE(bed.board.stripRows.text(0, QStringLiteral("DMO_ORD_CHK")), QStringLiteral("N"));
        QCOMPARE(bed.board.stripRows.text(0, QStringLiteral("DMO_CTH_WK_CODE")), QStringLiteral("W1"));
        // The display groups the digits in thousands: 3500 appears as "3,500".
        QCOMPARE(bed.board.stripRows.index(0, bed.board.stripRows.columnOf(QStringLiteral("DMO_DVRY_AMT"))).data(),
                 QVariant(QStringLiteral("3,500")));
    }
};

// Supplies main() with the application object that the status pixmaps need. The moc file is
// included below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestOrderBoard)
#include "tst_orderboard.moc"
