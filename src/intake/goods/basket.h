#pragma once
// The goods basket of an order: goods lines (a goods item with up to four chosen options) and, under each,
// its add-on lines. The intake page, the menu popup, the saves and the tests share this class; the page's
// tree CTL_GOODS only shows it (BasketModel) and no widget keeps a sum of its own.
//
// A line is found by its key: the goods code and the four option codes joined by ",", compared whole and
// case-sensitively, so code "1" never matches a line of code "11".
//
// Money is whole won in qint64. The server sends prices, option prices and cup deposits as text that may
// carry decimals ("3000.0000"); every such text is read by wonFromText, the one rounding rule of the
// basket: the decimal value rounded to the nearest won, halves away from zero ("0.5" -> 1, "-0.5" -> -1),
// thousands separators read where they group the whole won ("12,000" -> 12000); a text that is not a
// number (also "1,00" or "12,0000") counts as 0.

#include "foundation/records/records_store.h"

#include <QList>
#include <QObject>
#include <QString>

#include <array>
#include <optional>

namespace kv::intake {

// The amount text of the server in whole won (see above); nothing when it is not a number.
std::optional<qint64> parseWon(const QString &text);
// The same, 0 for a text that is not a number.
qint64 wonFromText(const QString &text);
// A line's sequence number as the server gives it, also with a decimal part of zeros ("3.0" -> 3); nothing
// for a text that is no whole number of int.
std::optional<int> parseSequence(const QString &text);

// unitPrice x quantity; nothing when it does not fit in 64 bits.
std::optional<qint64> basketAmount(qint64 unitPrice, qint64 quantity);

// The column positions of a line (the tree's 24 value positions).
enum BasketPos : int
{
    PosCode = 0,
    PosName = 1,
    PosUnitPrice = 2,
    PosQuantity = 3,
    PosAmount = 4,
    PosSeq = 5,
    PosKey = 6,
    PosOp1Code = 7, // option k (1 to 4): code, name, price at the positions of basketOptionPos
    PosMinus = 13,
    PosPlus = 14,
    PosOwnName = 21,
    PosCupDeposit = 22,
    PosCupTotal = 23,
    BasketPosCount = 24
};
// Position of option k's code (k from 0 to 3); its name and price follow it.
constexpr int basketOptionPos(int k)
{
    return k < 2 ? 7 + 3 * k : 15 + 3 * (k - 2);
}

constexpr int kBasketMaxQuantity = 99;         // the plus button and the quantity editor
constexpr qint64 kBasketMaxUnitPrice = 999999; // the editable unit price

struct BasketOption
{
    QString code, name;
    qint64 price = 0;
};

struct BasketLine
{
    QString code;         // goods code, or add-on code on an add-on line
    QString name;         // displayed name (goods name with the option text)
    qint64 unitPrice = 0; // options and cup deposit included
    int quantity = 1;
    qint64 amount = 0; // unit price x quantity
    int seq = 0;       // sequence number; lines are kept in ascending order of it
    QString key;       // goods code and the four option codes joined by ","
    std::array<BasketOption, 4> options;
    QString ownName;                  // the goods' own name (empty on an add-on line added by the basket)
    std::optional<qint64> cupDeposit; // per unit; absent on add-on lines
    std::optional<qint64> cupTotal;   // deposit x quantity, written by recalc
    QList<BasketLine> addOns;         // only on goods lines

    // The text of a value position (0 to 23) as the tree shows it.
    QString cell(int pos) const;
};

// A line of the basket: the goods line, or one of its add-on lines.
struct BasketRef
{
    int line = -1;
    int addOn = -1; // -1 the goods line itself
    bool isAddOn() const { return addOn >= 0; }
    bool operator==(const BasketRef &o) const = default;
};

// Where the goods come from and who orders them.
struct BasketGoodsSource
{
    const TST_LIST *store = nullptr; // the current store row (its GOODS_LIST and SHOP_TYPE)
    int priceKind = 0;               // 0 delivery prices, 1 take-out prices
    bool adultVerified = false;      // the customer has an adult-verification date
};

enum class BasketAddResult
{
    Changed,
    Unchanged,      // empty code, or nothing to subtract
    AdultRefused,   // "성인 인증을 받은 고객만 성인 상품을 추가할 수 있습니다."
    SoldOutRefused, // "품절 상품을 추가할 수 없습니다."
    UnknownGoods,   // the code is not among the store's goods (logged, nothing changes)
    UnknownAddOn,   // the add-on code is not among the goods' add-ons (logged, nothing changes)
    AmountRefused // "금액이 너무 커서 상품을 추가할 수 없습니다." (an amount would not fit in 64 bits)
};
// The message a refusal shows (kind "I"); empty for the results that show nothing.
QString basketRefusalText(BasketAddResult r);

// Whether every amount of the lines fits in 64 bits: each line's and add-on's amount and cup total, and the
// sums of goodsTotal and cupTotal. The basket never takes lines or a change where one does not.
bool basketAmountsFit(const QList<BasketLine> &lines);

// The line key of a goods code and four option codes.
QString basketKey(const QString &goodsCd, const QString &op1, const QString &op2, const QString &op3,
                  const QString &op4);

class Basket : public QObject
{
    Q_OBJECT
public:
    explicit Basket(QObject *parent = nullptr);

    const QList<BasketLine> &lines() const { return m_lines; }
    bool isEmpty() const { return m_lines.isEmpty(); }
    int count() const { return int(m_lines.size()); }
    const BasketLine *line(BasketRef ref) const;
    // The goods line of that key, or (with an add-on code) that add-on under it; an invalid ref when absent.
    BasketRef find(const QString &key, const QString &addOnCd = {}) const;

    // proc_Add_Order_Goods: adds (mode 0) or subtracts (mode 1) one unit of the goods line of that key, or,
    // with an add-on code, of that add-on under the line. Shows nothing: the caller shows the refusal text.
    BasketAddResult add(int mode, const BasketGoodsSource &src, const QString &goodsCd, const QString &op1,
                        const QString &op2, const QString &op3, const QString &op4, const QString &addOnCd);
    // add() that shows its refusal (kind "I") itself.
    BasketAddResult addShowing(int mode, const BasketGoodsSource &src, const QString &goodsCd, const QString &op1,
                               const QString &op2, const QString &op3, const QString &op4, const QString &addOnCd);

    // The minus button (and the double click on the amount): one unit less, the line (with its add-ons)
    // deleted at 0.
    bool minus(BasketRef ref);
    // The plus button: one unit more, at most kBasketMaxQuantity.
    bool plus(BasketRef ref);
    // The quantity editor: 0 deletes the line, otherwise quantity (at most kBasketMaxQuantity) and amount.
    bool setQuantity(BasketRef ref, int quantity);
    // The unit-price cell: 0 to kBasketMaxUnitPrice.
    bool setUnitPrice(BasketRef ref, qint64 unitPrice);
    // The line editor: goods name and option names as typed; the displayed name is rebuilt.
    bool rename(BasketRef ref, const QString &goodsName, const std::array<QString, 4> &optionNames);
    bool remove(BasketRef ref);

    // Replaces every line (the popup's write-back, a loaded order); lines keep the order given. Lines whose
    // amounts do not fit (basketAmountsFit) are refused (logged, nothing changes).
    bool setLines(const QList<BasketLine> &lines);
    void clear();

    // Every line's amount and cup total; the sums of proc_Charge.
    void recalc();
    qint64 goodsTotal() const; // goods lines and add-ons
    qint64 cupTotal() const;   // cup deposits of lines that carry one

signals:
    // After every change of the lines.
    void changed();

private:
    BasketLine *lineRef(BasketRef ref);
    void removeAt(BasketRef ref);
    // Keeps a change while the basket's amounts fit; otherwise puts the lines of before back (logged).
    bool keepIfAmountsFit(const QList<BasketLine> &before);
    QList<BasketLine> m_lines;
};

// proc_Charge's amounts: what the page shows in its amount boxes.
struct ChargeInput
{
    qint64 typedGoods = 0; // CCR_GOODS_AMT as typed (used only with an empty basket)
    qint64 discount = 0;   // CCR_DOWN_AMT
    qint64 service = 0;    // CCR_SRV_AMT
    qint64 prepaid = 0;    // CCR_PRE_AMT
    qint64 amount = 0;     // CCR_AMOUNT before the recalculation
    bool modifyPage = false;
    bool prePayedDown = false; // btnPrePayed
};
struct ChargeResult
{
    qint64 goods = 0;  // CCR_GOODS_AMT
    qint64 cup = 0;    // edtCupPrice
    qint64 amount = 0; // CCR_AMOUNT
};
// Recomputes the basket's lines and returns the amounts.
ChargeResult charge(Basket &basket, const ChargeInput &in);

} // namespace kv::intake

namespace kv::intake {

// An amount as the page's currency boxes show it: grouped by "," ("7,000", "-1,500").
QString wonText(qint64 won);
// The value of a currency box's text (grouping allowed); nothing when the box holds no value or no number.
std::optional<qint64> wonFromBox(const QString &text);

} // namespace kv::intake
