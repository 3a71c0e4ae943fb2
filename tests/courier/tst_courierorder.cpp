// The courier order's save values: the positional lists of the new-order and modify saves, the coded
// values computed at save time and the input checks.
#include "courier/courierorder.h"
#include "foundation/text/params.h"

#include <QTest>

using kv::courier::InputFault;
using kv::courier::OrderForm;

namespace {

// A form with every field set to a value that tells where it ends up.
OrderForm fullForm()
{
    // Texts are distinct where possible (D8 and S8, D11 and S11), so two swapped positions in a
    // golden list show up as a mismatch. The order number, status, delivery group hint and fee
    // breakdown reach only the modify list, the store code and app name only the new-order list.
    OrderForm f;
    f.ordNo = QStringLiteral("Q2601000123");
    f.storeCode = QStringLiteral("S000004");
    f.storeAppName = QStringLiteral("앱퀵");
    f.serviceKind = QStringLiteral("1006");
    f.ordPath = QStringLiteral("3");
    f.dvryGroup = QStringLiteral("0104");
    f.dvryGroupHint = QStringLiteral("HINT");
    f.status = QStringLiteral("2001");
    // Mixed separators on purpose: both saves send this phone as 01012345678, twice in a row.
    f.callerPhone = QStringLiteral("010-1234 5678");
    f.notes = QStringLiteral("깨지기 쉬움");
    // The initializer goes by member order, coordinates last with x before y. The saves send y
    // before x, so 37.1 comes ahead of 127.1 in the expected lists. The blank in the detail
    // address is dropped on saving (101동202호), while the memo, the notes and the old and new
    // addresses keep theirs.
    f.dest = {QStringLiteral("서울특별시"),  QStringLiteral("강남구"),   QStringLiteral("역삼동"),
              QStringLiteral("D8"),          QStringLiteral("D9"),       QStringLiteral("도착빌딩"),
              QStringLiteral("D11"),         QStringLiteral("D12"),      QStringLiteral("101동 202호"),
              QStringLiteral("02-555-0001"), QStringLiteral("도착메모"), QStringLiteral("127.1"),
              QStringLiteral("37.1")};
    f.destOldAddr = QStringLiteral("역삼동 1-1");
    f.destNewAddr = QStringLiteral("테헤란로 1");
    f.start = {QStringLiteral("서울특별시"),   QStringLiteral("서초구"),   QStringLiteral("서초동"),
               QStringLiteral("S8"),           QStringLiteral("S9"),       QStringLiteral("출발빌딩"),
               QStringLiteral("S11"),          QStringLiteral("S12"),      QStringLiteral("3층 B"),
               QStringLiteral("031 222-3333"), QStringLiteral("출발메모"), QStringLiteral("127.2"),
               QStringLiteral("37.2")};
    // The money figures agree with each other: 8000 + 500 - 1000 - 200 = 7300. Each differs from
    // the others, so its position is unambiguous.
    f.serviceFee = 500;
    f.discount = 1000;
    f.mileage = 200;
    f.amount = 7300;
    f.fee = 8000;
    f.deliveryCount = QStringLiteral("2");
    f.feeBreakdown = QStringLiteral("기본 8000");
    // Prepaid and card together give payer 2 at position 28 and pay type 1002 at position 29 of
    // both lists.
    f.prepaidDown = true;
    f.cardDown = true;
    // A new order sends its time when it is not immediate, a modify when the time is to be
    // changed. These two values make both saves carry 20260304154000, built from the date, hour
    // and minute below with 00 seconds.
    f.immediate = false;
    f.changeTime = true;
    f.date = QDate(2026, 3, 4);
    f.hour = QStringLiteral("15");
    f.minute = QStringLiteral("40");
    return f;
}

// The user's id and type code; the saves send type 5102 as 5.
const kv::courier::User kUser{QStringLiteral("agent01"), QStringLiteral("5102")};

} // namespace

class TstCourierOrder : public QObject
{
    Q_OBJECT
private slots:
    void newOrderValuesGolden()
    {
        // The third argument is the new order's status and lands at position 4. The form's own
        // status, 2001, is not in this list.
        const QStringList v = kv::courier::newOrderValues(fullForm(), kUser, QStringLiteral("4003"));
        const QString e;
        // The group comments count positions from 1, while the at() calls in the other tests count
        // from 0: position 52 is at(51).
        const QStringList want = {// 1-14
                                  "agent01", "5", "1006", "4003", "3", "S000004", "01012345678", "01012345678", e,
                                  "깨지기 쉬움", "N", e, "0", e,
                                  // 15-26
                                  "앱퀵", "서울특별시", "강남구", "역삼동", "역삼동 1-1", "101동202호", "테헤란로 1", e,
                                  "37.1", "127.1", e, "0",
                                  // 27-40
                                  "1000", "2", "1002", "7300", "200", "500", "0104", "0", "0", "2", "8000", "1", e, "N",
                                  // 41-52
                                  e, e, e, e, e, "D8", "D9", "도착빌딩", "D11", "D12", e, "20260304154000",
                                  // 53-67
                                  "서울특별시", "서초구", "서초동", "S8", "S9", "출발빌딩", "S11", "S12", "3층B",
                                  "0312223333", "출발메모", "025550001", "도착메모", "37.2", "127.2",
                                  // 68-74
                                  e, e, e, e, e, e, e};
        // Checked before the contents, so a value dropped from or added to the expected list is
        // reported as a wrong count rather than as a shifted comparison.
        QCOMPARE(want.size(), 74);
        QCOMPARE(v, want);
        // The text the server receives: every value followed by the separator.
        const auto text = kv::joinParams(v);
        // The join returns an optional, and a failed check leaves the test here, before the text
        // is dereferenced.
        QVERIFY(text.has_value());
        // 74 separators for 74 values, not 73: the last value has one after it too, and no value
        // brings a separator of its own.
        QCOMPARE(text->count(kv::kParamSep), 74);
        QVERIFY(text->endsWith(kv::kParamSep));
    }

    void modifyValuesGolden()
    {
        OrderForm f = fullForm();
        f.start.x.clear(); // a missing start coordinate marks the address as inexact
        const QStringList v = kv::courier::modifyValues(f, kUser);
        const QString e;
        // Positions differ from the new order's: the modify starts with the order number and has
        // no store. Position 25 is the address state, 3 here because of the cleared start x, which
        // also leaves position 62 empty. Position 38 is 2 where the new order has 1.
        const QStringList want = {
            // 1-16
            "Q2601000123", "agent01", "5", "HINT", "2001", "1006", "3", "01012345678", "01012345678", e, "깨지기 쉬움",
            "N", e, "0", e, e,
            // 17-26
            "서울특별시", "강남구", "역삼동", "역삼동 1-1", "101동202호", "테헤란로 1", "37.1", "127.1", "3", "0",
            // 27-41
            "1000", "2", "1002", "7300", "200", "500", "0104", "0", e, "2", "8000", "2", e, "N", "기본 8000",
            // 42-47
            "D8", "D9", "도착빌딩", "D11", "D12", "20260304154000",
            // 48-62
            "서울특별시", "서초구", "서초동", "S8", "S9", "출발빌딩", "S11", "S12", "3층B", "0312223333", "출발메모",
            "025550001", "도착메모", "37.2", e,
            // 63-69
            e, e, e, e, e, e, e};
        // Five values fewer than the new order, so an index from one list must not be reused for
        // the other without checking.
        QCOMPARE(want.size(), 69);
        QCOMPARE(v, want);
    }

    void orderTime_data()
    {
        QTest::addColumn<bool>("modify");
        QTest::addColumn<bool>("immediate");
        QTest::addColumn<bool>("changeTime");
        QTest::addColumn<QString>("want");
        QTest::newRow("new, immediate") << false << true << false << QString();
        QTest::newRow("new, reserved") << false << false << false << QStringLiteral("20260304154000");
        QTest::newRow("modify, time shown but not changed") << true << false << false << QString();
        // Immediate is set here and the time still goes out: a modify goes by changeTime alone.
        // The row above is the reverse case, not immediate but unchanged, and sends an empty time.
        QTest::newRow("modify, changed") << true << true << true << QStringLiteral("20260304154000");
    }
    void orderTime()
    {
        QFETCH(bool, modify);
        QFETCH(bool, immediate);
        QFETCH(bool, changeTime);
        QFETCH(QString, want);
        OrderForm f = fullForm();
        f.immediate = immediate;
        f.changeTime = changeTime;
        QCOMPARE(kv::courier::orderTimeText(f, modify), want);
        // The value sits at 52 of the new order and at 47 of the modify.
        const QStringList v = modify ? kv::courier::modifyValues(f, kUser)
                                     : kv::courier::newOrderValues(f, kUser, QStringLiteral("1001"));
        QCOMPARE(v.at(modify ? 46 : 51), want);
    }

    void payCodes_data()
    {
        QTest::addColumn<bool>("prepaid");
        QTest::addColumn<bool>("startPays");
        QTest::addColumn<bool>("card");
        QTest::addColumn<bool>("credit");
        QTest::addColumn<QString>("payer");
        QTest::addColumn<QString>("payType");
        // Payer codes: 1 destination, 2 prepaid, 3 start. Pay types: 1001 cash, 1002 card, 1004
        // credit. When two flags of a group are down, prepaid beats start and card beats credit.
        QTest::newRow("nothing down: destination, cash") << false << false << false << false << "1"
                                                         << "1001";
        QTest::newRow("start pays by card") << false << true << true << false << "3"
                                            << "1002";
        QTest::newRow("prepaid wins over start") << true << true << false << false << "2"
                                                 << "1001";
        QTest::newRow("credit") << false << false << false << true << "1"
                                << "1004";
        QTest::newRow("card wins over credit") << false << false << true << true << "1"
                                               << "1002";
    }
    void payCodes()
    {
        QFETCH(bool, prepaid);
        QFETCH(bool, startPays);
        QFETCH(bool, card);
        QFETCH(bool, credit);
        QFETCH(QString, payer);
        QFETCH(QString, payType);
        // Starts from an empty form, since the two codes depend on these four flags and need no
        // address or store.
        OrderForm f;
        f.prepaidDown = prepaid;
        f.startPaysDown = startPays;
        f.cardDown = card;
        f.creditDown = credit;
        const QStringList v = kv::courier::newOrderValues(f, kUser, QStringLiteral("1001"));
        QCOMPARE(v.at(27), payer);
        QCOMPARE(v.at(28), payType);
    }

    void buildingNamesCutAt100Bytes()
    {
        OrderForm f = fullForm();
        // The limit is in UTF-8 bytes but never splits a character: a syllable takes 3 bytes, so
        // 33 of them make 99 and a 34th would reach 102. The 120 one-byte letters of the start are
        // cut at exactly 100.
        f.dest.addr10 = QString(40, QChar(0xAC00)); // 120 bytes in UTF-8
        f.start.addr10 = QString(120, QLatin1Char('b'));
        f.notes = QString(200, QLatin1Char('n')); // other texts go as typed
        const QStringList n = kv::courier::newOrderValues(f, kUser, QStringLiteral("1001"));
        QCOMPARE(n.at(47), QString(33, QChar(0xAC00)));
        QCOMPARE(n.at(57), QString(100, QLatin1Char('b')));
        QCOMPARE(n.at(9).size(), 200);
        const QStringList m = kv::courier::modifyValues(f, kUser);
        // The same two building names in the modify list, at positions 44 and 53 instead of 48 and
        // 58.
        QCOMPARE(m.at(43), QString(33, QChar(0xAC00)));
        QCOMPARE(m.at(52), QString(100, QLatin1Char('b')));
    }

    void addressState_data()
    {
        QTest::addColumn<int>("cleared"); // which coordinate is empty: -1 none, 0..3 dest x, dest y, start y, start x
        QTest::addColumn<QString>("want");
        QTest::newRow("all present") << -1 << "1";
        QTest::newRow("destination x") << 0 << "3";
        QTest::newRow("destination y") << 1 << "3";
        QTest::newRow("start y") << 2 << "3";
        QTest::newRow("only start x") << 3 << "3";
    }
    void addressState()
    {
        QFETCH(int, cleared);
        QFETCH(QString, want);
        OrderForm f = fullForm();
        // The order must match the numbers in the cleared column. -1 is no index, hence the guard
        // below.
        QString *fields[] = {&f.dest.x, &f.dest.y, &f.start.y, &f.start.x};
        if (cleared >= 0)
            fields[cleared]->clear();
        QCOMPARE(kv::courier::modifyValues(f, kUser).at(24), want);
        // The state sent and the missing-coordinates answer must agree: one empty coordinate of
        // the four is enough for 3 and true.
        QCOMPARE(kv::courier::coordinatesMissing(f), cleared >= 0);
    }

    void checkInput_data()
    {
        QTest::addColumn<QString>("store");
        // The rows spell out qint64(0) because a test column takes only its exact type; a plain 0
        // would be an int.
        QTest::addColumn<qint64>("serviceFee");
        QTest::addColumn<qint64>("amount");
        QTest::addColumn<QString>("detail");    // the destination's detail address
        QTest::addColumn<QString>("startDong"); // the start's legal dong
        QTest::addColumn<QString>("destRoad");  // the destination's road-name address
        QTest::addColumn<int>("fault");
        // 100 syllables are 300 bytes in UTF-8 and still pass: the detail limit counts characters,
        // unlike the byte limit on building names.
        const QString hangul100(100, QChar(0xAC00));
        const QString none;
        const QString dong = QStringLiteral("역삼동");
        // Has neither a start dong nor a road address, so a destination detail alone is enough to
        // count as a place.
        QTest::newRow("valid") << "S000004" << qint64(0) << qint64(0) << hangul100 << none << none
                               << int(InputFault::None);
        // A store code has exactly 7 characters; this row and the next test one below and one
        // above.
        QTest::newRow("store of 6") << "S00004" << qint64(0) << qint64(0) << none << dong << none
                                    << int(InputFault::Store);
        QTest::newRow("store of 8") << "S0000044" << qint64(0) << qint64(0) << none << dong << none
                                    << int(InputFault::Store);
        // Everything is wrong in this row and the store is reported. The checks stop at the first
        // fault: store, then service fee, amount, and the places after those.
        QTest::newRow("store checked first")
            << "" << qint64(-1) << qint64(-1) << none << none << none << int(InputFault::Store);
        // The amount is negative as well, so this row also fixes that the service fee is checked
        // before it.
        QTest::newRow("negative service fee")
            << "S000004" << qint64(-1) << qint64(-5) << none << none << none << int(InputFault::ServiceFee);
        QTest::newRow("negative amount") << "S000004" << qint64(0) << qint64(-1) << none << none << none
                                         << int(InputFault::Amount);
        QTest::newRow("101 syllables") << "S000004" << qint64(0) << qint64(0) << hangul100 + QChar(0xAC00) << none
                                       << none << int(InputFault::Detail);
        // 104 characters as typed, 100 once the blanks at both ends are trimmed.
        QTest::newRow("blanks around do not count")
            << "S000004" << qint64(0) << qint64(0) << QStringLiteral("  ") + hangul100 + QStringLiteral("  ") << none
            << none << int(InputFault::None);
        // A blank page: neither a start nor a destination is no order.
        QTest::newRow("neither start nor destination")
            << "S000004" << qint64(0) << qint64(0) << none << none << none << int(InputFault::Places);
        QTest::newRow("blanks are no place") << "S000004" << qint64(0) << qint64(0) << QStringLiteral("  ")
                                             << QStringLiteral(" ") << none << int(InputFault::Places);
        QTest::newRow("start only") << "S000004" << qint64(0) << qint64(0) << none << dong << none
                                    << int(InputFault::None);
        QTest::newRow("destination road address only") << "S000004" << qint64(0) << qint64(0) << none << none
                                                       << QStringLiteral("테헤란로 1") << int(InputFault::None);
    }
    void checkInput()
    {
        QFETCH(QString, store);
        QFETCH(qint64, serviceFee);
        QFETCH(qint64, amount);
        QFETCH(QString, detail);
        QFETCH(QString, startDong);
        QFETCH(QString, destRoad);
        QFETCH(int, fault);
        OrderForm f;
        f.storeCode = store;
        f.serviceFee = serviceFee;
        f.amount = amount;
        f.dest.detail = detail;
        f.start.legalDong = startDong;
        f.destNewAddr = destRoad;
        QCOMPARE(int(kv::courier::checkInput(f)), fault);
        // A fault must have a message for the user, and a valid form must have none.
        QCOMPARE(kv::courier::inputFaultText(kv::courier::checkInput(f)).isEmpty(), fault == int(InputFault::None));
    }
};

// No widgets are created here, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TstCourierOrder)
#include "tst_courierorder.moc"
