// The loaded courier order's money: the amount against the customer's balance, negative amounts, the
// transfer payment and the group balances a grade sees.
#include "courierload_testkit.h"

#include "channel/outcome.h"

#include <QHash>

using namespace courierloadtest;

namespace {

// Each procedure its own answer (none: no reply).
class ProcCalls : public ScriptedCalls
{
public:
    QString call(const QString &proc, const QString &type, const QString &params, int timeoutMs) override
    {
        ScriptedCalls::call(proc, type, params, timeoutMs);
        return answers.value(proc);
    }
    QHash<QString, QString> answers;
};

} // namespace

class TstCourierMoney : public QObject
{
    Q_OBJECT
private slots:
    // The amount to collect follows the typed amounts; money above the customer's balance is refused on
    // leaving the amounts and leaves the amount as it was.
    void moneyAgainstTheCustomersBalance_data()
    {
        QTest::addColumn<int>("money");
        QTest::addColumn<bool>("refused");
        QTest::newRow("12,000 of 12,000") << 12000 << false;
        QTest::newRow("12,001 of 12,000") << 12001 << true;
    }
    void moneyAgainstTheCustomersBalance()
    {
        QFETCH(int, money);
        QFETCH(bool, refused);
        Session s;
        ScriptedCalls calls;
        kv::intake::setIntakeCalls(&calls);
        TFRM_ACCEPT_QUICK w;
        w.CCR_SRV_AMT->setValue(20000);
        w.edtDisAmt->setValue(1000);
        QCOMPARE(w.CCR_AMOUNT->value(), 19000);
        w.CTE_VELTO_PAY->setText(QStringLiteral("12,000"));
        w.edtMileageAmt->setValue(money);
        QCOMPARE(w.CCR_AMOUNT->value(), 19000 - money);
        w.CCR_SRV_AMTExit();
        if (refused) {
            QCOMPARE(calls.boxes, QStringList{QStringLiteral(
                                      "I:보유하신 페이보다 입력값이 큽니다.\r\n보유하신 페이는 12,000 입니다.")});
            QCOMPARE(w.cxPageControl1->currentIndex(), 2);
        } else {
            QVERIFY(calls.boxes.isEmpty());
        }
        kv::intake::setIntakeCalls(nullptr);
    }

    // "머니" takes no negative amount, typed or set: the amount to collect never grows by it.
    void negativeMoneyIsRefused()
    {
        Session s;
        ScriptedCalls calls;
        kv::intake::setIntakeCalls(&calls);
        TFRM_ACCEPT_QUICK w;
        w.CCR_SRV_AMT->setValue(20000);
        w.CTE_VELTO_PAY->setText(QStringLiteral("12,000"));
        w.edtMileageAmt->clear();
        QTest::keyClicks(w.edtMileageAmt, QStringLiteral("-500"));
        QCOMPARE(w.edtMileageAmt->value(), 500);
        QCOMPARE(w.CCR_AMOUNT->value(), 19500);
        w.edtMileageAmt->setValue(-500);
        QCOMPARE(w.edtMileageAmt->value(), 0);
        QCOMPARE(w.CCR_AMOUNT->value(), 20000);
        kv::intake::setIntakeCalls(nullptr);
    }

    // The receivers of the order, the transfer checks and the transfer; after a sent transfer the amount and
    // the PIN are gone, so a second click sends nothing.
    void payTransfer()
    {
        Session s;
        ScriptedCalls calls;
        kv::intake::setIntakeCalls(&calls);
        USER_INFO.USER_TYPE_CD = QStringLiteral("5102");
        USER_INFO.BR = QStringLiteral("B01");
        USER_INFO.GRP_CASH = QStringLiteral("50000");
        USER_INFO.CASH_DEPOSIT = QStringLiteral("10000");
        USER_INFO.CASH_OSTD = QStringLiteral("0");
        TFRM_ACCEPT_QUICK w;
        w.CTE_ORD_NO->setText(QStringLiteral("Q0001"));
        calls.pageTexts = {page("1", {{"5", "C0009", " ", "01022223333", "2"}, {"4", "W00001", "김배송", "", "1"}})};
        w.proc_Load_Send_Cash();
        QCOMPARE(calls.sent.filter(QStringLiteral("CS01_20_V02")),
                 QStringList{QStringLiteral("CS01_20_V02:Q0001") + S});
        QCOMPARE(w.sendCash->sendCashModel->rowCount(), 2);
        QCOMPARE(w.sendCash->sendCashModel->index(0, 2).data().toString(), QStringLiteral("고객"));
        kv::intake::TransferPanel &p = *w.sendCash;
        p.CTV_SEND_CASH->setCurrentIndex(p.sendCashModel->index(1, 2));
        p.proc_Select_Send_Cash();
        QCOMPARE(p.cxTextEdit4->text(), QStringLiteral("김배송"));
        QCOMPARE(p.cxTextEdit4->toolTip(), QStringLiteral("W00001"));
        QCOMPARE(p.cxTextEdit4Tag, 4);

        // An empty amount is refused like 0; above the transferable 40,000 too.
        p.cxTextEdit3->setText(QStringLiteral("1234"));
        p.cxCurrencyEdit1->clear();
        p.cxButton29->click();
        QCOMPARE(calls.boxes.last(), QStringLiteral("I:송금액을 입력하세요"));
        p.cxCurrencyEdit1->setValue(40001);
        p.cxButton29->click();
        QCOMPARE(calls.boxes.last(), QStringLiteral("I:송금가능액을 초과했습니다."));
        QVERIFY(calls.sent.filter(QStringLiteral("CS01_21_V03")).isEmpty());

        p.cxCurrencyEdit1->setValue(5000);
        p.edtPayMemo->setText(QStringLiteral("수고비"));
        calls.answer = page("1", {});
        p.cxButton29->click();
        const QStringList transfer = {"1234", "2", "B01", "4", "W00001", "1005", "5000", "Q0001", "수고비", "agent01"};
        QCOMPARE(calls.sent.filter(QStringLiteral("CS01_21_V03")),
                 QStringList{QStringLiteral("CS01_21_V03:") + transfer.join(S) + S});
        QCOMPARE(p.cxCurrencyEdit1->value(), 0);
        QVERIFY(p.cxTextEdit3->text().isEmpty());
        p.cxButton29->click(); // the second click is refused by the checks
        QCOMPARE(calls.sent.filter(QStringLiteral("CS01_21_V03")).size(), 1);
        kv::intake::setIntakeCalls(nullptr);
    }

    // The window is kept for the next order: its receivers are read again with it, and a read that fails
    // leaves no receiver of the order shown before to choose and transfer to under the new order's number.
    void receiversFollowTheOrderShown_data()
    {
        QTest::addColumn<QStringList>("secondAnswer"); // the pages of the second read; none: no reply
        QTest::addColumn<int>("rows");
        QTest::newRow("read") << QStringList{page("1", {{"4", "W00002", "박배송", "", "1"}})} << 1;
        QTest::newRow("refused") << QStringList{page("5", {})} << 0;
        QTest::newRow("no reply") << QStringList{} << 0;
    }
    void receiversFollowTheOrderShown()
    {
        QFETCH(QStringList, secondAnswer);
        QFETCH(int, rows);
        Session s;
        ScriptedCalls calls;
        kv::intake::setIntakeCalls(&calls);
        TFRM_ACCEPT_QUICK w;
        w.CTE_ORD_NO->setText(QStringLiteral("Q0001"));
        calls.pageTexts = {page("1", {{"5", "C0009", " ", "01022223333", "2"}, {"4", "W00001", "김배송", "", "1"}})};
        w.proc_Load_Send_Cash();
        QCOMPARE(w.sendCash->sendCashModel->rowCount(), 2);
        w.CTE_ORD_NO->setText(QStringLiteral("Q0002"));
        calls.pageTexts = secondAnswer;
        w.proc_Load_Send_Cash();
        QCOMPARE(calls.sent.filter(QStringLiteral("CS01_20_V02:Q0002")).size(), 1);
        QCOMPARE(w.sendCash->sendCashModel->rowCount(), rows);
        for (int r = 0; r < w.sendCash->sendCashModel->rowCount(); ++r)
            QVERIFY(w.sendCash->sendCashModel->index(r, 0).data().toString() != QLatin1String("W00001"));
        kv::intake::setIntakeCalls(nullptr);
    }

    // The group balances beside the transfer: shown with the grade to see them, otherwise 0 behind the
    // password echo, both when a store is applied and after an amount above the transferable one.
    void groupBalancesFollowTheGrade_data()
    {
        QTest::addColumn<int>("authGrade");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QString>("transferable");
        QTest::newRow("grade 1") << 1 << true << "50,000"
                                 << "40,000";
        QTest::newRow("grade 2") << 2 << true << "50,000"
                                 << "40,000";
        QTest::newRow("grade 3") << 3 << false << "0"
                                 << "0";
    }
    void groupBalancesFollowTheGrade()
    {
        QFETCH(int, authGrade);
        QFETCH(bool, shown);
        QFETCH(QString, balance);
        QFETCH(QString, transferable);
        Session s;
        ScriptedCalls calls;
        kv::intake::setIntakeCalls(&calls);
        const int keptGrade = USER_INFO.UserAuthGrade;
        USER_INFO.UserAuthGrade = authGrade;
        USER_INFO.GRP_CASH = QStringLiteral("50000");
        USER_INFO.CASH_DEPOSIT = QStringLiteral("10000");
        USER_INFO.CASH_OSTD = QStringLiteral("0");
        TFRM_ACCEPT_QUICK w;
        const QLineEdit::EchoMode echo = shown ? QLineEdit::Normal : QLineEdit::Password;
        // A store applied.
        w.showGroupBalances();
        QCOMPARE(w.cxCurrencyEdit2->text(), balance);
        QCOMPARE(w.cxCurrencyEdit3->text(), transferable);
        QCOMPARE(w.cxCurrencyEdit2->echoMode(), echo);
        QCOMPARE(w.cxCurrencyEdit3->echoMode(), echo);
        // An amount above the transferable one, after the board's balance load wrote other numbers.
        w.showBalances(7, 7);
        kv::intake::TransferPanel &p = *w.sendCash;
        p.cxTextEdit4->setToolTip(QStringLiteral("W00001"));
        p.cxTextEdit3->setText(QStringLiteral("1234"));
        p.cxCurrencyEdit1->setValue(40001);
        p.cxButton29->click();
        QCOMPARE(calls.boxes, QStringList{QStringLiteral("I:송금가능액을 초과했습니다.")});
        QCOMPARE(w.cxCurrencyEdit2->text(), balance);
        QCOMPARE(w.cxCurrencyEdit3->text(), transferable);
        QCOMPARE(w.cxCurrencyEdit3->echoMode(), echo);
        QVERIFY(calls.sent.filter(QStringLiteral("CS01_21_V03")).isEmpty());
        USER_INFO.UserAuthGrade = keptGrade;
        kv::intake::setIntakeCalls(nullptr);
    }

    // After a transfer that went out or whose outcome is unknown, the balances are read from the server and
    // shown as the grade allows; the next transfer is checked against the figures read, not the session's
    // from before the transfer. A lost transfer whose balances do not come sends nothing on the next click.
    // The board's next cash load gives the session newer figures, and the window goes by them again.
    void balancesAreReadAgainAfterATransfer_data()
    {
        QTest::addColumn<QString>("transfer"); // the transfer's answer; empty: no reply
        QTest::addColumn<QString>("balances"); // the balance read's answer; empty: no reply
        QTest::addColumn<int>("authGrade");
        QTest::addColumn<int>("reads");       // balance reads after the transfer
        QTest::addColumn<QString>("balance"); // shown after the transfer
        QTest::addColumn<QString>("transferable");
        QTest::addColumn<int>("laterSends"); // transfers of 38,000 sent by the next click
        const QString sent = QStringLiteral(R"({"OUT_CODE":"1","OUT_MSG":""})");
        const QString refused = QStringLiteral(R"({"OUT_CODE":"0","OUT_MSG":"잔액 부족"})");
        const QString read =
            QStringLiteral(R"({"OUT_CODE":"1","OUT_ROW1":[{"C_0":"45,000","C_4":"35000.00","C_5":"10000"}]})");
        QTest::newRow("sent, read") << sent << read << 2 << 1 << "45,000"
                                    << "35,000" << 0;
        QTest::newRow("sent, read, amounts hidden") << sent << read << 3 << 1 << "0"
                                                    << "0" << 0;
        QTest::newRow("no reply, read") << QString() << read << 2 << 1 << "45,000"
                                        << "35,000" << 0;
        QTest::newRow("no reply, read, amounts hidden") << QString() << read << 3 << 1 << "0"
                                                        << "0" << 0;
        // The next click only reads the balances again.
        QTest::newRow("no reply, balances not read") << QString() << QString() << 2 << 1 << "50,000"
                                                     << "40,000" << 0;
        QTest::newRow("sent, balances refused")
            << sent << QStringLiteral(R"({"OUT_CODE":"9","OUT_MSG":"권한 없음"})") << 2 << 1 << "50,000"
            << "40,000" << 1;
        QTest::newRow("refused") << refused << read << 2 << 0 << "50,000"
                                 << "40,000" << 1;
    }
    void balancesAreReadAgainAfterATransfer()
    {
        QFETCH(QString, transfer);
        QFETCH(QString, balances);
        QFETCH(int, authGrade);
        QFETCH(int, reads);
        QFETCH(QString, balance);
        QFETCH(QString, transferable);
        QFETCH(int, laterSends);
        Session s;
        ProcCalls calls;
        kv::intake::setIntakeCalls(&calls);
        auto reset = qScopeGuard([] { kv::intake::setIntakeCalls(nullptr); });
        const int keptGrade = USER_INFO.UserAuthGrade;
        auto grade = qScopeGuard([keptGrade] { USER_INFO.UserAuthGrade = keptGrade; });
        USER_INFO.UserAuthGrade = authGrade;
        USER_INFO.USER_TYPE_CD = QStringLiteral("5102");
        USER_INFO.BR = QStringLiteral("B01");
        USER_INFO.GRP_CASH = QStringLiteral("50000");
        USER_INFO.CASH_DEPOSIT = QStringLiteral("10000");
        USER_INFO.CASH_OSTD = QStringLiteral("0");
        TFRM_ACCEPT_QUICK w;
        w.CTE_ORD_NO->setText(QStringLiteral("Q0001"));
        w.showGroupBalances();
        kv::intake::TransferPanel &p = *w.sendCash;
        const auto type = [&p](int amount) {
            p.cxTextEdit4->setToolTip(QStringLiteral("W00001"));
            p.cxTextEdit4Tag = 4;
            p.cxCurrencyEdit1->setValue(amount);
            p.cxTextEdit3->setText(QStringLiteral("1234"));
        };
        const auto transfers = [&calls] { return calls.sent.filter(kv::intake::kTransferProc).size(); };
        const auto balanceReads = [&calls] { return calls.sent.filter(kv::intake::kBalanceProc).size(); };
        calls.answers = {{kv::intake::kTransferProc, transfer}, {kv::intake::kBalanceProc, balances}};
        type(5000);
        p.cxButton29->click();
        QCOMPARE(transfers(), 1);
        QCOMPARE(balanceReads(), reads);
        if (transfer.isEmpty())
            QVERIFY(calls.boxes.contains(QStringLiteral("E:") + kv::unknownOutcomeText()));
        QCOMPARE(w.cxCurrencyEdit2->text(), balance);
        QCOMPARE(w.cxCurrencyEdit3->text(), transferable);
        const QLineEdit::EchoMode echo = authGrade <= 2 ? QLineEdit::Normal : QLineEdit::Password;
        QCOMPARE(w.cxCurrencyEdit2->echoMode(), echo);
        QCOMPARE(w.cxCurrencyEdit3->echoMode(), echo);

        // 38,000: within the session's 40,000, above the 35,000 the server gave after the transfer.
        calls.answers[kv::intake::kTransferProc] = QStringLiteral(R"({"OUT_CODE":"1","OUT_MSG":""})");
        type(38000);
        p.cxButton29->click();
        QCOMPARE(transfers(), 1 + laterSends);
        if (!laterSends) {
            if (!balances.isEmpty())
                QCOMPARE(calls.boxes.last(), QStringLiteral("I:송금가능액을 초과했습니다."));
            QCOMPARE(w.cxCurrencyEdit2->text(), balance); // the figures it was checked against
            QCOMPARE(w.cxCurrencyEdit3->text(), transferable);
        }

        // The board's cash load writes newer figures to the session: the window goes by them.
        USER_INFO.GRP_CASH = QStringLiteral("30000");
        w.showGroupBalances();
        QCOMPARE(w.cxCurrencyEdit2->text(), authGrade <= 2 ? QStringLiteral("30,000") : QStringLiteral("0"));
        QCOMPARE(w.cxCurrencyEdit3->text(), authGrade <= 2 ? QStringLiteral("20,000") : QStringLiteral("0"));
        for (const QString &line : calls.logs + calls.boxes)
            QVERIFY2(!line.contains(QStringLiteral("1234")), qPrintable(line));
    }
};

QTEST_MAIN(TstCourierMoney)
#include "tst_couriermoney.moc"
