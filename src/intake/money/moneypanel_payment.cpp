// The page's payment: the pay-kind buttons, the amount boxes' handlers and what the saves read of them.

#include "intake/goods/basket.h"
#include "intake/money/moneypanel.h"
#include "intake/page/intakecalls.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

namespace kv::intake {

// The pay kind has no field of its own: the checked state of the three buttons is the only record
// of it. buildPayKinds must have run first, because the buttons are read without a null check.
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

// setChecked does not emit clicked, so payKindClick does not run here. Raising the button that was
// down is left to the exclusive group that bindPayment sets up.
void MoneyPanel::setPayKind(PayKind kind)
{
    switch (kind) {
    case PayKind::Card:
        btnCardPayed->setChecked(true);
        break;
    case PayKind::Cash:
        btnCashPayed->setChecked(true);
        break;
    case PayKind::Prepaid:
        btnPrePayed->setChecked(true);
        break;
    case PayKind::None:
        break;
    }
}

bool MoneyPanel::isPrepaid() const
{
    return btnPrePayed && btnPrePayed->isChecked();
}

// The tooltip of btnPrePayed is the storage for this code. paymentValues hands the same tooltip to
// chargeAndPayType, so any other text put there would be sent as the pay type of a modified
// prepaid order.
QString MoneyPanel::prepaidKindCode() const
{
    return btnPrePayed->toolTip();
}

void MoneyPanel::setPrepaidKindCode(const QString &code)
{
    btnPrePayed->setToolTip(code);
}

void MoneyPanel::markPaidBefore(const QString &kindCode, const QString &caption)
{
    btnPrePayed->setToolTip(kindCode);
    btnPrePayed->setChecked(true);
    // Without a caption the button keeps its present text and font; only the code and the checked
    // state change.
    if (!caption.isEmpty()) {
        btnPrePayed->setText(QStringLiteral("선결제\r") + caption);
        btnPrePayed->setStyleSheet(QStringLiteral("font-size: 9pt;"));
    }
}

void MoneyPanel::showCashAsPoints(bool points)
{
    btnCashPayed->setText(points ? QStringLiteral("현금(P)") : QStringLiteral("현금"));
}

PaymentValues MoneyPanel::paymentValues() const
{
    // Needs buildPayKinds and bindPayment to have run, and the modifying link to be set.
    // Everything is read afresh on each call, so the result matches the boxes at that moment.
    PaymentValues v;
    v.kind = payKind();
    std::tie(v.chargeType, v.payType) = chargeAndPayType(v.kind, m_links.modifying(), btnPrePayed->toolTip());
    v.goods = wonFromBox(m_boxes.goods->text()).value_or(0);
    v.discount = wonFromBox(m_boxes.discount->text()).value_or(0);
    v.service = wonFromBox(m_boxes.service->text()).value_or(0);
    v.prepaid = wonFromBox(m_boxes.prepaid->text()).value_or(0);
    v.amount = wonFromBox(m_boxes.amount->text()).value_or(0);
    v.cup = wonFromBox(m_boxes.cup->text()).value_or(0);
    return v;
}

namespace {

// Runs the page's handlers on focus changes, the Enter key and clicks of a box; nothing is swallowed.
class BoxEvents : public QObject
{
public:
    // A handler left unset means that event is ignored for the box.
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
        // The handler has already run when the event goes on to the box, so the box still does its
        // own focus, key and mouse work afterwards.
        return QObject::eventFilter(watched, event);
    }
};

BoxEvents *watch(QLineEdit *box)
{
    // The box is the parent of its watcher, so the two are destroyed together.
    auto *events = new BoxEvents(box);
    box->installEventFilter(events);
    return events;
}

} // namespace

void MoneyPanel::buildPayKinds(QWidget *amountsBox, QBoxLayout *row)
{
    const auto button = [amountsBox, row](const char *name, const QString &caption) {
        auto *b = new QPushButton(amountsBox);
        b->setObjectName(QLatin1String(name));
        b->setText(caption);
        b->setCheckable(true);
        row->addWidget(b);
        return b;
    };
    btnCardPayed = button("btnCardPayed", QStringLiteral("카드"));
    btnCashPayed = button("btnCashPayed", QStringLiteral("현금"));
    btnPrePayed = button("btnPrePayed", QStringLiteral("선결제"));
}

void MoneyPanel::bindPayment(const AmountBoxes &boxes)
{
    m_boxes = boxes;
    // The group keeps one button down, so a click on the button already down cannot raise it.
    auto *group = new QButtonGroup(this);
    group->setExclusive(true);
    for (QPushButton *b : {btnCardPayed, btnCashPayed, btnPrePayed}) {
        group->addButton(b);
        connect(b, &QPushButton::clicked, this, [this, b] { payKindClick(b); });
    }
    btnCardPayed->setChecked(true);

    // The amount box is left out of this list and gets no handlers.
    for (QLineEdit *box : {m_boxes.goods, m_boxes.discount, m_boxes.service, m_boxes.prepaid, m_boxes.cup}) {
        BoxEvents *events = watch(box);
        // The prepaid box gets no enter handler, so a 0 in it is not emptied on focus.
        if (box != m_boxes.prepaid)
            events->entered = [this, box] { amountBoxEntered(box); };
        // FocusIn does not come again while the cup box has the focus; running the same handler on
        // a click offers the menu popup then too.
        if (box == m_boxes.cup)
            events->clicked = events->entered;
        events->left = box == m_boxes.prepaid ? std::function<void()>([this] { prepaidBoxLeft(); })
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
    if (box == m_boxes.goods || box == m_boxes.cup)
        m_links.showMenuPop();
}

void MoneyPanel::amountBoxLeft(QLineEdit *box)
{
    // The other boxes get their 0 back before the recompute reads them. The goods box keeps its
    // text as typed, even when it is empty.
    if (box != m_boxes.goods)
        box->setText(amountTextOnExit(box->text()));
    m_links.recharge();
}

void MoneyPanel::amountBoxEnterKey(QLineEdit *box)
{
    if (box == m_boxes.cup)
        return;
    // Enter walks from discount to service to prepaid; in the other boxes the focus stays. Moving
    // the focus also sends FocusOut to the box being left, so amountBoxLeft runs for it as well.
    m_links.recharge();
    if (box == m_boxes.discount)
        m_boxes.service->setFocus(Qt::OtherFocusReason);
    else if (box == m_boxes.service)
        m_boxes.prepaid->setFocus(Qt::OtherFocusReason);
}

void MoneyPanel::prepaidBoxLeft()
{
    // With a shown balance of "3,000" and 5000 typed, a message comes back and the recompute is
    // skipped. With 3000 typed nothing comes back and the amounts are recomputed.
    const std::optional<QString> over =
        prepaidOverBalance(m_links.customerMoney(), wonFromBox(m_boxes.prepaid->text()).value_or(0));
    if (!over) {
        m_links.recharge();
        return;
    }
    if (IntakeCalls *calls = intakeCalls())
        calls->showMsg(*over, QStringLiteral("I"));
    // The tab is brought up first so that the box is on view when it gets the focus back for
    // correction.
    m_links.showPrepaidTab();
    m_boxes.prepaid->setFocus(Qt::OtherFocusReason);
}

} // namespace kv::intake
