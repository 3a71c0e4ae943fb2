// Saving a new order without the page: the input checks in their order, the derived values, the order
// request's values at the positions that matter, and the save against the test server: an accepted order
// joins the live list with its goods and confirmation; a refusal, a lost reply or an accepted answer
// without an order number leave nothing behind and send no goods.
#include "../intake_testkit.h"
#include "channel/outcome.h"
#include "intake/customer/customerlookup.h"
#include "intake/save/madeorder.h"
#include "intake/save/orderdetail.h"
#include "intake/save/ordersave.h"
#include "orders_seed.h"
#include "procs_intake_save.h"
#include "procs_orders.h"

#include "foundation/records/globals.h"
#include "foundation/records/records.h"
#include "foundation/text/params.h"

using namespace kv::intake;
using namespace intaketest;

// Qt Test keeps table columns as variants, so both enums must be known as meta types before
// addColumn and QFETCH can use them. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(kv::intake::CheckFocus)
Q_DECLARE_METATYPE(kv::intake::SaveOutcome)

namespace {

const QString kSep = QStringLiteral("\u2502");

// Answers the order request with an order number and throws on the procedure named.
class ThrowingCalls final : public ScriptedCalls
{
public:
    QString call(const QString &proc, const QString &type, const QString &params, int ms) override
    {
        // The base class gets the request first, so it has passed through there even when the
        // answer is then replaced by an exception. Its own reply is not used.
        ScriptedCalls::call(proc, type, params, ms);
        if (proc == throwOn)
            throw std::runtime_error("broken reply");
        // Each procedure that does not throw gets this same accepted answer, including goods and
        // confirmation. For the order request, OUT_VAL is the number of the new order.
        return QStringLiteral("{\"OUT_CODE\":\"1\",\"OUT_MSG\":\"\",\"OUT_VAL\":\"D2601000555\"}");
    }
    QString throwOn;
};

// Every write is refused unsent, as when no connection can be made.
class NotSentCalls final : public ScriptedCalls
{
public:
    // The base class is left out on purpose: a refused write must not appear among the sent
    // requests, and notSentKeepsThePageNew relies on that list staying empty.
    kv::Outcome write(const QString &, const QString &, const QString &, int) override
    {
        ++writes;
        return kv::Outcome::notSent(QStringLiteral("no connection"));
    }
    int writes = 0;
};

// The orders the server holds for a phone at a store.
QStringList ordersOf(Session &s, const QString &stNo, const QString &phone)
{
    // Reads the server's own data instead of asking through a request, so it adds nothing to the
    // request counts the tests check. The phone must be given as digits only, because it is
    // compared as stored.
    QStringList found;
    kvts::orders::withOrderGenerator(s.fx->data(), [&](kvts::orders::OrderGenerator &gen) {
        for (const kvts::orders::DemoOrder &o : gen.orders())
            if (o.tel == phone && o.store.code == stNo)
                found << o.ordNo;
    });
    return found;
}

// An input that passes every check, with amounts that agree: goods 12000 and fee 3000 make 15000.
// Each case of checks() spoils one thing in it, so a message can be traced to that one change.
OrderCheckInput validInput()
{
    OrderCheckInput in;
    in.stNo = QStringLiteral("S000001");
    in.shopType = QStringLiteral("1");
    in.phone = QStringLiteral("010-1234-5678");
    in.addr1 = QStringLiteral("서울특별시 강남구 역삼동 736-1");
    in.detail = QStringLiteral("아크플레이스 12층");
    in.stAddPrice = QStringLiteral("0");
    in.delFee = 3000;
    in.baseFee = QStringLiteral("3000");
    in.goods = 12000;
    in.amount = 15000;
    in.goodsNames = {QStringLiteral("치즈버거"), QStringLiteral("콜라")};
    return in;
}

// A filled delivery order for the values test and the saves. The texts are chosen to differ from
// each other where possible, so a value at a wrong position shows.
NewOrderInput deliveryOrder()
{
    NewOrderInput in;
    in.userId = QStringLiteral("agent01");
    in.userKind = QStringLiteral("5");
    in.status = QStringLiteral("1001");
    in.ordPath = QStringLiteral("1");
    in.stNo = QStringLiteral("S000001");
    in.shopType = QStringLiteral("1");
    in.stAppName = QStringLiteral("데모치킨");
    in.stDvryType = QStringLiteral("1001");
    // Typed with a blank and a dash on purpose. The request and the stored order carry
    // 01012345678.
    in.phone = QStringLiteral("010 1234-5678");
    in.custName = QStringLiteral("김민수");
    in.etc = QStringLiteral("문 앞에 두세요");
    in.area1 = QStringLiteral("서울특별시");
    in.area2 = QStringLiteral("강남구");
    in.addr1Hint = QStringLiteral("역삼동");
    in.addrOld = QStringLiteral("서울특별시 강남구 역삼동 736-1");
    in.addrNew = QStringLiteral("서울특별시 강남구 테헤란로 142");
    in.detail = QStringLiteral("아크플레이스 12층");
    // The third part is 101 syllables of three bytes each, 303 in all. It must come out cut to 33
    // syllables, which is 99 bytes, as one more would make 102.
    in.addr8to12 = {QStringLiteral("a8"), QStringLiteral("a9"), QString(101, QChar(0xAC00)), QStringLiteral("a11"),
                    QStringLiteral("a12")};
    in.mapX = QStringLiteral("127.0330");
    in.mapY = QStringLiteral("37.4995");
    in.goods = 12000;
    in.discount = 1000;
    in.amount = 14500;
    in.prepaid = 0;
    in.service = 500;
    in.cup = 500;
    in.delFee = 3000;
    in.dvryType = QStringLiteral("2001");
    in.lockSeconds = QStringLiteral("90");
    in.delCnt = QStringLiteral("1");
    in.waitMinutes = 20;
    // Added to the fixed time below for a takeout order: 11:50 plus 30 minutes gives the 12:20
    // expected in the request.
    in.takeoutMinutes = 30;
    in.readLead = QStringLiteral("20");
    in.summary = QStringLiteral("치즈버거외 1건");
    // The blanks at both ends must be gone when the memo reaches position 68.
    in.cuMemo = QStringLiteral(" 고객 메모 ");
    in.now = QDateTime(QDate(2026, 3, 4), QTime(11, 50, 0));
    return in;
}

} // namespace

// The first tests look at the checks and derived values alone. The later ones run saveNewOrder,
// either against the test server of a Session, where the stored rows and received requests can be
// counted, or against scripted calls without a server. Boxes and log lines are collected by the
// calls object, with "E:" or "I:" in front of a box text.
class TstOrderSave : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { qRegisterMetaType<CheckFocus>(); }

    // Each row names the field to spoil, its value, and the whole expected result: message, field
    // to focus and the value to put back. An empty message stands for an input that must pass.
    void checks_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::addColumn<CheckFocus>("focus");
        QTest::addColumn<qint64>("reset");
        QTest::newRow("all good") << QString() << QString() << QString() << CheckFocus::None << qint64(0);
        // The store comes first: the missing phone is not reported before it.
        QTest::newRow("store of 6") << "stNo"
                                    << "S00001"
                                    << "가맹점을 선택해야 합니다." << CheckFocus::StoreList << qint64(0);
        // A store number has exactly seven characters here, as in S000001. Six and eight are both
        // turned down with the same message, so a test for a minimum length would not do.
        QTest::newRow("store of 8") << "stNo"
                                    << "S0000011"
                                    << "가맹점을 선택해야 합니다." << CheckFocus::StoreList << qint64(0);
        QTest::newRow("blank phone") << "phone"
                                     << "  "
                                     << "고객 전화번호가 없습니다" << CheckFocus::Phone << qint64(0);
        QTest::newRow("no address") << "addr1"
                                    << ""
                                    << "고객 주소가 없습니다" << CheckFocus::Address << qint64(0);
        QTest::newRow("no detail") << "detail"
                                   << " "
                                   << "고객 상세주소가 없습니다" << CheckFocus::Detail << qint64(0);
        // A takeout order is sent without a detail address: none is asked for.
        QTest::newRow("takeout without a detail")
            << "takeout detail" << QString() << QString() << CheckFocus::None << qint64(0);
        // The order was loaded with a support of 1000 and the user typed 500. The result hands
        // back 1000 so that the page can restore the lowest amount allowed.
        QTest::newRow("support below loaded")
            << "addPrice"
            << "500"
            << "총판 지원금은 1000원 보다 낮은 금액으로 수정 할 수 없습니다" << CheckFocus::AddPrice << qint64(1000);
        // The fee of the valid input is 3000 and the store's extra charge is now 4000. The value
        // to put back is the charge, since the fee may not be lower.
        QTest::newRow("fee below store support")
            << "stAddPrice"
            << "4000"
            << "배달료는 추가요금4000원 보다 낮은 금액으로 수정 할 수 없습니다" << CheckFocus::DelFee << qint64(4000);
        QTest::newRow("negative base fee") << "baseFee"
                                           << "-1"
                                           << "배달료는 0원 이상이어야 합니다." << CheckFocus::BaseFee << qint64(0);
        // The base fee may hold a text in place of a number, and then the check for a negative fee
        // does not apply. Treating it as an error would block orders whose fee is settled later.
        QTest::newRow("base fee that is no number") << "baseFee"
                                                    << "배차후결정" << QString() << CheckFocus::None << qint64(0);
        QTest::newRow("negative goods") << "goods"
                                        << "-1"
                                        << "상품금액은 0원 이상이어야 합니다." << CheckFocus::GoodsAmount << qint64(0);
        QTest::newRow("negative discount") << "discount"
                                           << "-1"
                                           << "할인가는 0원 이상이어야 합니다." << CheckFocus::Discount << qint64(0);
        QTest::newRow("negative service") << "service"
                                          << "-1"
                                          << "봉사료는 0원 이상이어야 합니다." << CheckFocus::Service << qint64(0);
        // A negative amount is refused like the others, but without a field to focus.
        QTest::newRow("negative amount") << "amount"
                                         << "-1"
                                         << "받을금액은 0원 이상이어야 합니다." << CheckFocus::None << qint64(0);
        // 100 syllables take 300 bytes in UTF-8, which is exactly the limit and still allowed. The
        // next case has one syllable more and 303 bytes.
        QTest::newRow("detail of 100 syllables")
            << "detail" << QString(100, QChar(0xAC00)) << QString() << CheckFocus::None << qint64(0);
        QTest::newRow("detail of 101 syllables")
            << "detail" << QString(101, QChar(0xAC00))
            << "상세주소는 최대 300(한글 100글자) 입니다.\r\n입력하신 상세주소의 길이는 303 입니다." << CheckFocus::None
            << qint64(0);
        // A name of blanks alone counts as missing. The value goes to the second goods line, so
        // the result must point to index 1.
        QTest::newRow("nameless goods line") << "goodsNames"
                                             << " "
                                             << "상품명이 없는 상품이 있습니다." << CheckFocus::GoodsLine << qint64(0);
    }
    void checks()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, message);
        QFETCH(CheckFocus, focus);
        QFETCH(qint64, reset);
        OrderCheckInput in = validInput();
        if (field == QLatin1String("stNo")) {
            in.stNo = value;
            // Spoils a second thing as well: with the phone gone too, the store message proves
            // that the store is checked first.
            in.phone.clear();
        } else if (field == QLatin1String("phone")) {
            in.phone = value;
        } else if (field == QLatin1String("addr1")) {
            in.addr1 = value;
        } else if (field == QLatin1String("detail")) {
            in.detail = value;
        } else if (field == QLatin1String("takeout detail")) {
            // Turning delivery off alone would leave a fee on a takeout order. Fee, base fee and
            // amount are changed along with it, so the empty detail is the one thing left that
            // could be refused.
            in.delivery = false;
            in.delFee = 0;
            in.baseFee = QStringLiteral("0");
            in.amount = in.goods;
            in.detail = value;
        } else if (field == QLatin1String("addPrice")) {
            // The typed text, its number, the loaded amount and the visibility are separate
            // inputs. All four are set so that the comparison with the loaded amount takes place.
            in.addPriceText = value;
            in.addPrice = value.toLongLong();
            in.addPriceTag = 1000;
            in.addPriceVisible = true;
        } else if (field == QLatin1String("stAddPrice")) {
            in.stAddPrice = value;
        } else if (field == QLatin1String("baseFee")) {
            in.baseFee = value;
        } else if (field == QLatin1String("goods")) {
            in.goods = value.toLongLong();
        } else if (field == QLatin1String("discount")) {
            in.discount = value.toLongLong();
        } else if (field == QLatin1String("service")) {
            in.service = value.toLongLong();
        } else if (field == QLatin1String("amount")) {
            in.amount = value.toLongLong();
        } else if (field == QLatin1String("goodsNames")) {
            in.goodsNames[1] = value;
        }
        const OrderCheckResult r = checkOrderInput(in);
        // The flag and the message must agree: an input is good exactly when there is no message.
        QCOMPARE(r.ok, message.isEmpty());
        QCOMPARE(r.message, message);
        QCOMPARE(r.focus, focus);
        QCOMPARE(r.resetValue, reset);
        // The line index has a meaning for this focus alone, so it is not compared in the other
        // cases.
        if (focus == CheckFocus::GoodsLine)
            QCOMPARE(r.goodsLine, 1);
    }

    void derivedTexts()
    {
        // The phone: blanks and dashes go, only digits stay.
        QCOMPARE(phoneDigits(QStringLiteral(" 010 - 1234-5678 ")), QStringLiteral("01012345678"));
        // Brackets and the # sign go as well. The leading zero stays because the result is a text
        // and not a number.
        QCOMPARE(phoneDigits(QStringLiteral("(02)555-0001#")), QStringLiteral("025550001"));
        // The detail address kept from a loaded order.
        QCOMPARE(checkChangeDetailAddr(QString(), QStringLiteral("2층")), QStringLiteral("2층"));
        // Both sides are compared without their outer blanks. An empty result means the address is
        // unchanged, and the order then goes out with an empty detail, as the case "keptDetail"
        // shows.
        QCOMPARE(checkChangeDetailAddr(QStringLiteral(" 2층"), QStringLiteral("2층 ")), QString());
        QCOMPARE(checkChangeDetailAddr(QStringLiteral("2층"), QStringLiteral("3층")), QStringLiteral("3층"));
        // Order type by store type and service kind.
        QCOMPARE(newOrderType(QStringLiteral("1"), true), QStringLiteral("1001"));
        QCOMPARE(newOrderType(QStringLiteral("1"), false), QStringLiteral("1002"));
        // Store type 7 gives the same-day order type 1009, the same number that selects the
        // same-day detail procedure.
        QCOMPARE(newOrderType(QStringLiteral("7"), true), QStringLiteral("1009"));
        QCOMPARE(newOrderType(QStringLiteral("2"), true), QStringLiteral("1003"));
        // The exact lock seconds only while the combo shows the item chosen for them.
        QCOMPARE(lockSecondsText(3, 3, 75, QStringLiteral("60")), QStringLiteral("75"));
        // The combo has moved from item 3 to item 4, so the kept 75 seconds no longer apply and
        // the text of the new item counts.
        QCOMPARE(lockSecondsText(4, 3, 75, QStringLiteral("120")), QStringLiteral("120"));
    }

    // The summary is the first name, followed by the number of the other lines when there are
    // some. Three lines therefore give the first name and 2.
    void summary_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no goods") << QStringList() << QString();
        QTest::newRow("one line") << QStringList{"치즈버거"} << QStringLiteral("치즈버거");
        QTest::newRow("three lines") << QStringList{"치즈버거", "콜라", "감자"} << QStringLiteral("치즈버거외 2건");
        // 40 syllables are 120 bytes: the summary is cut between characters at 100 bytes.
        QTest::newRow("long name") << QStringList{QString(40, QChar(0xAC00)), "콜라"} << QString(33, QChar(0xAC00));
    }
    void summary()
    {
        QFETCH(QStringList, names);
        QFETCH(QString, expected);
        QList<BasketLine> lines;
        for (const QString &n : names) {
            BasketLine l;
            l.name = n;
            lines << l;
        }
        QCOMPARE(goodsSummary(lines), expected);
        // The limit is in bytes and not in characters. For the long name, 33 syllables are 99
        // bytes, and the count of other lines no longer fits.
        QVERIFY(goodsSummary(lines).toUtf8().size() <= 100);
    }

    void orderValues_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("expectedAt"); // "position=value", 1-based
        // Values are checked by position because the server reads them by position. The count is
        // checked too: 74 for a normal order, 40 for a same-day one. One value added or left out
        // in the middle would move all later ones.
        QTest::newRow("delivery, card") << "delivery" << 74
                                        << QStringList{"1=agent01",
                                                       "2=5",
                                                       "3=1001",
                                                       "4=1001",
                                                       "5=1",
                                                       "6=S000001",
                                                       "7=01012345678",
                                                       "8=01012345678",
                                                       "9=",
                                                       "10=문 앞에 두세요",
                                                       "11=N",
                                                       "12=",
                                                       "13=20",
                                                       "14=",
                                                       "15=데모치킨",
                                                       "16=서울특별시",
                                                       "17=강남구",
                                                       "18=역삼동",
                                                       "19=서울특별시 강남구 역삼동 736-1",
                                                       "20=아크플레이스 12층",
                                                       "21=서울특별시 강남구 테헤란로 142",
                                                       "23=37.4995",
                                                       "24=127.0330",
                                                       "26=12000",
                                                       "27=1000",
                                                       "28=1",
                                                       "29=1002",
                                                       "30=14500",
                                                       "31=0",
                                                       "32=500",
                                                       "33=2001",
                                                       "34=90",
                                                       "35=0",
                                                       "36=2",
                                                       "37=3000",
                                                       "38=1",
                                                       "39=치즈버거외 1건",
                                                       "40=Y",
                                                       "46=a8",
                                                       "47=a9",
                                                       "49=a11",
                                                       "50=a12",
                                                       "68=고객 메모",
                                                       "72=500",
                                                       "74="};
        // The ready time at 12 is the order time plus the takeout minutes: 11:50:00 and 30 minutes
        // make 122000. The positions not listed here are left to the delivery case.
        QTest::newRow("takeout, cash") << "takeout" << 74
                                       << QStringList{"3=1002",  "11=Y", "12=20260304122000", "14=20", "29=1001",
                                                      "33=1001", "40=N"};
        // Cash is switched on as well in this case, but prepaid wins: position 28 becomes 2 and
        // the payment kind at 29 stays empty.
        QTest::newRow("prepaid") << "prepaid" << 74 << QStringList{"28=2", "29="};
        // The same-day request has its own order of values, not a shortened form of the other. The
        // delivery fee, for example, stands at 36 here and at 37 in a normal order, and the second
        // phone is left empty.
        QTest::newRow("same day") << "sameday" << 40
                                  << QStringList{"3=1009",
                                                 "4=6101",
                                                 "7=01012345678",
                                                 "8=",
                                                 "9=김민수",
                                                 "10=문 앞에 두세요",
                                                 "11=서울특별시",
                                                 "13=역삼동",
                                                 "15=아크플레이스 12층",
                                                 "18=a8",
                                                 "23=37.4995",
                                                 "24=127.0330",
                                                 "25=1",
                                                 "26=12000",
                                                 "28=2",
                                                 "29=1001",
                                                 "30=14500",
                                                 "31=500",
                                                 "32=2001",
                                                 "33=90",
                                                 "35=2",
                                                 "36=3000",
                                                 "38=치즈버거외 1건",
                                                 "40="};
        // The address kept from loading differs by a trailing blank alone. It counts as unchanged,
        // so position 20 is sent empty.
        QTest::newRow("detail unchanged from the loaded order") << "keptDetail" << 74 << QStringList{"20="};
    }
    void orderValues()
    {
        QFETCH(QString, kind);
        QFETCH(int, count);
        QFETCH(QStringList, expectedAt);
        NewOrderInput in = deliveryOrder();
        // Set for all kinds before the changes of the single case, so it holds for normal, takeout
        // and same-day orders alike.
        in.readyAfterDispatch = true;
        if (kind == QLatin1String("takeout")) {
            in.delivery = false;
            in.cashPayed = true;
        } else if (kind == QLatin1String("prepaid")) {
            in.prePayed = true;
            in.cashPayed = true;
        } else if (kind == QLatin1String("sameday")) {
            in.shopType = QStringLiteral("7");
            in.status = QStringLiteral("6101");
        } else if (kind == QLatin1String("keptDetail")) {
            in.detailKept = QStringLiteral("아크플레이스 12층 ");
        }
        const QStringList v = newOrderValues(in);
        QCOMPARE(v.size(), count);
        // The store type decides both the layout and the procedure. The two must match, because 40
        // values sent to the normal procedure would be read at the wrong positions.
        QCOMPARE(newOrderProc(in.shopType), count == 40 ? kSameDayNewOrderProc : kNewOrderProc);
        for (const QString &e : expectedAt) {
            // The text before the first "=" is the position, counted from 1, hence the step down
            // by one for the list. The part after it may be empty, as in "9=", which asks for an
            // empty value.
            const int at = e.section(QLatin1Char('='), 0, 0).toInt();
            QCOMPARE(v.at(at - 1), e.section(QLatin1Char('='), 1));
        }
        // The tenth address part is cut to 100 bytes (33 syllables).
        QCOMPARE(v.at(count == 40 ? 19 : 47), QString(33, QChar(0xAC00)));
    }

    // Follows one accepted order from the request to the server's data. The reply gives the
    // number, the goods and the add-on are sent under that number, and the confirmation comes
    // last.
    void acceptedOrderJoinsTheLiveList()
    {
        Session s;
        QVERIFY(s.connected);
        RecordingCalls calls;
        BasketLine line;
        line.code = QStringLiteral("00001");
        line.name = line.ownName = QStringLiteral("메뉴 1-1");
        line.unitPrice = 9000;
        line.quantity = 2;
        // The deposit is included in the unit price of 9000. The server must get the price without
        // it, which is why 8500 is expected in the stored goods line.
        line.cupDeposit = 500;
        BasketLine add;
        add.code = QStringLiteral("A1");
        add.unitPrice = 1000;
        line.addOns << add;
        NewOrderInput in = deliveryOrder();
        // The order's own values go in ready-made, while the goods are passed as basket lines:
        // their requests cannot be built before the order number is known.
        const SaveResult r =
            saveNewOrder(calls, kNewOrderProc, newOrderValues(in), SavedOrder{in.stNo, in.userId, {}, false}, {line});
        QCOMPARE(r.outcome, SaveOutcome::Accepted);
        QVERIFY(r.complete);
        QVERIFY(r.ordNo.startsWith(QStringLiteral("D26")));
        QVERIFY2(calls.boxes.isEmpty(), qPrintable(calls.boxes.join(QLatin1Char('\n'))));
        // The order as the live list carries it.
        bool onList = false;
        kvts::orders::withOrderGenerator(s.fx->data(), [&](kvts::orders::OrderGenerator &gen) {
            const kvts::orders::DemoOrder *o = gen.order(r.ordNo);
            // Inside the lambda a failed check leaves the lambda and not the test. The flag then
            // stays false, so the check after the block ends the test.
            QVERIFY(o);
            QCOMPARE(o->store.code, QStringLiteral("S000001"));
            QCOMPARE(o->tel, QStringLiteral("01012345678"));
            QCOMPARE(o->address, QStringLiteral("서울특별시 강남구 역삼동 736-1"));
            QCOMPARE(o->addrDetail, QStringLiteral("아크플레이스 12층"));
            QCOMPARE(o->takeoutYn, QStringLiteral("N"));
            QCOMPARE(o->amount, 12000);
            QCOMPARE(o->fee, 3000);
            // Having the order by its number is not enough. It must also be among the live ones,
            // since that is where the board takes its orders from.
            for (const kvts::orders::DemoOrder *l : gen.live({}))
                onList = onList || l->ordNo == r.ordNo;
        });
        QVERIFY(onList);
        // Its goods line, add-on (with the line's number) and confirmation in that order.
        const auto goods = s.fx->data().rows(kvts::intakesave::kGoodsLines);
        QCOMPARE(goods.size(), 1);
        QCOMPARE(goods.first().value(0), r.ordNo);
        // Skips the first six values and compares the next four. The quantity is 2 and the price
        // is 9000 - 500 = 8500.
        QCOMPARE(goods.first().mid(2 + 4, 4), (QStringList{"2", "N", "8500", "8500"}));
        const auto addOns = s.fx->data().rows(kvts::intakesave::kAddOnLines);
        QCOMPARE(addOns.size(), 1);
        // The add-on is stored with the number of its goods line, which is what lets the detail
        // reply put it back under that line.
        QCOMPARE(addOns.first().value(1), goods.first().value(1));
        QCOMPARE(s.fx->data().rows(kvts::intakesave::kConfirmed), (QList<QStringList>{{r.ordNo}}));
        QStringList order;
        for (const kvts::Request &q : s.fx->requests())
            order << q.procedure;
        // The complete list is compared, so an extra, repeated or misplaced request fails as well.
        // A confirmation sent before the goods would confirm an order that is still empty.
        QCOMPARE(order, (QStringList{kNewOrderProc, kGoodsLineProc, kAddOnLineProc, kOrderConfirmProc}));
    }

    void unsavedOrderSendsNoGoods_data()
    {
        QTest::addColumn<QString>("reply"); // empty: the connection drops before a reply
        QTest::addColumn<SaveOutcome>("outcome");
        QTest::addColumn<QString>("box");
        // A refusal is a definite answer: nothing was created, and the box shows the server's code
        // and text. The other cases leave it open whether an order exists, so they show no box
        // here.
        QTest::newRow("refused") << QStringLiteral("{\"OUT_CODE\":\"-2\",\"OUT_MSG\":\"영업 종료\",\"OUT_VAL\":\"\"}")
                                 << SaveOutcome::Refused << QStringLiteral("I:-2 영업 종료");
        // Accepted without its number: the order may exist; settled as a lost reply, never pressed again into a
        // second order.
        QTest::newRow("accepted without a number")
            << QStringLiteral("{\"OUT_CODE\":\"1\",\"OUT_MSG\":\"확인 요망\",\"OUT_VAL\":\"\"}") << SaveOutcome::Lost
            << QString();
        // A lost reply: the order may exist. No goods, no confirmation, never a second request; the telling
        // is the watch's, once it has read again (lostReplyIsSettledByTheReading).
        QTest::newRow("no reply") << QString() << SaveOutcome::Lost << QString();
        // The server stores the order and then sends a reply that cannot be read. To the client
        // this looks like the dropped connection, and it must end the same way.
        QTest::newRow("applied, reply lost") << QStringLiteral("applied") << SaveOutcome::Lost << QString();
    }
    void unsavedOrderSendsNoGoods()
    {
        QFETCH(QString, reply);
        QFETCH(SaveOutcome, outcome);
        QFETCH(QString, box);
        Session s;
        QVERIFY(s.connected);
        // The column stands for three things: empty drops the connection, the word "applied"
        // stores the order and spoils the reply, and any other text is sent as the reply itself.
        if (reply.isEmpty())
            s.fx->scriptFault(kNewOrderProc, kvts::Fault::dropBeforeReply());
        else if (reply == QLatin1String("applied"))
            s.fx->scriptFault(kNewOrderProc, kvts::Fault::appliedThenGarbage());
        else
            s.fx->scriptReply(kNewOrderProc, kvts::Reply::single(reply));
        RecordingCalls calls;
        BasketLine line;
        line.code = QStringLiteral("00001");
        line.name = QStringLiteral("메뉴 1-1");
        const NewOrderInput in = deliveryOrder();
        const SaveResult r =
            saveNewOrder(calls, kNewOrderProc, newOrderValues(in), SavedOrder{in.stNo, in.userId, {}, false}, {line});
        QCOMPARE(r.outcome, outcome);
        QVERIFY(r.ordNo.isEmpty());
        QCOMPARE(s.fx->requests().size(), 1); // no goods line, no confirmation
        QCOMPARE(calls.boxes, box.isEmpty() ? QStringList() : QStringList{box});
        QVERIFY(!calls.logs.isEmpty());
        // Without the order number neither goods nor confirmation could be sent, so both are
        // reported as not saved. The page needs this to carry the goods over once the order is
        // found.
        if (outcome == SaveOutcome::Lost) {
            QCOMPARE(r.unsavedParts, kUnsavedGoodsAndConfirmation);
            QVERIFY(r.goodsUnsaved);
        }
        if (outcome == SaveOutcome::Lost)
            QVERIFY2(calls.logs.first().startsWith(kNewOrderProc + QStringLiteral(" outcome unknown")),
                     qPrintable(calls.logs.first()));
    }

    void acceptedWithRowsIsSaved()
    {
        // The server created the order and says so with rows: the order keeps its number and its goods,
        // so a second click cannot create it twice.
        Session s;
        QVERIFY(s.connected);
        // Makes the test server answer the save with rows. The form of the reply must not decide
        // whether the order counts as accepted.
        s.fx->data().setValue(kvts::intakesave::kSaveRowsValue, QStringLiteral("1"));
        RecordingCalls calls;
        const NewOrderInput in = deliveryOrder();
        const SaveResult r =
            saveNewOrder(calls, kNewOrderProc, newOrderValues(in), SavedOrder{in.stNo, in.userId, {}, false}, {});
        QCOMPARE(r.outcome, SaveOutcome::Accepted);
        QVERIFY(!r.ordNo.isEmpty());
        // The basket is empty, and one goods request still goes out. It is the counterpart of the
        // "no goods" row that the detail reply leaves out when it stands alone.
        QCOMPARE(s.fx->requests(kGoodsLineProc).size(), 1); // the placeholder line
        QCOMPARE(s.fx->requests(kOrderConfirmProc).size(), 1);
    }

    // A refused goods line does not undo the order. The save goes on with the next line and the
    // confirmation, ends as accepted but not complete, and one box names the order and the line.
    void refusedGoodsLineTellsTheUser()
    {
        Session s;
        QVERIFY(s.connected);
        // The refusal answers one request, the one for the first line. The second line reaches the
        // server's normal handling and is the single row stored.
        s.fx->scriptReply(kGoodsLineProc, kvts::Reply::result(QStringLiteral("0"), QStringLiteral("품절")));
        RecordingCalls calls;
        BasketLine a, b;
        a.code = QStringLiteral("00001");
        a.name = QStringLiteral("메뉴 1-1");
        b.code = QStringLiteral("00002");
        b.name = QStringLiteral("메뉴 1-2");
        const NewOrderInput in = deliveryOrder();
        const SaveResult r =
            saveNewOrder(calls, kNewOrderProc, newOrderValues(in), SavedOrder{in.stNo, in.userId, {}, false}, {a, b});
        QCOMPARE(r.outcome, SaveOutcome::Accepted);
        QVERIFY(!r.complete);
        QCOMPARE(s.fx->data().rows(kvts::intakesave::kGoodsLines).size(), 1); // the second line still went out
        QCOMPARE(calls.boxes.size(), 1);
        QVERIFY(calls.boxes.first().contains(r.ordNo));
        QVERIFY(calls.boxes.first().contains(QStringLiteral("메뉴 1-1 : 품절"))); // with the server's text
        // A refusal is a known outcome. The text for an unknown one would tell the user to doubt
        // something the server has clearly answered.
        QVERIFY(!calls.boxes.first().contains(kv::unknownOutcomeText()));
        QCOMPARE(s.fx->requests(kOrderConfirmProc).size(), 1);
        QCOMPARE(s.fx->requests(kOrderDetailProc).size(), 0); // a refusal is no reason to read again
    }

    // The order taken and a goods line's reply lost after the server stored it: the line is not sent again,
    // the confirmation still goes, the lost line is named as of unknown outcome, and the save stops as Lost
    // with the order's number and its goods as not known saved (the page's watch takes it from there).
    void lostGoodsLineStopsTheSaveAsLost_data()
    {
        // In all three faults the server stores the line first. What differs is the end of the
        // reply: none at all, unreadable, or cut off halfway.
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("confirmationLost");
        QTest::newRow("dropped") << "drop" << false;
        QTest::newRow("garbage") << "garbage" << false;
        QTest::newRow("half") << "half" << false;
        QTest::newRow("confirmation lost too") << "drop" << true;
    }
    void lostGoodsLineStopsTheSaveAsLost()
    {
        QFETCH(QString, fault);
        QFETCH(bool, confirmationLost);
        Session s;
        QVERIFY(s.connected);
        // The fault hits the first goods request, so line a is in doubt while line b gets its
        // normal answer.
        s.fx->scriptFault(kGoodsLineProc, fault == QLatin1String("drop")      ? kvts::Fault::appliedThenDrop()
                                          : fault == QLatin1String("garbage") ? kvts::Fault::appliedThenGarbage()
                                                                              : kvts::Fault::appliedThenHalf());
        if (confirmationLost)
            s.fx->scriptFault(kOrderConfirmProc, kvts::Fault::appliedThenDrop());
        RecordingCalls calls;
        BasketLine a, b;
        a.code = QStringLiteral("00001");
        a.name = QStringLiteral("메뉴 1-1");
        b.code = QStringLiteral("00002");
        b.name = QStringLiteral("메뉴 1-2");
        const NewOrderInput in = deliveryOrder();
        const SaveResult r =
            saveNewOrder(calls, kNewOrderProc, newOrderValues(in), SavedOrder{in.stNo, in.userId, {}, false}, {a, b});
        QCOMPARE(r.outcome, SaveOutcome::Lost);
        QVERIFY(!r.ordNo.isEmpty());
        QVERIFY(!r.complete);
        QVERIFY(r.goodsUnsaved);
        // The parts that are not known saved add up: the goods alone, or goods and confirmation
        // when both replies were lost.
        QCOMPARE(r.unsavedParts, confirmationLost ? kUnsavedGoodsAndConfirmation : kUnsavedGoods);
        // Each line went out once and the server holds each once.
        QCOMPARE(s.fx->requests(kGoodsLineProc).size(), 2);
        // Two stored rows show that the lost line did arrive. Sending it again would have put it
        // into the order twice.
        QCOMPARE(s.fx->data().rows(kvts::intakesave::kGoodsLines).size(), 2);
        QCOMPARE(s.fx->requests(kOrderConfirmProc).size(), 1);
        QCOMPARE(s.fx->requests(kOrderDetailProc).size(), 0); // the modify page's load reads the order again
        // The lost line is named as of unknown outcome; the unknown outcome itself is the watch's to tell.
        QCOMPARE(calls.boxes, QStringList{QStringLiteral("E:") + goodsNotSavedText(r.ordNo, {}, {a.name})});
    }

    // The order taken with its goods and the confirmation's reply lost: the save stops as Lost with the
    // order's number, its goods saved, and the confirmation not sent again.
    void lostConfirmationStopsTheSaveAsLost()
    {
        Session s;
        QVERIFY(s.connected);
        s.fx->scriptFault(kOrderConfirmProc, kvts::Fault::appliedThenDrop());
        RecordingCalls calls;
        const NewOrderInput in = deliveryOrder();
        const SaveResult r =
            saveNewOrder(calls, kNewOrderProc, newOrderValues(in), SavedOrder{in.stNo, in.userId, {}, false}, {});
        QCOMPARE(r.outcome, SaveOutcome::Lost);
        QVERIFY(!r.ordNo.isEmpty());
        QVERIFY(!r.complete);
        // The goods were answered, so they must not be carried over to the found order, where they
        // would be added a second time.
        QVERIFY(!r.goodsUnsaved);
        QCOMPARE(r.unsavedParts, kUnsavedConfirmation);
        QCOMPARE(s.fx->requests(kOrderConfirmProc).size(), 1);
        // No box appears although the outcome is Lost. Telling the user is left to the watch,
        // which knows more once it has settled the order.
        QVERIFY(calls.boxes.isEmpty());
        QVERIFY2(calls.logs.last().startsWith(kOrderConfirmProc + QStringLiteral(" outcome unknown")),
                 qPrintable(calls.logs.last()));
    }

    // A reply lost on any request of the save: the watch finds the one order the server holds (reading the
    // caller's orders when the number never came), the page becomes it with the goods when they are not known
    // saved, and one box that waits tells the unknown outcome and what was not saved.
    void lostReplyBecomesTheServersOrder_data()
    {
        QTest::addColumn<QString>("lostProc");
        QTest::addColumn<bool>("goodsCarried");
        QTest::addColumn<QString>("parts");
        // The orders of the phone have to be read just when the order request itself was lost. In
        // the other cases the number is already known and no lookup is made.
        QTest::addColumn<int>("lookups");
        QTest::newRow("order") << kNewOrderProc << true << kUnsavedGoodsAndConfirmation << 1;
        QTest::newRow("goods line") << kGoodsLineProc << true << kUnsavedGoods << 0;
        QTest::newRow("confirmation") << kOrderConfirmProc << false << kUnsavedConfirmation << 0;
    }
    void lostReplyBecomesTheServersOrder()
    {
        QFETCH(QString, lostProc);
        QFETCH(bool, goodsCarried);
        QFETCH(QString, parts);
        QFETCH(int, lookups);
        Session s;
        QVERIFY(s.connected);
        // The server carries out the request and the connection then drops, so an order exists in
        // each case, and the question is whether the client finds it.
        s.fx->scriptFault(lostProc, kvts::Fault::appliedThenDrop());
        RecordingCalls calls;
        BasketLine line;
        line.code = QStringLiteral("00001");
        line.name = QStringLiteral("메뉴 1-1");
        const NewOrderInput in = deliveryOrder();
        const SaveResult r =
            saveNewOrder(calls, kNewOrderProc, newOrderValues(in), SavedOrder{in.stNo, in.userId, {}, false}, {line});
        QCOMPARE(r.outcome, SaveOutcome::Lost);
        QStringList became;
        MadeOrderWatch watch;
        // Stands in for the page. It notes the order it was given and whether the goods come
        // along, and returns true to say that the page has become that order.
        const auto become = [&became](const MadeOrder &o, bool goods) {
            became << o.ordNo + (goods ? QStringLiteral(" +goods") : QString());
            return true;
        };
        const MadeOrderQuery query{kCustomerLookupCallType, in.stNo, in.phone, s.clock.now(), {}};
        // The watch gets the search for the order together with what the save already knows: the
        // number, if one came, the parts not saved and whether the goods are among them. It
        // returns true when the matter is settled.
        QVERIFY(watch.lost(
            calls, {query, r.ordNo, {r.ordNo, in.status, QStringLiteral("1001")}, r.unsavedParts, r.goodsUnsaved},
            become));
        QVERIFY(!watch.due());
        const QStringList held = ordersOf(s, in.stNo, QStringLiteral("01012345678"));
        // One order for this phone shows that settling the lost reply did not create another one.
        QCOMPARE(held.size(), 1);
        QCOMPARE(became, QStringList{held.first() + (goodsCarried ? QStringLiteral(" +goods") : QString())});
        QCOMPARE(s.fx->requests(kCustomerLookupProc).size(), lookups);
        QCOMPARE(s.fx->requests(kNewOrderProc).size(), 1);
        // The last box is taken because a lost goods line has already shown a box of its own
        // during the save.
        QCOMPARE(calls.boxes.last(), QStringLiteral("E:") + kv::unknownOutcomeText() + QStringLiteral("\n\n") +
                                         madeOrderFoundText(held.first(), parts));
    }

    // The reading decides after a lost order reply: the one order made since the press (not one listed
    // before it, not one of before the press), no order, a reading lost (nothing sent until a later press
    // reads), or two orders that both fit (nothing sent, the user checks the board).
    void lostReplyIsSettledByTheReading_data()
    {
        QTest::addColumn<QString>("fault");   // of the order request
        QTest::addColumn<QString>("reading"); // "ok", "lost", "refused"
        QTest::addColumn<QString>("earlier"); // an order of the phone saved before the press: "", "listed", "unlisted"
        QTest::addColumn<QString>("told");
        // Whether the page became the order, and whether a reading is still owed. The two are not
        // opposites: when no order was made, both are false and the page stays free to send again.
        QTest::addColumn<bool>("became");
        QTest::addColumn<bool>("due");
        QTest::newRow("made") << "applied"
                              << "ok"
                              << "" << madeOrderFoundText({}, {}) << true << false;
        QTest::newRow("made, an earlier order listed") << "applied"
                                                       << "ok"
                                                       << "listed" << madeOrderFoundText({}, {}) << true << false;
        // The connection drops before the server does anything. The reading finds no new order,
        // which is a definite answer and frees the page.
        QTest::newRow("not made") << "before"
                                  << "ok"
                                  << "" << madeOrderNoneText() << false << false;
        QTest::newRow("not made, an earlier order listed") << "before"
                                                           << "ok"
                                                           << "listed" << madeOrderNoneText() << false << false;
        QTest::newRow("reading lost") << "applied"
                                      << "lost"
                                      << "" << madeOrderUnreadText() << false << true;
        QTest::newRow("reading refused") << "applied"
                                         << "refused"
                                         << "" << madeOrderUnreadText() << false << true;
        // The earlier order was made after the time of the query and is not in its list of known
        // orders. Two orders now fit, and the watch does not pick one.
        QTest::newRow("two orders fit") << "applied"
                                        << "ok"
                                        << "unlisted" << madeOrderUnclearText() << false << true;
    }
    void lostReplyIsSettledByTheReading()
    {
        QFETCH(QString, fault);
        QFETCH(QString, reading);
        QFETCH(QString, earlier);
        QFETCH(QString, told);
        QFETCH(bool, became);
        QFETCH(bool, due);
        Session s;
        QVERIFY(s.connected);
        RecordingCalls calls;
        const NewOrderInput in = deliveryOrder();
        const SavedOrder saved{in.stNo, in.userId, {}, false};
        // The time is taken before any save of this test, so the earlier order also counts as made
        // since then. Only the list of known numbers can tell it from the lost one.
        MadeOrderQuery query{kCustomerLookupCallType, in.stNo, in.phone, s.clock.now(), {}};
        if (!earlier.isEmpty()) {
            const SaveResult first = saveNewOrder(calls, kNewOrderProc, newOrderValues(in), saved, {});
            QCOMPARE(first.outcome, SaveOutcome::Accepted);
            if (earlier == QLatin1String("listed"))
                query.knownBefore << first.ordNo;
        }
        const QStringList before = ordersOf(s, in.stNo, QStringLiteral("01012345678"));
        // Requests and boxes of the earlier save are dropped, so the counts below belong to the
        // lost save and its reading. The server keeps the earlier order itself.
        s.fx->clearRecords();
        calls.boxes.clear();
        s.fx->scriptFault(kNewOrderProc, fault == QLatin1String("applied") ? kvts::Fault::appliedThenDrop()
                                                                           : kvts::Fault::dropBeforeReply());
        // The reading can fail in two ways, by a lost reply or by a refusal. Either way the watch
        // has learned nothing and the reading stays due.
        if (reading == QLatin1String("lost"))
            s.fx->scriptFault(kCustomerLookupProc, kvts::Fault::dropBeforeReply());
        else if (reading == QLatin1String("refused"))
            s.fx->scriptReply(kCustomerLookupProc, kvts::Reply::result(QStringLiteral("0"), QStringLiteral("점검 중")));
        const SaveResult r = saveNewOrder(calls, kNewOrderProc, newOrderValues(in), saved, {});
        QCOMPARE(r.outcome, SaveOutcome::Lost);
        QStringList opened;
        const auto become = [&opened](const MadeOrder &o, bool) {
            opened << o.ordNo;
            return true;
        };
        MadeOrderWatch watch;
        // The return value and due() must be each other's opposite: settled, or still waiting for
        // a reading.
        QCOMPARE(watch.lost(calls, {query, {}, {}, r.unsavedParts, r.goodsUnsaved}, become), !due);
        QCOMPARE(watch.due(), due);
        // Taking away the numbers held before the lost request leaves the order that this request
        // made, if it made one.
        QStringList made = ordersOf(s, in.stNo, QStringLiteral("01012345678"));
        for (const QString &n : before)
            made.removeOne(n);
        QCOMPARE(made.size(), fault == QLatin1String("applied") ? 1 : 0);
        QCOMPARE(opened, became ? made : QStringList());
        // The number of a found order is not known when the table is built, so its text is put
        // together here. In those rows the column "told" is not used.
        const QString text = became ? madeOrderFoundText(made.value(0), r.unsavedParts) : told;
        QCOMPARE(calls.boxes,
                 QStringList{QStringLiteral("E:") + kv::unknownOutcomeText() + QStringLiteral("\n\n") + text});
        QCOMPARE(s.fx->requests(kCustomerLookupProc).size(), 1);
        QCOMPARE(s.fx->requests(kCustomerLookupProc).first().callType, kCustomerLookupCallType);

        // A later press: a due reading is made instead of a save, and sends no order.
        const bool mayGo = watch.mayWrite(calls, become);
        QCOMPARE(mayGo, !due);
        QCOMPARE(s.fx->requests(kNewOrderProc).size(), 1);
        // The scripted fault was used up by the first reading, so this one gets a real answer. The
        // case with two fitting orders is left out, because reading again would find the same two.
        if (due && reading != QLatin1String("ok")) {
            // The reading came this time: the order is found and the page becomes it.
            QCOMPARE(s.fx->requests(kCustomerLookupProc).size(), 2);
            QCOMPARE(opened, made);
            QVERIFY(!watch.due());
        }
    }

    // A request that never left (no connection, or another request still waiting) is not sent: told with
    // its text, nothing read again, and the page may send again at once.
    void notSentKeepsThePageNew()
    {
        // The message texts are filled by this call. Without it the expected box text could be
        // empty and the comparison would prove little, hence the check that follows.
        kv::applyMessageSet(kv::MessageSet::First);
        QVERIFY(!LAN_NET_FAIL.isEmpty());
        NotSentCalls calls;
        const NewOrderInput in = deliveryOrder();
        const SaveResult r =
            saveNewOrder(calls, kNewOrderProc, newOrderValues(in), SavedOrder{in.stNo, in.userId, {}, false}, {});
        QCOMPARE(r.outcome, SaveOutcome::NotSent);
        // One attempt and no automatic repeat. A second press is up to the user.
        QCOMPARE(calls.writes, 1);
        QVERIFY(calls.sent.isEmpty()); // no goods line, no confirmation, no reading
        QCOMPARE(calls.boxes, QStringList{QStringLiteral("E:") + LAN_NET_FAIL});
    }

    // The same exception is handled differently depending on when it comes. What counts is whether
    // the order number has already been received.
    void errorBeforeOrAfterAcceptance_data()
    {
        QTest::addColumn<QString>("throwOn");
        QTest::addColumn<SaveOutcome>("outcome");
        QTest::addColumn<QString>("boxPart");
        // Before the number came: the page stays and the user reads that nothing was saved.
        QTest::newRow("order request") << kNewOrderProc << SaveOutcome::Failed
                                       << QStringLiteral("주문을 저장하지 못했습니다.");
        // After it: the order exists, the page closes, and the user is told with its number.
        QTest::newRow("confirmation") << kOrderConfirmProc << SaveOutcome::Accepted << QStringLiteral("D2601000555");
    }
    void errorBeforeOrAfterAcceptance()
    {
        QFETCH(QString, throwOn);
        QFETCH(SaveOutcome, outcome);
        QFETCH(QString, boxPart);
        ThrowingCalls calls;
        calls.throwOn = throwOn;
        const NewOrderInput in = deliveryOrder();
        const SaveResult r =
            saveNewOrder(calls, kNewOrderProc, newOrderValues(in), SavedOrder{in.stNo, in.userId, {}, false}, {});
        // An exception during the confirmation still ends as Accepted. Reporting a failure would
        // keep the page open, and the next press would create a second order.
        QCOMPARE(r.outcome, outcome);
        QVERIFY(!r.complete);
        QCOMPARE(calls.boxes.size(), 1);
        QVERIFY2(calls.boxes.first().startsWith(QStringLiteral("E:")) && calls.boxes.first().contains(boxPart),
                 qPrintable(calls.boxes.first()));
        // In both cases the exception stays inside saveNewOrder, and its text ends up as the last
        // log line.
        QCOMPARE(calls.logs.last(), QStringLiteral("Acc_Err:broken reply"));
    }

    void separatorInAValueSendsNothing()
    {
        ScriptedCalls calls;
        NewOrderInput in = deliveryOrder();
        // The note stands in the middle of the request. A separator in it would split it in two
        // and push each later value one position on, so that an address part could be read as
        // another field.
        in.etc = QStringLiteral("a") + kSep + QStringLiteral("b");
        const SaveResult r =
            saveNewOrder(calls, kNewOrderProc, newOrderValues(in), SavedOrder{in.stNo, in.userId, {}, false}, {});
        QCOMPARE(r.outcome, SaveOutcome::NotSent);
        // The refusal comes before the first request, so nothing of the order can be on the server
        // and the page may send again after a correction.
        QVERIFY(calls.sent.isEmpty());
        QCOMPARE(calls.boxes, QStringList{QStringLiteral("I:") + kv::kSeparatorRefused});
    }
};

// Gives the tests a core application without a user interface, which Qt's event handling needs.
// The boxes are only recorded as texts, so no windows are opened.
QTEST_GUILESS_MAIN(TstOrderSave)
#include "tst_ordersave.moc"
