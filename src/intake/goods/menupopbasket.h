#pragma once
// The menu popup's own copy of the page's basket, without a window: the popup's add-line rules, the
// basket buttons on the focused line, the keypad's input applied to a line, the discount or the service
// fee, the popup's sums and the copies from and to the page's basket.
//
// The write-back always mirrors the popup: a basket emptied in the popup empties the page's basket too,
// so goods removed in the popup are neither saved nor charged.

#include "intake/goods/basket.h"
#include "intake/goods/menupopkeypad.h"

#include <QString>

#include <functional>

namespace kv::intake {

// A line of the popup's basket by what identifies it across changes: the line key and, on an add-on
// line, the add-on code (add-on lines carry the key of their goods line).
struct PopLineId
{
    QString key;
    QString addOnCode; // empty: the goods line itself
    bool isNull() const { return key.isEmpty(); }
    bool operator==(const PopLineId &o) const = default;
};

// What "입력" on the keypad did: whether the keypad closes, and the refusal it shows (kind "I").
struct PopKeypadOutcome
{
    bool close = true;
    QString message;
};

class MenuPopBasket
{
public:
    static const QString kStoppedGoodsText; // "중지 상품을 추가할 수 없습니다."
    static const QString kQuantityZeroText;
    static const QString kQuantityMaxText;
    static const QString kDiscountTooHighText;

    Basket basket;
    qint64 discount = 0; // edtDiscountAmt
    qint64 service = 0;  // edtServiceAmt
    MenuPopKeypad keypad;
    PopLineId focused; // the focused line; null when none

    // The popup's add-line operation (proc_Add_Goods); returns the refusal to show, empty when none.
    // A goods number that is not among the store's goods changes nothing and shows nothing.
    QString addGoods(int mode, const BasketGoodsSource &src, const QString &goodsCd, const QString &op1,
                     const QString &op2, const QString &op3, const QString &op4, const QString &addOnCd);

    // The basket buttons; each does nothing without a focused line and reports whether it changed one.
    bool plusFocused();   // one unit more, no upper limit
    bool minusFocused();  // one unit less; at 0 the line goes with its add-on lines
    bool deleteFocused(); // the line with its add-on lines

    // Keypad openers: unit price and quantity of the focused line (false without one), discount and
    // service fee.
    bool openUnitPrice(const QString &title);
    bool openQuantity(const QString &title);
    void openDiscount();
    void openServiceFee();
    // "입력".
    PopKeypadOutcome enterKeypad();

    // The sums: the goods total (every line's amount recomputed) and the amount to collect.
    qint64 goodsSum();
    qint64 totalSum() { return goodsSum() - discount + service; }

    // The opening: the popup's basket becomes a copy of the page's.
    void loadFrom(const Basket &page, qint64 pageDiscount, qint64 pageService);
    // "닫기": the page's basket becomes a copy of the popup's, also when the popup's is empty.
    void writeBackTo(Basket &page) const;

    // The position of a line in the basket, and the line at a position.
    BasketRef refOf(const PopLineId &id) const;
    PopLineId idOf(BasketRef ref) const;

private:
    bool editLine(const PopLineId &id, const std::function<void(BasketLine &)> &edit);
    // The line the unit-price or quantity keypad edits. The keypad keeps the line key as the goods line's
    // does; an add-on line is told apart from its goods line by its code as well.
    PopLineId m_keypadLine;
};

} // namespace kv::intake
