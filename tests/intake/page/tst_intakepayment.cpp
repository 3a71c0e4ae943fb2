// The page's payment offscreen: the pay-kind buttons and what the saves read, the amount boxes' focus and
// Enter handlers, the balance check of the money box, and the money tab against the test server (the
// balances, the receivers, a transfer, a transfer whose reply is lost) with the PIN kept out of every log.
#include "../intake_testkit.h"
#include "channel/outcome.h"
#include "intake/money/payment.h"
#include "intake/money/transferpanel.h"
#include "intake/page/frm_accept.h"

#include "foundation/records/records.h"
#include "namedcontrol.h"

#include <QDirIterator>
#include <QFocusEvent>

using namespace intaketest;
using namespace kv::intake;

namespace {

// Both the server setup and the search in pinReachesNoLogOrFile use this one value, so the PIN
// typed and the PIN looked for cannot drift apart. The refused PIN there is this text with a digit
// appended, so one search finds either.
const QString kPin = QStringLiteral("8642");

// Goes to the server; a transfer's reply can be dropped after the server made it.
class LossyCalls : public RecordingCalls
{
public:
    // The base call runs first, so the server has already taken the request when the reply is
    // dropped. An empty string then stands for the reply that never came.
    QString call(const QString &proc, const QString &callType, const QString &params, int timeoutMs) override
    {
        const QString reply = RecordingCalls::call(proc, callType, params, timeoutMs);
        // Losing is limited to the transfer procedure: the balance and receiver reads still answer
        // while a loss is pending, which the reread after a lost reply depends on.
        if (proc == kTransferProc && loseTransferReplies > 0) {
            --loseTransferReplies;
            return QString();
        }
        return reply;
    }
    // A write goes out over the connection and the server carries it out; its reply is then lost.
    kv::Outcome write(const QString &proc, const QString &callType, const QString &params, int timeoutMs) override
    {
        const kv::Outcome o = RecordingCalls::write(proc, callType, params, timeoutMs);
        if (proc == kTransferProc && loseTransferReplies > 0) {
            --loseTransferReplies;
            // The outcome is built from an empty reply, so the caller sees what it would see had
            // nothing come back, although the base write has already gone through.
            return kv::Outcome::fromReply(QString());
        }
        return o;
    }
    // Counts the replies still to lose and is shared by call() and write(); at 0 both pass the
    // base class's result on unchanged. With 1, the first transfer loses its reply and a second
    // one would get its own.
    int loseTransferReplies = 0;
};

// Writes the real log (the program's log files) and records only the boxes.
class LoggingCalls : public ServerIntakeCalls
{
public:
    // Only notes the box as kind, colon and text, for example "I:" followed by the message, and
    // returns 0 at once. No window opens, so a test cannot hang waiting for someone to close it.
    int showMsg(const QString &text, const QString &kind) override
    {
        boxes << kind + QLatin1Char(':') + text;
        return 0;
    }
    QStringList boxes;
};

// Sends the event straight to the widget instead of moving the real focus, so the handler runs
// offscreen without an active window. sendEvent returns after the handler has finished, so the
// caller can compare the box's text on the next line.
void focusIn(QWidget *w)
{
    QFocusEvent e(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(w, &e);
}

// The reason is a parameter because the amount boxes treat a popup menu taking the focus
// differently from the user leaving; Tab is the ordinary way of leaving.
void focusOut(QWidget *w, Qt::FocusReason reason = Qt::TabFocusReason)
{
    QFocusEvent e(QEvent::FocusOut, reason);
    QApplication::sendEvent(w, &e);
}

// The last box shown, taken off the list ("" when none was shown).
QString lastBox(QStringList &boxes)
{
    // takeLast must not be called on an empty list, hence the check. Taking the box off also means
    // a later check cannot be satisfied by a message that an earlier step left behind.
    return boxes.isEmpty() ? QString() : boxes.takeLast();
}

// Call this before the page reads anything from the server: the balance request is expected to
// carry "B000001" and the transfer to end in "agent01", both of which are set here.
void signIn()
{
    USER_INFO.ID = QStringLiteral("agent01");
    USER_INFO.USER_TYPE_CD = QStringLiteral("5001");
    USER_INFO.UserAuthGrade = 1;
    USER_INFO.BR = QStringLiteral("B000001");
    USER_INFO.HD = QStringLiteral("H0001");
    USER_INFO.USER_CODE = QStringLiteral("B000001");
}

// A modify page on an order with the money tab filled.
void openMoneyTab(TFRM_ACCEPT &page)
{
    // The mode and the order number must be set before the receivers are loaded, because the
    // receivers request carries the order number as its only value.
    page.GI_GUBUN = 1;
    page.CTE_ORD_NO->setText(QStringLiteral("D2512000101"));
    page.money()->proc_Load_Send_Cash();
    // Making the money tab current is what reads the balances, so the user has to be signed in by
    // now.
    page.cxPageControl1->setCurrentWidget(page.money()->moneyTab());
}

// proc_Select_Send_Cash takes no row, so the current index is set first and the panel is then told
// to take the choice over. Column 2 holds the receiver's name.
void chooseReceiver(TFRM_ACCEPT &page, int row)
{
    page.money()->transfer()->CTV_SEND_CASH->setCurrentIndex(page.money()->transfer()->sendCashModel->index(row, 2));
    page.money()->transfer()->proc_Select_Send_Cash();
}

} // namespace

// Tests that watch the boxes declare their calls object before the page and install it before the
// page is built. Locals are destroyed in reverse order, so the calls object outlives the page that
// may still use it.
class TstIntakePayment : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this before each test function and each data row. It drops the pointer to the
    // previous test's calls object, a local that no longer exists.
    void init() { setIntakeCalls(nullptr); }

    void payKindButtonsKeepOneDown_data()
    {
        // The clicks are made in the order listed; "charge" and "pay" are the two codes a save
        // reads once the last click is done.
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("modify");
        QTest::addColumn<QString>("charge");
        QTest::addColumn<QString>("pay");
        QTest::newRow("card from the start") << QStringList{} << int(PayKind::Card) << false << "1"
                                             << "1002";
        QTest::newRow("cash") << QStringList{"cash"} << int(PayKind::Cash) << false << "1"
                              << "1001";
        QTest::newRow("down button clicked again stays down")
            << QStringList{"cash", "cash"} << int(PayKind::Cash) << false << "1"
            << "1001";
        QTest::newRow("card clicked twice") << QStringList{"card", "card"} << int(PayKind::Card) << false << "1"
                                            << "1002";
        // Prepaid on a new order changes the charge type to "2" and leaves the pay type empty.
        // Only a modified order sends a pay type with prepaid, the one that was loaded.
        QTest::newRow("prepaid new order") << QStringList{"cash", "pre"} << int(PayKind::Prepaid) << false << "2"
                                           << "";
        QTest::newRow("prepaid modified sends the loaded code")
            << QStringList{"pre"} << int(PayKind::Prepaid) << true << "2"
            << "1003";
    }
    void payKindButtonsKeepOneDown()
    {
        QFETCH(QStringList, clicks);
        QFETCH(bool, modify);
        TFRM_ACCEPT page;
        page.GI_GUBUN = modify ? 1 : 0;
        // The loaded code is set in every row, new orders included. The empty pay type of the new
        // prepaid order therefore comes from the mode and not from a missing code.
        page.money()->setPrepaidKindCode(QStringLiteral("1003"));
        const PayKindButtons buttons = page.money()->payKindButtons();
        for (const QString &c : clicks) {
            // Any word other than "cash" and "pre" picks the card button, so a misspelt click in
            // the data would silently test card.
            QPushButton *b = c == QLatin1String("cash")  ? buttons.cash
                             : c == QLatin1String("pre") ? buttons.prepaid
                                                         : buttons.card;
            QTest::mouseClick(b, Qt::LeftButton);
        }
        int down = 0;
        // The count alone proves that exactly one button is down, not which one; the comparison of
        // the kind below settles that.
        for (QPushButton *b : {buttons.card, buttons.cash, buttons.prepaid})
            down += b->isChecked() ? 1 : 0;
        QCOMPARE(down, 1);
        const PaymentValues v = page.money()->paymentValues();
        // QTEST compares with the named column of the current row. The enum is cast because the
        // column was declared as int.
        QTEST(int(v.kind), "kind");
        QTEST(v.chargeType, "charge");
        QTEST(v.payType, "pay");
    }

    void amountBoxesEditAndRecompute()
    {
        RecordingCalls calls;
        setIntakeCalls(&calls);
        TFRM_ACCEPT page;
        // The amount boxes, found by name as the user finds them.
        QLineEdit *goodsBox = kv::test::namedControl<QLineEdit>(&page, "CCR_GOODS_AMT");
        QLineEdit *discount = kv::test::namedControl<QLineEdit>(&page, "CCR_DOWN_AMT");
        QLineEdit *service = kv::test::namedControl<QLineEdit>(&page, "CCR_SRV_AMT");
        QLineEdit *prepaid = kv::test::namedControl<QLineEdit>(&page, "CCR_PRE_AMT");
        QLineEdit *amount = kv::test::namedControl<QLineEdit>(&page, "CCR_AMOUNT");
        goodsBox->setText(QStringLiteral("20,000"));
        discount->setText(QStringLiteral("0"));
        service->setText(QStringLiteral("0"));
        prepaid->setText(QStringLiteral("0"));
        // setText sends no focus event, so the boxes' own handlers have not run yet and the first
        // amount has to be computed explicitly.
        page.goods()->proc_Charge();
        QCOMPARE(amount->text(), QStringLiteral("20,000"));

        // Entering a discount of 0 empties it; leaving it empty puts 0 back and recomputes.
        focusIn(discount);
        QCOMPARE(discount->text(), QString());
        focusOut(discount);
        QCOMPARE(discount->text(), QStringLiteral("0"));
        QCOMPARE(amount->text(), QStringLiteral("20,000"));

        // A typed discount and service fee end in the amount to collect, by leaving or by Enter.
        focusIn(discount);
        discount->setText(QStringLiteral("1,500"));
        focusOut(discount);
        // 20,000 goods less 1,500 discount gives 18,500.
        QCOMPARE(amount->text(), QStringLiteral("18,500"));
        focusIn(service);
        QCOMPARE(service->text(), QString());
        service->setText(QStringLiteral("500"));
        // Return is sent with no focusOut, so the recompute has to come from the Enter handling:
        // 20,000 - 1,500 + 500 = 19,000.
        QTest::keyClick(service, Qt::Key_Return);
        QCOMPARE(amount->text(), QStringLiteral("19,000"));
        // A box that is not 0 keeps its text when entered; a menu taking the focus is no leaving.
        focusIn(discount);
        QCOMPARE(discount->text(), QStringLiteral("1,500"));
        discount->clear();
        // Had the popup counted as leaving, the box would show "0" again and the amount would
        // become 20,000 - 0 + 500 = 20,500. Both staying as they were shows that the handler did
        // nothing.
        focusOut(discount, Qt::PopupFocusReason);
        QCOMPARE(discount->text(), QString());
        QCOMPARE(amount->text(), QStringLiteral("19,000"));

        const PaymentValues v = page.money()->paymentValues();
        QCOMPARE(v.goods, 20000);
        QCOMPARE(v.discount, 0); // the emptied box reads as 0
        QCOMPARE(v.service, 500);
        // The amount is read from its own box and not worked out again: with the discount now read
        // as 0 a fresh sum would be 20,500, but the save still gets 19,000.
        QCOMPARE(v.amount, 19000);
        QVERIFY(calls.boxes.isEmpty());
    }

    void moneyUsedAboveBalance_data()
    {
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QString>("used");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("amount");
        // The balance is entered without a separator and the used money with one, so both
        // notations have to be read as numbers. On a refusal the amount keeps the "1" the test put
        // there.
        QTest::newRow("5000 of 3000") << "3000"
                                      << "5,000" << true << "1";
        // Using exactly the whole balance is allowed; only more than it is refused. The amount
        // becomes 9,000 - 5,000 = 4,000.
        QTest::newRow("5000 of 5,000") << "5,000"
                                       << "5,000" << false << "4,000";
        // An empty balance box counts as 0, and using 0 is not above it, so 9,000 is left to
        // collect.
        QTest::newRow("no balance, nothing used") << ""
                                                  << "0" << false << "9,000";
    }
    void moneyUsedAboveBalance()
    {
        QFETCH(QString, balance);
        QFETCH(QString, used);
        QFETCH(bool, refused);
        RecordingCalls calls;
        setIntakeCalls(&calls);
        TFRM_ACCEPT page;
        // Starting on tab 4 makes the refusal's jump to tab 2 visible, and lets the accepted rows
        // show that the tab is left alone.
        page.cxPageControl1->setCurrentIndex(4);
        kv::test::namedControl<QLineEdit>(&page, "CTE_VELTO_PAY")->setText(balance);
        kv::test::namedControl<QLineEdit>(&page, "CCR_GOODS_AMT")->setText(QStringLiteral("9,000"));
        // A marker that no recompute in these rows would produce, so a changed amount proves that
        // one ran.
        kv::test::namedControl<QLineEdit>(&page, "CCR_AMOUNT")->setText(QStringLiteral("1"));
        kv::test::namedControl<QLineEdit>(&page, "CCR_PRE_AMT")->setText(used);
        focusOut(kv::test::namedControl<QLineEdit>(&page, "CCR_PRE_AMT"));
        if (refused) {
            // The message quotes the balance box's text as it stands, here "3000" without a
            // separator.
            QCOMPARE(calls.boxes,
                     QStringList{QStringLiteral("I:보유하신 페이보다 입력값이 큽니다.\r\n보유하신 페이는 ") + balance +
                                 QStringLiteral(" 입니다.")});
            QCOMPARE(page.cxPageControl1->currentIndex(), 2);
        } else {
            QVERIFY(calls.boxes.isEmpty());
            QCOMPARE(page.cxPageControl1->currentIndex(), 4);
        }
        QTEST(kv::test::namedControl<QLineEdit>(&page, "CCR_AMOUNT")->text(), "amount"); // a refusal does not recompute
    }

    void transferAmountTakesDigitsOnly()
    {
        RecordingCalls calls;
        setIntakeCalls(&calls);
        TFRM_ACCEPT page;
        page.money()->transfer()->cxCurrencyEdit1->clear();
        QTest::keyClicks(page.money()->transfer()->cxCurrencyEdit1, QStringLiteral("12"));
        QCOMPARE(page.money()->transfer()->cxCurrencyEdit1->value(), 12);
        QVERIFY(calls.boxes.isEmpty());
        // Editing shortcuts and navigation keys type nothing: no box, the amount stays.
        QTest::keyClick(page.money()->transfer()->cxCurrencyEdit1, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(page.money()->transfer()->cxCurrencyEdit1, Qt::Key_C, Qt::ControlModifier);
        QTest::keyClick(page.money()->transfer()->cxCurrencyEdit1, Qt::Key_Left);
        QVERIFY(calls.boxes.isEmpty());
        QCOMPARE(page.money()->transfer()->cxCurrencyEdit1->value(), 12);
        // A letter does more than get rejected: the box is shown and the 12 typed before is thrown
        // away.
        QTest::keyClick(page.money()->transfer()->cxCurrencyEdit1, Qt::Key_A);
        QCOMPARE(calls.boxes, QStringList{QStringLiteral("I:숫자만 입력 가능합니다.")});
        QCOMPARE(page.money()->transfer()->cxCurrencyEdit1->value(), 0);
        // Checked besides the value because a box showing "0" would also have the value 0; the
        // text itself must be gone.
        QVERIFY(page.money()->transfer()->cxCurrencyEdit1->text().isEmpty());
    }

    void transferSendsOnceAndClearsAmountAndPin()
    {
        Session s;
        // QVERIFY leaves the test function when it fails, so nothing below runs without a
        // connection.
        QVERIFY(s.connected);
        signIn();
        RecordingCalls calls;
        setIntakeCalls(&calls);
        TFRM_ACCEPT page;
        openMoneyTab(page);

        QCOMPARE(s.fx->lastRequest(kReceiversProc).values, QStringList{QStringLiteral("D2512000101")});
        QCOMPARE(page.money()->transfer()->sendCashModel->rowCount(), 3);
        QCOMPARE(page.money()->transfer()->sendCashModel->item(2, 2)->text(),
                 QStringLiteral("고객")); // blank customer name
        QCOMPARE(page.money()->transfer()->sendCashModel->item(1, 1)->text(), QStringLiteral("수주"));
        QCOMPARE(page.money()->transfer()->sendCashModel->item(1, 4)->text(), QStringLiteral("배송원"));
        QVERIFY(page.money()->transfer()->cxButton29->isEnabled());
        // Showing the tab reads the balances.
        QCOMPARE(s.fx->lastRequest(kBalanceProc).values, (QStringList{"2", "B000001"}));
        QCOMPARE(kv::test::namedControl<QLineEdit>(&page, "cxCurrencyEdit2")->text(), QStringLiteral("50,000"));
        QCOMPARE(kv::test::namedControl<QLineEdit>(&page, "cxCurrencyEdit3")->text(), QStringLiteral("30,000"));
        QCOMPARE(kv::test::namedControl<QLineEdit>(&page, "edtCashDepositSP")->text(), QStringLiteral("10,000"));

        // Without a receiver nothing is sent.
        page.money()->transfer()->cxCurrencyEdit1->setValue(5000);
        // Amount and PIN are both filled in, so the missing receiver is the only thing that can
        // stop this click.
        page.money()->transfer()->cxTextEdit3->setText(QStringLiteral("1234"));
        page.money()->transfer()->cxButton29->click();
        QCOMPARE(lastBox(calls.boxes), QStringLiteral("I:받을자를 선택하세요"));
        QVERIFY(s.fx->requests(kTransferProc).isEmpty());

        chooseReceiver(page, 1);
        QCOMPARE(page.money()->transfer()->cxTextEdit4->text(), QStringLiteral("김배송"));
        QCOMPARE(page.money()->transfer()->cxTextEdit4->toolTip(), QStringLiteral("R000001"));
        // Name, code and kind of the chosen receiver are kept in three places: the box's text, its
        // tooltip and this tag. The tag and the code reappear as the fourth and fifth values of
        // the transfer request.
        QCOMPARE(page.money()->transfer()->cxTextEdit4Tag, 4);
        page.money()->transfer()->edtPayMemo->setText(QStringLiteral("정산"));
        page.money()->transfer()->cxButton29->click();
        QCOMPARE(s.fx->requests(kTransferProc).size(), 1);
        // The values go by position: PIN, the same pair the balance request used, the receiver's
        // tag and code, then further down the amount without separators, the order number, the
        // memo and the user's ID. Changing the order in the panel breaks the call.
        QCOMPARE(s.fx->lastRequest(kTransferProc).values, (QStringList{"1234", "2", "B000001", "4", "R000001", "1005",
                                                                       "5000", "D2512000101", "정산", "agent01"}));
        QCOMPARE(lastBox(calls.boxes), QStringLiteral("I:송금했습니다."));
        // The amount and the PIN are gone and the balances are the server's new ones.
        QCOMPARE(page.money()->transfer()->cxCurrencyEdit1->value(), 0);
        QVERIFY(page.money()->transfer()->cxTextEdit3->text().isEmpty());
        // The 5,000 sent is gone from both figures: 50,000 becomes 45,000 and 30,000 becomes
        // 25,000.
        QCOMPARE(kv::test::namedControl<QLineEdit>(&page, "cxCurrencyEdit2")->text(), QStringLiteral("45,000"));
        QCOMPARE(kv::test::namedControl<QLineEdit>(&page, "cxCurrencyEdit3")->text(), QStringLiteral("25,000"));

        // One more click repeats nothing.
        page.money()->transfer()->cxButton29->click();
        // The cleared amount is what stops a second click: the panel asks for one before it sends.
        // The PIN is empty too, so the amount is checked first.
        QCOMPARE(lastBox(calls.boxes), QStringLiteral("I:송금액을 입력하세요"));
        QCOMPARE(s.fx->requests(kTransferProc).size(), 1);

        // Over the transferable amount or with a wrong PIN: refused, and the inputs stay.
        page.money()->transfer()->cxCurrencyEdit1->setValue(25001);
        page.money()->transfer()->cxTextEdit3->setText(QStringLiteral("1111"));
        page.money()->transfer()->cxButton29->click();
        QCOMPARE(lastBox(calls.boxes), QStringLiteral("I:송금가능액을 초과했습니다."));
        // 1,000 fits the balance, so now the wrong PIN decides. Keeping the inputs after this
        // refusal lets the user correct the PIN alone.
        page.money()->transfer()->cxCurrencyEdit1->setValue(1000);
        page.money()->transfer()->cxButton29->click();
        QCOMPARE(lastBox(calls.boxes), QStringLiteral("I:실패했습니다.\nPIN번호가 일치하지 않습니다."));
        QCOMPARE(page.money()->transfer()->cxCurrencyEdit1->value(), 1000);
        QCOMPARE(page.money()->transfer()->cxTextEdit3->text(), QStringLiteral("1111"));
        QVERIFY(!page.money()->transfer()->transferUnsettled());
    }

    void lostTransferReplyIsNeverResent()
    {
        Session s;
        QVERIFY(s.connected);
        signIn();
        LossyCalls calls;
        // Exactly one reply is lost, so any later transfer that did go out would be answered
        // normally and would show up in the request count.
        calls.loseTransferReplies = 1;
        setIntakeCalls(&calls);
        TFRM_ACCEPT page;
        openMoneyTab(page);
        chooseReceiver(page, 0);
        page.money()->transfer()->cxCurrencyEdit1->setValue(20000);
        page.money()->transfer()->cxTextEdit3->setText(QStringLiteral("1234"));
        // Opening the tab has already read the balances, so the reread after the click is counted
        // against this number and not against zero.
        const qsizetype reads = s.fx->requests(kBalanceProc).size();
        page.money()->transfer()->cxButton29->click();

        QCOMPARE(s.fx->requests(kTransferProc).size(), 1); // the server made it; the reply was lost
        QCOMPARE(lastBox(calls.boxes), QStringLiteral("E:") + kv::unknownOutcomeText());
        // The balances are read at once and show the transfer the server made; the amount and the PIN are
        // gone, so the same click cannot send it again.
        QCOMPARE(s.fx->requests(kBalanceProc).size(), reads + 1);
        // 30,000 - 20,000 = 10,000: the new balance is the user's only sign that the transfer went
        // through.
        QCOMPARE(kv::test::namedControl<QLineEdit>(&page, "cxCurrencyEdit3")->text(), QStringLiteral("10,000"));
        QCOMPARE(page.money()->transfer()->cxCurrencyEdit1->value(), 0);
        QVERIFY(page.money()->transfer()->cxTextEdit3->text().isEmpty());
        // By the end of the click the transfer no longer counts as unsettled, although its outcome
        // was reported as unknown.
        QVERIFY(!page.money()->transfer()->transferUnsettled());

        // Forgets the transfer already recorded, so the empty lists below speak only of the clicks
        // that follow.
        s.fx->clearRecords();
        page.money()->transfer()->cxButton29->click();
        QVERIFY(s.fx->requests(kTransferProc).isEmpty());
        QCOMPARE(lastBox(calls.boxes), QStringLiteral("I:송금액을 입력하세요"));
        // Typed again, the same amount no longer fits the balance the server gave.
        page.money()->transfer()->cxCurrencyEdit1->setValue(20000);
        page.money()->transfer()->cxTextEdit3->setText(QStringLiteral("1234"));
        page.money()->transfer()->cxButton29->click();
        QVERIFY(s.fx->requests(kTransferProc).isEmpty());
        QCOMPARE(lastBox(calls.boxes), QStringLiteral("I:송금가능액을 초과했습니다."));
    }

    void pinReachesNoLogOrFile()
    {
        Session s;
        QVERIFY(s.connected);
        signIn();
        // Gives the server the PIN this test searches for, so that the second transfer below is
        // accepted.
        s.fx->data().setValue(QStringLiteral("MONEY_PIN"), kPin);
        LoggingCalls calls;
        setIntakeCalls(&calls);
        TFRM_ACCEPT page;
        openMoneyTab(page);
        chooseReceiver(page, 1);
        // A refused PIN, an accepted transfer and one whose reply is not readable.
        for (const QString &pin : QStringList{kPin + QStringLiteral("0"), kPin}) {
            page.money()->transfer()->cxCurrencyEdit1->setValue(1000);
            page.money()->transfer()->cxTextEdit3->setText(pin);
            page.money()->transfer()->cxButton29->click();
        }
        s.fx->scriptReply(kTransferProc, kvts::Reply::single(QStringLiteral("<html>")));
        page.money()->transfer()->cxCurrencyEdit1->setValue(1000);
        page.money()->transfer()->cxTextEdit3->setText(kPin);
        page.money()->transfer()->cxButton29->click();
        QCOMPARE(s.fx->requests(kTransferProc).size(), 3);
        // The PIN is the request's first value, so it really did pass through the calls layer.
        // Without this, its absence from the logs would prove nothing.
        QCOMPARE(s.fx->requests(kTransferProc).first().value(0), kPin + QStringLiteral("0"));

        bool transferLogged = false;
        QDirIterator it(s.folder.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            QVERIFY(f.open(QIODevice::ReadOnly));
            // The file is searched as raw bytes, so the result does not depend on what encoding a
            // log was written in.
            const QByteArray bytes = f.readAll();
            transferLogged = transferLogged || bytes.contains("CS01_21_V03");
            QVERIFY2(!bytes.contains(kPin.toUtf8()), qPrintable(f.fileName()));
            // The second search covers text stored as UTF-16. size() counts characters of two
            // bytes each, so four digits give eight bytes, in the machine's own byte order.
            const QByteArray utf16(reinterpret_cast<const char *>(kPin.utf16()), kPin.size() * 2);
            QVERIFY2(!bytes.contains(utf16), qPrintable(f.fileName()));
        }
        QVERIFY(transferLogged); // the log was written, without the PIN
        // The boxes are checked too, since a message could quote the PIN back to the user.
        for (const QString &box : calls.boxes)
            QVERIFY(!box.contains(kPin));
    }
};

// The tests build real widgets and need the QApplication this macro creates. The moc file is
// included below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TstIntakePayment)
#include "tst_intakepayment.moc"
