#pragma once
// The goods browsing of the menu popup without its window: the store's group list and group pages of ten
// buttons, the goods list narrowed to a group or a range of Hangul initials, and goods pages of twenty
// tiles. It reads the session's store list (ST_LIST, gsl_StNo); the window only shows what it computes.
// The search fields outlive an opening: the last group or initial range stays in force for the next one.

#include <QString>
#include <QStringList>
#include <QVector>

struct TST_LIST;

namespace kv::intake {

// The goods list the tiles page through: parallel lists, entry i of each describes the i-th listed goods.
struct TPOP_MENU_GOODS
{
    QStringList SL_GOODS_NAME, SL_GOODS_NO, SL_GOODS_CHARGE;
    QStringList SL_GOODS_OP1_CNT, SL_GOODS_OP2_CNT, SL_GOODS_OP3_CNT, SL_GOODS_OP4_CNT, SL_GOODS_ADD_CNT;
    int I_SEARCH_TYPE = 0;  // 0 a group or all goods, 1 an initial range
    QString S_SEARCH_VALUE; // group number (type 0) or a range such as "ㄱ-ㄴ" (type 1); empty: no narrowing
    QStringList SL_ADULT_YN, SL_ORD_STATUS;

    void clear();
    qsizetype count() const { return SL_GOODS_NO.size(); }
};

// What one group button shows: the caption and the group number in its hint (both empty on a blank one).
struct PopGroupButton
{
    QString caption;
    QString hint;
};

// What one goods tile shows. A blank tile (past the end of the list) keeps only filled == false.
struct PopGoodsTile
{
    bool filled = false;
    QString name;                  // caption and hint of the name part
    int fontSize = 0;              // 12 under 6 characters, 10 up to 8, 8 above
    int tag = 0;                   // name, price and sale-state parts: goods index × 10
    QString goodsNo;               // hint of the plus part
    QString priceCaption;          // "8,000원"
    QString priceText;             // the price as listed
    bool plusMinusVisible = false; // goods without options and add-ons
    bool adultVisible = false;
    bool useVisible = false;
    QString useCaption; // "판매" or "품절"
    QString useSkin;    // "QLX_ACP_BTN1" or "QLX_ACP_BTN3"
};

inline constexpr int kPopGroupsPerPage = 10;
inline constexpr int kPopTilesPerPage = 20;

class MenuPopGoods
{
public:
    // The window's fields the browsing reads and keeps.
    int FI_STLIST_STCODE_IDX = -1;
    int FI_GRP_PAGE = 1;
    int FI_GOODS_PAGE = 1;
    QString FS_ST_CODE;
    QString FS_SELL_TYPE; // "0" delivery price, "1" the other price
    QString FS_SHOPTYPE;
    TPOP_MENU_GOODS POP_MENU_GOODS;
    QStringList GSL_GRP_NAME, GSL_GRP_NO;

    // The store row of FI_STLIST_STCODE_IDX, or nullptr.
    const TST_LIST *store() const;

    // Pages back to 1, no store row. The search fields are kept.
    void setClear();
    // Finds the store of FS_ST_CODE and lists its groups; false (and no groups) when it is not in the list.
    bool setGroupStruct();
    // Builds the goods list from the search fields; the goods page goes back to 1.
    void setGoodsStruct();

    // The ten buttons of group page p and the enabled state of "<" and ">".
    QVector<PopGroupButton> groupPage(int p) const;
    bool groupPrevEnabled(int p) const { return p > 1; }
    bool groupNextEnabled(int p) const { return qsizetype(p) * kPopGroupsPerPage < GSL_GRP_NO.size(); }
    // The twenty tiles of goods page p and the enabled state of "<" and ">".
    QVector<PopGoodsTile> goodsPage(int p) const;
    bool goodsPrevEnabled(int p) const { return p > 1; }
    bool goodsNextEnabled(int p) const { return qsizetype(p) * kPopTilesPerPage < POP_MENU_GOODS.count(); }

    // The search value of an initial button by its tag (0 "전체" .. 8 "기타").
    static QString initialRange(int tag);
    // Whether a goods initial lies in a range text "ㄱ-ㄴ" (lower and upper compared by UTF-16 units); a
    // range whose lower bound does not sort below its upper one ("ㅎ-ㄱ") keeps what lies outside both.
    static bool initialInRange(const QString &initial, const QString &range);
    // The tile slot of a part's tag: (tag div 10) mod 20.
    static int tileSlot(int tag) { return (tag / 10) % kPopTilesPerPage; }
    // "#,##0원" of a price text read as a whole number (0 when it is not one).
    static QString priceCaption(const QString &priceText);
    // The sale-state button's look for a state: "1" on sale, anything else sold out.
    static QString useCaptionFor(const QString &ordStatus);
    static QString useSkinFor(const QString &ordStatus);
};

} // namespace kv::intake
