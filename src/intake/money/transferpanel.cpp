/*
 * Builds the money transfer controls and carries a transfer from the list of receivers to the
 * server call. Loading fills the receiver table, a click on a row copies that receiver into the
 * read-only field, and transferInput gathers what the button's click checks and sends. The
 * receiver's ID and relation code travel beside the visible name, in the field's tool tip and in
 * cxTextEdit4Tag, so these three must change together. After a send that was not refused,
 * m_unsettled decides whether the next click may send or must first read the balances.
 */
#include "intake/money/transferpanel.h"

#include "foundation/records/globals.h"
#include "foundation/records/records_logic.h"
#include "intake/page/intakecalls.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>

namespace kv::intake {

namespace {

// The order must match the header labels and the value list in proc_Load_Send_Cash, since both are
// filled by position. ColCount stays last because it gives the model its width.
enum Column
{
    ColId,
    ColSide,
    ColName,
    ColPhone,
    ColRelation,
    ColCount
};

} // namespace

TransferPanel::TransferPanel(QWidget *tab, QBoxLayout *box, const QString &receiverCaption) : QObject(tab)
{
    CTV_SEND_CASH = new QTableView(tab);
    CTV_SEND_CASH->setObjectName(QStringLiteral("CTV_SEND_CASH"));
    sendCashModel = new QStandardItemModel(0, ColCount, CTV_SEND_CASH);
    sendCashModel->setHorizontalHeaderLabels({QStringLiteral("ID"), QStringLiteral("구분"), QStringLiteral("받을자"),
                                              QStringLiteral("전화번호"), QStringLiteral("관계")});
    CTV_SEND_CASH->setModel(sendCashModel);
    // The ID stays in the model though the user does not see it; proc_Select_Send_Cash reads it
    // from there.
    CTV_SEND_CASH->setColumnHidden(ColId, true);
    CTV_SEND_CASH->setEditTriggers(QAbstractItemView::NoEditTriggers);
    CTV_SEND_CASH->setSelectionBehavior(QAbstractItemView::SelectRows);
    CTV_SEND_CASH->setSelectionMode(QAbstractItemView::SingleSelection);
    CTV_SEND_CASH->verticalHeader()->hide();
    cxTextEdit4 = new QLineEdit(tab);
    cxTextEdit4->setObjectName(QStringLiteral("cxTextEdit4"));
    cxTextEdit4->setReadOnly(true);
    cxCurrencyEdit1 = new QSpinBox(tab);
    cxCurrencyEdit1->setObjectName(QStringLiteral("cxCurrencyEdit1"));
    // The upper limit of 999,999,999 fits the spin box's int, and the lower limit of 0 rules out
    // negative amounts.
    cxCurrencyEdit1->setRange(0, 999999999);
    cxCurrencyEdit1->setGroupSeparatorShown(true);
    cxCurrencyEdit1->setButtonSymbols(QAbstractSpinBox::NoButtons);
    cxTextEdit3 = new QLineEdit(tab);
    cxTextEdit3->setObjectName(QStringLiteral("cxTextEdit3"));
    cxTextEdit3->setEchoMode(QLineEdit::Password); // the PIN is never shown
    edtPayMemo = new QLineEdit(tab);
    edtPayMemo->setObjectName(QStringLiteral("edtPayMemo"));
    cxButton29 = new QPushButton(QStringLiteral("송금하기"), tab);
    cxButton29->setObjectName(QStringLiteral("cxButton29"));
    // Without a box the controls still exist as children of tab, only unplaced, so the other
    // methods can use them.
    if (box) {
        box->addWidget(CTV_SEND_CASH, 1);
        box->addWidget(new QLabel(receiverCaption, tab));
        box->addWidget(cxTextEdit4);
        box->addWidget(new QLabel(QStringLiteral("송금할금액"), tab));
        box->addWidget(cxCurrencyEdit1);
        box->addWidget(new QLabel(QStringLiteral("PIN번호"), tab));
        box->addWidget(cxTextEdit3);
        box->addWidget(new QLabel(QStringLiteral("송금메모"), tab));
        box->addWidget(edtPayMemo);
        box->addWidget(cxButton29);
    }
    // The lambdas drop the signals' arguments and pick the overloads that take none; the outcome
    // of a click is for direct callers.
    connect(CTV_SEND_CASH, &QTableView::clicked, this, [this] { proc_Select_Send_Cash(); });
    connect(cxButton29, &QPushButton::clicked, this, [this] { cxButton29Click(); });
}

void TransferPanel::proc_Load_Send_Cash()
{
    if (IntakeCalls *calls = intakeCallsOrReport())
        proc_Load_Send_Cash(*calls);
}

void TransferPanel::proc_Load_Send_Cash(IntakeCalls &calls)
{
    // No value means the load failed: the rows already shown and the button's state stay. An empty
    // list is a result and empties the table.
    const std::optional<QList<MoneyReceiver>> rows = loadMoneyReceivers(calls, orderNo ? orderNo() : QString());
    if (!rows)
        return;
    // Removing rows keeps the columns and their captions, which clear() on the model would drop.
    sendCashModel->removeRows(0, sendCashModel->rowCount());
    // The right to send is looked up again with each successful load.
    cxButton29->setEnabled(func_HasAuthGrade(1));
    for (const MoneyReceiver &r : *rows) {
        QList<QStandardItem *> items;
        for (const QString &v : {r.id, receiverSideText(r.side), r.name, r.phone, receiverRelationText(r.relation)})
            items << new QStandardItem(v);
        // The cells show texts, so the raw side and relation codes are kept under Qt::UserRole.
        // The selection reads the relation code back from there.
        items[ColSide]->setData(r.side, Qt::UserRole);
        items[ColRelation]->setData(r.relation, Qt::UserRole);
        sendCashModel->appendRow(items);
    }
}

void TransferPanel::proc_Select_Send_Cash()
{
    const QModelIndex current = CTV_SEND_CASH->currentIndex();
    if (!current.isValid())
        return;
    const auto cell = [&](int c) { return sendCashModel->index(current.row(), c); };
    cxTextEdit4->setText(cell(ColName).data().toString());
    // The tool tip is the storage for the ID that transferInput sends, not just a hint; changing
    // it changes who receives the money.
    cxTextEdit4->setToolTip(cell(ColId).data().toString());
    bool ok = false;
    // Going through text accepts a code stored as a number or as a string: " 3 " gives 3, while an
    // empty or non-numeric code fails and becomes 0.
    const int relation = cell(ColRelation).data(Qt::UserRole).toString().trimmed().toInt(&ok);
    cxTextEdit4Tag = ok ? relation : 0;
    cxCurrencyEdit1->setFocus(Qt::OtherFocusReason);
}

// Takes a snapshot of the controls, so the checks and the request work on the same values. Links
// the window has not set count as a transferable amount of 0 and an empty order number.
TransferInput TransferPanel::transferInput() const
{
    TransferInput in;
    in.receiverId = cxTextEdit4->toolTip();
    in.relation = cxTextEdit4Tag;
    in.amount = cxCurrencyEdit1->value(); // an empty box reads 0
    in.pin = cxTextEdit3->text();
    in.memo = edtPayMemo->text();
    in.transferable = transferable ? transferable() : 0;
    in.ordNo = orderNo ? orderNo() : QString();
    return in;
}

std::optional<TransferOutcome> TransferPanel::cxButton29Click()
{
    IntakeCalls *calls = intakeCallsOrReport();
    return calls ? cxButton29Click(*calls) : std::nullopt;
}

std::optional<TransferOutcome> TransferPanel::cxButton29Click(IntakeCalls &calls)
{
    // After a transfer of unknown outcome whose balances could not be read: this click reads them and
    // sends nothing, so the user sees the server's amounts before any transfer goes out.
    if (m_unsettled && reloadBalances) {
        if (reloadBalances())
            m_unsettled = false;
        return std::nullopt;
    }
    const TransferInput in = transferInput();
    if (const std::optional<TransferRefusal> refusal = checkTransfer(in)) {
        // An amount of 0 gets only the message. A positive amount refused on this field, say
        // 50,000 with 30,000 transferable, first lets the window show its balances.
        if (refusal->focus == TransferField::Amount && in.amount > 0 && overTransferable)
            overTransferable();
        calls.showMsg(refusal->message, QStringLiteral("I"));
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
        return std::nullopt;
    }
    const TransferOutcome outcome = sendMoney(calls, in, USER_INFO);
    if (outcome == TransferOutcome::Refused)
        return outcome; // nothing moved: the input stays to be corrected
    // Sent, or perhaps sent: the amount and the PIN go, so that one more click cannot send it again, and
    // the balances are read again.
    cxCurrencyEdit1->setValue(0);
    cxTextEdit3->clear();
    // Set before the read, so a read that returns false leaves it standing and the next click goes
    // to the balance branch at the top. Without reloadBalances it stays false, as nothing could
    // ever settle it.
    m_unsettled = outcome == TransferOutcome::Unknown && static_cast<bool>(reloadBalances);
    if (reloadBalances && reloadBalances())
        m_unsettled = false;
    return outcome;
}

// The memo and m_unsettled are left alone: a transfer still in doubt stays in doubt after another
// store is chosen.
void TransferPanel::reset()
{
    cxTextEdit4->clear();
    cxTextEdit4->setToolTip(QString());
    cxTextEdit4Tag = 0;
    cxCurrencyEdit1->setValue(0);
    cxTextEdit3->clear();
}

} // namespace kv::intake
