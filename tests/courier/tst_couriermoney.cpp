// The loaded courier order's money: the amount against the customer's balance, negative amounts, the
// transfer payment and the group balances a grade sees.
#include "courierload_testkit.h"

using namespace courierloadtest;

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
};

QTEST_MAIN(TstCourierMoney)
#include "tst_couriermoney.moc"
