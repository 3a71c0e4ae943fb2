// The delivery fee request against the test server (de-duplication, repetition after a failure, the
// reply's fee, surcharge and distance), the takeout address round trip and the delivery-group texts.
#include "../intake_testkit.h"
#include "intake/money/deliveryfee.h"
#include "procs_intake_customer.h"

#include "foundation/records/records.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <limits>

using namespace intaketest;
using namespace kv::intake;

namespace {

// Checks when requestDeliveryFee sends a request and what it leaves in the caller's variables,
// together with the text helpers around the fee. Two variables outlive a call: `last`, the
// parameter text already dealt with, and `out`, the result the page shows. Parameters equal to
// `last` send nothing, so a failure has to leave `last` alone or the retry would be swallowed.
// Some tests run against the test server of a Session, others feed one scripted JSON reply through
// ScriptedCalls. The builders that come first give a complete route and a plain new order, which
// the tests then vary field by field.
FeeInputs demoInputs()
{
    FeeInputs in;
    in.stNo = QStringLiteral("S000001");
    in.dvryType = QStringLiteral("1001");
    // The two positions are repeated as numbers in identicalTriggersSendOnce and replyLooks, which
    // compute the expected distance and fee from them. Change them in all three places together.
    in.stLatY = QStringLiteral("37.500001");
    in.stLngX = QStringLiteral("127.020001");
    in.cuMapY = QStringLiteral("37.4995");
    in.cuMapX = QStringLiteral("127.0330");
    in.delCnt = QStringLiteral("1");
    in.addrOld = QStringLiteral("서울특별시 강남구 역삼동 736-1");
    in.detail = QStringLiteral("12층");
    in.addrNew = QStringLiteral("서울특별시 강남구 테헤란로 142");
    return in;
}

// Sets the caption word and leaves status, rider and store support at their defaults. With these
// defaults the fee counts as a delivery's, so the caption comes out as the word itself, 배달료, and
// no base fee is reported.
FeeContext newOrder()
{
    FeeContext c;
    c.feeWord = QStringLiteral("배달료");
    return c;
}

// Builds a delivery group with a fixed surcharge of 500, which is the amount groupTexts expects in
// its text. The window bounds are times written as four digits, such as 2200; the delay tests
// leave them empty because they read only the code and the delay.
TDVRY_GRP_INFO group(const QString &code, const QString &exYn, const QString &from, const QString &to, int delay)
{
    TDVRY_GRP_INFO g;
    g.DVRY_TYPE_CD = code;
    g.EX_YN = exYn;
    g.EX_CHARGE = QStringLiteral("500");
    g.EX_S_TIME = from;
    g.EX_E_TIME = to;
    g.DELAY_TIME = delay;
    return g;
}

} // namespace

// Qt Test runs a slot once for each row that the slot of the same name with _data adds. Each run
// starts with fresh locals, so `last`, `out` and the recorded calls do not carry over from row to
// row.
class TstDeliveryFee : public QObject
{
    Q_OBJECT
private slots:
    void parameterText()
    {
        // Three optional fields are filled on top of the demo route so that their places in the
        // text can be told apart. The twelfth value has no input here and still has to appear as
        // an empty one, since the values are recognised by position.
        FeeInputs in = demoInputs();
        in.area7 = QStringLiteral("앱상세");
        in.addr8 = QStringLiteral("역삼1동");
        in.ordCount = QStringLiteral("2");
        const QString s = QStringLiteral("\u2502");
        // The text is 14 values, each followed by the separator, the last one included. Latitude
        // comes before longitude for both the store and the customer. A refused text would turn
        // into an empty string through value_or and fail the comparison instead of throwing.
        QCOMPARE(feeParams(in).value_or(QString()),
                 QStringList({"S000001", "1001", "37.500001", "127.020001", "37.4995", "127.0330", "1",
                              "서울특별시 강남구 역삼동 736-1", "12층", "서울특별시 강남구 테헤란로 142", "앱상세", "",
                              "역삼1동", "2"})
                         .join(s) +
                     s);
    }

    // Each row spoils one of the three values the request cannot do without: an empty longitude, a
    // latitude that is text but no number, and an empty delivery type.
    void nothingSentWithoutPosition_data()
    {
        QTest::addColumn<QString>("x");
        QTest::addColumn<QString>("y");
        QTest::addColumn<QString>("type");
        QTest::newRow("no longitude") << ""
                                      << "37.5"
                                      << "1001";
        QTest::newRow("latitude not a number") << "127.0"
                                               << "북위"
                                               << "1001";
        QTest::newRow("no delivery type") << "127.0"
                                          << "37.5"
                                          << "";
    }
    void nothingSentWithoutPosition()
    {
        QFETCH(QString, x);
        QFETCH(QString, y);
        QFETCH(QString, type);
        FeeInputs in = demoInputs();
        in.cuMapX = x;
        in.cuMapY = y;
        in.dvryType = type;
        ScriptedCalls calls;
        QString last;
        FeeResult out;
        // The first call is an ordinary trigger, the second one asks for a baseline. Both have to
        // stop at the missing position, and neither may fill `last`: a remembered unusable route
        // would look like one already dealt with.
        QCOMPARE(requestDeliveryFee(calls, in, newOrder(), false, true, last, out), FeeOutcome::NoPosition);
        QCOMPARE(requestDeliveryFee(calls, in, newOrder(), true, true, last, out), FeeOutcome::NoPosition);
        QVERIFY(calls.sent.isEmpty());
        QVERIFY(last.isEmpty());
    }

    void identicalTriggersSendOnce()
    {
        // The constructor of Session clears the server's records after connecting, so the request
        // counts below start at 0.
        Session s;
        QVERIFY(s.connected);
        // Fixes the time of day the test server uses for its surcharge. At 1200 there is none,
        // which keeps the expected fee independent of when the test runs.
        s.fx->data().setValue(QStringLiteral("FEE_NOW"), QStringLiteral("1200"));
        RecordingCalls calls;
        QString last;
        FeeResult out;
        bool resetBase = false;
        QCOMPARE(requestDeliveryFee(calls, demoInputs(), newOrder(), false, true, last, out, &resetBase),
                 FeeOutcome::Applied);
        QVERIFY(resetBase);
        // The same parameters again: `last` now equals them, so the call ends before the server
        // and the count stays at 1. The flag still reads true afterwards, as it does after the
        // applied call.
        QCOMPARE(requestDeliveryFee(calls, demoInputs(), newOrder(), false, true, last, out, &resetBase),
                 FeeOutcome::Unchanged);
        QVERIFY(resetBase);
        QCOMPARE(s.fx->requests(kDeliveryFeeProc).size(), 1);
        // Looks at the request as the server received it: 14 values, matching the 14 that
        // parameterText spells out, and the call type that goes with this procedure.
        const kvts::Request req = s.fx->lastRequest(kDeliveryFeeProc);
        QCOMPARE(req.values.size(), 14);
        QCOMPARE(req.callType, QStringLiteral("ADM1"));
        QCOMPARE(last, feeParams(demoInputs()).value());
        // The server's fee for its distance; no surcharge at noon.
        const double d = kvts::intake::distanceMetres(37.500001, 127.020001, 37.4995, 127.0330);
        QCOMPARE(out.distance, d);
        QCOMPARE(out.fee, kvts::intake::feeForDistance(d));
        QCOMPARE(out.surcharge, 0);
        QCOMPARE(out.feeCaption, QStringLiteral("배달료"));
        QVERIFY(!out.surchargeLook);
        QVERIFY(!out.baseFee.has_value());
        QVERIFY(out.explanation.startsWith(QStringLiteral("기본요금")));
        QCOMPARE(out.distanceText, distanceKmText(d));
        // A real change (another bundle class) asks again.
        FeeInputs other = demoInputs();
        other.delCnt = QStringLiteral("2");
        QCOMPARE(requestDeliveryFee(calls, other, newOrder(), false, true, last, out), FeeOutcome::Applied);
        QCOMPARE(s.fx->requests(kDeliveryFeeProc).size(), 2);
        QVERIFY(calls.logs.isEmpty());
    }

    // Two ways to fail although the server answers: a reply with code 0 and a message, and a reply
    // without any result code. The log column holds how the line starts, because the rest of the
    // second one is not fixed here.
    void failedRequestIsRepeated_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("log");
        QTest::newRow("refused") << "refused"
                                 << "CS01_09_V04 is Fail 0:잠시 후 다시 시도하세요";
        QTest::newRow("no code") << "nocode"
                                 << "CS01_09_V04 Exception Err ";
    }
    void failedRequestIsRepeated()
    {
        QFETCH(QString, how);
        QFETCH(QString, log);
        Session s;
        QVERIFY(s.connected);
        // The scripted reply serves one request. The second call of this test gets the server's
        // normal answer, which is how the same route can fail first and succeed afterwards.
        if (how == QLatin1String("refused"))
            s.fx->scriptReply(kDeliveryFeeProc,
                              kvts::Reply::result(QStringLiteral("0"), QStringLiteral("잠시 후 다시 시도하세요")));
        else
            s.fx->scriptReply(kDeliveryFeeProc, kvts::Reply::single(QJsonObject{{"OUT_MSG", "x"}}));
        RecordingCalls calls;
        // A value that no route produces. It differs from the demo parameters, so the request goes
        // out, and it shows whether a failure overwrites `last`.
        QString last = QStringLiteral("previous address");
        FeeResult out;
        out.fee = 4500; // what the page showed before
        QCOMPARE(requestDeliveryFee(calls, demoInputs(), newOrder(), false, true, last, out), FeeOutcome::Failed);
        QCOMPARE(out.fee, 4500);
        QCOMPARE(last, QStringLiteral("previous address"));
        QCOMPARE(calls.logs.size(), 1);
        QVERIFY2(calls.logs.at(0).startsWith(log), qPrintable(calls.logs.at(0)));
        QVERIFY(calls.boxes.isEmpty());
        // The same parameters go out again and this time the fee arrives.
        QCOMPARE(requestDeliveryFee(calls, demoInputs(), newOrder(), false, true, last, out), FeeOutcome::Applied);
        QCOMPARE(s.fx->requests(kDeliveryFeeProc).size(), 2);
        QCOMPARE(last, feeParams(demoInputs()).value());
    }

    // A fee the reply does not give as an amount is no fee of 0: the page keeps the fee it shows (the save
    // would send 0 otherwise) and the same route is asked again by the next trigger. Decimals are rounded.
    void unreadableFeeKeepsTheShownFee_data()
    {
        // The fields of a fee row are divided by the separator; the first is the fee and the third
        // the surcharge. An empty first field is a fee of 0 and is applied, while a missing row is
        // a failure.
        QTest::addColumn<QString>("row"); // the first fee row; "-": none
        QTest::addColumn<QString>("support");
        QTest::addColumn<int>("fee"); // -1: the reply is not applied
        QTest::addColumn<QString>("log");
        QTest::newRow("no fee row") << "-"
                                    << "" << -1 << "CS01_09_V04 Exception Err the reply holds no fee row";
        QTest::newRow("fee not a number")
            << "삼천원│300│0│1000│"
            << "" << -1 << "CS01_09_V04 Exception Err the fee \"삼천원\" is not an amount";
        QTest::newRow("fee beyond any amount")
            << "99999999999│300│0│1000│"
            << "" << -1 << "CS01_09_V04 Exception Err the fee \"99999999999\" is not an amount";
        QTest::newRow("fee with decimals") << "3500.00│300│0│1000│"
                                           << "" << 3500 << "";
        QTest::newRow("fee grouped") << "3,500│300│0│1000│"
                                     << "" << 3500 << "";
        QTest::newRow("fee grouped wrongly")
            << "35,00│300│0│1000│"
            << "" << -1 << "CS01_09_V04 Exception Err the fee \"35,00\" is not an amount";
        QTest::newRow("no fee") << "│300│0│1000│"
                                << "" << 0 << "";
        // Fee and store support are added, and the sum has to fit an int as well: 2147482647 +
        // 1000 is exactly 2147483647 and is accepted. In the next row 2147483000 fits by itself,
        // but with 1000 added it is 2147484000 and the reply is rejected.
        QTest::newRow("fee with the store support up to int") << "2147482647│300│0│1000│"
                                                              << "1000" << std::numeric_limits<int>::max() << "";
        QTest::newRow("fee with the store support beyond int")
            << "2147483000│300│0│1000│"
            << "1000" << -1
            << "CS01_09_V04 Exception Err the fee \"2147483000\" with the store support \"1000\" is not an amount";
        QTest::newRow("store support beyond int")
            << "3000│300│0│1000│"
            << "3000000000" << -1
            << "CS01_09_V04 Exception Err the fee \"3000\" with the store support \"3000000000\" is not an amount";
        // A negative support is ignored and not subtracted: the fee stays 3000 and does not become
        // 2500. Nothing is logged for it.
        QTest::newRow("store support below zero left out") << "3000│300│0│1000│"
                                                           << "-500" << 3000 << "";
    }
    void unreadableFeeKeepsTheShownFee()
    {
        QFETCH(QString, row);
        QFETCH(QString, support);
        QFETCH(int, fee);
        QFETCH(QString, log);
        // The reply is a success in every row, code 1 with an explanation, so a failure can come
        // only from the fee row or the store support. For "-" the key OUT_ROW1 is left out
        // altogether.
        QJsonObject p{{QStringLiteral("OUT_CODE"), QStringLiteral("1")},
                      {QStringLiteral("OUT_MSG"), QString()},
                      {QStringLiteral("OUT_VAL"), QStringLiteral("기본 3000")}};
        if (row != QLatin1String("-"))
            p.insert(QStringLiteral("OUT_ROW1"), QJsonArray{row});
        ScriptedCalls calls;
        calls.answer = QString::fromUtf8(QJsonDocument(p).toJson(QJsonDocument::Compact));
        QString last;
        FeeResult out;
        out.fee = 4500; // what the page showed before
        FeeContext ctx = newOrder();
        ctx.stAddPrice = support;
        const FeeOutcome outcome = requestDeliveryFee(calls, demoInputs(), ctx, false, true, last, out);
        // A negative expected fee stands for a rejected reply. Then the shown 4500 survives and
        // `last` stays empty, so the next trigger sends the route again; otherwise the new fee is
        // in place and `last` is filled.
        QCOMPARE(outcome, fee < 0 ? FeeOutcome::Failed : FeeOutcome::Applied);
        QCOMPARE(out.fee, fee < 0 ? 4500 : fee);
        QCOMPARE(last.isEmpty(), fee < 0);
        QCOMPARE(calls.logs, log.isEmpty() ? QStringList() : QStringList{log});
    }

    // The surcharge is read as the fee is: given with decimals or grouped it is the surcharge the caption
    // names, not none; a surcharge that is no amount is none.
    void surchargeCaption_data()
    {
        // The caption carries the surcharge as a plain whole number: "500.0000" becomes 500 and
        // "1,000" becomes 1000. Unlike an unreadable fee, an unreadable or oversized surcharge
        // does not reject the reply; it just leaves the caption without its second line.
        QTest::addColumn<QString>("surcharge");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("red");
        QTest::newRow("whole") << "500"
                               << "배달료\n할증:500" << true;
        QTest::newRow("decimals") << "500.0000"
                                  << "배달료\n할증:500" << true;
        QTest::newRow("grouped") << "1,000"
                                 << "배달료\n할증:1000" << true;
        QTest::newRow("none") << "0"
                              << "배달료" << false;
        QTest::newRow("empty") << ""
                               << "배달료" << false;
        QTest::newRow("no amount") << "오백"
                                   << "배달료" << false;
        QTest::newRow("beyond int") << "99999999999"
                                    << "배달료" << false;
    }
    void surchargeCaption()
    {
        QFETCH(QString, surcharge);
        QFETCH(QString, caption);
        QFETCH(bool, red);
        // The surcharge under test goes into the third field; the others stay the same, so caption
        // and look depend on it alone.
        const QString row = QStringLiteral("3000│300│") + surcharge + QStringLiteral("│1000│");
        const QJsonObject p{{QStringLiteral("OUT_CODE"), QStringLiteral("1")},
                            {QStringLiteral("OUT_MSG"), QString()},
                            {QStringLiteral("OUT_VAL"), QStringLiteral("기본 3000")},
                            {QStringLiteral("OUT_ROW1"), QJsonArray{row}}};
        ScriptedCalls calls;
        calls.answer = QString::fromUtf8(QJsonDocument(p).toJson(QJsonDocument::Compact));
        QString last;
        FeeResult out;
        QCOMPARE(requestDeliveryFee(calls, demoInputs(), newOrder(), false, true, last, out), FeeOutcome::Applied);
        // The fee stays 3000 whatever the surcharge is. The surcharge is named in the caption but
        // not added, as the server's fee is taken to contain it already.
        QCOMPARE(out.fee, 3000);
        QCOMPARE(out.feeCaption, caption);
        QCOMPARE(out.surchargeLook, red);
    }

    // ScriptedCalls with no answer set returns an empty text, which counts as no reply. `last`
    // stays empty, so the second identical trigger is sent too and two requests are recorded.
    void noReplyIsRepeated()
    {
        ScriptedCalls calls;
        QString last;
        FeeResult out;
        QCOMPARE(requestDeliveryFee(calls, demoInputs(), newOrder(), false, true, last, out), FeeOutcome::Failed);
        QCOMPARE(calls.logs, QStringList{QStringLiteral("CS01_09_V04 ERR[NO RESULT]")});
        QVERIFY(last.isEmpty());
        QCOMPARE(requestDeliveryFee(calls, demoInputs(), newOrder(), false, true, last, out), FeeOutcome::Failed);
        QCOMPARE(calls.sent.size(), 2);
    }

    void baselineAndQuietOpening()
    {
        ScriptedCalls calls;
        QString last;
        FeeResult out;
        // Starts as true to show that the call itself writes false into it; starting from false
        // would prove nothing.
        bool resetBase = true;
        QCOMPARE(requestDeliveryFee(calls, demoInputs(), newOrder(), false, false, last, out, &resetBase),
                 FeeOutcome::NotAllowed);
        QVERIFY(!resetBase);
        // With the fourth argument set, the current route is stored in `last` without asking the
        // server, even though the fifth argument does not allow a request. That is why the
        // ordinary trigger after it, now allowed, finds the route unchanged and sends nothing.
        QCOMPARE(requestDeliveryFee(calls, demoInputs(), newOrder(), true, false, last, out, &resetBase),
                 FeeOutcome::Baseline);
        QVERIFY(!resetBase);
        QCOMPARE(last, feeParams(demoInputs()).value());
        QCOMPARE(requestDeliveryFee(calls, demoInputs(), newOrder(), false, true, last, out), FeeOutcome::Unchanged);
        QVERIFY(calls.sent.isEmpty());
    }

    void replyLooks_data()
    {
        QTest::addColumn<QString>("now");
        QTest::addColumn<QString>("support");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("rider");
        QTest::addColumn<bool>("delivery");
        // What the expected fee has on top of the plain distance fee: the server's own 500 at
        // 2330, or the store support of 1000, which the client adds. The store support changes the
        // end of the explanation and leaves the caption alone.
        QTest::addColumn<int>("extraFee");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("red");
        QTest::addColumn<QString>("baseFee"); // "-": none
        QTest::addColumn<QString>("tail");
        QTest::newRow("plain") << "1200"
                               << "0"
                               << ""
                               << "" << true << 0 << "배달료" << false << "-"
                               << "할증 0원";
        QTest::newRow("surcharge at night") << "2330"
                                            << ""
                                            << ""
                                            << "" << true << 500 << "배달료\n할증:500" << true << "-"
                                            << "할증 500원";
        QTest::newRow("store support") << "1200"
                                       << "1000"
                                       << ""
                                       << "" << true << 1000 << "배달료" << false << "-"
                                       << "\r추가요금: 1000";
        // The base fee is reported for a dispatched order that has a rider; the order completed
        // without a rider in the next row reports none.
        QTest::newRow("dispatched with rider") << "1200"
                                               << ""
                                               << "3001"
                                               << "W01" << true << 0 << "배달료" << false << "300"
                                               << "할증 0원";
        QTest::newRow("completed without rider") << "1200"
                                                 << ""
                                                 << "4001"
                                                 << "" << true << 0 << "배달료" << false << "-"
                                                 << "할증 0원";
        // For takeout the fee word gives way to the kitchen order time caption, although the
        // request is still made and its fee applied.
        QTest::newRow("takeout") << "1200"
                                 << ""
                                 << ""
                                 << "" << false << 0 << "주방\r\n발주시간" << false << "-"
                                 << "할증 0원";
    }
    void replyLooks()
    {
        QFETCH(QString, now);
        QFETCH(QString, support);
        QFETCH(QString, status);
        QFETCH(QString, rider);
        QFETCH(bool, delivery);
        QFETCH(int, extraFee);
        QFETCH(QString, caption);
        QFETCH(bool, red);
        QFETCH(QString, baseFee);
        QFETCH(QString, tail);
        Session s;
        QVERIFY(s.connected);
        s.fx->data().setValue(QStringLiteral("FEE_NOW"), now);
        RecordingCalls calls;
        FeeContext ctx = newOrder();
        ctx.stAddPrice = support;
        ctx.statusCd = status;
        ctx.wkCode = rider;
        ctx.delivery = delivery;
        QString last;
        FeeResult out;
        QCOMPARE(requestDeliveryFee(calls, demoInputs(), ctx, false, true, last, out), FeeOutcome::Applied);
        const double d = kvts::intake::distanceMetres(37.500001, 127.020001, 37.4995, 127.0330);
        QCOMPARE(out.fee, kvts::intake::feeForDistance(d) + extraFee);
        QCOMPARE(out.feeCaption, caption);
        QCOMPARE(out.surchargeLook, red);
        // An absent base fee is turned into "-" so that it can be compared with the text column
        // and is not confused with an empty one.
        QCOMPARE(out.baseFee.value_or(QStringLiteral("-")), baseFee);
        QVERIFY2(out.explanation.endsWith(tail), qPrintable(out.explanation));
    }

    void distanceTexts_data()
    {
        QTest::addColumn<double>("metres");
        QTest::addColumn<QString>("text");
        // Metres are cut to whole ones before the division by 1000: 1449.7 gives 1449 and so
        // 1.449Km, where rounding would give 1.45Km. Zeros at the end are dropped, hence 2Km for
        // 2000.
        QTest::newRow("truncated") << 1449.7 << "1.449Km";
        QTest::newRow("whole km") << 2000.0 << "2Km";
        QTest::newRow("zero") << 0.0 << "0Km";
        QTest::newRow("short") << 85.0 << "0.085Km";
    }
    void distanceTexts()
    {
        QFETCH(double, metres);
        QFETCH(QString, text);
        QCOMPARE(distanceKmText(metres), text);
    }

    void takeoutRoundTripRestoresAddress()
    {
        AddressFields f;
        f.CTE_ADDR_NAME = QStringLiteral("서울특별시 강남구 테헤란로 142");
        f.CTE_ADDR_NAME_OLD = QStringLiteral("서울특별시 강남구 역삼동 736-1");
        f.CTE_ADDR_NAME_NEW = f.CTE_ADDR_NAME;
        f.CTE_CU_MAP_X = QStringLiteral("127.0330");
        f.CTE_CU_MAP_Y = QStringLiteral("37.4995");
        f.CM_ADDR_DETAIL = QStringLiteral("12층");
        f.CTE_ADDR1 = QStringLiteral("역삼동 736-1");
        f.CTE_ADDR1_hint = QStringLiteral("역삼동");
        f.CTE_DIS = QStringLiteral("1187");
        // Keeps the delivery address as it was before parking. The checks after the restore
        // compare against this copy, because park empties most of the fields in place.
        const AddressFields before = f;
        ServiceKindAddress kind;
        QVERIFY(!kind.restore(f)); // delivery with nothing parked leaves the fields alone
        QCOMPARE(f.CTE_ADDR_NAME, before.CTE_ADDR_NAME);
        // Parking moves the address, position and detail out of the fields and sets the distance
        // to "0", so no delivery position is left behind while the order is a takeout.
        kind.park(f);
        QVERIFY(f.CTE_ADDR_NAME.isEmpty() && f.CTE_CU_MAP_X.isEmpty() && f.CM_ADDR_DETAIL.isEmpty());
        QVERIFY(f.CTE_ADDR1_hint.isEmpty());
        QCOMPARE(f.CTE_ADDR1, before.CTE_ADDR1); // stays shown
        QCOMPARE(f.CTE_DIS, QStringLiteral("0"));
        // The fields are already empty at this point. Storing them again would replace the parked
        // address with blanks and the restore below would bring back nothing.
        kind.park(f); // a second takeout switch keeps the first address
        QVERIFY(kind.restore(f));
        QCOMPARE(f.CTE_ADDR_NAME, before.CTE_ADDR_NAME);
        QCOMPARE(f.CTE_ADDR_NAME_OLD, before.CTE_ADDR_NAME_OLD);
        QCOMPARE(f.CTE_ADDR_NAME_NEW, before.CTE_ADDR_NAME_NEW);
        QCOMPARE(f.CTE_CU_MAP_X, before.CTE_CU_MAP_X);
        QCOMPARE(f.CTE_CU_MAP_Y, before.CTE_CU_MAP_Y);
        QCOMPARE(f.CM_ADDR_DETAIL, before.CM_ADDR_DETAIL);
        QCOMPARE(f.CTE_ADDR1, before.CTE_ADDR1);
        QCOMPARE(f.CTE_ADDR1_hint, before.CTE_ADDR1_hint);
        QCOMPARE(f.CTE_DIS, QStringLiteral("1187"));
        // Restoring also ends the parked state, so the next switch to takeout can park whatever
        // address is shown then.
        QVERIFY(!kind.isParked());
    }

    // The window runs from 22:00 to 06:00 over midnight, so a time is inside when it is late
    // enough or early enough: 2330 and 0559 both count. The end belongs to the window, 0600 is in
    // and 0601 is out. With the flag N the window does not matter.
    void groupTexts_data()
    {
        QTest::addColumn<QString>("exYn");
        QTest::addColumn<QString>("now");
        QTest::addColumn<QString>("text");
        const QString on = QStringLiteral("할증\r\n500원");
        QTest::newRow("23:30 in a night window") << "Y"
                                                 << "2330" << on;
        QTest::newRow("05:59") << "Y"
                               << "0559" << on;
        QTest::newRow("06:00 bound") << "Y"
                                     << "0600" << on;
        QTest::newRow("06:01") << "Y"
                               << "0601"
                               << "미할증";
        QTest::newRow("no surcharge flag") << "N"
                                           << "2330"
                                           << "미할증";
    }
    void groupTexts()
    {
        QFETCH(QString, exYn);
        QFETCH(QString, now);
        QFETCH(QString, text);
        // The start time has a blank at its end on purpose of the case: "2200 " has to work like
        // "2200".
        QCOMPARE(
            surchargeText(group(QStringLiteral("1001"), exYn, QStringLiteral("2200 "), QStringLiteral("0600"), 0), now),
            text);
    }

    void delaysAndCookingTime()
    {
        QCOMPARE(delayText(0), QStringLiteral("원활"));
        QCOMPARE(delayText(15), QStringLiteral("15분지연"));
        QCOMPARE(delayLabel(15), QStringLiteral("+15분"));
        QCOMPARE(delayLabel(0), QString());
        // The own group comes first, followed by two others. The delay of -3 is there to show that
        // a negative delay is read as 0.
        const QVector<TDVRY_GRP_INFO> groups{group(QStringLiteral("1001"), QStringLiteral("N"), {}, {}, 5),
                                             group(QStringLiteral("2001"), QStringLiteral("N"), {}, {}, 15),
                                             group(QStringLiteral("2002"), QStringLiteral("N"), {}, {}, -3)};
        QCOMPARE(groupDelay(QStringLiteral("2001"), groups), 15);
        QCOMPARE(groupDelay(QStringLiteral("2002"), groups), 0);
        QCOMPARE(groupDelay(QStringLiteral("9999"), groups), 5); // falls back to the own group
        QCOMPARE(groupDelay(QStringLiteral("1001"), {}), 0);
        const QStringList outList{QStringLiteral("2001"), QStringLiteral("2002")};
        // The result is the index in `groups`, not in `outList`: 2002 is second in `outList` but
        // gives 2. The own code 1001 is found although `outList` does not hold it. An unknown code
        // gives -1 here, whereas groupDelay falls back to the own group.
        QCOMPARE(groupRecordOf(QStringLiteral("1001"), groups, outList), 0);
        QCOMPARE(groupRecordOf(QStringLiteral("2002"), groups, outList), 2);
        QCOMPARE(groupRecordOf(QStringLiteral("9999"), groups, outList), -1);
        QCOMPARE(defaultCookingMinutes(QStringLiteral("20")), 20);
        // Without a usable setting the cooking time is 15 minutes.
        QCOMPARE(defaultCookingMinutes(QStringLiteral("")), 15);
    }
};

// Runs the tests with a core application and no GUI. A test added here that builds widgets, for
// instance with fillDeliveryOrder, would need QTEST_MAIN instead.
QTEST_GUILESS_MAIN(TstDeliveryFee)
#include "tst_deliveryfee.moc"
