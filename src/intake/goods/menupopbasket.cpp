/*
 * Applies the popup's edits to its own basket copy, which loadFrom fills and writeBackTo hands
 * back. Lines are remembered by PopLineId and turned into a position by refOf at the moment of
 * each edit, since positions shift when lines go. The keypad works in two steps: an opener passes
 * it the current value and, for price or quantity, notes the line in m_keypadLine; enterKeypad
 * then checks the typed value and applies it. Price and quantity entries go through editLine,
 * which changes a copy of the lines and submits it with setLines.
 */
#include "intake/goods/menupopbasket.h"

#include <limits>

namespace kv::intake {

const QString MenuPopBasket::kStoppedGoodsText = QStringLiteral("중지 상품을 추가할 수 없습니다.");
const QString MenuPopBasket::kQuantityZeroText = QStringLiteral("상품수량은 0보다 커야합니다.");
const QString MenuPopBasket::kQuantityMaxText = QStringLiteral("상품수량은 최대 99개 입니다.");
const QString MenuPopBasket::kDiscountTooHighText =
    QStringLiteral("할인가격은 상품과 서비스금액의 합보다 클 수 없습니다.");

QString MenuPopBasket::addGoods(int mode, const BasketGoodsSource &src, const QString &goodsCd, const QString &op1,
                                const QString &op2, const QString &op3, const QString &op4, const QString &addOnCd)
{
    const BasketAddResult r = basket.add(mode, src, goodsCd, op1, op2, op3, op4, addOnCd);
    switch (r) {
    case BasketAddResult::SoldOutRefused:
        return kStoppedGoodsText;
    case BasketAddResult::AdultRefused:
    case BasketAddResult::AmountRefused:
        return basketRefusalText(r);
    default:
        return {};
    }
}

BasketRef MenuPopBasket::refOf(const PopLineId &id) const
{
    if (id.isNull())
        return {};
    const QList<BasketLine> &lines = basket.lines();
    for (int i = 0; i < lines.size(); ++i) {
        if (lines.at(i).key != id.key)
            continue;
        if (id.addOnCode.isEmpty())
            return {i, -1};
        const QList<BasketLine> &addOns = lines.at(i).addOns;
        for (int a = 0; a < addOns.size(); ++a) {
            if (addOns.at(a).code == id.addOnCode)
                return {i, a};
        }
        // The goods line is there but the add-on is not. The empty reference keeps an edit meant
        // for the add-on from landing on its goods line.
        return {};
    }
    return {};
}

PopLineId MenuPopBasket::idOf(BasketRef ref) const
{
    const BasketLine *line = basket.line(ref);
    if (!line)
        return {};
    if (!ref.isAddOn())
        return {line->key, QString()};
    // The id takes the key of the goods line, because refOf compares goods line keys before it
    // looks at add-on codes; built this way, it leads back to the same add-on.
    const BasketLine *goodsLine = basket.line({ref.line, -1});
    return {goodsLine ? goodsLine->key : line->key, line->code};
}

bool MenuPopBasket::editLine(const PopLineId &id, const std::function<void(BasketLine &)> &edit)
{
    const BasketRef ref = refOf(id);
    if (ref.line < 0)
        return false;
    QList<BasketLine> lines = basket.lines();
    BasketLine &line = ref.isAddOn() ? lines[ref.line].addOns[ref.addOn] : lines[ref.line];
    edit(line);
    line.amount = basketAmount(line.unitPrice, line.quantity).value_or(0);
    return basket.setLines(lines); // refused when an amount would not fit
}

bool MenuPopBasket::plusFocused()
{
    const BasketLine *line = basket.line(refOf(focused));
    // Incrementing an int at its maximum is undefined behaviour, so the step stops there.
    // kBasketMaxQuantity is tested for keypad input, not here.
    if (line && line->quantity == std::numeric_limits<int>::max())
        return false;
    return editLine(focused, [](BasketLine &l) { ++l.quantity; });
}

bool MenuPopBasket::minusFocused()
{
    const BasketRef ref = refOf(focused);
    if (ref.line < 0)
        return false;
    // Read before minus, since the line may be gone afterwards. At quantity 1 the focus is
    // dropped; at 2 the line stays with 1 and keeps it.
    const bool removed = basket.line(ref)->quantity <= 1;
    const bool changed = basket.minus(ref);
    if (removed)
        focused = {};
    return changed;
}

bool MenuPopBasket::deleteFocused()
{
    const BasketRef ref = refOf(focused);
    if (ref.line < 0)
        return false;
    focused = {};
    return basket.remove(ref);
}

bool MenuPopBasket::openUnitPrice(const QString &title)
{
    const BasketLine *line = basket.line(refOf(focused));
    if (!line)
        return false;
    keypad.open(MenuPopKeypad::UnitPrice, title, line->unitPrice, focused.key);
    // Kept apart from focused, so the entry still reaches this line if the focus moves while the
    // keypad is open.
    m_keypadLine = focused;
    return true;
}

bool MenuPopBasket::openQuantity(const QString &title)
{
    const BasketLine *line = basket.line(refOf(focused));
    if (!line)
        return false;
    keypad.open(MenuPopKeypad::Quantity, title, line->quantity, focused.key);
    m_keypadLine = focused;
    return true;
}

void MenuPopBasket::openDiscount()
{
    keypad.open(MenuPopKeypad::Discount, QStringLiteral("할인가"), discount);
}

void MenuPopBasket::openServiceFee()
{
    keypad.open(MenuPopKeypad::ServiceFee, QStringLiteral("봉사료"), service);
}

PopKeypadOutcome MenuPopBasket::enterKeypad()
{
    const qint64 v = keypad.value();
    switch (keypad.FS_KEY_INPUT_TYPE) {
    case MenuPopKeypad::Quantity:
        // Both bounds are tested on the 64-bit value, before it is narrowed to int for the line.
        if (v <= 0)
            return {false, kQuantityZeroText};
        if (v > kBasketMaxQuantity)
            return {false, kQuantityMaxText};
        // A line that has left the basket since the keypad opened is no error: the edit is skipped
        // and the keypad closes.
        if (refOf(m_keypadLine).line >= 0 && !editLine(m_keypadLine, [v](BasketLine &l) { l.quantity = int(v); }))
            return {false, basketRefusalText(BasketAddResult::AmountRefused)};
        return {};
    case MenuPopKeypad::UnitPrice:
        if (refOf(m_keypadLine).line >= 0 && !editLine(m_keypadLine, [v](BasketLine &l) { l.unitPrice = v; }))
            return {false, basketRefusalText(BasketAddResult::AmountRefused)};
        return {};
    case MenuPopKeypad::Discount:
        // Equality passes: with goods of 20000 and a service fee of 1000, a discount of 21000 is
        // taken, while 21001 is refused and the keypad stays open.
        if (v > service + goodsSum())
            return {false, kDiscountTooHighText};
        discount = v;
        return {};
    case MenuPopKeypad::ServiceFee:
        service = v;
        return {};
    default:
        return {};
    }
}

qint64 MenuPopBasket::goodsSum()
{
    basket.recalc();
    return basket.goodsTotal();
}

void MenuPopBasket::loadFrom(const Basket &page, qint64 pageDiscount, qint64 pageService)
{
    basket.setLines(page.lines());
    discount = pageDiscount;
    service = pageService;
    focused = {};
}

void MenuPopBasket::writeBackTo(Basket &page) const
{
    page.setLines(basket.lines());
}

} // namespace kv::intake
