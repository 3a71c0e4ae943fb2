// The shared transfer controls after each outcome of a transfer, with and without a window that reads its
// balances from the server again: what stays in the inputs, when the balances are read and whether a
// second click sends the money once more.
#include "../intake_testkit.h"
#include "foundation/system/services.h"
#include "intake/money/transferpanel.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace intaketest;
using namespace kv::intake;

class TstTransferPanel : public QObject
{
    Q_OBJECT
private slots:
    void init() { USER_INFO.ID = QStringLiteral("agent01"); }
    void cleanup() { setIntakeCalls(nullptr); }

    void outcomes_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("reloads");     // the window reads its balances again
        QTest::addColumn<bool>("inputsKept");  // amount and PIN after the transfer
        QTest::addColumn<int>("reloadsAfter"); // balance reads after the transfer
        QTest::addColumn<bool>("unsettled");   // the next click reads the balances first
        QTest::addColumn<int>("secondSends");  // transfers sent by a second click on the same inputs
        const QString sent = QStringLiteral(R"({"OUT_CODE":"1","OUT_MSG":""})");
        const QString refused = QStringLiteral(R"({"OUT_CODE":"0","OUT_MSG":"잔액 부족"})");
        QTest::newRow("sent") << sent << false << false << 0 << false << 0;
        QTest::newRow("sent, balances read again") << sent << true << false << 1 << false << 0;
        QTest::newRow("refused") << refused << false << true << 0 << false << 1;
        QTest::newRow("refused, balances read again") << refused << true << true << 0 << false << 1;
        QTest::newRow("no reply") << QString() << false << false << 0 << true << 0;
        QTest::newRow("no reply, balances read again") << QString() << true << true << 0 << true << 1;
        QTest::newRow("unreadable reply") << QStringLiteral("<html>") << false << false << 0 << true << 0;
    }
    void outcomes()
    {
        QFETCH(QString, answer);
        QFETCH(bool, reloads);
        QFETCH(bool, inputsKept);
        QFETCH(int, reloadsAfter);
        QFETCH(bool, unsettled);
        QFETCH(int, secondSends);
        ScriptedCalls calls;
        setIntakeCalls(&calls);
        QWidget tab;
        auto *box = new QVBoxLayout(&tab);
        TransferPanel p(&tab, box, QStringLiteral("페이받을자"));
        p.orderNo = [] { return QStringLiteral("Q0001"); };
        p.transferable = [] { return qint64(30000); };
        int reads = 0;
        if (reloads)
            p.reloadBalances = [&reads] {
                ++reads;
                return true;
            };
        p.cxTextEdit4->setToolTip(QStringLiteral("W00001"));
        p.cxTextEdit4Tag = 4;
        p.cxCurrencyEdit1->setValue(5000);
        p.cxTextEdit3->setText(QStringLiteral("1234"));
        calls.answer = answer;
        p.cxButton29->click();
        QCOMPARE(calls.sent.filter(QStringLiteral("CS01_21_V03")).size(), 1);
        QCOMPARE(p.cxCurrencyEdit1->value() == 5000, inputsKept);
        QCOMPARE(p.cxTextEdit3->text() == QStringLiteral("1234"), inputsKept);
        QCOMPARE(reads, reloadsAfter);
        QCOMPARE(p.transferUnsettled(), unsettled);

        // The same click again: a window reading its balances reads them first after an unknown outcome.
        calls.answer = QStringLiteral(R"({"OUT_CODE":"1","OUT_MSG":""})");
        p.cxButton29->click();
        QCOMPARE(calls.sent.filter(QStringLiteral("CS01_21_V03")).size(), 1 + secondSends);
        if (reloads && unsettled)
            QVERIFY(reads >= 1);
        // Whatever happened, no log line or box holds the PIN.
        for (const QString &line : calls.logs + calls.boxes)
            QVERIFY2(!line.contains(QStringLiteral("1234")), qPrintable(line));
    }

    // A window whose balances cannot be read after a lost reply sends nothing: the checks would use an
    // amount that may no longer be true.
    void noBalancesNoSecondTransfer()
    {
        ScriptedCalls calls;
        setIntakeCalls(&calls);
        QWidget tab;
        TransferPanel p(&tab, nullptr, QStringLiteral("페이받을자"));
        p.transferable = [] { return qint64(30000); };
        bool readable = true;
        p.reloadBalances = [&readable] { return readable; };
        p.cxTextEdit4->setToolTip(QStringLiteral("W00001"));
        p.cxCurrencyEdit1->setValue(5000);
        p.cxTextEdit3->setText(QStringLiteral("1234"));
        p.cxButton29->click(); // no reply
        QVERIFY(p.transferUnsettled());
        readable = false;
        p.cxButton29->click();
        QCOMPARE(calls.sent.filter(QStringLiteral("CS01_21_V03")).size(), 1);
        QVERIFY(p.transferUnsettled());
        readable = true;
        calls.answer = QStringLiteral(R"({"OUT_CODE":"1","OUT_MSG":""})");
        p.cxButton29->click();
        QCOMPARE(calls.sent.filter(QStringLiteral("CS01_21_V03")).size(), 2);
        QVERIFY(!p.transferUnsettled());
    }

    // Without the calls service the click sends nothing and says the service is missing.
    void noCallsService()
    {
        kv::resetReportedMissingServices();
        QWidget tab;
        TransferPanel p(&tab, nullptr, QStringLiteral("페이받을자"));
        p.cxTextEdit4->setToolTip(QStringLiteral("W00001"));
        p.cxCurrencyEdit1->setValue(5000);
        p.cxTextEdit3->setText(QStringLiteral("1234"));
        QVERIFY(!p.cxButton29Click().has_value());
        QCOMPARE(p.cxCurrencyEdit1->value(), 5000);
        QCOMPARE(kv::reportedMissingServices(), QStringList{QStringLiteral("intake.calls")});
    }
};

QTEST_MAIN(TstTransferPanel)
#include "tst_transferpanel.moc"
