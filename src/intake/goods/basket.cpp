/*
 * Turns the store's goods into basket lines, edits them and adds them up to the amount to charge.
 * Edits that can raise an amount copy m_lines first, and keepIfAmountsFit puts the copy back when
 * a product or sum would leave 64 bits; the totals can then multiply and add without tests of
 * their own. An edit that succeeds emits changed, a refused one does not. charge runs recalc
 * before it reads the totals, and the won functions convert between amounts and their text.
 */
#include "intake/goods/basket.h"

#include "foundation/records/orderhelpers.h"
#include "foundation/system/log.h"
#include "foundation/system/msgbox.h"

#include <algorithm>
#include <limits>

namespace kv::intake {

// Reads a sign, the whole part and a fraction in turn; whatever is left over makes the text no
// number. The sign is applied last, so halves round away from zero: "-12,000.5" gives -12001. An
// empty result means no number, which callers can tell from 0.
std::optional<qint64> parseWon(const QString &text)
{
    const QString t = text.trimmed();
    int i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) {
        negative = t[i] == QLatin1Char('-');
        ++i;
    }
    qint64 whole = 0;
    int digits = 0;
    // Thousands separators as the server may group an amount ("12,000"): one to three leading digits, then
    // groups of exactly three; any other comma makes the text no number.
    bool grouped = false;
    int groupDigits = 0;
    for (; i < t.size(); ++i) {
        if (t[i] == QLatin1Char(',')) {
            // "1234,567" fails here with four digits before its first comma, and "12,34,567" at
            // its second comma with only two digits in the group.
            if (digits == 0 || (grouped ? groupDigits != 3 : groupDigits > 3))
                return std::nullopt;
            grouped = true;
            groupDigits = 0;
            continue;
        }
        // isDigit also accepts digits of other scripts; the subtraction of '0' below is right only
        // for the ASCII ones.
        if (!t[i].isDigit() || t[i].unicode() >= 128)
            break;
        // Fifteen digits keep the multiplication far inside 64 bits. Leading zeros count towards
        // the limit too.
        if (digits >= 15) // beyond any amount the console handles: not a number
            return std::nullopt;
        whole = whole * 10 + (t[i].unicode() - '0');
        ++digits;
        ++groupDigits;
    }
    // The last group has no comma after it to check it, so "12,00" and "12," are refused here.
    if (grouped && groupDigits != 3)
        return std::nullopt;
    bool roundUp = false;
    int fraction = 0;
    if (i < t.size() && t[i] == QLatin1Char('.')) {
        ++i;
        // The first decimal alone decides the rounding: "1.49" stays 1 and "1.5" becomes 2. The
        // others are only counted and checked to be digits.
        for (; i < t.size() && t[i].isDigit() && t[i].unicode() < 128; ++i, ++fraction)
            if (fraction == 0)
                roundUp = t[i].unicode() >= '5';
    }
    // ".5" passes with one fraction digit and gives 1, "5." gives 5; an empty text, a lone sign
    // and a lone point have no digit at all and fail.
    if (i != t.size() || digits + fraction == 0)
        return std::nullopt;
    const qint64 won = whole + (roundUp ? 1 : 0);
    return negative ? -won : won;
}

qint64 wonFromText(const QString &text)
{
    return parseWon(text).value_or(0);
}

// Accepts a whole number that carries a decimal part of zeros: "3.00" gives 3, "3.5" gives
// nothing. An empty text or a value outside int fails at toInt.
std::optional<int> parseSequence(const QString &text)
{
    QString t = text.trimmed();
    const qsizetype point = t.indexOf(QLatin1Char('.'));
    if (point >= 0) {
        for (qsizetype i = point + 1; i < t.size(); ++i)
            if (t[i] != QLatin1Char('0'))
                return std::nullopt;
        t.truncate(point);
    }
    const bool hasSign = t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'));
    for (qsizetype i = hasSign ? 1 : 0; i < t.size(); ++i)
        if (!t[i].isDigit() || t[i].unicode() >= 128)
            return std::nullopt;
    bool ok = false;
    const int v = t.toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

// qMulOverflow returns true when the product does not fit, so an empty result means overflow and
// never a price of 0.
std::optional<qint64> basketAmount(qint64 unitPrice, qint64 quantity)
{
    qint64 amount = 0;
    if (qMulOverflow(unitPrice, quantity, &amount))
        return std::nullopt;
    return amount;
}

bool basketAmountsFit(const QList<BasketLine> &lines)
{
    qint64 goods = 0, cup = 0;
    // A product that overflowed arrives as an empty value and fails just as an overflowing sum
    // does. Goods and cup deposits are summed apart, and each sum has to fit.
    const auto addTo = [](qint64 &sum, std::optional<qint64> v) { return v && !qAddOverflow(sum, *v, &sum); };
    const auto fits = [&](const BasketLine &l) {
        return addTo(goods, basketAmount(l.unitPrice, l.quantity)) &&
               (!l.cupDeposit || addTo(cup, basketAmount(*l.cupDeposit, l.quantity)));
    };
    for (const BasketLine &l : lines) {
        if (!fits(l))
            return false;
        for (const BasketLine &c : l.addOns)
            if (!fits(c))
                return false;
    }
    return true;
}

QString basketRefusalText(BasketAddResult r)
{
    switch (r) {
    case BasketAddResult::AdultRefused:
        return QStringLiteral("성인 인증을 받은 고객만 성인 상품을 추가할 수 있습니다.");
    case BasketAddResult::SoldOutRefused:
        return QStringLiteral("품절 상품을 추가할 수 없습니다.");
    case BasketAddResult::AmountRefused:
        return QStringLiteral("금액이 너무 커서 상품을 추가할 수 없습니다.");
    // Results without a message give an empty text, by which addShowing knows to show nothing.
    default:
        return {};
    }
}

// An empty option keeps its place between the commas: goods 100 with option A first is "100,A,,,",
// with A second "100,,A,,". The same code in another option group is thus another line.
QString basketKey(const QString &goodsCd, const QString &op1, const QString &op2, const QString &op3,
                  const QString &op4)
{
    const QChar comma(QLatin1Char(','));
    return goodsCd + comma + op1 + comma + op2 + comma + op3 + comma + op4;
}

QString BasketLine::cell(int pos) const
{
    const auto num = [](qint64 v) { return QString::number(v); };
    switch (pos) {
    case PosCode:
        return code;
    case PosName:
        return name;
    case PosUnitPrice:
        return num(unitPrice);
    case PosQuantity:
        return num(quantity);
    case PosAmount:
        return num(amount);
    case PosSeq:
        return num(seq);
    case PosKey:
        return key;
    case PosMinus:
        return QStringLiteral("-");
    case PosPlus:
        return QStringLiteral("+");
    case PosOwnName:
        return ownName;
    case PosCupDeposit:
        // No deposit shows as an empty cell, a deposit of 0 as "0".
        return cupDeposit ? num(*cupDeposit) : QString();
    case PosCupTotal:
        return cupTotal ? num(*cupTotal) : QString();
    default:
        break;
    }
    // Each option takes three positions in a row from basketOptionPos(k): code, name and price.
    for (int k = 0; k < 4; ++k) {
        const int at = basketOptionPos(k);
        if (pos == at)
            return options[size_t(k)].code;
        if (pos == at + 1)
            return options[size_t(k)].name;
        if (pos == at + 2)
            return num(options[size_t(k)].price);
    }
    return {};
}

namespace {

// A server amount of the goods; a text that is not a number counts as 0 and is logged.
qint64 serverAmount(const QString &text, const QString &goodsNo, const char *what)
{
    const std::optional<qint64> won = parseWon(text);
    // An empty text counts as 0 without a log line; the quoted text is cut to 20 characters.
    if (!won && !text.trimmed().isEmpty())
        proc_WriteLog(QStringLiteral("basket: goods %1 %2 \"%3\" is not a number")
                          .arg(goodsNo, QLatin1String(what), text.left(20)));
    return won.value_or(0);
}

// A line's amount; the basket's lines always fit (basketAmountsFit), a change that does not is put back.
qint64 amountOf(const BasketLine &l)
{
    // The 0 for an overflowing product is only passing: the edits that can cause it call
    // keepIfAmountsFit next, which restores the old lines.
    return basketAmount(l.unitPrice, l.quantity).value_or(0);
}

const TGOODS_LIST *findBasketGoods(const TST_LIST *store, const QString &code)
{
    if (!store)
        return nullptr;
    for (const TGOODS_LIST &g : store->GOODS_LIST)
        if (g.ST_GOODS_NO.str() == code)
            return &g;
    return nullptr;
}

const TGOOD_OP *findOp(const QVector<TGOOD_OP> &ops, const QString &code)
{
    // An empty code means no option, so it must not match an entry whose number is empty.
    if (code.isEmpty())
        return nullptr;
    for (const TGOOD_OP &op : ops)
        if (op.ST_GOODS_OP_NO.str() == code)
            return &op;
    return nullptr;
}

// The four options of a line as the goods item names and prices them.
std::array<BasketOption, 4> optionsOf(const TGOODS_LIST *g, const std::array<QString, 4> &codes)
{
    std::array<BasketOption, 4> out;
    for (size_t k = 0; k < 4; ++k) {
        // The code is kept even when the goods item does not list it; the name then stays empty
        // and the price is not read.
        out[k].code = codes[k];
        if (!g)
            continue;
        const QVector<TGOOD_OP> &list = k == 0 ? g->OP1 : k == 1 ? g->OP2 : k == 2 ? g->OP3 : g->OP4;
        if (const TGOOD_OP *op = findOp(list, codes[k])) {
            out[k].name = op->OPTION_NAME;
            out[k].price = serverAmount(op->OPTION_PRICE, g->ST_GOODS_NO, "option price");
        }
    }
    return out;
}

BasketLine addOnLine(const BasketLine &goodsLine, const TGOOD_OP &op)
{
    BasketLine c;
    c.code = op.ST_GOODS_OP_NO;
    c.name = op.OPTION_NAME;
    c.unitPrice = serverAmount(op.OPTION_PRICE, goodsLine.code, "add-on price");
    c.quantity = 1;
    c.amount = c.unitPrice;
    // The add-on carries its goods line's number, key and options, so it can be traced to that
    // line; its own code tells it apart within addOns.
    c.seq = goodsLine.seq;
    c.key = goodsLine.key;
    c.options = goodsLine.options;
    return c;
}

} // namespace

Basket::Basket(QObject *parent) : QObject(parent)
{
}

const BasketLine *Basket::line(BasketRef ref) const
{
    // The cast lets both forms share one range check; lineRef itself changes no line.
    return const_cast<Basket *>(this)->lineRef(ref);
}

BasketRef Basket::find(const QString &key, const QString &addOnCd) const
{
    for (int i = 0; i < m_lines.size(); ++i) {
        if (m_lines[i].key != key)
            continue;
        if (addOnCd.isEmpty())
            return {i, -1};
        for (int c = 0; c < m_lines[i].addOns.size(); ++c)
            if (m_lines[i].addOns[c].code == addOnCd)
                return {i, c};
        // The search ends at the first line with this key, even when that line lacks the add-on.
        return {};
    }
    return {};
}

// Gives null for a reference out of range, so the edits need only test the pointer. It points into
// m_lines and must not be used after a line is removed or the list is replaced.
BasketLine *Basket::lineRef(BasketRef ref)
{
    if (ref.line < 0 || ref.line >= m_lines.size())
        return nullptr;
    BasketLine &l = m_lines[ref.line];
    if (!ref.isAddOn())
        return &l;
    if (ref.addOn >= l.addOns.size())
        return nullptr;
    return &l.addOns[ref.addOn];
}

// before has to be the list as it was ahead of the first change. Once it is put back, references
// and pointers taken into m_lines no longer hold.
bool Basket::keepIfAmountsFit(const QList<BasketLine> &before)
{
    if (basketAmountsFit(m_lines))
        return true;
    m_lines = before;
    proc_WriteLog(QStringLiteral("basket: a change refused, an amount would not fit in 64 bits"));
    return false;
}

// Checks no range: callers pass a reference that lineRef accepted or an index they have just
// found.
void Basket::removeAt(BasketRef ref)
{
    if (ref.isAddOn())
        m_lines[ref.line].addOns.removeAt(ref.addOn);
    else
        m_lines.removeAt(ref.line); // its add-on lines go with it
}

BasketAddResult Basket::add(int mode, const BasketGoodsSource &src, const QString &goodsCd, const QString &op1,
                            const QString &op2, const QString &op3, const QString &op4, const QString &addOnCd)
{
    if (goodsCd.isEmpty())
        return BasketAddResult::Unchanged;
    // Mode 0 adds one; any other mode takes one away. Taking away does not need the goods record,
    // so a line whose goods have left the store's list can still be reduced.
    const bool adding = mode == 0;
    const TGOODS_LIST *g = findBasketGoods(src.store, goodsCd);
    if (!g && adding) {
        proc_WriteLog(QStringLiteral("basket: goods %1 is not among the store's goods").arg(goodsCd));
        return BasketAddResult::UnknownGoods;
    }
    if (g && adding) {
        // A shop of type "1" skips the adult check. That check comes before the sold-out one, so
        // goods failing both are reported as AdultRefused.
        const bool restaurant = src.store->SHOP_TYPE.str() == QLatin1String("1");
        if (!restaurant && !src.adultVerified && g->ADULT_YN.str() == QLatin1String("Y"))
            return BasketAddResult::AdultRefused;
        if (g->ORD_STATUS.str() != QLatin1String("1"))
            return BasketAddResult::SoldOutRefused;
    }

    const QString key = basketKey(goodsCd, op1, op2, op3, op4);
    int at = -1;
    for (int i = 0; i < m_lines.size(); ++i)
        if (m_lines[i].key == key) {
            at = i;
            break;
        }
    if (at < 0 && !adding)
        return BasketAddResult::Unchanged;
    // The copy is taken before any reference into m_lines: the lists share their data until one is
    // written through the list, so a later copy could change along with the line.
    const QList<BasketLine> before = m_lines;

    const TGOOD_OP *addOn = nullptr;
    if (!addOnCd.isEmpty() && adding && g) {
        addOn = findOp(g->ADD, addOnCd);
        // An add-on already on the line may be raised although the goods no longer list it. addOn
        // is then null, but the loop further down finds that line and returns before addOn would
        // be read.
        const bool present = at >= 0 && std::any_of(m_lines[at].addOns.cbegin(), m_lines[at].addOns.cend(),
                                                    [&](const BasketLine &c) { return c.code == addOnCd; });
        if (!addOn && !present) {
            proc_WriteLog(
                QStringLiteral("basket: add-on %1 is not among the add-ons of goods %2").arg(addOnCd, goodsCd));
            return BasketAddResult::UnknownAddOn;
        }
    }

    // Only an addition gets here without a line, as a removal has already returned, so g is not
    // null in this block.
    if (at < 0) {
        BasketLine l;
        l.code = goodsCd;
        l.ownName = g->GOODS_NAME;
        l.quantity = 1;
        l.seq = int(m_lines.size()) + 1;
        l.key = key;
        l.cupDeposit = serverAmount(g->CUP_DEPOSIT_PRICE, goodsCd, "cup deposit");
        l.options = optionsOf(g, {op1, op2, op3, op4});
        QStringList parts;
        qint64 optionPrices = 0;
        for (const BasketOption &o : l.options) {
            if (!o.name.isEmpty())
                parts.append(o.name);
            // serverAmount limits each part to the size parseWon accepts, so adding the options,
            // the price and the deposit cannot overflow.
            optionPrices += o.price;
        }
        if (*l.cupDeposit != 0)
            parts.append(QStringLiteral("컵보증금"));
        l.name = parts.isEmpty() ? g->GOODS_NAME
                                 : g->GOODS_NAME + QLatin1Char('(') + parts.join(QLatin1Char(',')) + QLatin1Char(')');
        // The unit price already holds the options and the cup deposit: 4,500 with an option of
        // 500 and a deposit of 300 gives 5,300. cupTotal reports the deposit separately and must
        // not be added to goodsTotal again.
        l.unitPrice = serverAmount(func_GoodsPrice(src.priceKind, *g), goodsCd, "price") + optionPrices + *l.cupDeposit;
        l.amount = l.unitPrice;
        if (addOn)
            l.addOns.append(addOnLine(l, *addOn));
        // Ascending on the sequence number; a line goes after the lines of an equal number.
        int pos = int(m_lines.size());
        while (pos > 0 && m_lines[pos - 1].seq > l.seq)
            --pos;
        m_lines.insert(pos, l);
        if (!keepIfAmountsFit(before))
            return BasketAddResult::AmountRefused;
        emit changed();
        return BasketAddResult::Changed;
    }

    BasketLine &l = m_lines[at];
    if (addOnCd.isEmpty()) {
        if (adding) {
            // Raising the largest int would overflow, which is undefined, so the test has to come
            // before the increment.
            if (l.quantity == std::numeric_limits<int>::max())
                return BasketAddResult::AmountRefused;
            ++l.quantity; // no upper limit when the same goods are added again
        } else if (--l.quantity <= 0) {
            // l refers to the line removed here, so the function returns without using it again.
            removeAt({at, -1});
            emit changed();
            return BasketAddResult::Changed;
        }
        l.amount = amountOf(l);
        if (!keepIfAmountsFit(before))
            return BasketAddResult::AmountRefused;
        emit changed();
        return BasketAddResult::Changed;
    }
    // From here the call concerns an add-on of an existing line; the quantity of the goods line
    // itself stays as it is.
    for (int c = 0; c < l.addOns.size(); ++c) {
        BasketLine &child = l.addOns[c];
        if (child.code != addOnCd)
            continue;
        if (adding) {
            if (child.quantity == std::numeric_limits<int>::max())
                return BasketAddResult::AmountRefused;
            ++child.quantity;
        } else if (--child.quantity <= 0) {
            // Only the add-on goes when its quantity reaches 0; the goods line stays.
            removeAt({at, c});
            emit changed();
            return BasketAddResult::Changed;
        }
        child.amount = amountOf(child);
        if (!keepIfAmountsFit(before))
            return BasketAddResult::AmountRefused;
        emit changed();
        return BasketAddResult::Changed;
    }
    if (!adding)
        return BasketAddResult::Unchanged;
    l.addOns.append(addOnLine(l, *addOn));
    if (!keepIfAmountsFit(before))
        return BasketAddResult::AmountRefused;
    emit changed();
    return BasketAddResult::Changed;
}

BasketAddResult Basket::addShowing(int mode, const BasketGoodsSource &src, const QString &goodsCd, const QString &op1,
                                   const QString &op2, const QString &op3, const QString &op4, const QString &addOnCd)
{
    const BasketAddResult r = add(mode, src, goodsCd, op1, op2, op3, op4, addOnCd);
    const QString text = basketRefusalText(r);
    if (!text.isEmpty())
        func_ShowMsg(text, QStringLiteral("I"));
    return r;
}

bool Basket::minus(BasketRef ref)
{
    BasketLine *l = lineRef(ref);
    if (!l)
        return false;
    // The last piece removes the line instead of leaving it at 0, and a goods line takes its
    // add-ons with it.
    if (l->quantity <= 1)
        removeAt(ref);
    else {
        --l->quantity;
        l->amount = amountOf(*l);
    }
    emit changed();
    return true;
}

bool Basket::plus(BasketRef ref)
{
    // The copy must precede lineRef: access through m_lines separates the shared data before the
    // pointer is taken. Copied afterwards, before would share the line written through l and could
    // not restore it.
    const QList<BasketLine> before = m_lines;
    BasketLine *l = lineRef(ref);
    if (!l || l->quantity >= kBasketMaxQuantity)
        return false;
    ++l->quantity;
    l->amount = amountOf(*l);
    if (!keepIfAmountsFit(before))
        return false;
    emit changed();
    return true;
}

bool Basket::setQuantity(BasketRef ref, int quantity)
{
    const QList<BasketLine> before = m_lines;
    BasketLine *l = lineRef(ref);
    // A quantity above the limit is refused, not cut down to it; 0 is allowed and removes the
    // line.
    if (!l || quantity < 0 || quantity > kBasketMaxQuantity)
        return false;
    if (quantity == 0)
        removeAt(ref);
    else {
        l->quantity = quantity;
        l->amount = amountOf(*l);
        if (!keepIfAmountsFit(before))
            return false;
    }
    emit changed();
    return true;
}

bool Basket::setUnitPrice(BasketRef ref, qint64 unitPrice)
{
    const QList<BasketLine> before = m_lines;
    BasketLine *l = lineRef(ref);
    if (!l || unitPrice < 0 || unitPrice > kBasketMaxUnitPrice)
        return false;
    // The new price replaces the whole unit price, options and deposit included; the stored option
    // prices and cupDeposit stay as they were.
    l->unitPrice = unitPrice;
    l->amount = amountOf(*l);
    if (!keepIfAmountsFit(before))
        return false;
    emit changed();
    return true;
}

bool Basket::rename(BasketRef ref, const QString &goodsName, const std::array<QString, 4> &optionNames)
{
    BasketLine *l = lineRef(ref);
    if (!l)
        return false;
    // Only names change. The key, codes and prices stay, so the line is still found by its old
    // key; add-on lines keep their own copies of the option names.
    for (size_t k = 0; k < 4; ++k)
        l->options[k].name = optionNames[k];
    l->ownName = goodsName;
    l->name = goodsName + func_GoodsOptText(optionNames[0], optionNames[1], optionNames[2], optionNames[3], {});
    emit changed();
    return true;
}

bool Basket::remove(BasketRef ref)
{
    if (!lineRef(ref))
        return false;
    removeAt(ref);
    emit changed();
    return true;
}

bool Basket::setLines(const QList<BasketLine> &lines)
{
    // The check comes before the assignment, so a refused list leaves the old lines in place.
    // Accepted lines are taken as given: they are not sorted, and their amounts are not worked out
    // again.
    if (!basketAmountsFit(lines)) {
        proc_WriteLog(QStringLiteral("basket: lines refused, an amount does not fit in 64 bits"));
        return false;
    }
    m_lines = lines;
    emit changed();
    return true;
}

void Basket::clear()
{
    if (m_lines.isEmpty())
        return;
    m_lines.clear();
    emit changed();
}

// The edits refresh a line's amount but leave cupTotal to this pass, so it has to run before the
// deposit totals of the lines are read. It emits nothing.
void Basket::recalc()
{
    for (BasketLine &l : m_lines) {
        l.amount = amountOf(l);
        if (l.cupDeposit)
            l.cupTotal = *l.cupDeposit * l.quantity;
        for (BasketLine &c : l.addOns) {
            c.amount = amountOf(c);
            if (c.cupDeposit)
                c.cupTotal = *c.cupDeposit * c.quantity;
        }
    }
}

// The sums fit: the basket takes no lines or change whose amounts do not (basketAmountsFit).
qint64 Basket::goodsTotal() const
{
    qint64 sum = 0;
    for (const BasketLine &l : m_lines) {
        // Works from price and quantity, not from the stored amount, so the sum does not depend on
        // recalc.
        sum += l.unitPrice * l.quantity;
        for (const BasketLine &c : l.addOns)
            sum += c.unitPrice * c.quantity;
    }
    return sum;
}

qint64 Basket::cupTotal() const
{
    qint64 sum = 0;
    for (const BasketLine &l : m_lines) {
        // A goods line without a deposit leaves out its add-ons' deposits too.
        if (!l.cupDeposit)
            continue;
        sum += *l.cupDeposit * l.quantity;
        for (const BasketLine &c : l.addOns)
            if (c.cupDeposit)
                sum += *c.cupDeposit * c.quantity;
    }
    return sum;
}

ChargeResult charge(Basket &basket, const ChargeInput &in)
{
    ChargeResult r;
    if (basket.isEmpty()) {
        r.goods = in.typedGoods; // with no lines a goods amount typed by the user counts
        r.cup = 0;               // no line, no deposit: a total left from removed lines would be charged
    } else {
        basket.recalc();
        r.goods = basket.goodsTotal();
        r.cup = basket.cupTotal();
    }
    // A modify page whose amount is 0 with the prepaid button down keeps 0. Otherwise goods
    // 20,000, discount 2,000, service 500 and prepaid 10,000 give 8,500. The result may be
    // negative, and cup is not added because the unit prices already hold it.
    if (in.modifyPage && in.amount == 0 && in.prePayedDown)
        r.amount = 0;
    else
        r.amount = r.goods - in.discount + in.service - in.prepaid;
    return r;
}

} // namespace kv::intake

namespace kv::intake {

QString wonText(qint64 won)
{
    QString digits = QString::number(won < 0 ? -won : won);
    // Commas go in from the right, so the positions still to come do not shift: 1234567 becomes
    // "1234,567", then "1,234,567". Stopping at 0 keeps "123" without a leading comma.
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(','));
    return won < 0 ? QLatin1Char('-') + digits : digits;
}

std::optional<qint64> wonFromBox(const QString &text)
{
    QString t = text.trimmed();
    // Commas are dropped wherever they stand, unlike in parseWon: "1,2000" reads as 12000. A
    // fraction is not accepted, so "12.5" gives nothing, as an empty box does.
    t.remove(QLatin1Char(','));
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

} // namespace kv::intake
