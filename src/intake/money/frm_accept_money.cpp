// The money-transfer tab: the user's money balances, the order's possible receivers and the transfer, and
// the captions the edition gives the page.

#include "intake/page/frm_accept.h"

#include "foundation/system/edition.h"
#include "foundation/records/globals.h"
#include "foundation/records/records_logic.h"
#include "foundation/system/services.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>

using namespace kv::intake;

namespace {

// The fallback is a UTF-8 literal, used when the edition leaves its word empty.
QString orDefault(const QString &text, const char *fallback)
{
    return text.isEmpty() ? QString::fromUtf8(fallback) : text;
}

// These positions must match the header labels in bindMoneyTab and the order in which
// proc_Load_Send_Cash builds its items; ScCount sizes the model.
enum SendCashColumn
{
    ScId = 0,
    ScSide = 1,
    ScName = 2,
    ScPhone = 3,
    ScRelation = 4,
    ScCount = 5
};

// The amount to send takes digits and backspace only; any other typed character is refused with a box
// and empties the amount.
class DigitsOnlyFilter : public QObject
{
public:
    // The box is also the filter's parent, so Qt deletes the filter with it and m_box needs no
    // cleanup.
    DigitsOnlyFilter(QSpinBox *box) : QObject(box), m_box(box) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Backspace || transferAmountKeyAllowed(key->text()))
            return QObject::eventFilter(watched, event);
        // Without the service there is no message, but the key is still refused and the amount
        // emptied.
        if (IntakeCalls *calls = intakeCalls())
            calls->showMsg(kDigitsOnly, QStringLiteral("I"));
        // setValue alone would leave a "0" in the box; clear then removes that text.
        m_box->setValue(0);
        m_box->clear();
        // Returning true keeps the refused key from reaching the spin box.
        return true;
    }

private:
    QSpinBox *m_box;
};

// Reports the absent service and returns null, on which the calling method has to stop.
IntakeCalls *callsOrReport()
{
    IntakeCalls *calls = intakeCalls();
    if (!calls)
        kv::reportMissingService(QStringLiteral("intake.calls"));
    return calls;
}

} // namespace

// Builds the part of the tab that is made in code. cxCurrencyEdit2 and cxLabel4 must exist before
// this runs, as the tab is found through the parent of the first and the second gets its caption
// here. The new widgets have the tab as parent, so Qt owns them.
void TFRM_ACCEPT::bindMoneyTab()
{
    QWidget *tab = cxCurrencyEdit2->parentWidget();
    cxTabSheet9 = tab;
    // Null when the tab's layout is not a box layout; the widgets are then still created and
    // connected, but not placed.
    auto *box = qobject_cast<QBoxLayout *>(tab->layout());
    cxLabel37 = new QLabel(orDefault(kv::currentEdition().moneyBalanceWord, "머니잔액"), tab);
    cxLabel37->setObjectName(QStringLiteral("cxLabel37"));
    edtCashDepositSP = new QLineEdit(tab);
    edtCashDepositSP->setObjectName(QStringLiteral("edtCashDepositSP"));
    edtCashDepositSP->setReadOnly(true);
    edtCashDepositSP->setAlignment(Qt::AlignRight);
    CTV_SEND_CASH = new QTableView(tab);
    CTV_SEND_CASH->setObjectName(QStringLiteral("CTV_SEND_CASH"));
    sendCashModel = new QStandardItemModel(0, ScCount, CTV_SEND_CASH);
    sendCashModel->setHorizontalHeaderLabels({QStringLiteral("ID"), QStringLiteral("구분"), QStringLiteral("받을자"),
                                              QStringLiteral("전화번호"), QStringLiteral("관계")});
    CTV_SEND_CASH->setModel(sendCashModel);
    // Columns can be hidden only once the model is set. The hidden ID stays readable through the
    // model, and a click on a row takes the receiver's ID from it.
    CTV_SEND_CASH->setColumnHidden(ScId, true);
    CTV_SEND_CASH->setColumnHidden(ScPhone, true);
    CTV_SEND_CASH->setEditTriggers(QAbstractItemView::NoEditTriggers);
    CTV_SEND_CASH->setSelectionBehavior(QAbstractItemView::SelectRows);
    CTV_SEND_CASH->setSelectionMode(QAbstractItemView::SingleSelection);
    CTV_SEND_CASH->verticalHeader()->hide();
    cxTextEdit4 = new QLineEdit(tab);
    cxTextEdit4->setObjectName(QStringLiteral("cxTextEdit4")); // the receiver
    cxTextEdit4->setReadOnly(true);
    cxCurrencyEdit1 = new QSpinBox(tab);
    cxCurrencyEdit1->setObjectName(QStringLiteral("cxCurrencyEdit1")); // the amount
    // The upper limit of 999,999,999 fits the int that the spin box holds.
    cxCurrencyEdit1->setRange(0, 999999999);
    cxCurrencyEdit1->setGroupSeparatorShown(true);
    cxCurrencyEdit1->setButtonSymbols(QAbstractSpinBox::NoButtons);
    cxCurrencyEdit1->installEventFilter(new DigitsOnlyFilter(cxCurrencyEdit1));
    cxTextEdit3 = new QLineEdit(tab);
    cxTextEdit3->setObjectName(QStringLiteral("cxTextEdit3")); // the PIN, never shown
    cxTextEdit3->setEchoMode(QLineEdit::Password);
    edtPayMemo = new QLineEdit(tab);
    edtPayMemo->setObjectName(QStringLiteral("edtPayMemo"));
    cxButton29 = new QPushButton(QStringLiteral("송금하기"), tab);
    cxButton29->setObjectName(QStringLiteral("cxButton29"));
    if (box) {
        // The positions depend on this order: the label at 0 pushes the item that was first to 1,
        // so the caption inserted at 2 lands right behind that item.
        box->insertWidget(0, cxLabel37);
        box->insertWidget(2, new QLabel(QStringLiteral("머니송금가능금액"), tab));
        box->addWidget(new QLabel(QStringLiteral("보호 예치금"), tab));
        box->addWidget(edtCashDepositSP);
        // Stretch 1 gives the receiver list the spare height of the tab.
        box->addWidget(CTV_SEND_CASH, 1);
        box->addWidget(new QLabel(QStringLiteral("머니받을자"), tab));
        box->addWidget(cxTextEdit4);
        box->addWidget(new QLabel(QStringLiteral("송금할금액"), tab));
        box->addWidget(cxCurrencyEdit1);
        box->addWidget(new QLabel(QStringLiteral("PIN번호"), tab));
        box->addWidget(cxTextEdit3);
        box->addWidget(new QLabel(QStringLiteral("송금메모"), tab));
        box->addWidget(edtPayMemo);
        box->addWidget(cxButton29);
    }
    cxLabel4->setText(orDefault(kv::currentEdition().dvryFeeWord, "배달료"));
    connect(CTV_SEND_CASH, &QTableView::clicked, this, [this] { sendCashCellClick(); });
    connect(cxButton29, &QPushButton::clicked, this, [this] { cxButton29Click(); });
}

// The receiver is held in three places, the name as text, the ID as tooltip and the relation as
// tag, and they must be emptied together or a transfer could mix two receivers. The memo and
// m_transferUnsettled are left as they are.
void TFRM_ACCEPT::resetMoneyTransfer()
{
    cxTextEdit4->clear();
    cxTextEdit4->setToolTip(QString());
    cxTextEdit4Tag = 0;
    cxCurrencyEdit1->setValue(0);
    cxTextEdit3->clear();
}

// Writes the balances only when they could be read; on false the old amounts stay on show. The
// text put into cxCurrencyEdit3 is more than display, as transferInput reads the transferable
// limit back from it.
bool TFRM_ACCEPT::procCheckDeposit()
{
    IntakeCalls *calls = callsOrReport();
    if (!calls)
        return false;
    const std::optional<MoneyBalances> b = loadMoneyBalances(*calls, USER_INFO);
    if (!b)
        return false;
    cxCurrencyEdit2->setText(wonText(b->balance));
    cxCurrencyEdit3->setText(wonText(b->transferable));
    edtCashDepositSP->setText(wonText(b->deposit));
    // Lets the new amounts be painted before the caller goes on. Other waiting events are handled
    // here as well, so slots of this page can run before the method returns.
    QCoreApplication::processEvents();
    return true;
}

void TFRM_ACCEPT::proc_Load_Send_Cash()
{
    IntakeCalls *calls = callsOrReport();
    if (!calls)
        return;
    const std::optional<QList<MoneyReceiver>> rows = loadMoneyReceivers(*calls, CTE_ORD_NO->text());
    // A failed load keeps the rows already shown, whereas an empty list that was loaded clears
    // them.
    if (!rows)
        return;
    // Removing the rows instead of clearing the model keeps the header labels.
    sendCashModel->removeRows(0, sendCashModel->rowCount());
    cxButton29->setEnabled(func_HasAuthGrade(1));
    for (const MoneyReceiver &r : *rows) {
        QList<QStandardItem *> items;
        for (const QString &v : {r.id, receiverSideText(r.side), r.name, r.phone, receiverRelationText(r.relation)})
            items << new QStandardItem(v);
        // The cells show worded texts, so the raw codes are kept beside them under UserRole; a
        // click reads the relation from there.
        items[ScSide]->setData(r.side, Qt::UserRole);
        items[ScRelation]->setData(r.relation, Qt::UserRole);
        sendCashModel->appendRow(items);
    }
}

void TFRM_ACCEPT::sendCashCellClick()
{
    const QModelIndex current = CTV_SEND_CASH->currentIndex();
    if (!current.isValid())
        return;
    const auto cell = [&](int c) { return sendCashModel->index(current.row(), c); };
    cxTextEdit4->setText(cell(ScName).data().toString());
    // The tooltip carries the receiver's ID to transferInput, so changing it changes who gets the
    // money.
    cxTextEdit4->setToolTip(cell(ScId).data().toString());
    bool ok = false;
    const int relation = cell(ScRelation).data(Qt::UserRole).toString().trimmed().toInt(&ok);
    // A relation code that is not a whole number is passed on as 0.
    cxTextEdit4Tag = ok ? relation : 0;
    cxCurrencyEdit1->setFocus(Qt::OtherFocusReason);
}

// Collects the transfer from the widgets at the moment of the call. The click handler uses it for
// the checks and proc_Send_Cash calls it again for the sending.
TransferInput TFRM_ACCEPT::transferInput() const
{
    TransferInput in;
    in.receiverId = cxTextEdit4->toolTip();
    in.relation = cxTextEdit4Tag;
    in.amount = cxCurrencyEdit1->value();
    in.pin = cxTextEdit3->text();
    in.memo = edtPayMemo->text();
    // An unreadable or empty amount counts as 0 transferable.
    in.transferable = wonFromBox(cxCurrencyEdit3->text()).value_or(0);
    in.ordNo = CTE_ORD_NO->text();
    return in;
}

void TFRM_ACCEPT::cxButton29Click()
{
    IntakeCalls *calls = callsOrReport();
    if (!calls)
        return;
    // After a transfer whose outcome is unknown the balances are read again before anything is sent, so
    // the transferable amount the checks use is the server's current one.
    if (m_transferUnsettled) {
        // If the balances cannot be read, the flag stays set and nothing is sent; the next click
        // tries the reading again.
        if (!procCheckDeposit())
            return;
        m_transferUnsettled = false;
    }
    if (const std::optional<TransferRefusal> refusal = checkTransfer(transferInput())) {
        calls->showMsg(refusal->message, QStringLiteral("I"));
        // The focus goes to the field that caused the refusal; a refusal for another field shows
        // its message and leaves the focus alone.
        switch (refusal->focus) {
        case TransferField::Amount:
            cxCurrencyEdit1->setFocus(Qt::OtherFocusReason);
            break;
        case TransferField::Pin:
            cxTextEdit3->setFocus(Qt::OtherFocusReason);
            break;
        case TransferField::Memo:
            edtPayMemo->setFocus(Qt::OtherFocusReason);
            break;
        default:
            break;
        }
        return;
    }
    proc_Send_Cash();
}

// Sends without checking the input itself, so cxButton29Click runs checkTransfer first. True means
// the money was sent.
bool TFRM_ACCEPT::proc_Send_Cash()
{
    IntakeCalls *calls = callsOrReport();
    if (!calls)
        return false;
    switch (sendMoney(*calls, transferInput(), USER_INFO)) {
    case TransferOutcome::Sent:
        // The sent amount and the PIN go, so that one more click cannot send the money again.
        cxCurrencyEdit1->setValue(0);
        cxTextEdit3->clear();
        // The result is not used: the transfer has gone through even if the new balances cannot be
        // read.
        procCheckDeposit();
        return true;
    case TransferOutcome::Unknown:
        // Makes the next click read the balances first. The receiver, amount, PIN and memo stay
        // filled in, as they do after a refusal.
        m_transferUnsettled = true;
        return false;
    case TransferOutcome::Refused:
        return false;
    }
    return false;
}
