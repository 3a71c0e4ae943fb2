// The payment rules without a window: charge and pay type of the pay kinds, the amount boxes' texts, the
// balance check, the transfer checks and parameters, the receiver list and the outcomes of a transfer.
#include "../intake_testkit.h"
#include "channel/outcome.h"
#include "intake/money/payment.h"

#include "foundation/records/records_session.h"
#include "foundation/text/params.h"
#include "foundation/text/phone.h"

#include <QJsonDocument>

using namespace intaketest;
using namespace kv::intake;

namespace {

// Checks the payment functions by handing them plain values or scripted replies; no test here
// connects to a server. The first tests cover pure rules, the later ones sendMoney,
// loadMoneyReceivers and loadMoneyBalances, which talk through ScriptedCalls. That object returns
// the set answer or pages and records requests, boxes and log lines, so a test can compare what
// was sent with what the user was told. Boxes are recorded as kind, colon and text, such as "I:"
// before a notice and "E:" before an unknown outcome. The separator ends each value in the
// expected parameter texts.
const QString kSep = QStringLiteral("\u2502");

// The type code is the one thing that varies. The other codes are the same for every kind of user,
// so a difference in the resulting parameters comes from the type code.
TUSER_INFO userOfKind(const QString &typeCd)
{
    TUSER_INFO u;
    u.ID = QStringLiteral("agent01");
    u.USER_TYPE_CD = typeCd;
    u.HD = QStringLiteral("H0001");
    u.BR = QStringLiteral("B000001");
    u.USER_CODE = QStringLiteral("B000001");
    return u;
}

// A transfer that passes every check: 5000 is within the transferable 30000, and receiver, PIN and
// memo are filled. Tests spoil one field at a time, so a refusal can be traced to that field.
TransferInput validTransfer()
{
    TransferInput in;
    in.receiverId = QStringLiteral("R000001");
    in.relation = 4;
    in.amount = 5000;
    in.pin = QStringLiteral("4321");
    in.memo = QStringLiteral("배달비 정산");
    in.transferable = 30000;
    in.ordNo = QStringLiteral("D2512000101");
    return in;
}

// Writes one reply page as JSON. The cells of a row become C_0, C_1 and so on by position, so the
// order inside each list matters. The message 거부 is in every page, accepted ones too; without rows
// OUT_ROW1 is an empty array.
QString receiverPage(const QString &code, const QList<QStringList> &rows)
{
    QJsonArray arr;
    for (const QStringList &r : rows) {
        QJsonObject o;
        for (int i = 0; i < r.size(); ++i)
            o.insert(QStringLiteral("C_%1").arg(i), r.at(i));
        arr.append(o);
    }
    QJsonObject page{{QStringLiteral("OUT_CODE"), code}, {QStringLiteral("OUT_MSG"), QStringLiteral("거부")}};
    page.insert(QStringLiteral("OUT_ROW1"), arr);
    return QString::fromUtf8(QJsonDocument(page).toJson(QJsonDocument::Compact));
}

} // namespace

class TstPayment : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this once before the first test and its data. Other intake tests get the
    // message set from Session, which is not used here, and the expected boxes contain texts such
    // as LAN_FAIL.
    void initTestCase() { kv::applyMessageSet(kv::MessageSet::First); }

    // The test passes 1005 as the loaded pay type in every row. It comes back solely for a prepaid
    // order that is being modified; a new prepaid order has an empty pay type, and cash gives 1001
    // on either page.
    void chargeAndPayTypeOfKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("modify");
        QTest::addColumn<QString>("charge");
        QTest::addColumn<QString>("pay");
        QTest::newRow("card") << int(PayKind::Card) << false << "1"
                              << "1002";
        QTest::newRow("cash") << int(PayKind::Cash) << false << "1"
                              << "1001";
        QTest::newRow("prepaid new order") << int(PayKind::Prepaid) << false << "2"
                                           << "";
        QTest::newRow("prepaid modified keeps loaded code") << int(PayKind::Prepaid) << true << "2"
                                                            << "1005";
        QTest::newRow("cash on modify page ignores kept code") << int(PayKind::Cash) << true << "1"
                                                               << "1001";
        QTest::newRow("nothing down counts as card") << int(PayKind::None) << false << "1"
                                                     << "1002";
    }
    void chargeAndPayTypeOfKind()
    {
        QFETCH(int, kind);
        QFETCH(bool, modify);
        const auto [charge, pay] = chargeAndPayType(PayKind(kind), modify, QStringLiteral("1005"));
        // QTEST fetches the expected value from the named column itself, which is why these two
        // columns have no QFETCH.
        QTEST(charge, "charge");
        QTEST(pay, "pay");
    }

    // Both functions get the original text; the result of entering is not passed on to leaving.
    // Blanks are left as they are on entering and become "0" on leaving, and a grouped amount
    // keeps its comma both ways.
    void amountBoxTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("onEnter");
        QTest::addColumn<QString>("onExit");
        QTest::newRow("zero is emptied, empty gets zero back") << "0"
                                                               << ""
                                                               << "0";
        QTest::newRow("amount stays") << "1,500"
                                      << "1,500"
                                      << "1,500";
        QTest::newRow("empty") << ""
                               << ""
                               << "0";
        QTest::newRow("blanks count as empty") << "  "
                                               << "  "
                                               << "0";
    }
    void amountBoxTexts()
    {
        QFETCH(QString, text);
        QTEST(amountTextOnEnter(text), "onEnter");
        QTEST(amountTextOnExit(text), "onExit");
    }

    // The balance arrives as text and may be grouped. Using all of it is allowed: 5000 of "5,000"
    // passes. A text that is no number covers nothing, so even 1 is refused, while using 0 passes
    // with an empty balance.
    void balanceCheck_data()
    {
        QTest::addColumn<QString>("balance");
        QTest::addColumn<qint64>("prepaid");
        QTest::addColumn<bool>("refused");
        QTest::newRow("more than the balance") << "3000" << qint64(5000) << true;
        QTest::newRow("grouped balance, equal") << "5,000" << qint64(5000) << false;
        QTest::newRow("balance not a number") << "없음" << qint64(1) << true;
        QTest::newRow("nothing used, no balance") << "" << qint64(0) << false;
    }
    void balanceCheck()
    {
        QFETCH(QString, balance);
        QFETCH(qint64, prepaid);
        QFETCH(bool, refused);
        const std::optional<QString> msg = prepaidOverBalance(balance, prepaid);
        QCOMPARE(msg.has_value(), refused);
        // The message repeats the balance text exactly as it was handed in, whether or not it
        // could be read as a number.
        if (refused)
            QCOMPARE(*msg, QStringLiteral("보유하신 페이보다 입력값이 큽니다.\r\n보유하신 페이는 ") + balance +
                               QStringLiteral(" 입니다."));
    }

    // Each row names the field to spoil, its value and the expected refusal. An empty message
    // means the transfer is accepted; the focus of 0 in those rows is a filler that is not
    // compared.
    void transferChecks_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("focus");
        QTest::newRow("no receiver") << "receiver"
                                     << " "
                                     << "받을자를 선택하세요" << int(TransferField::Receiver);
        QTest::newRow("amount 0") << "amount"
                                  << "0"
                                  << "송금액을 입력하세요" << int(TransferField::Amount);
        QTest::newRow("amount -1") << "amount"
                                   << "-1"
                                   << "송금액을 입력하세요" << int(TransferField::Amount);
        QTest::newRow("amount left empty") << "amount"
                                           << ""
                                           << "송금액을 입력하세요" << int(TransferField::Amount);
        QTest::newRow("amount 1") << "amount"
                                  << "1"
                                  << "" << 0;
        QTest::newRow("blank PIN") << "pin"
                                   << "  "
                                   << "PIN번호를 입력하세요" << int(TransferField::Pin);
        // The memo limit is 200 bytes in UTF-8, not 200 characters. A Hangul syllable takes 3
        // bytes, so 67 of them make 201 and are refused while 66 make 198 and pass.
        QTest::newRow("memo of 201 bytes")
            << "memo" << QString(201, QLatin1Char('a')) << "메모 글자수를 줄여주세요" << int(TransferField::Memo);
        QTest::newRow("memo of 67 syllables (201 bytes)")
            << "memo" << QString(67, QChar(0xAC00)) << "메모 글자수를 줄여주세요" << int(TransferField::Memo);
        QTest::newRow("memo of 66 syllables (198 bytes)") << "memo" << QString(66, QChar(0xAC00)) << "" << 0;
        // Two blanks and 200 letters are 202 bytes, yet the memo passes: blanks around the text
        // are not counted.
        QTest::newRow("memo padded with blanks")
            << "memo" << QStringLiteral("  ") + QString(200, QLatin1Char('a')) << "" << 0;
        QTest::newRow("10000 over 9999") << "amount9999"
                                         << "10000"
                                         << "송금가능액을 초과했습니다." << int(TransferField::Amount);
        QTest::newRow("9999 of 9999") << "amount9999"
                                      << "9999"
                                      << "" << 0;
        // An entirely empty input breaks several checks at once. The receiver is checked first, so
        // its message and its field are the ones reported.
        QTest::newRow("first failing check wins") << "all"
                                                  << ""
                                                  << "받을자를 선택하세요" << int(TransferField::Receiver);
    }
    void transferChecks()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, message);
        QFETCH(int, focus);
        TransferInput in = validTransfer();
        // The value is text for every field, so amounts are converted here; an empty text becomes
        // 0 and stands for an amount left empty. The row named "all" ends in the last branch,
        // which drops the valid transfer for an empty one.
        if (field == QLatin1String("receiver"))
            in.receiverId = value;
        else if (field == QLatin1String("amount"))
            in.amount = value.toLongLong();
        else if (field == QLatin1String("pin"))
            in.pin = value;
        else if (field == QLatin1String("memo"))
            in.memo = value;
        else if (field == QLatin1String("amount9999")) {
            // Lowers the transferable amount to 9999 so that both sides of the limit can be tried:
            // 9999 passes and 10000 is refused, although 10000 would fit the usual 30000.
            in.transferable = 9999;
            in.amount = value.toLongLong();
        } else {
            in = TransferInput{};
        }
        const std::optional<TransferRefusal> r = checkTransfer(in);
        QCOMPARE(r.has_value(), !message.isEmpty());
        if (r) {
            QCOMPARE(r->message, message);
            QCOMPARE(int(r->focus), focus);
        }
    }

    // The type code decides two separate things: the kind sent when asking for the balance, and
    // the sender's kind and code in a transfer. Store users and users without a type ask with kind
    // 5 but have an empty sender kind and code.
    void paramsByUserKind_data()
    {
        QTest::addColumn<QString>("typeCd");
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QString>("senderKind");
        QTest::addColumn<QString>("senderCode");
        QTest::newRow("branch user") << "5001"
                                     << "2"
                                     << "2"
                                     << "B000001";
        QTest::newRow("head-office user") << "7001"
                                          << "1"
                                          << "1"
                                          << "H0001";
        QTest::newRow("store user") << "3001"
                                    << "5"
                                    << ""
                                    << "";
        QTest::newRow("no kind") << ""
                                 << "5"
                                 << ""
                                 << "";
    }
    void paramsByUserKind()
    {
        QFETCH(QString, typeCd);
        QFETCH(QString, senderKind);
        QFETCH(QString, senderCode);
        const TUSER_INFO u = userOfKind(typeCd);
        QFETCH(QString, balance);
        QCOMPARE(balanceParams(u), balance + kSep + QStringLiteral("B000001") + kSep);
        const std::optional<QString> p = transferParams(validTransfer(), u);
        QVERIFY(p);
        // Ten values in a fixed order, each followed by the separator. The PIN comes first, which
        // transferOutcomes relies on when it looks at the start of the request. The empty sender
        // values still keep their places, so the later ones do not shift.
        QCOMPARE(*p, QStringList({"4321", senderKind, senderCode, "4", "R000001", "1005", "5000", "D2512000101",
                                  "배달비 정산", "agent01"})
                             .join(kSep) +
                         kSep);
    }

    void memoWithSeparatorSendsNothing()
    {
        ScriptedCalls calls;
        TransferInput in = validTransfer();
        // A separator inside the memo would split it in two and push the user's ID out of its
        // place. The whole transfer is therefore turned down before anything is sent, with a
        // notice and the same outcome as a refusal by the server.
        in.memo = QStringLiteral("a\u2502b");
        QCOMPARE(sendMoney(calls, in, userOfKind(QStringLiteral("5001"))), TransferOutcome::Refused);
        QVERIFY(calls.sent.isEmpty());
        QCOMPARE(calls.boxes, QStringList{QStringLiteral("I:") + kv::kSeparatorRefused});
    }

    void transferOutcomes_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("log");
        QTest::newRow("accepted") << R"({"OUT_CODE":"1","OUT_MSG":""})" << int(TransferOutcome::Sent)
                                  << "I:송금했습니다."
                                  << "";
        QTest::newRow("refused") << R"({"OUT_CODE":"0","OUT_MSG":"잔액 부족"})" << int(TransferOutcome::Refused)
                                 << "I:실패했습니다.\n잔액 부족"
                                 << "CS01_21_V03 is Fail 0";
        // Without a readable answer nobody can tell whether the money has moved, so a missing
        // reply, an unreadable one and code 999 all end as Unknown with an error box. Reporting a
        // plain failure would invite the user to send the money again.
        QTest::newRow("no reply: outcome unknown")
            << "" << int(TransferOutcome::Unknown) << "E:" + kv::unknownOutcomeText() << "CS01_21_V03 outcome unknown";
        QTest::newRow("unreadable reply: outcome unknown")
            << "<html>" << int(TransferOutcome::Unknown) << "E:" + kv::unknownOutcomeText()
            << "CS01_21_V03 outcome unknown";
        QTest::newRow("999: outcome unknown")
            << R"({"OUT_CODE":"999","OUT_MSG":"timeout"})" << int(TransferOutcome::Unknown)
            << "E:" + kv::unknownOutcomeText() << "CS01_21_V03 outcome unknown";
    }
    void transferOutcomes()
    {
        QFETCH(QString, answer);
        QFETCH(int, outcome);
        QFETCH(QString, box);
        QFETCH(QString, log);
        ScriptedCalls calls;
        calls.answer = answer;
        QCOMPARE(int(sendMoney(calls, validTransfer(), userOfKind(QStringLiteral("5001")))), outcome);
        QCOMPARE(calls.sent.size(), 1); // never sent twice
        // Shows that the PIN really is in the request, so the search for it in the log and the
        // boxes at the end of the test means something.
        QVERIFY(calls.sent.first().startsWith(kTransferProc + QStringLiteral(":4321") + kSep));
        QCOMPARE(calls.boxes, QStringList{box});
        if (log.isEmpty())
            QVERIFY(calls.logs.isEmpty());
        else
            QVERIFY2(calls.logs.size() == 1 && calls.logs.first().startsWith(log), qPrintable(calls.logs.join('|')));
        // The PIN reaches neither the log nor a box.
        for (const QString &line : calls.logs + calls.boxes)
            QVERIFY(!line.contains(QStringLiteral("4321")));
    }

    void receiverRows()
    {
        ScriptedCalls calls;
        // Four pages: two good ones with three rows together, a refused one that still carries a
        // row, and a good one after it. Neither the row of the refused page nor the page behind it
        // may reach the list. The cells are relation, ID, name, phone and side, in this order.
        calls.pageTexts = {receiverPage(QStringLiteral("1"), {{"5", "C000101", "  ", "01012345678", "2"},
                                                              {"4", "R000001", "김배송", "01055556666", "1"}}),
                           receiverPage(QStringLiteral("1"), {{"5", "C000102", "이서연", "", "2"}}),
                           receiverPage(QStringLiteral("0"), {{"3", "S000009", "안 읽힘", "", "0"}}),
                           receiverPage(QStringLiteral("1"), {{"3", "S000010", "끝난 뒤", "", "0"}})};
        const std::optional<QList<MoneyReceiver>> rows = loadMoneyReceivers(calls, QStringLiteral("D2512000101"));
        QVERIFY(rows);
        // One request covers all pages; the list does not ask page by page.
        QCOMPARE(calls.sent, QStringList{kReceiversProc + QStringLiteral(":D2512000101") + kSep});
        QCOMPARE(rows->size(), 3); // the refused page ends the list
        // The first row has a name of blanks, for which the list shows 고객. A name that is filled
        // in, as in the third row, is kept.
        QCOMPARE(rows->at(0).name, QStringLiteral("고객"));
        QCOMPARE(rows->at(0).id, QStringLiteral("C000101"));
        QCOMPARE(receiverSideText(rows->at(0).side), QStringLiteral("고객"));
        QCOMPARE(receiverRelationText(rows->at(1).relation), QStringLiteral("배송원"));
        QCOMPARE(rows->at(1).phone, func_FormatTelNo(QStringLiteral("01055556666"), 0));
        QCOMPARE(rows->at(2).name, QStringLiteral("이서연"));
        QCOMPARE(calls.logs, QStringList{kReceiversProc + QStringLiteral(" is Fail 0:거부")});
        QCOMPARE(calls.boxes, QStringList{"I:" + LAN_FAIL + "\n거부"}); // the list is cut short, and told so
    }

    // No page at all gives no list, where a refused first page gives an empty one. The caller can
    // thus tell a broken connection from an answer, and the box names the network failure.
    void receiversWithoutReplyLeaveTheList()
    {
        ScriptedCalls calls;
        QVERIFY(!loadMoneyReceivers(calls, QStringLiteral("D1")));
        QCOMPARE(calls.logs, QStringList{kReceiversProc + QStringLiteral(" ERR[NO RESULT]")});
        QCOMPARE(calls.boxes, QStringList{"I:" + LAN_NET_FAIL});
    }

    // A receiver list whose page is refused or unreadable shows the rows read before it and tells the
    // failure, so that a list cut short never passes for the order's whole list.
    void receiverListCutShortIsTold_data()
    {
        QTest::addColumn<QStringList>("pages");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("box"); // how the box starts; empty: none
        // Two rows on the first page and one on the second make 3 for the whole list. A bad second
        // page leaves 2, even with a good page behind it, and a bad first page leaves 0.
        const QString first = receiverPage(
            QStringLiteral("1"), {{"4", "R000001", "김배송", "01055556666", "1"}, {"5", "C000102", "이서연", "", "2"}});
        const QString later = receiverPage(QStringLiteral("1"), {{"3", "S000010", "상점", "", "0"}});
        QTest::newRow("whole list") << QStringList{first, later} << 3 << "";
        QTest::newRow("later page refused")
            << QStringList{first, receiverPage(QStringLiteral("0"), {})} << 2 << QString("I:" + LAN_FAIL + "\n거부");
        QTest::newRow("later page unreadable")
            << QStringList{first, QStringLiteral("<html>"), later} << 2 << QString("I:" + LAN_FAIL + "\n");
        QTest::newRow("first page refused")
            << QStringList{receiverPage(QStringLiteral("0"), {}), later} << 0 << QString("I:" + LAN_FAIL + "\n거부");
    }
    void receiverListCutShortIsTold()
    {
        QFETCH(QStringList, pages);
        QFETCH(int, rows);
        QFETCH(QString, box);
        ScriptedCalls calls;
        calls.pageTexts = pages;
        const std::optional<QList<MoneyReceiver>> read = loadMoneyReceivers(calls, QStringLiteral("D1"));
        // A list that was cut short is still returned, so the failure shows in the box and the log
        // line and not in the return value.
        QVERIFY(read);
        QCOMPARE(read->size(), rows);
        QCOMPARE(calls.boxes.size(), box.isEmpty() ? 0 : 1);
        if (!box.isEmpty())
            QVERIFY2(calls.boxes.first().startsWith(box), qPrintable(calls.boxes.first()));
        QCOMPARE(calls.logs.size(), box.isEmpty() ? 0 : 1);
    }

    void balanceReplies_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("read");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("log");
        // Amounts may have decimals or grouping: "50000.0000" is read as 50000 and "3,000" as
        // 3000. The deposit "x" is no number and becomes 0 without spoiling the other two.
        QTest::newRow("row") << R"({"OUT_CODE":"1","OUT_ROW1":[{"C_0":"50000.0000","C_4":"3,000","C_5":"x"}]})" << true
                             << ""
                             << "";
        QTest::newRow("refused") << R"({"OUT_CODE":"9","OUT_MSG":"권한 없음"})" << false << "I:9:권한 없음"
                                 << "CS04_02_V02 refused 9:권한 없음";
        // A missing and an unreadable reply show the user the same network message; only the log
        // tells them apart.
        QTest::newRow("no reply") << "" << false << "I:" + LAN_NET_FAIL << "CS04_02_V02 outcome unknown: no reply";
        QTest::newRow("unreadable") << "<html>" << false << "I:" + LAN_NET_FAIL
                                    << "CS04_02_V02 outcome unknown: unreadable reply: reply is not a JSON object";
        // An accepted reply without a row gives no balances, but also neither a box nor a log
        // line, so the caller learns of it from the empty result alone.
        QTest::newRow("no row") << R"({"OUT_CODE":"1","OUT_ROW1":[]})" << false << ""
                                << "";
    }
    void balanceReplies()
    {
        QFETCH(QString, answer);
        QFETCH(bool, read);
        QFETCH(QString, box);
        QFETCH(QString, log);
        ScriptedCalls calls;
        calls.answer = answer;
        // Type 3001 is a store user, for whom balanceParams gives kind 5; the request compared
        // below starts with it.
        const std::optional<MoneyBalances> b = loadMoneyBalances(calls, userOfKind(QStringLiteral("3001")));
        QCOMPARE(calls.sent,
                 QStringList{kBalanceProc + QStringLiteral(":5") + kSep + QStringLiteral("B000001") + kSep});
        QCOMPARE(b.has_value(), read);
        if (b) {
            QCOMPARE(b->balance, 50000);
            QCOMPARE(b->transferable, 3000);
            QCOMPARE(b->deposit, 0);
        }
        QCOMPARE(calls.boxes, box.isEmpty() ? QStringList() : QStringList{box});
        QCOMPARE(calls.logs, log.isEmpty() ? QStringList() : QStringList{log});
    }

    // The text of a key press or of a paste is judged as a whole: "5000" passes, and one comma
    // makes "12,000" fail. Keys without text, such as arrows, have to pass or the cursor could not
    // be moved. Full-width digits are refused although Unicode counts them as digits.
    void amountKeys_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("digit") << "7" << true;
        QTest::newRow("backspace") << QString(QChar(8)) << true;
        QTest::newRow("letter") << "a" << false;
        QTest::newRow("comma") << "," << false;
        QTest::newRow("minus") << "-" << false;
        QTest::newRow("full-width digit") << QString(QChar(0xFF11)) << false;
        QTest::newRow("no text (arrow key)") << "" << true;
        QTest::newRow("pasted digits") << "5000" << true;
        QTest::newRow("pasted amount with a separator") << "12,000" << false;
    }
    void amountKeys()
    {
        QFETCH(QString, typed);
        QTEST(transferAmountKeyAllowed(typed), "allowed");
    }
};

// Creates the application object, runs the slots in the order they are declared and returns the
// number of failures as the exit code. The moc include after it is needed because the test class
// is declared in a source file and not in a header.
QTEST_MAIN(TstPayment)
#include "tst_payment.moc"
