/*
 * Turns the chosen store's records into the group buttons and goods tiles of the popup, one page
 * at a time. setGroupStruct comes first: it finds the store's row from FS_ST_CODE, and store() and
 * setGoodsStruct depend on that row. setGoodsStruct then fills the parallel text lists of
 * POP_MENU_GOODS, by group or by initial, and notes the shop type. groupPage and goodsPage only
 * read these results, so a change of store, sell type or search shows up after the lists are
 * filled again.
 */
#include "intake/goods/menupopgoods.h"

#include "foundation/records/globals.h"
#include "foundation/records/orderhelpers.h"
#include "foundation/records/records_store.h"

#include <QLocale>

namespace kv::intake {

void TPOP_MENU_GOODS::clear()
{
    // The search type and search value are left alone, so setGoodsStruct can clear the lists and
    // still read the search it has to run.
    for (QStringList *l : {&SL_GOODS_NAME, &SL_GOODS_NO, &SL_GOODS_CHARGE, &SL_GOODS_OP1_CNT, &SL_GOODS_OP2_CNT,
                           &SL_GOODS_OP3_CNT, &SL_GOODS_OP4_CNT, &SL_GOODS_ADD_CNT, &SL_ADULT_YN, &SL_ORD_STATUS})
        l->clear();
}

const TST_LIST *MenuPopGoods::store() const
{
    if (FI_STLIST_STCODE_IDX < 0 || FI_STLIST_STCODE_IDX >= ST_LIST.size())
        return nullptr;
    // Points into ST_LIST itself, so fetch it again after that list changes instead of keeping it.
    return &ST_LIST.at(FI_STLIST_STCODE_IDX);
}

void MenuPopGoods::setClear()
{
    // With -1 store() gives null, and setGoodsStruct leaves an empty list until setGroupStruct
    // finds a row again.
    FI_STLIST_STCODE_IDX = -1;
    FI_GRP_PAGE = 1;
    FI_GOODS_PAGE = 1;
}

bool MenuPopGoods::setGroupStruct()
{
    GSL_GRP_NAME.clear();
    GSL_GRP_NO.clear();
    // The row found in gsl_StNo is used as an index into ST_LIST, so the two must keep the same
    // order; a row past the end of ST_LIST counts as no store.
    const qsizetype row = gsl_StNo.indexOf(FS_ST_CODE);
    FI_STLIST_STCODE_IDX = row >= 0 && row < ST_LIST.size() ? int(row) : -1;
    const TST_LIST *st = store();
    if (!st)
        return false;
    const bool shopType1 = st->SHOP_TYPE == QStringLiteral("1");
    for (const TST_GOODS_GROUP_LIST &g : st->GOODS_GRP_LST) {
        if (g.DATA_STATUS != QStringLiteral("1"))
            continue;
        // Use types 4 and 5 are dropped for every shop. Of the rest, shop type 1 shows all, while
        // other shops show type 3 alone.
        const QString &use = g.GRP_USE_TYPE.str();
        if (use == QStringLiteral("4") || use == QStringLiteral("5"))
            continue;
        if (!shopType1 && use != QStringLiteral("3"))
            continue;
        GSL_GRP_NAME << g.GRP_NAME;
        GSL_GRP_NO << g.GRP_NO.str();
    }
    return true;
}

namespace {

bool isActive(const TGOODS_LIST &g, bool shopType1)
{
    if (g.DATA_STATUS != QStringLiteral("1"))
        return false;
    // Shop type 1 leaves out goods whose ORD_STATUS is not 1. Other shops keep them, and their
    // tiles then carry the "품절" caption.
    return !shopType1 || g.ORD_STATUS == QStringLiteral("1");
}

} // namespace

void MenuPopGoods::setGoodsStruct()
{
    TPOP_MENU_GOODS &list = POP_MENU_GOODS;
    list.clear();
    FI_GOODS_PAGE = 1;
    const TST_LIST *st = store();
    if (!st)
        return;
    const int kind = FS_SELL_TYPE == QStringLiteral("0") ? 0 : 1;
    FS_SHOPTYPE = st->SHOP_TYPE.str();
    const bool shopType1 = FS_SHOPTYPE == QStringLiteral("1");

    // Appends exactly one entry to each of the ten lists, so one index describes the same goods in
    // all of them. A new field needs its append here and its clearing in clear().
    auto listGoods = [&](const TGOODS_LIST &g) {
        list.SL_GOODS_NAME << g.GOODS_NAME;
        list.SL_GOODS_NO << g.ST_GOODS_NO.str();
        QString price;
        if (shopType1)
            price = func_GoodsPrice(kind, g);
        else
            price = func_IsOrdDiscountNow(g) ? g.ORD_DN_PRICE.str() : g.ORD_PRICE.str();
        list.SL_GOODS_CHARGE << price;
        list.SL_GOODS_OP1_CNT << QString::number(g.OP1.size());
        list.SL_GOODS_OP2_CNT << QString::number(g.OP2.size());
        list.SL_GOODS_OP3_CNT << QString::number(g.OP3.size());
        list.SL_GOODS_OP4_CNT << QString::number(g.OP4.size());
        list.SL_GOODS_ADD_CNT << QString::number(g.ADD.size());
        list.SL_ADULT_YN << g.ADULT_YN.str();
        list.SL_ORD_STATUS << g.ORD_STATUS.str();
    };

    if (list.I_SEARCH_TYPE == 0 && !list.S_SEARCH_VALUE.isEmpty()) {
        for (const TST_GOODS_GROUP_LIST &grp : st->GOODS_GRP_LST) {
            if (grp.GRP_NO != list.S_SEARCH_VALUE)
                continue;
            for (const TGOODS_LIST &item : grp.GOODS) {
                // The group's own entry decides whether the goods are active, but the texts,
                // prices and option counts come from the record looked up by goods number.
                if (isActive(item, shopType1))
                    listGoods(func_FindStGoods(FS_ST_CODE, item.ST_GOODS_NO));
            }
            // A matching group ends the search even when nothing in it is active. A group number
            // that matches none falls through to the full list, with no initial range.
            return;
        }
    }

    // All goods, narrowed by an initial range when one is chosen.
    QString range;
    if (list.I_SEARCH_TYPE == 1)
        range = list.S_SEARCH_VALUE;
    // Stops at the shorter of the two lists, so no row is read past the end of either.
    const qsizetype n = qMin(st->GOODS_LIST.size(), st->SL_GOODS_NO.count());
    for (qsizetype i = 0; i < n; ++i) {
        const TGOODS_LIST &g = st->GOODS_LIST.at(i);
        if (!isActive(g, shopType1))
            continue;
        if (!range.isEmpty() && !initialInRange(g.GOODS_NAM.str(), range))
            continue;
        listGoods(g);
    }
}

QVector<PopGroupButton> MenuPopGoods::groupPage(int p) const
{
    QVector<PopGroupButton> buttons(kPopGroupsPerPage);
    for (int k = 0; k < kPopGroupsPerPage; ++k) {
        // Pages count from 1, so page 1 starts at index 0 and page 2 at kPopGroupsPerPage. Slots
        // outside the lists keep their default button, and the result has the full page size even
        // on the last page.
        const qsizetype i = qsizetype(p - 1) * kPopGroupsPerPage + k;
        if (i >= 0 && i < GSL_GRP_NO.size() && i < GSL_GRP_NAME.size())
            buttons[k] = {GSL_GRP_NAME.at(i), GSL_GRP_NO.at(i)};
    }
    return buttons;
}

QVector<PopGoodsTile> MenuPopGoods::goodsPage(int p) const
{
    const TPOP_MENU_GOODS &list = POP_MENU_GOODS;
    QVector<PopGoodsTile> tiles(kPopTilesPerPage);
    const bool shopType1 = FS_SHOPTYPE == QStringLiteral("1");
    for (int j = 0; j < kPopTilesPerPage; ++j) {
        const qsizetype q = qsizetype(p - 1) * kPopTilesPerPage + j;
        if (q < 0 || q >= list.count())
            continue;
        PopGoodsTile &t = tiles[j];
        t.filled = true;
        t.name = list.SL_GOODS_NAME.value(q);
        // Longer names get smaller type: up to 5 characters 12, 6 to 8 characters 10, from 9 on 8.
        t.fontSize = t.name.size() < 6 ? 12 : (t.name.size() <= 8 ? 10 : 8);
        // The tag carries the index in the whole list, not on the page, times ten: index 13 gives
        // 130.
        t.tag = int(q * 10);
        t.goodsNo = list.SL_GOODS_NO.value(q);
        t.priceText = list.SL_GOODS_CHARGE.value(q);
        t.priceCaption = priceCaption(t.priceText);
        t.plusMinusVisible = true;
        for (const QStringList *counts : {&list.SL_GOODS_OP1_CNT, &list.SL_GOODS_OP2_CNT, &list.SL_GOODS_OP3_CNT,
                                          &list.SL_GOODS_OP4_CNT, &list.SL_GOODS_ADD_CNT}) {
            // One option or add-on in any of the five lists is enough to hide the plus and minus
            // buttons.
            if (counts->value(q).toInt() >= 1)
                t.plusMinusVisible = false;
        }
        if (!shopType1) {
            const QString status = list.SL_ORD_STATUS.value(q);
            t.adultVisible = list.SL_ADULT_YN.value(q) == QStringLiteral("Y");
            t.useVisible = true;
            t.useCaption = useCaptionFor(status);
            t.useSkin = useSkinFor(status);
        }
    }
    return tiles;
}

QString MenuPopGoods::initialRange(int tag)
{
    switch (tag) {
    case 1:
        return QStringLiteral("ㄱ-ㄴ");
    case 2:
        return QStringLiteral("ㄷ-ㄹ");
    case 3:
        return QStringLiteral("ㅁ-ㅃ"); // the button reads "ㅁ-ㅂ"; ㅃ sorts after ㅂ
    case 4:
        return QStringLiteral("ㅅ-ㅇ");
    case 5:
        return QStringLiteral("ㅈ-ㅊ");
    case 6:
        return QStringLiteral("ㅋ-ㅌ");
    case 7:
        return QStringLiteral("ㅍ-ㅎ");
    case 8:
        return QStringLiteral("ㅎ-ㄱ"); // "기타": whatever lies outside ㄱ .. ㅎ
    default:
        return {};
    }
}

bool MenuPopGoods::initialInRange(const QString &initial, const QString &range)
{
    if (range.size() < 3)
        return true;
    const QString lower = range.mid(0, 1);
    const QString upper = range.mid(2, 1);
    // Characters 0 and 2 are the bounds. In "ㄱ-ㄴ" they ascend and both ends count, so ㄲ, which
    // sorts between them, matches too.
    if (lower < upper)
        return lower <= initial && initial <= upper;
    // Bounds in descending order, as in "ㅎ-ㄱ", select what lies outside them, ends excluded: "A"
    // sorts before ㄱ and matches, ㄱ and ㅎ do not. An empty initial also lands here.
    return initial < upper || initial > lower;
}

QString MenuPopGoods::priceCaption(const QString &priceText)
{
    bool ok = false;
    qint64 v = priceText.trimmed().toLongLong(&ok);
    if (!ok)
        v = 0;
    // The fixed English locale groups by commas whatever the system setting: "12000" becomes
    // "12,000원". Empty or non-numeric text shows "0원".
    return QLocale(QLocale::English).toString(v) + QStringLiteral("원");
}

QString MenuPopGoods::useCaptionFor(const QString &ordStatus)
{
    // Any status other than 1, an empty one included, reads as sold out; useSkinFor splits the
    // same way, so caption and skin agree.
    return ordStatus == QStringLiteral("1") ? QStringLiteral("판매") : QStringLiteral("품절");
}

QString MenuPopGoods::useSkinFor(const QString &ordStatus)
{
    return ordStatus == QStringLiteral("1") ? QStringLiteral("QLX_ACP_BTN1") : QStringLiteral("QLX_ACP_BTN3");
}

} // namespace kv::intake
