// The page's payment: the pay-kind buttons, the amount boxes' handlers and what the saves read of them.

#include "intake/money/moneypanel.h"
#include "intake/page/frm_accept.h"

#include <QButtonGroup>
#include <QFocusEvent>
#include <QKeyEvent>

#include <functional>

namespace kv::intake {

PayKind MoneyPanel::payKind() const
{
    if (btnPrePayed->isChecked())
        return PayKind::Prepaid;
    if (btnCashPayed->isChecked())
        return PayKind::Cash;
    if (btnCardPayed->isChecked())
        return PayKind::Card;
    return PayKind::None;
}

PaymentValues MoneyPanel::paymentValues() const
{
    PaymentValues v;
    v.kind = payKind();
    std::tie(v.chargeType, v.payType) = chargeAndPayType(v.kind, m_page->GI_GUBUN == 1, btnPrePayed->toolTip());
    v.goods = wonFromBox(m_page->goods()->CCR_GOODS_AMT->text()).value_or(0);
    v.discount = wonFromBox(m_page->goods()->CCR_DOWN_AMT->text()).value_or(0);
    v.service = wonFromBox(m_page->goods()->CCR_SRV_AMT->text()).value_or(0);
    v.prepaid = wonFromBox(m_page->goods()->CCR_PRE_AMT->text()).value_or(0);
    v.amount = wonFromBox(m_page->goods()->CCR_AMOUNT->text()).value_or(0);
    v.cup = wonFromBox(m_page->goods()->edtCupPrice->text()).value_or(0);
    return v;
}

namespace {

// Runs the page's handlers on focus changes, the Enter key and clicks of a box; nothing is swallowed.
class BoxEvents : public QObject
{
public:
    std::function<void()> entered, left, enterKey, clicked;
    explicit BoxEvents(QObject *parent) : QObject(parent) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::FocusIn:
            if (entered)
                entered();
            break;
        case QEvent::FocusOut: {
            // Leaving means another control of the window takes the focus; a menu, a box or another
            // window taking it is no leaving.
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (left && reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
                left();
            break;
        }
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (enterKey && (key == Qt::Key_Return || key == Qt::Key_Enter))
                enterKey();
            break;
        }
        case QEvent::MouseButtonRelease:
            if (clicked)
                clicked();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }
};

BoxEvents *watch(QLineEdit *box)
{
    auto *events = new BoxEvents(box);
    box->installEventFilter(events);
    return events;
}

} // namespace

void MoneyPanel::bindPayment()
{
    auto *group = new QButtonGroup(this);
    group->setExclusive(true);
    for (QPushButton *b : {btnCardPayed, btnCashPayed, btnPrePayed}) {
        group->addButton(b);
        connect(b, &QPushButton::clicked, this, [this, b] { payKindClick(b); });
    }
    btnCardPayed->setChecked(true);

    for (QLineEdit *box : {m_page->goods()->CCR_GOODS_AMT, m_page->goods()->CCR_DOWN_AMT, m_page->goods()->CCR_SRV_AMT,
                           m_page->goods()->CCR_PRE_AMT, m_page->goods()->edtCupPrice}) {
        BoxEvents *events = watch(box);
        if (box != m_page->goods()->CCR_PRE_AMT)
            events->entered = [this, box] { amountBoxEntered(box); };
        if (box == m_page->goods()->edtCupPrice)
            events->clicked = events->entered;
        events->left = box == m_page->goods()->CCR_PRE_AMT ? std::function<void()>([this] { prepaidBoxLeft(); })
                                                           : std::function<void()>([this, box] { amountBoxLeft(box); });
        events->enterKey = [this, box] { amountBoxEnterKey(box); };
    }
}

void MoneyPanel::payKindClick(QPushButton *button)
{
    for (QPushButton *b : {btnCardPayed, btnCashPayed, btnPrePayed})
        b->setChecked(b == button);
}

void MoneyPanel::amountBoxEntered(QLineEdit *box)
{
    box->setText(amountTextOnEnter(box->text()));
    if (box == m_page->goods()->CCR_GOODS_AMT || box == m_page->goods()->edtCupPrice)
        m_page->goods()->proc_Show_Menu_Pop();
}

void MoneyPanel::amountBoxLeft(QLineEdit *box)
{
    if (box != m_page->goods()->CCR_GOODS_AMT)
        box->setText(amountTextOnExit(box->text()));
    m_page->goods()->proc_Charge();
}

void MoneyPanel::amountBoxEnterKey(QLineEdit *box)
{
    if (box == m_page->goods()->edtCupPrice)
        return;
    m_page->goods()->proc_Charge();
    if (box == m_page->goods()->CCR_DOWN_AMT)
        m_page->goods()->CCR_SRV_AMT->setFocus(Qt::OtherFocusReason);
    else if (box == m_page->goods()->CCR_SRV_AMT)
        m_page->goods()->CCR_PRE_AMT->setFocus(Qt::OtherFocusReason);
}

void MoneyPanel::prepaidBoxLeft()
{
    const std::optional<QString> over = prepaidOverBalance(
        m_page->customer()->CTE_VELTO_PAY->text(), wonFromBox(m_page->goods()->CCR_PRE_AMT->text()).value_or(0));
    if (!over) {
        m_page->goods()->proc_Charge();
        return;
    }
    if (IntakeCalls *calls = intakeCalls())
        calls->showMsg(*over, QStringLiteral("I"));
    m_page->cxPageControl1->setCurrentIndex(2);
    m_page->goods()->CCR_PRE_AMT->setFocus(Qt::OtherFocusReason);
}

} // namespace kv::intake
