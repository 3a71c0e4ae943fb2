/*
 * Works out what the menu board shows and carries out the sale-state switch, without touching a
 * widget. menuBoardTiles turns a store's lists and a filter into tiles, with bounds from
 * priceBandOf and initialRangeOf, and goodsGroupRows supplies the group numbers such a filter can
 * carry. For a switch, saleStateTarget gives the state that sendGoodsSaleState sends; on an
 * unknown outcome that function calls back so the state can be read again. The tile functions only
 * read the store passed in, while rereadGoodsSaleState updates a row of the shared ST_LIST and
 * applyGoodsSaleState writes into the store it is given.
 */
#include "intake/goods/menuboard.h"

#include "channel/outcome.h"
#include "channel/reply.h"
#include "foundation/records/globals.h"
#include "foundation/records/goodstables.h"
#include "foundation/records/orderhelpers.h"
#include "foundation/system/messages.h"
#include "foundation/text/params.h"
#include "intake/goods/basket.h"

#include <QLocale>

namespace kv::intake {

namespace {

const QString kCallType = QStringLiteral("ADM1");

// A one-character flag compared without making a text of the literal (the board tests thousands of goods).
bool isFlag(const QString &text, char c)
{
    // The size test comes first, so an empty text answers false without at(0) being reached.
    return text.size() == 1 && text.at(0) == QLatin1Char(c);
}

bool isZeroCount(const QString &text)
{
    // Empty and "0" are answered without the trim and conversion; forms such as " 0 " or "00" are
    // left to toInt.
    if (text.isEmpty() || isFlag(text, '0'))
        return true;
    return text.trimmed().toInt() == 0; // an unreadable count reads as 0
}

// menuBoardTiles asks by counts for the store's whole list and by the option texts for a group. A
// record made up for a missing group member has empty texts and so counts as having no choices.
bool hasNoChoices(const TGOODS_LIST &g, bool byCounts)
{
    if (byCounts)
        return isZeroCount(g.OPTION_1_CNT) && isZeroCount(g.OPTION_2_CNT) && isZeroCount(g.OPTION_3_CNT) &&
               isZeroCount(g.OPTION_4_CNT) && isZeroCount(g.ADD_GOODS_CNT);
    return g.OP1.isEmpty() && g.OP2.isEmpty() && g.OP3.isEmpty() && g.OP4.isEmpty() && g.ADD.isEmpty();
}

} // namespace

const QVector<PriceBandItem> &priceBandItems()
{
    // The order matters: an item's value is its band's upper bound and the next band's lower
    // bound. priceBandOf does not read the 50000 of the last item.
    static const QVector<PriceBandItem> items = {
        {QStringLiteral("전체"), 0},          {QStringLiteral("5천원이하"), 5000},
        {QStringLiteral("1만원이하"), 10000}, {QStringLiteral("1만5천원이하"), 15000},
        {QStringLiteral("2만원이하"), 20000}, {QStringLiteral("3만원이하"), 30000},
        {QStringLiteral("4만원이하"), 40000}, {QStringLiteral("4만원초과"), 50000},
    };
    return items;
}

PriceBand priceBandOf(int itemIndex)
{
    const QVector<PriceBandItem> &items = priceBandItems();
    // Item 0, a combo with nothing selected (-1) and an index past the end share this one wide
    // band.
    if (itemIndex < 1 || itemIndex >= items.size())
        return {-99999999, 999999999};
    const int last = int(items.size()) - 1;
    if (itemIndex == last) // "4만원초과": above the previous band's upper bound
        return {items.at(last - 1).value, 999999999};
    // The lower bound is exclusive, so item 1 starts at -1 to keep goods priced 0. Item 3 gives
    // 10000 to 15000: a price of 10000 is out and 15000 is in.
    const qint64 lower = itemIndex == 1 ? -1 : items.at(itemIndex - 1).value;
    return {lower, items.at(itemIndex).value};
}

QStringList initialButtonCaptions()
{
    // The position is the button's tag. initialRangeOf reads characters 0 and 2 of these texts for
    // tags 1 to 7, so their three-character form has to stay.
    return {QStringLiteral("전체"),  QStringLiteral("ㄱ-ㄴ"), QStringLiteral("ㄷ-ㄹ"),
            QStringLiteral("ㅁ-ㅂ"), QStringLiteral("ㅅ-ㅇ"), QStringLiteral("ㅈ-ㅊ"),
            QStringLiteral("ㅋ-ㅌ"), QStringLiteral("ㅍ-ㅎ"), QStringLiteral("기타")};
}

QString initialHintOf(int tag)
{
    // ㅂ is U+3142 and ㅃ is U+3143, so the caption's own upper end would drop ㅃ.
    if (tag == 3)
        return QStringLiteral("ㅁ-ㅃ");
    const QStringList captions = initialButtonCaptions();
    // value() gives an empty text for a tag outside the list, where at() would fail.
    return captions.value(tag);
}

bool InitialRange::contains(const QString &initial) const
{
    if (!isSet())
        return true;
    // The range "ㄱ" to "ㄴ" is U+3131 to U+3134, so "ㄲ" (U+3132) is kept as well. An empty initial
    // sorts below the lower bound and is left out.
    if (lower < upper)
        return lower <= initial && initial <= upper;
    return initial < upper; // the reversed bounds of "기타": below "ㄱ"
}

InitialRange initialRangeOf(int tag)
{
    if (tag >= 1 && tag <= 7) {
        const QString hint = initialHintOf(tag);
        return {hint.mid(0, 1), hint.mid(2, 1)};
    }
    // The lower bound sorts above the upper one on purpose: that sends contains() to its last
    // branch, where only "ㄱ" is compared.
    if (tag == 8)
        return {QStringLiteral("ㅎ"), QStringLiteral("ㄱ")};
    return {};
}

QVector<MenuTile> menuBoardTiles(const TST_LIST &st, const MenuFilter &filter, int priceKind)
{
    QVector<MenuTile> tiles;
    const bool shopType1 = isFlag(st.SHOP_TYPE, '1');
    const PriceBand band = priceBandOf(filter.bandIndex);
    const InitialRange initials = initialRangeOf(filter.initialTag);
    const bool byGroup = !filter.groupNo.isEmpty();

    const QVector<TGOODS_LIST> *source = &st.GOODS_LIST;
    // The cap counts goods walked, not tiles made: with 3,000 goods a name search does not reach
    // the last 500. A group is walked whole.
    qsizetype end = qMin<qsizetype>(st.GOODS_LIST.size(), kMenuBoardCap);
    if (byGroup) {
        // The first group stands in for an unknown number, so there has to be at least one.
        if (st.GOODS_GRP_LST.isEmpty())
            return tiles;
        const TST_GOODS_GROUP_LIST *group = &st.GOODS_GRP_LST.constFirst();
        for (const TST_GOODS_GROUP_LIST &g : st.GOODS_GRP_LST)
            if (g.GRP_NO == filter.groupNo) {
                group = &g;
                break;
            }
        source = &group->GOODS;
        end = group->GOODS.size();
    }

    tiles.reserve(end);
    TGOODS_LIST missing; // a group member the store's list lacks: no price, no options
    for (qsizetype i = 0; i < end; ++i) {
        const TGOODS_LIST &item = source->at(i);
        if (!isFlag(item.DATA_STATUS, '1'))
            continue;
        const bool onSale = isFlag(item.ORD_STATUS, '1');
        // Shop type "1" leaves out goods that are not on sale. Other types keep them, and their
        // tiles carry the switch.
        if (shopType1 && !onSale)
            continue;
        if (!filter.name.isEmpty() && !item.GOODS_NAME.contains(filter.name, Qt::CaseSensitive))
            continue;
        // In a group, the member's own record decides status, name and the adult mark, while
        // price, initial and choices come from the store's record of the same goods.
        const TGOODS_LIST *full = &item;
        if (byGroup) {
            // SL_GOODS_NO runs parallel to GOODS_LIST, so a position in one indexes the other. The
            // size test covers lists of unequal length.
            const qsizetype at = st.SL_GOODS_NO.indexOf(item.ST_GOODS_NO);
            if (at >= 0 && at < st.GOODS_LIST.size()) {
                full = &st.GOODS_LIST.at(at);
            } else {
                // The empty GOODS_NAM of this record passes only with no initial chosen or with
                // "기타"; tags 1 to 7 drop the member.
                missing = TGOODS_LIST();
                missing.ST_CODE = st.ST_CODE;
                missing.ST_GOODS_NO = item.ST_GOODS_NO;
                full = &missing;
            }
        }
        const QString priceText = func_GoodsPrice(priceKind, *full);
        const qint64 price = wonFromText(priceText); // the basket's reading of a server amount
        if (!band.contains(price))
            continue;
        if (!initials.contains(full->GOODS_NAM))
            continue;
        MenuTile t;
        t.goodsNo = item.ST_GOODS_NO;
        t.name = item.GOODS_NAME;
        t.priceText = priceText;
        t.price = price;
        t.plusMinus = hasNoChoices(*full, !byGroup);
        t.saleSwitch = !shopType1;
        t.onSale = onSale;
        t.adult = !shopType1 && isFlag(item.ADULT_YN, 'Y');
        tiles.append(std::move(t));
    }
    return tiles;
}

QVector<GoodsGroupRow> goodsGroupRows(const TST_LIST &st, bool appOrderPanel)
{
    QVector<GoodsGroupRow> rows;
    const bool shopType1 = st.SHOP_TYPE == "1";
    // The empty number makes menuBoardTiles walk the whole goods list. Other shop types get no
    // such row, so their first row is a real group.
    if (shopType1)
        rows.append({QStringLiteral("전체"), QString()});
    for (const TST_GOODS_GROUP_LIST &g : st.GOODS_GRP_LST) {
        if (g.DATA_STATUS != "1" || g.GRP_USE_TYPE == "4" || g.GRP_USE_TYPE == "5")
            continue;
        if ((appOrderPanel || !shopType1) && g.GRP_USE_TYPE != "3")
            continue;
        rows.append({g.GRP_NAME, g.GRP_NO});
    }
    return rows;
}

QString tilePriceCaption(qint64 price)
{
    // The fixed locale gives 12500 as "12,500원" whatever the system's settings are.
    return QLocale(QLocale::English).toString(price) + QStringLiteral("원");
}

int tileNameFontSize(const QString &name, bool narrowWindow)
{
    // Five characters give 13 (12 in a narrow window), six to eight give 10, and longer names give
    // 8.
    const qsizetype len = name.trimmed().size();
    if (len < 6)
        return narrowWindow ? 12 : 13;
    if (len < 9)
        return 10;
    return 8;
}

int tileWidth(bool narrowWindow)
{
    return narrowWindow ? 140 : 180;
}

QVector<QPoint> tileOrigins(int count, int boardWidth, int tileWidth, int tileHeight)
{
    QVector<QPoint> at;
    at.reserve(count);
    int x = 2;
    int y = 2;
    for (int i = 0; i < count; ++i) {
        at.append(QPoint(x, y));
        // With tiles of 180 on a board of 560, x runs 2, 184, 366; the next step would be 548,
        // past 380, so the row ends at three tiles. At a tile height of 68 the next row starts at
        // y = 72. A board too narrow for two tiles gets one per row.
        if (x + tileWidth + 2 > boardWidth - tileWidth) {
            x = 2;
            y += tileHeight + 2;
        } else {
            x += tileWidth + 2;
        }
    }
    return at;
}

SaleStateTarget saleStateTarget(const QString &buttonCaption)
{
    // Any caption other than "품절", an empty one included, leads to state "2".
    if (buttonCaption == QStringLiteral("품절"))
        return {QStringLiteral("1"), QStringLiteral("판매")};
    return {QStringLiteral("2"), QStringLiteral("품절")};
}

QString saleStateQuestion(const SaleStateTarget &target)
{
    return QLatin1Char('[') + target.word + QStringLiteral("]상태로 변경하시겠습니까?");
}

kv::Outcome sendGoodsSaleState(IntakeCalls &calls, const QString &stCode, const QString &goodsNo, const QString &state,
                               const std::function<void()> &reread)
{
    const std::optional<QString> params = joinParams({stCode, goodsNo, state});
    if (!params) {
        calls.showMsg(kSeparatorRefused, QStringLiteral("I"));
        return kv::Outcome::notSent(QStringLiteral("a value holds the separator"));
    }
    const kv::Outcome o = calls.write(kSaleStateProc, kCallType, *params, kIntakeTimeoutMs);
    if (!o.done())
        calls.log(o.logLine(kSaleStateProc));
    if (o.unknown()) {
        // The server may hold the new state: the button shows what the read below gives, never the old
        // state kept nor the new one assumed.
        if (reread)
            reread();
        // The message comes after the read, so the button behind the box already shows what the
        // read gave.
        calls.showMsg(kv::unknownOutcomeText(), kv::notDoneBoxKind());
        return o;
    }
    if (o.refused()) {
        // A request that reached the server shows the server's reason under LAN_FAIL; one that was
        // not sent shows the outcome's own text.
        calls.showMsg(o.sent ? LAN_FAIL + QLatin1Char('\n') + o.msg : o.userText(), o.boxKind());
        return o;
    }
    calls.showMsg(QStringLiteral("상태를 변경했습니다"), QStringLiteral("I"));
    return o;
}

std::optional<QString> rereadGoodsSaleState(IntakeCalls &calls, int stIndex, const QString &goodsNo)
{
    if (stIndex < 0 || stIndex >= ST_LIST.size())
        return std::nullopt;
    // The whole goods list of the store, merged into what the page holds: rows are only ever updated, so a
    // read that fails part way leaves the goods as they were.
    const std::optional<QString> params = joinParams({ST_LIST.at(stIndex).ST_CODE.str(), QString()});
    if (!params)
        return std::nullopt;
    const QList<QByteArray> pages =
        calls.pages(kStoreGoodsProc, QStringLiteral("ADM3"), *params, QStringLiteral("2000"), kIntakeTimeoutMs);
    if (pages.isEmpty()) {
        calls.log(kStoreGoodsProc + QStringLiteral(" ERR[NO RESULT] (sale state read again)"));
        return std::nullopt;
    }
    // The merge writes into row stIndex, so the search has to follow it to see the new ORD_STATUS.
    proc_LoadStGoods(pages, stIndex);
    for (const TGOODS_LIST &g : std::as_const(ST_LIST.at(stIndex).GOODS_LIST))
        if (g.ST_GOODS_NO == goodsNo)
            return g.ORD_STATUS.str();
    return std::nullopt;
}

void applyGoodsSaleState(TST_LIST &st, const QString &goodsNo, const QString &state)
{
    // Only the first character is stored, as the board tests ORD_STATUS as a one-character flag.
    const QString first = state.left(1);
    for (TGOODS_LIST &g : st.GOODS_LIST)
        if (g.ST_GOODS_NO == goodsNo) {
            g.ORD_STATUS = first;
            break;
        }
    // A group's key list holds each member as the member's group number, a blank and the goods number.
    for (TST_GOODS_GROUP_LIST &grp : st.GOODS_GRP_LST) {
        // Only the first record with this number is looked at in each group. With group number
        // "12" and goods "345", the key list has to hold "12 345" for the record to change.
        for (TGOODS_LIST &g : grp.GOODS) {
            if (g.ST_GOODS_NO != goodsNo)
                continue;
            if (grp.SL_GOODS.contains(g.GRP_NO.str() + QLatin1Char(' ') + goodsNo))
                g.ORD_STATUS = first;
            break;
        }
    }
}

} // namespace kv::intake
