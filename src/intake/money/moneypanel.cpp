// The money-transfer tab: the user's money balances, the order's possible receivers and the transfer, and
// the captions the edition gives the page.

#include "intake/money/moneypanel.h"
#include "intake/goods/basket.h"
#include "intake/page/intakecalls.h"

#include "foundation/records/globals.h"
#include "foundation/records/records_logic.h"
#include "foundation/system/edition.h"
#include "intake/money/transferpanel.h"
#include "widgets/inputs/typing.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QSpinBox>
#include <QTableView>

namespace kv::intake {

namespace {

QString orDefault(const QString &text, const char *fallback)
{
    return text.isEmpty() ? QString::fromUtf8(fallback) : text;
}

// The receivers' phone column, not shown on this page.
constexpr int kPhoneColumn = 3;

// The amount to send takes digits and backspace only; any other typed character is refused with a box
// and empties the amount.
class DigitsOnlyFilter : public QObject
{
public:
    DigitsOnlyFilter(QSpinBox *box) : QObject(box), m_box(box) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        // A shortcut (select all, copy) or a navigation key types nothing and passes.
        const std::optional<QString> typed = kv::typedText(static_cast<QKeyEvent *>(event));
        if (!typed || transferAmountKeyAllowed(*typed))
            return QObject::eventFilter(watched, event);
        if (IntakeCalls *calls = intakeCalls())
            calls->showMsg(kDigitsOnly, QStringLiteral("I"));
        m_box->setValue(0);
        m_box->clear();
        return true;
    }

private:
    QSpinBox *m_box;
};

} // namespace

MoneyPanel::MoneyPanel(QObject *parent, MoneyLinks links) : QObject(parent), m_links(std::move(links))
{
}

void MoneyPanel::buildMoneyTab(QWidget *tab)
{
    cxTabSheet9 = tab;
    for (QLineEdit **e : {&cxCurrencyEdit2, &cxCurrencyEdit3}) {
        *e = new QLineEdit(tab);
        (*e)->setReadOnly(true);
        (*e)->setAlignment(Qt::AlignRight);
        if (tab->layout())
            tab->layout()->addWidget(*e);
    }
    cxCurrencyEdit2->setObjectName(QStringLiteral("cxCurrencyEdit2"));
    cxCurrencyEdit3->setObjectName(QStringLiteral("cxCurrencyEdit3"));
    auto *box = qobject_cast<QBoxLayout *>(tab->layout());
    cxLabel37 = new QLabel(orDefault(kv::currentEdition().moneyBalanceWord, "머니잔액"), tab);
    cxLabel37->setObjectName(QStringLiteral("cxLabel37"));
    edtCashDepositSP = new QLineEdit(tab);
    edtCashDepositSP->setObjectName(QStringLiteral("edtCashDepositSP"));
    edtCashDepositSP->setReadOnly(true);
    edtCashDepositSP->setAlignment(Qt::AlignRight);
    if (box) {
        box->insertWidget(0, cxLabel37);
        box->insertWidget(2, new QLabel(QStringLiteral("머니송금가능금액"), tab));
        box->addWidget(new QLabel(QStringLiteral("보호 예치금"), tab));
        box->addWidget(edtCashDepositSP);
    }
    sendCash = new TransferPanel(tab, box, QStringLiteral("머니받을자"));
    sendCash->CTV_SEND_CASH->setColumnHidden(kPhoneColumn, true);
    sendCash->cxCurrencyEdit1->installEventFilter(new DigitsOnlyFilter(sendCash->cxCurrencyEdit1));
    sendCash->orderNo = [this] { return m_links.orderNo(); };
    sendCash->transferable = [this] { return wonFromBox(cxCurrencyEdit3->text()).value_or(0); };
    // The balances are the server's: read again after a transfer, and before the next one after a lost reply.
    sendCash->reloadBalances = [this] { return procCheckDeposit(); };
}

void MoneyPanel::showBalances(qint64 cashLessOutstanding, qint64 free)
{
    const QLocale numbers(QLocale::English); // "#,##0"
    cxCurrencyEdit2->setText(numbers.toString(cashLessOutstanding));
    cxCurrencyEdit3->setText(numbers.toString(free));
}

void MoneyPanel::maskBalances(bool masked)
{
    const QLineEdit::EchoMode echo = masked ? QLineEdit::Password : QLineEdit::Normal;
    cxCurrencyEdit2->setEchoMode(echo);
    cxCurrencyEdit3->setEchoMode(echo);
}

bool MoneyPanel::procCheckDeposit()
{
    const std::optional<MoneyBalances> b = loadUserMoneyBalances();
    if (!b)
        return false;
    cxCurrencyEdit2->setText(wonText(b->balance));
    cxCurrencyEdit3->setText(wonText(b->transferable));
    edtCashDepositSP->setText(wonText(b->deposit));
    QCoreApplication::processEvents();
    return true;
}

void MoneyPanel::proc_Load_Send_Cash()
{
    sendCash->proc_Load_Send_Cash();
}

} // namespace kv::intake
