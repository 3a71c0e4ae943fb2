// The settlement screen's money actions without a window: amounts, the transfer and withdrawal checks in
// their order, the parameters, the guard against a second send and the lost reply, the shared balance
// read and the request page's body.
#include "settle_testkit.h"
#include "settlement/money/moneysend.h"

#include "channel/outcome.h"
#include "foundation/system/messages.h"
#include "foundation/text/params.h"
#include "session/login/session_pages.h"

#include <QTest>

using namespace kv::settlement;
using namespace settletest;
namespace money = kv::session;

namespace {
// One UTF-16 unit but three bytes in UTF-8. The request page tests rest on that difference when
// they compare the body's byte size with its text length.
const QString kSep = QStringLiteral("\u2502");

// A transfer that passes the checks when the amount is covered and a PIN is given. The amount is
// text as typed, so "1,000" is valid here, and the memo carries spaces on both sides so that
// parameters() can show them trimmed.
TransferInput transfer(const QString &amount, const QString &pin, qint64 transferable = 30000)
{
    TransferInput in;
    in.amountText = amount;
    in.pin = pin;
    in.memo = QStringLiteral(" 정산 ");
    in.transferable = transferable;
    in.sourceType = QStringLiteral("2");
    in.targetType = QStringLiteral("3");
    in.targetCode = QStringLiteral("S000001");
    return in;
}

// The two amounts follow different rules: the withdrawable one is the text shown on screen and may
// hold separators ("30,000"), while the typed one must be plain digits. The PIN 123456 is also the
// start of the account number, which matters to the log check in outcomes().
WithdrawalInput withdrawal(const QString &amount, const QString &free = QStringLiteral("30,000"))
{
    return {amount,
            QStringLiteral("123456"),
            free,
            QStringLiteral("004"),
            QStringLiteral("1234567890123"),
            QStringLiteral("데모총판")};
}
} // namespace

// Lets a test table carry the whole input struct as a column, through addColumn and QFETCH. The
// macro specialises a Qt template, so it has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(kv::settlement::WithdrawalInput)

class TstMoneySend : public QObject
{
    Q_OBJECT
private slots:
    void amounts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("whole");
        QTest::addColumn<qint64>("value");
        QTest::newRow("digits") << "12000" << true << qint64(12000);
        QTest::newRow("negative") << "-5" << true << qint64(-5);
        QTest::newRow("separator is not whole") << "12,000" << false << qint64(0);
        // The largest qint64, 2^63 - 1. The next row is one higher and must give no value rather
        // than a wrapped or clamped one.
        QTest::newRow("largest") << "9223372036854775807" << true << qint64(9223372036854775807LL);
        QTest::newRow("beyond 64 bits refused") << "9223372036854775808" << false << qint64(0);
        QTest::newRow("fraction") << "1.5" << false << qint64(0);
        QTest::newRow("empty") << "" << false << qint64(0);
    }
    void amounts()
    {
        QFETCH(QString, text);
        QFETCH(bool, whole);
        const std::optional<qint64> v = money::wholeNumber(text);
        QCOMPARE(v.has_value(), whole);
        // Rows that expect no number carry 0 only to fill the column; it is not compared for them.
        if (v)
            QTEST(*v, "value");
        // From here on the checks do not use the row, so they simply run again for each one. The
        // -1 turns a missing value into a plain mismatch instead of a read of an empty optional.
        QCOMPARE(money::shownAmount(QStringLiteral("1,234,567")).value_or(-1), 1234567);
        QCOMPARE(money::serverAmount(QStringLiteral("50000.0000")).value_or(-1), 50000);
        QCOMPARE(money::formatAmount(-1234567), QStringLiteral("-1,234,567"));
        // The magnitude of the smallest qint64 is one more than the largest, so a formatter that
        // negates the number first would overflow on exactly this value.
        QCOMPARE(money::formatAmount(std::numeric_limits<qint64>::min()), QStringLiteral("-9,223,372,036,854,775,808"));
    }

    void transferChecks_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("pin");
        QTest::addColumn<qint64>("transferable");
        QTest::addColumn<QString>("message");
        // Both the amount and the PIN are wrong here, so the message shows which check runs first.
        // One over the limit, 30,001 against 30,000, is enough to be refused.
        QTest::newRow("over the transferable amount, before the PIN")
            << "30,001"
            << "" << qint64(30000) << "송금금액이 송금가능금액보다 큽니다.";
        // Twenty digits do not fit in a qint64. A check that took the failed conversion for 0
        // would answer with the "no amount" message of the next row instead.
        QTest::newRow("beyond 64 bits is over, never wrapped")
            << "99999999999999999999"
            << "1" << qint64(30000) << "송금금액이 송금가능금액보다 큽니다.";
        QTest::newRow("zero, even without a PIN") << "0"
                                                  << "" << qint64(30000) << "송금금액이 없습니다.";
        // A PIN of spaces alone counts as missing.
        QTest::newRow("no PIN") << "1,000"
                                << " " << qint64(30000) << "PIN번호를 입력하세요.";
        // The limit itself is allowed: 30,000 of 30,000 passes.
        QTest::newRow("all the transferable amount") << "30,000"
                                                     << "1234" << qint64(30000) << "";
    }
    void transferChecks()
    {
        QFETCH(QString, amount);
        QFETCH(QString, pin);
        QFETCH(qint64, transferable);
        // The check returns no value when the input is good. That becomes an empty string here, so
        // an empty message column means "passed".
        QTEST(checkTransfer(transfer(amount, pin, transferable)).value_or(QString()), "message");
    }

    void withdrawalChecks_data()
    {
        QTest::addColumn<WithdrawalInput>("in");
        QTest::addColumn<QString>("message");
        // Amount 0 and a blank PIN together: the PIN message has to win. This is the reverse of
        // the transfer, where the amount is checked before the PIN.
        WithdrawalInput noPin = withdrawal(QStringLiteral("0"));
        noPin.pin = QStringLiteral(" ");
        QTest::newRow("no PIN first") << noPin << "PIN번호를 입력해주세요";
        // 12,000 is well under the 30,000 available, so it is the separator that gets it refused.
        // The same text would be accepted as a transfer amount.
        QTest::newRow("typed with a separator") << withdrawal(QStringLiteral("12,000")) << "출금액을 입력하여 주세요!";
        // With nothing to withdraw, 1000 is also over the limit; the more specific message must
        // come first.
        QTest::newRow("no withdrawable amount")
            << withdrawal(QStringLiteral("1000"), QStringLiteral("0")) << "출금가능 금액이 없습니다.";
        QTest::newRow("over the withdrawable amount")
            << withdrawal(QStringLiteral("30001")) << "출금금액이 출금가능금액보다 큽니다.";
        // An oversized number and a text that is no number both fail to convert, yet they need
        // different messages, so the check has to tell them apart.
        QTest::newRow("beyond 64 bits is over")
            << withdrawal(QStringLiteral("99999999999999999999")) << "출금금액이 출금가능금액보다 큽니다.";
        // This row and the next two start from a good input and spoil one field each, so the
        // message can only come from that field.
        WithdrawalInput noBank = withdrawal(QStringLiteral("1000"));
        noBank.bank.clear();
        QTest::newRow("no bank") << noBank << "출금은행정보가 없습니다.";
        WithdrawalInput noAccount = withdrawal(QStringLiteral("1000"));
        noAccount.account.clear();
        QTest::newRow("no account") << noAccount << "출금계좌정보가 없습니다.";
        WithdrawalInput noOwner = withdrawal(QStringLiteral("1000"));
        noOwner.owner = QStringLiteral(" ");
        QTest::newRow("no owner") << noOwner << "출금계좌의 예금주정보가 없습니다.";
        QTest::newRow("good") << withdrawal(QStringLiteral("30000")) << "";
    }
    void withdrawalChecks()
    {
        QFETCH(WithdrawalInput, in);
        QTEST(checkWithdrawal(in).value_or(QString()), "message");
    }

    void parameters()
    {
        const TUSER_INFO branch = userOfKind(QStringLiteral("5001"));
        // The expected list shows what is cleaned on the way: " 1234 " loses its spaces, "1,000"
        // its separator and the memo its padding. The source code B000001 comes from the user, not
        // from the input. The empty last entry makes join() end the text with a separator.
        QCOMPARE(
            *transferParams(transfer(QStringLiteral("1,000"), QStringLiteral(" 1234 ")), branch),
            QStringList({"1234", "2", "B000001", "3", "S000001", "1005", "1000", "0", "정산", "demo", ""}).join(kSep));
        WithdrawalInput w = withdrawal(QStringLiteral("1000"));
        QCOMPARE(
            *withdrawalParams(w, branch),
            QStringList({"123456", "1000", "004", "1234567890123", "데모총판", "2", "B000001", "0", ""}).join(kSep));
        // section() counts from 0, so 5 is the sixth field, after PIN, amount, bank, account and
        // owner. It is "1" for a 7001 user and "2" for the 5001 user above; a 3001 user gets no
        // parameters at all.
        QCOMPARE(withdrawalParams(w, userOfKind(QStringLiteral("7001")))->section(kSep, 5, 5), QStringLiteral("1"));
        QVERIFY(!withdrawalParams(w, userOfKind(QStringLiteral("3001"))));
        QCOMPARE(transferSourceType(userOfKind(QStringLiteral("7001"))), QStringLiteral("1"));
        QVERIFY(transferSourceType(userOfKind(QStringLiteral("3001"))).isEmpty());
        // The account shows masked; the request carries it whole.
        QCOMPARE(maskedAccount(QStringLiteral("1234567890123")), QStringLiteral("123-****-890123"));
        QVERIFY(withdrawalParams(w, branch)->contains(QStringLiteral("1234567890123")));
    }

    void outcomes_data()
    {
        QTest::addColumn<bool>("withdraw");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("balanceAnswers");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QStringList>("boxes");
        // Boxes are recorded as "kind:text", so the tables check the kind of box along with its
        // words.
        const QString unknown = kv::notDoneBoxKind() + ':' + kv::unknownOutcomeText();
        const QStringList lost{unknown};
        // The balance read after the lost reply failed too: its own failure box, then the unknown outcome.
        const QStringList lostTwice{"I:" + LAN_NET_FAIL, unknown};
        QTest::newRow("transfer done") << false << page("1") << true << int(SendOutcome::Sent)
                                       << QStringList{"I:" + LAN_DONE};
        QTest::newRow("transfer refused")
            << false << page("5") << true << int(SendOutcome::Refused) << QStringList{"I:거부됨"};
        // A refused PIN comes with the code "0": the user reads the server's text alone.
        QTest::newRow("transfer: PIN refused")
            << false << R"({"OUT_CODE":"0","OUT_MSG":"PIN번호가 일치하지 않습니다."})" << true
            << int(SendOutcome::Refused) << QStringList{"I:PIN번호가 일치하지 않습니다."};
        // A blank server text would leave the user with an empty box, so a fixed text with the
        // code in brackets takes its place.
        QTest::newRow("transfer refused without a text")
            << false << R"({"OUT_CODE":"0","OUT_MSG":" "})" << true << int(SendOutcome::Refused)
            << QStringList{"I:처리되지 않았습니다. (0)"};
        QTest::newRow("transfer: no reply") << false << "" << true << int(SendOutcome::Lost) << lost;
        QTest::newRow("transfer: unreadable") << false << "<html>" << true << int(SendOutcome::Lost) << lost;
        // A readable reply can still leave the outcome open: code 999 is handled like no reply,
        // whereas code 5 above is a definite refusal.
        QTest::newRow("transfer: 999") << false << page("999") << true << int(SendOutcome::Lost) << lost;
        QTest::newRow("transfer: no reply, balance lost too")
            << false << "" << false << int(SendOutcome::Lost) << lostTwice;
        // A withdrawal that went through shows two boxes, the general success text and then the
        // server's own message; a transfer shows only one.
        QTest::newRow("withdrawal done") << true << R"({"OUT_CODE":"1","OUT_MSG":"접수"})" << true
                                         << int(SendOutcome::Sent) << QStringList{"I:" + LAN_SUCCESS, "I:접수"};
        QTest::newRow("withdrawal refused")
            << true << page("3") << true << int(SendOutcome::Refused) << QStringList{"I:거부됨"};
        QTest::newRow("withdrawal: no reply") << true << "" << true << int(SendOutcome::Lost) << lost;
        QTest::newRow("withdrawal: no reply, balance lost too")
            << true << "" << false << int(SendOutcome::Lost) << lostTwice;
    }
    void outcomes()
    {
        QFETCH(bool, withdraw);
        QFETCH(QString, answer);
        QFETCH(bool, balanceAnswers);
        ScriptedCalls calls;
        const QString proc = withdraw ? kWithdrawProc : kTransferProc;
        calls.answers[proc] = {answer};
        // Without a scripted answer the balance read fails, which is how the "balance lost too"
        // rows are made.
        if (balanceAnswers)
            calls.answers[money::kBalanceProc] = {
                page("1", {{"50000", "", "", "", "30000", "0", "004", "", "1234567890", "데모"}})};
        // One guard serves every send of the row, because what a lost reply leaves behind in it
        // decides whether the next send may go.
        MoneySendGuard guard;
        const TUSER_INFO user = userOfKind(QStringLiteral("5001"));
        const auto send = [&] {
            return withdraw
                       ? sendWithdrawal(calls, guard, withdrawal(QStringLiteral("1000")), user)
                       : sendTransfer(calls, guard, transfer(QStringLiteral("1000"), QStringLiteral("4321")), user);
        };
        const SendOutcome out = send();
        QTEST(int(out), "outcome");
        QTEST(calls.boxes, "boxes");
        // The PIN reaches no log line or box.
        for (const QString &line : calls.logs + calls.boxes) {
            // Both PINs are looked for in every row: 4321 is the transfer's, 123456 the
            // withdrawal's. The second also matches the start of 1234567890123, so a log line with
            // the whole account number fails as well.
            QVERIFY(!line.contains(QStringLiteral("4321")));
            QVERIFY(!line.contains(QStringLiteral("123456")));
        }
        const bool lost = out == SendOutcome::Lost;
        // A lost reply: the balance is read again right after it (before the user is told), and only then.
        QCOMPARE(calls.count(money::kBalanceProc), lost ? 1 : 0);
        // The last call recorded must be the balance read, which shows that nothing else was sent
        // after it.
        if (lost)
            QVERIFY(calls.sent.constLast().startsWith(money::kBalanceProc + ':'));
        // Nothing is resent by itself; a new send goes only once a balance read came back.
        const bool due = lost && !balanceAnswers;
        QCOMPARE(guard.balanceDue(), due);
        const qsizetype boxesBefore = calls.boxes.size();
        // The second press. If the balance came back after the loss, or nothing was lost, it goes
        // out and meets the same scripted answer, so the outcome repeats and the count is 2. If
        // the balance is still due, it stops at NotSent and the count stays 1.
        QCOMPARE(int(send()), due ? int(SendOutcome::NotSent) : int(out));
        QCOMPARE(calls.count(proc), due ? 1 : 2);
        if (due) {
            // Not sent, and told so: the send is not swallowed without a word.
            QCOMPARE(calls.boxes.size(), boxesBefore + 1);
            QCOMPARE(calls.boxes.constLast(), kv::notDoneBoxKind() + QLatin1Char(':') + balanceDueText());
            calls.answers[money::kBalanceProc] = {
                page("1", {{"50000", "", "", "", "30000", "0", "004", "", "1234567890", "데모"}})};
            // Reading the account does not release the guard, which is not passed to it. The
            // caller has to report the successful read through balanceRead(), and only after it.
            QVERIFY(money::loadMoneyAccount(calls, user));
            guard.balanceRead();
            // The transfer or withdrawal still has its lost answer scripted, so success is not
            // expected here. The count of 2 on the next line is what proves that the request went
            // out.
            QVERIFY(send() != SendOutcome::NotNow);
            QCOMPARE(calls.count(proc), 2);
        }
    }

    // A withdrawal whose request cannot be built goes nowhere and says why, instead of closing its
    // confirmation without a word.
    void withdrawalNotBuiltIsTold_data()
    {
        QTest::addColumn<QString>("userKind");
        QTest::addColumn<QString>("owner");
        QTest::addColumn<QString>("box");
        QTest::newRow("store user") << "3001"
                                    << "데모총판"
                                    << "I:" + noWithdrawalMemberText();
        // A separator inside the owner's name would split it in two and push the fields behind it
        // one place along, so the request is refused before it is built.
        QTest::newRow("account owner holds the separator") << "5001"
                                                           << "데모" + kSep + "총판"
                                                           << "I:" + kv::kSeparatorRefused;
    }
    void withdrawalNotBuiltIsTold()
    {
        QFETCH(QString, userKind);
        QFETCH(QString, owner);
        ScriptedCalls calls;
        MoneySendGuard guard;
        WithdrawalInput in = withdrawal(QStringLiteral("1000"));
        in.owner = owner;
        QCOMPARE(int(sendWithdrawal(calls, guard, in, userOfKind(userKind))), int(SendOutcome::Refused));
        QFETCH(QString, box);
        QCOMPARE(calls.boxes, QStringList{box});
        QCOMPARE(calls.count(kWithdrawProc), 0);
        // Nothing left the program, so the guard must be free again: no send in progress and no
        // balance to read before the next attempt.
        QVERIFY(!guard.inFlight());
        QVERIFY(!guard.balanceDue());
    }

    void clicksDuringTheWait_data()
    {
        QTest::addColumn<bool>("withdraw");
        QTest::newRow("transfer") << false;
        QTest::newRow("withdrawal") << true;
    }
    void clicksDuringTheWait()
    {
        QFETCH(bool, withdraw);
        ScriptedCalls calls;
        const QString proc = withdraw ? kWithdrawProc : kTransferProc;
        calls.answers[proc] = {page("1")};
        MoneySendGuard guard;
        const TUSER_INFO user = userOfKind(QStringLiteral("7001"));
        const auto send = [&] {
            return withdraw
                       ? sendWithdrawal(calls, guard, withdrawal(QStringLiteral("1000")), user)
                       : sendTransfer(calls, guard, transfer(QStringLiteral("1000"), QStringLiteral("4321")), user);
        };
        QList<SendOutcome> inner;
        // Starts at -1 so that the later comparison with 0 fails if the hook never ran.
        qsizetype innerBoxes = -1;
        bool clicked = false;
        // Runs inside the first send, while its reply is awaited, as a click handled by the event
        // loop would. The flag is set before the inner sends: should the guard let one through,
        // its own wait would call this hook again without end.
        calls.duringWait = [&] {
            if (clicked)
                return;
            clicked = true;
            const qsizetype boxesBefore = calls.boxes.size();
            inner << send() << send(); // two more clicks while the first waits
            innerBoxes = calls.boxes.size() - boxesBefore;
        };
        QCOMPARE(send(), SendOutcome::Sent);
        // The clicks during the wait are neither sent nor told.
        QCOMPARE(inner, (QList<SendOutcome>{SendOutcome::NotNow, SendOutcome::NotNow}));
        QCOMPARE(innerBoxes, 0);
        QCOMPARE(calls.count(proc), 1);
        QVERIFY(!guard.inFlight());
    }

    void balanceRead()
    {
        ScriptedCalls calls;
        // The fields are taken by position: balance at 0, transferable at 4, deposit at 5, bank at
        // 6, account at 8 and owner at 9. The balance has both a thousands separator and decimals,
        // and must still read as 50000.
        calls.answers[money::kBalanceProc] = {
            page("1", {{"50,000.0000", "", "", "", "30000", "10000", "004", "", "1234567890123", "데모총판"}})};
        const auto a = money::loadMoneyAccount(calls, userOfKind(QStringLiteral("5001")));
        QVERIFY(a);
        QCOMPARE(a->balance, 50000);
        QCOMPARE(a->transferable, 30000);
        QCOMPARE(a->deposit, 10000);
        QCOMPARE(a->bank, QStringLiteral("004"));
        QCOMPARE(a->account, QStringLiteral("1234567890123"));
        QCOMPARE(a->owner, QStringLiteral("데모총판"));
        // The request holds the user's kind and code, each closed by a separator.
        QCOMPARE(calls.sent, QStringList{money::kBalanceProc + ":ADM1:2" + kSep + "B000001" + kSep});
        calls.answers[money::kBalanceProc] = {page("1")};
        QVERIFY(!money::loadMoneyAccount(calls, userOfKind(QStringLiteral("5001")))); // no row: nothing
        QVERIFY(calls.boxes.isEmpty());
    }

    void requestPage()
    {
        const QByteArray body =
            requestPageBody(QStringLiteral("demo"), QStringLiteral("pw1234"), QStringLiteral("MC01"));
        const QString text = QString::fromUtf8(body);
        QCOMPARE(text.count(kSep), 6);
        // size() counts bytes for the body but UTF-16 units for the text. Each separator adds two
        // to the difference, 6 x 2 = 12, so any other character outside ASCII would break the
        // equality.
        QCOMPARE(body.size(), text.size() + 12); // six separators of three bytes each
        QVERIFY(text.startsWith(QStringLiteral("sData=COMMON") + kSep + "demo" + kSep));
        QVERIFY(text.contains(kSep + QStringLiteral("000023") + kSep + QStringLiteral("P") + kSep));
        // Marks of the password and the PC id are encoded, so they cannot break the form.
        const QString encoded =
            QString::fromUtf8(requestPageBody(QStringLiteral("demo"), QStringLiteral("a&b=c"), QStringLiteral("M C")));
        QVERIFY(encoded.contains(kSep + QStringLiteral("a%26b%3Dc") + kSep));
        QVERIFY(encoded.endsWith(kSep + QStringLiteral("M+C") + kSep));
    }

    void formEncoding_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("sent");
        QTest::newRow("letters and digits") << "Demo09"
                                            << "Demo09";
        QTest::newRow("kept marks") << "!$'()*-._@"
                                    << "!$'()*-._@";
        QTest::newRow("space is plus") << "M C 1"
                                       << "M+C+1";
        // A bare plus would be read back as a space, so it must be escaped. The tilde is escaped
        // too, although ordinary percent-encoding leaves it alone.
        QTest::newRow("tilde and plus escaped") << "a~b+c"
                                                << "a%7Eb%2Bc";
        QTest::newRow("form marks escaped") << "a&b=c%d/e?"
                                            << "a%26b%3Dc%25d%2Fe%3F";
        // Encoded, a separator inside a value can no longer be taken for a field boundary; its
        // three UTF-8 bytes are E2 94 82.
        QTest::newRow("separator escaped") << "x\u2502y"
                                           << "x%E2%94%82y";
        QTest::newRow("korean as utf-8") << "가"
                                         << "%EA%B0%80";
        QTest::newRow("empty") << ""
                               << "";
    }

    void formEncoding()
    {
        QFETCH(QString, value);
        QFETCH(QString, sent);
        QCOMPARE(kv::session::formEncode(value), sent);
        // The PC identifier goes out in that form, and the body stays pure ASCII besides the separators.
        const QByteArray body = requestPageBody(QStringLiteral("demo"), QStringLiteral("pw"), value);
        // For the empty value this expects two separators side by side: the field stays in place,
        // with nothing in it.
        QVERIFY(QString::fromUtf8(body).endsWith(kSep + sent + kSep));
        QCOMPARE(body.size(), QString::fromUtf8(body).size() + 12);
    }
};

// The test class is defined in this .cpp, so the moc output has to be included after it for its
// slots to be found and linked.
QTEST_MAIN(TstMoneySend)
#include "tst_moneysend.moc"
