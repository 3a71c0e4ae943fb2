// The shared transfer controls after each outcome of a transfer, with and without a window that reads its
// balances from the server again: what stays in the inputs, when the balances are read and whether a
// second click sends the money once more.
#include "../intake_testkit.h"
#include "channel/outcome.h"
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
        // Perhaps sent: the inputs go and the balances are read at once, so the same click cannot send again.
        QTest::newRow("no reply") << QString() << false << false << 0 << false << 0;
        QTest::newRow("no reply, balances read again") << QString() << true << false << 1 << false << 0;
        QTest::newRow("unreadable reply") << QStringLiteral("<html>") << false << false << 0 << false << 0;
        QTest::newRow("unreadable reply, balances read again")
            << QStringLiteral("<html>") << true << false << 1 << false << 0;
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
        // An unknown outcome is told as unknown, never as a failure.
        if (answer.isEmpty() || answer.startsWith(QLatin1Char('<')))
            QCOMPARE(calls.boxes.last(), QStringLiteral("E:") + kv::unknownOutcomeText());

        // The same click again.
        calls.answer = QStringLiteral(R"({"OUT_CODE":"1","OUT_MSG":""})");
        p.cxButton29->click();
        QCOMPARE(calls.sent.filter(QStringLiteral("CS01_21_V03")).size(), 1 + secondSends);
        // Whatever happened, no log line or box holds the PIN.
        for (const QString &line : calls.logs + calls.boxes)
            QVERIFY2(!line.contains(QStringLiteral("1234")), qPrintable(line));
    }

    // After a lost reply whose balances could not be read, the next click reads them and sends nothing, even
    // with the amount and PIN typed again; only a click after a successful read sends.
    void noBalancesNoSecondTransfer()
    {
        ScriptedCalls calls;
        setIntakeCalls(&calls);
        QWidget tab;
        TransferPanel p(&tab, nullptr, QStringLiteral("페이받을자"));
        p.transferable = [] { return qint64(30000); };
        bool readable = false;
        int reads = 0;
        p.reloadBalances = [&] {
            ++reads;
            return readable;
        };
        const auto type = [&p] {
            p.cxTextEdit4->setToolTip(QStringLiteral("W00001"));
            p.cxCurrencyEdit1->setValue(5000);
            p.cxTextEdit3->setText(QStringLiteral("1234"));
        };
        type();
        p.cxButton29->click(); // no reply, and the balances do not come either
        QCOMPARE(reads, 1);
        QVERIFY(p.transferUnsettled());
        QCOMPARE(p.cxCurrencyEdit1->value(), 0);
        type();
        p.cxButton29->click(); // still no balances: nothing sent
        QCOMPARE(reads, 2);
        QCOMPARE(calls.sent.filter(QStringLiteral("CS01_21_V03")).size(), 1);
        QVERIFY(p.transferUnsettled());
        readable = true;
        calls.answer = QStringLiteral(R"({"OUT_CODE":"1","OUT_MSG":""})");
        p.cxButton29->click(); // the balances come: this click still sends nothing
        QCOMPARE(reads, 3);
        QCOMPARE(calls.sent.filter(QStringLiteral("CS01_21_V03")).size(), 1);
        QVERIFY(!p.transferUnsettled());
        QCOMPARE(p.cxCurrencyEdit1->value(), 5000); // what the user typed stays for the next click
        p.cxButton29->click();
        QCOMPARE(calls.sent.filter(QStringLiteral("CS01_21_V03")).size(), 2);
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
