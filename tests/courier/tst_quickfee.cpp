// The courier window's fee without the window: the conditions before a request, the parameter text of
// fourteen values, the de-duplication that remembers a text only after success (so a failed request is
// repeated for the same route), what a reply shows, and the delivery-group list with its states.
#include "../intake/intake_testkit.h"
#include "courier/quickfee.h"
#include "testenv.h"

#include <QJsonArray>
#include <QJsonDocument>

using intaketest::RecordingCalls;
using intaketest::ScriptedCalls;
using namespace kv::courier;

namespace {

// The separator U+2502 goes between values in both the request text and the fee row of a reply.
// Both also end with one, so code that builds or compares such a text has to append it after the
// last value.
const QString S = QStringLiteral("\u2502");

// Baseline input in which every condition for a request holds. Tests take a fresh copy and spoil
// or vary one part, so a change here also has to be made in the golden text and in the check for
// destination X further down.
kv::intake::FeeInputs route()
{
    kv::intake::FeeInputs in;
    in.stNo = QStringLiteral("S000001");
    in.dvryType = QStringLiteral("D001");
    in.stLatY = QStringLiteral("37.500001");
    in.stLngX = QStringLiteral("127.020001");
    in.cuMapY = QStringLiteral("37.508800");
    in.cuMapX = QStringLiteral("127.060800");
    in.addrOld = QStringLiteral("서울 강남구 삼성동 159");
    in.detail = QStringLiteral("3층");
    in.addrNew = QStringLiteral("서울 강남구 테헤란로 521");
    in.area7 = QStringLiteral("외부주소");
    in.addr8 = QStringLiteral("삼성1동");
    in.ordCount = QStringLiteral("9"); // not part of the courier request
    return in;
}

// Builds a reply whose OUT_ROW1 holds a single text: fee, a fixed 300, surcharge, metres. For
// example 6500, 500 and 11404.7 give 6500│300│500│11404.7│. The message and the explanation are
// constants because other tests compare them word for word in the failure log and in the result.
QString feeReply(const QString &code, const QString &fee, const QString &surcharge, const QString &metres)
{
    QJsonObject p{{QStringLiteral("OUT_CODE"), code},
                  {QStringLiteral("OUT_MSG"), QStringLiteral("요금 없음")},
                  {QStringLiteral("OUT_VAL"), QStringLiteral("기본 3000")}};
    // The explicit QString hands QJsonArray one finished string, also in a build where + yields a
    // string builder expression instead of a QString.
    p.insert(QStringLiteral("OUT_ROW1"), QJsonArray{QString(fee + S + "300" + S + surcharge + S + metres + S)});
    return QString::fromUtf8(QJsonDocument(p).toJson(QJsonDocument::Compact));
}

// The surcharge span runs from 2200 to 0600 and so crosses midnight: 2300 falls inside it and 1200
// outside. The management window fields are not set here; the test that needs them fills them
// itself.
TDVRY_GRP_INFO group(const QString &code, const QString &status, int delay)
{
    TDVRY_GRP_INFO g;
    g.DVRY_TYPE_CD = code;
    g.STATUS_TYPE = status;
    g.DELAY_TIME = delay;
    g.EX_YN = QStringLiteral("Y");
    g.EX_CHARGE = QStringLiteral("500");
    g.EX_S_TIME = QStringLiteral("2200");
    g.EX_E_TIME = QStringLiteral("0600");
    return g;
}

} // namespace

// Qt Test runs each private slot as a test and calls a test once per row of the slot with the same
// name plus _data. Requests, log lines and message boxes are collected in a ScriptedCalls local to
// the test, and the remembered text is a local too, so no state passes from one test or row to the
// next.
class TstQuickFee : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { kv::test::initTestEnvironment(); }

    // Each row names the outcome expected when a condition is not met, together with the count
    // text and the boxes that remain afterwards. Only the bad count speaks to the user; the other
    // refusals are silent.
    void nothingIsSentWithoutACompleteRoute_data()
    {
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<QString>("cuMapX");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("group");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("countAfter");
        QTest::addColumn<QStringList>("boxes");
        QTest::newRow("window preparing") << false << "127.1"
                                          << "1001"
                                          << "1"
                                          << "D001" << int(QuickFeeOutcome::NotAllowed) << "1" << QStringList{};
        QTest::newRow("no destination X") << true << ""
                                          << "1001"
                                          << "1"
                                          << "D001" << int(QuickFeeOutcome::NoPosition) << "1" << QStringList{};
        // Two values are bad here, the position and the count. NoPosition with the count still at
        // abc and no box shows that the position is checked before the count is looked at.
        QTest::newRow("destination X no number")
            << true << "동쪽"
            << "1001"
            << "abc"
            << "D001" << int(QuickFeeOutcome::NoPosition) << "abc" << QStringList{};
        QTest::newRow("order path 1021") << true << "127.1"
                                         << "1021"
                                         << "1"
                                         << "D001" << int(QuickFeeOutcome::NoFeePath) << "1" << QStringList{};
        // The count is an in-out value: a text that is no number is put back to 1 and reported in
        // one box, while valid counts in the other rows stay as typed.
        QTest::newRow("count no number") << true << "127.1"
                                         << "1001"
                                         << "abc"
                                         << "D001" << int(QuickFeeOutcome::BadCount) << "1"
                                         << QStringList{"I:배달갯수란은 숫자만 입력 가능합니다."};
        QTest::newRow("no group") << true << "127.1"
                                  << "1001"
                                  << "2"
                                  << "" << int(QuickFeeOutcome::NoGroup) << "2" << QStringList{};
        // A separator inside a value would split it in two and shift every later value by one
        // position, so such a route is refused before anything is sent. It shares the outcome of a
        // missing position.
        QTest::newRow("separator in a value")
            << true << "127.1"
            << "1001"
            << "1" << QStringLiteral("D0\u2502") << int(QuickFeeOutcome::NoPosition) << "1" << QStringList{};
    }
    void nothingIsSentWithoutACompleteRoute()
    {
        QFETCH(bool, allowed);
        QFETCH(QString, cuMapX);
        QFETCH(QString, path);
        QFETCH(QString, count);
        QFETCH(QString, group);
        QFETCH(int, outcome);
        QFETCH(QString, countAfter);
        QFETCH(QStringList, boxes);
        ScriptedCalls calls;
        // A good reply is waiting, so a request that slipped through would come back with a fee
        // and fail the outcome check as well as the check for an empty sent list.
        calls.answer = feeReply("1", "5000", "0", "1000");
        kv::intake::FeeInputs in = route();
        in.cuMapX = cuMapX;
        in.dvryType = group;
        QString last, delCnt = count;
        kv::intake::FeeResult out;
        // The outcome travels through the data table as an int, which spares the enum a metatype
        // declaration; hence the cast on both sides.
        QCOMPARE(int(requestQuickFee(calls, in, path, allowed, delCnt, last, out)), outcome);
        QVERIFY(calls.sent.isEmpty());
        QCOMPARE(delCnt, countAfter);
        QCOMPARE(calls.boxes, boxes);
        // A refused attempt must leave the remembered text empty, otherwise the route could later
        // count as already asked.
        QVERIFY(last.isEmpty());
    }

    // The variable last carries the memory between the calls, so their order matters: two
    // failures, a success, a repeat, then a changed count.
    void theSameRouteIsAskedOnceAndAFailureIsRetried()
    {
        ScriptedCalls calls;
        QString last, delCnt = QStringLiteral("1");
        kv::intake::FeeResult out;
        // Seventh comes the count from delCnt, which is 1, and not the 9 in ordCount. The twelfth
        // and fourteenth values are empty but keep their places. As join only puts separators
        // between values, the closing one is added by hand.
        const QString golden = QStringLiteral("CS01_09_V04:") +
                               QStringList{"S000001",   "D001",
                                           "37.500001", "127.020001",
                                           "37.508800", "127.060800",
                                           "1",         "서울 강남구 삼성동 159",
                                           "3층",       "서울 강남구 테헤란로 521",
                                           "외부주소",  "",
                                           "삼성1동",   ""}
                                   .join(S) +
                               S;
        // No reply: logged, not remembered, so the same route is asked again.
        QCOMPARE(requestQuickFee(calls, route(), "1001", true, delCnt, last, out), QuickFeeOutcome::Failed);
        QCOMPARE(calls.logs, QStringList{"CS01_09_V04 ERR[NO RESULT]"});
        // A reply that arrives with code 0 is a failure too. Its code and message go to the log,
        // and the route again stays unremembered.
        calls.answer = feeReply("0", "", "", "");
        QCOMPARE(requestQuickFee(calls, route(), "1001", true, delCnt, last, out), QuickFeeOutcome::Failed);
        QCOMPARE(calls.logs.last(), QStringLiteral("CS01_09_V04 is Fail 0:요금 없음"));
        calls.answer = feeReply("1", "6500", "500", "11404.7");
        QCOMPARE(requestQuickFee(calls, route(), "1001", true, delCnt, last, out), QuickFeeOutcome::Applied);
        // Three equal texts show that both failures were followed by a real second sending and
        // that a failed attempt changes nothing in the request.
        QCOMPARE(calls.sent, (QStringList{golden, golden, golden}));
        // The text now equals the remembered one, so the call ends as Unchanged and the sent list
        // stays at three.
        QCOMPARE(requestQuickFee(calls, route(), "1001", true, delCnt, last, out), QuickFeeOutcome::Unchanged);
        QCOMPARE(calls.sent.size(), 3);
        // The count is part of the text, so changing it alone makes the route a new one.
        delCnt = QStringLiteral("2");
        QCOMPARE(requestQuickFee(calls, route(), "1001", true, delCnt, last, out), QuickFeeOutcome::Applied);
        QCOMPARE(calls.sent.size(), 4);
        // Looking for destination X and the count as neighbours pins the position of the count; a
        // bare 2 could be found anywhere in the addresses or coordinates.
        QVERIFY(calls.sent.last().contains(S + "127.060800" + S + "2" + S));
    }

    void aReplyShowsFeeSurchargeAndDistance_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<int>("fee");
        QTest::addColumn<int>("surcharge");
        QTest::addColumn<QString>("metres");
        QTest::addColumn<QString>("km");
        // The kilometre text is cut after three decimals, not rounded: 11404.7 metres are 11.4047
        // km and show as 11.404, where rounding would give 11.405. The metre text keeps its
        // fraction.
        QTest::newRow("fractional metres") << feeReply("1", "6500", "500", "11404.7") << 6500 << 500 << "11404.7"
                                           << "11.404Km";
        // Trailing zeros are dropped, so 11400 metres read 11.4Km and not 11.400Km.
        QTest::newRow("whole hundreds") << feeReply("1", "6000", "0", "11400") << 6000 << 0 << "11400"
                                        << "11.4Km";
        QTest::newRow("zero distance") << feeReply("1", "3000", "0", "0") << 3000 << 0 << "0"
                                       << "0Km";
        // A fee that is no number is no fee (intake's tst_deliveryfee); surcharge and distance count as 0.
        QTest::newRow("texts that are no numbers") << feeReply("1", "6500", "y", "z") << 6500 << 0 << "0"
                                                   << "0Km";
    }
    void aReplyShowsFeeSurchargeAndDistance()
    {
        QFETCH(QString, reply);
        QFETCH(int, fee);
        QFETCH(int, surcharge);
        QFETCH(QString, metres);
        QFETCH(QString, km);
        ScriptedCalls calls;
        calls.answer = reply;
        QString last, delCnt = QStringLiteral("1");
        kv::intake::FeeResult out;
        QCOMPARE(requestQuickFee(calls, route(), "1001", true, delCnt, last, out), QuickFeeOutcome::Applied);
        QCOMPARE(out.fee, fee);
        QCOMPARE(out.surcharge, surcharge);
        // The distance is compared through its text form, which avoids an exact comparison of
        // fractional numbers.
        QCOMPARE(distanceMetresText(out.distance), metres);
        QCOMPARE(out.distanceText, km);
        QCOMPARE(out.explanation, QStringLiteral("기본 3000"));
    }

    // A success without a fee row is no fee of 0: it is logged, nothing is handed out, and the same route is
    // asked again by the next trigger.
    void aSuccessWithoutAFeeRowKeepsTheFields()
    {
        ScriptedCalls calls;
        // The code reports success but OUT_ROW1 is absent, which is what separates this reply from
        // those of feeReply.
        QJsonObject p{{QStringLiteral("OUT_CODE"), QStringLiteral("1")},
                      {QStringLiteral("OUT_MSG"), QString()},
                      {QStringLiteral("OUT_VAL"), QStringLiteral("기본 3000")}};
        calls.answer = QString::fromUtf8(QJsonDocument(p).toJson(QJsonDocument::Compact));
        QString last, delCnt = QStringLiteral("1");
        kv::intake::FeeResult out;
        // The result starts with an earlier fee and explanation, so the checks below can tell a
        // result left alone from one that was reset or partly filled. The explanation matters
        // most, since this reply does carry a new one.
        out.fee = 7000;
        out.explanation = QStringLiteral("이전 요금");
        QCOMPARE(requestQuickFee(calls, route(), "1001", true, delCnt, last, out), QuickFeeOutcome::Failed);
        QCOMPARE(calls.logs, QStringList{"CS01_09_V04 Exception Err the reply holds no fee row"});
        QCOMPARE(out.fee, 7000);
        QCOMPARE(out.explanation, QStringLiteral("이전 요금"));
        QVERIFY(last.isEmpty());
        calls.answer = feeReply("1", "6500", "500", "11404.7");
        QCOMPARE(requestQuickFee(calls, route(), "1001", true, delCnt, last, out), QuickFeeOutcome::Applied);
        QCOMPARE(calls.sent.size(), 2);
        QCOMPARE(out.fee, 6500);
    }

    // The list is loaded twice from the same table, first for a shop without out groups at noon,
    // then with two out groups at 2300, inside the surcharge span.
    void groupListHasTheOwnGroupAndTheOutGroups()
    {
        TST_LIST st;
        st.DVRY_TYPE_CD = QStringLiteral("D001");
        st.DVRY_BR_TEL = QStringLiteral("0215550001");
        // The looked-up name differs on purpose from DT_NAME, which shows where each name comes
        // from: rows use this lookup, while items show DT_NAME for the out groups. The stated
        // return type forces a real QString, not a string builder that refers to a temporary.
        const auto nameOf = [](const QString &code) -> QString { return QStringLiteral("그룹") + code; };
        QVector<TDVRY_GRP_INFO> groups{group("D001", "1", 0), group("D002", "0", 15), group("D003", "1", 0)};
        const QStringList outList{"D002", "D003"};

        // The shop's own DVRY_OUT_LIST is still empty, so just its own group appears, although
        // outList names D002 and D003.
        QuickGroupList only = loadQuickGroups(st, groups, outList, nameOf, QStringLiteral("1200"));
        QCOMPARE(only.rows.size(), 1);
        QCOMPARE(only.items.size(), 1);
        QCOMPARE(only.items.first().second, QStringLiteral("선택안함(내그룹만)"));
        QCOMPARE(only.rows.first(), (QuickGroupRow{"(내그룹)그룹D001", "D001", "1", "원활", "미할증", "02-1555-0001"}));

        TDVRY_LIST out2, out9;
        out2.DVRY_TYPE_CD = QStringLiteral("D002");
        out2.DT_NAME = QStringLiteral("퀵그룹");
        out2.BR_TEL = QStringLiteral("01020010002");
        // A group missing from the table still gets its item and a row with name and code; state,
        // surcharge and phone stay empty.
        out9.DVRY_TYPE_CD = QStringLiteral("D009"); // no table entry
        out9.DT_NAME = QStringLiteral("모르는그룹");
        st.DVRY_OUT_LIST = {out2, out9};
        const QuickGroupList list = loadQuickGroups(st, groups, outList, nameOf, QStringLiteral("2300"));
        QCOMPARE(list.items, (QList<QPair<QString, QString>>{
                                 {"D001", "선택안함(내그룹만)"}, {"D002", "퀵그룹"}, {"D009", "모르는그룹"}}));
        QCOMPARE(list.rows.at(0).surcharge, QStringLiteral("할증\r\n500원"));
        QCOMPARE(list.rows.at(1),
                 (QuickGroupRow{"그룹D002", "D002", "0", "15분지연", "할증\r\n500원", "010-2001-0002"}));
        QCOMPARE(list.rows.at(2), (QuickGroupRow{"그룹D009", "D009", "", "", "", ""}));
    }

    // The window is checked only when BMNG_TIME is Y and both ends are given; otherwise the group
    // counts as open. The end minute belongs to the window: 1800 is open, 1801 is closed.
    void managementWindowOfOutGroups_data()
    {
        QTest::addColumn<QString>("bmng");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("now");
        QTest::addColumn<bool>("open");
        QTest::newRow("no window") << "N"
                                   << "0900"
                                   << "1800"
                                   << "2000" << true;
        QTest::newRow("window without end") << "Y"
                                            << "0900"
                                            << ""
                                            << "2000" << true;
        QTest::newRow("inside") << "Y"
                                << "0900"
                                << "1800"
                                << "1800" << true;
        QTest::newRow("outside") << "Y"
                                 << "0900"
                                 << "1800"
                                 << "1801" << false;
        // The start lies after the end, so the window wraps: 2300 is open because it is past 2200,
        // while 1200 is neither past 2200 nor before 0600.
        QTest::newRow("across midnight, late") << "Y"
                                               << "2200"
                                               << "0600"
                                               << "2300" << true;
        QTest::newRow("across midnight, day") << "Y"
                                              << "2200"
                                              << "0600"
                                              << "1200" << false;
    }
    void managementWindowOfOutGroups()
    {
        QFETCH(QString, bmng);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, now);
        QFETCH(bool, open);
        TST_LIST st;
        st.DVRY_TYPE_CD = QStringLiteral("D001");
        TDVRY_LIST out;
        out.DVRY_TYPE_CD = QStringLiteral("D002");
        st.DVRY_OUT_LIST = {out};
        QVector<TDVRY_GRP_INFO> groups{group("D001", "1", 0), group("D002", "1", 0)};
        groups[1].BMNG_TIME = bmng;
        groups[1].MNG_STIME = from;
        groups[1].MNG_ETIME = to;
        // The flag starts at the opposite of the expected value, so the test passes only if
        // loading really writes it.
        groups[1].MNG_YN = !open;
        // The returned list is not needed here; what counts is that loading writes the window
        // state back into the caller's groups.
        loadQuickGroups(
            st, groups, {"D002"}, [](const QString &c) { return c; }, now);
        QCOMPARE(groups[1].MNG_YN, open);
    }

    void groupNameSearchHoldsTextLiterally_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("search");
        QTest::addColumn<bool>("kept");
        QTest::newRow("contains") << "강남퀵"
                                  << "퀵" << true;
        QTest::newRow("not contained") << "강남배달"
                                       << "퀵" << false;
        // A search of blanks alone is treated as no filter. Taken literally it would drop this
        // name, which contains no blank.
        QTest::newRow("empty search keeps all") << "강남배달"
                                                << "  " << true;
        // In an SQL LIKE pattern a percent sign would match every name; here it has to occur in
        // the name itself.
        QTest::newRow("percent is a character") << "강남배달"
                                                << "%" << false;
        QTest::newRow("underscore is a character") << "강_남"
                                                   << "_" << true;
    }
    void groupNameSearchHoldsTextLiterally()
    {
        QFETCH(QString, name);
        QFETCH(QString, search);
        QFETCH(bool, kept);
        QCOMPARE(groupNameMatches(name, search), kept);
    }

    // The delay counts only when ADD_DELAY_TIME_YN is Y or A. With N the result is 0 although the
    // group has 15 minutes.
    void delayMinutesOfTheChosenGroup_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("add");
        QTest::addColumn<int>("minutes");
        QTest::newRow("added Y") << "D002"
                                 << "Y" << 15;
        QTest::newRow("added A") << "D002"
                                 << "A" << 15;
        QTest::newRow("not added") << "D002"
                                   << "N" << 0;
        QTest::newRow("unknown code reads the first group") << "D999"
                                                            << "Y" << 0;
    }
    void delayMinutesOfTheChosenGroup()
    {
        QFETCH(QString, code);
        QFETCH(QString, add);
        QFETCH(int, minutes);
        QVector<TDVRY_GRP_INFO> groups{group("D001", "1", 0), group("D002", "1", 15)};
        groups[1].ADD_DELAY_TIME_YN = add;
        groups[0].ADD_DELAY_TIME_YN = add;
        QCOMPARE(quickGroupDelayMin(code, groups), minutes);
        // An empty table gives 0 for any code, so the fallback to the first group must not read an
        // entry that does not exist.
        QCOMPARE(quickGroupDelayMin(code, {}), 0);
    }
};

QTEST_MAIN(TstQuickFee)
#include "tst_quickfee.moc"
