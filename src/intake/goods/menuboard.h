#pragma once
// The menu board of the intake page without its windows: which goods of the store the board shows for the
// chosen group, name text, price band and initial, in which order and with which tile parts; the goods
// group list above it; and the sale-state switch of a goods item (the request and the copy into the
// in-memory store list). The page's tiles only show what menuBoardTiles returns.

#include "channel/outcome.h"
#include "foundation/records/records_store.h"
#include "intake/page/intakecalls.h"

#include <QPoint>
#include <QString>
#include <QVector>

#include <functional>
#include <optional>

namespace kv::intake {

// The all-goods board walks at most this many goods of the store's list; later goods are never shown.
inline constexpr int kMenuBoardCap = 2500;

// The price combo CCB_CHARGE: (caption, value) in item order; item 0 is "전체".
struct PriceBandItem
{
    QString caption;
    int value = 0;
};
const QVector<PriceBandItem> &priceBandItems();

// A price band: lower bound exclusive, upper bound inclusive. The bands follow each other without gaps:
// each starts where the previous item's band ends ("3만원이하" holds 20,001 to 30,000); "4만원초과" holds
// everything above 40,000; item 0 (or an unknown item) holds every price.
struct PriceBand
{
    qint64 lower = 0;
    qint64 upper = 0;
    bool contains(qint64 price) const { return price > lower && price <= upper; }
};
PriceBand priceBandOf(int itemIndex);

// The nine initial buttons: tag 0 "전체", 1 "ㄱ-ㄴ" ... 7 "ㅍ-ㅎ", 8 "기타".
QStringList initialButtonCaptions();
// The range text a button puts in the hint of its box: the caption, except "ㅁ-ㅃ" for tag 3 so that ㅃ
// falls inside the band.
QString initialHintOf(int tag);

// The initial bounds of a button tag. Tags 1 to 7 keep initials from the lower to the upper bound
// (inclusive, compared by UTF-16 code units); tag 8 ("기타") keeps initials that sort below "ㄱ", an
// empty initial among them; any other tag sets no bounds and keeps everything.
struct InitialRange
{
    QString lower, upper;
    bool isSet() const { return !lower.isEmpty() || !upper.isEmpty(); }
    bool contains(const QString &initial) const;
};
InitialRange initialRangeOf(int tag);

// What the board is narrowed by.
struct MenuFilter
{
    QString groupNo;   // empty: the store's goods list (the all-groups row or no group rows)
    QString name;      // substring of the goods name, case-sensitive; trimmed by the caller
    int bandIndex = 0; // item of CCB_CHARGE
    int initialTag = 0;
};

// One tile of the board.
struct MenuTile
{
    QString goodsNo;
    QString name;
    QString priceText;       // as the goods record holds it
    qint64 price = 0;        // the text read as an integer, 0 when it is not one
    bool plusMinus = false;  // no options and no add-ons: "+" and "-" are shown and the name adds at once
    bool saleSwitch = false; // stores of a shop type other than "1": the "판매"/"품절" switch is shown
    bool onSale = false;     // ORD_STATUS "1"
    bool adult = false;      // "+19" shown (only with the sale switch)
};

// The tiles of the board in board order. Price kind 0 reads delivery prices, 1 take-out prices.
QVector<MenuTile> menuBoardTiles(const TST_LIST &st, const MenuFilter &filter, int priceKind);

// A goods group row of CTV_GOODS_GRP: the shown name and the hidden group number.
struct GoodsGroupRow
{
    QString name;
    QString grpNo;
};
// The group rows of a store: "전체" (empty number) first for shop type "1"; then every group in use
// (DATA_STATUS "1") whose use type is neither "4" nor "5", and, for shop types other than "1" or while
// the app-order panel is shown, only use type "3". Names are given as the server sent them.
QVector<GoodsGroupRow> goodsGroupRows(const TST_LIST &st, bool appOrderPanel);

// The tile's caption under its name: the price as "#,##0" followed by "원".
QString tilePriceCaption(qint64 price);
// The name font size: by the trimmed name's length, smaller on a main window narrower than 1,100 pixels.
int tileNameFontSize(const QString &name, bool narrowWindow);
// The tile width for the main window's width.
int tileWidth(bool narrowWindow);
inline constexpr int kTileHeight = 68;
// The top-left corners of count tiles laid out row by row from (2, 2), 2 pixels apart, on a board of the
// given width: a new row starts once the next tile would reach into the last tile's width at the right.
QVector<QPoint> tileOrigins(int count, int boardWidth, int tileWidth, int tileHeight);

// The sale-state switch: the state a button of this caption switches to ("1" with the word "판매" from
// "품절", else "2" with "품절").
struct SaleStateTarget
{
    QString state;
    QString word;
};
SaleStateTarget saleStateTarget(const QString &buttonCaption);
QString saleStateQuestion(const SaleStateTarget &target);

inline const QString kSaleStateProc = QStringLiteral("CS05_15_V01");

inline const QString kStoreGoodsProc = QStringLiteral("CS00_06_V04");

// Sends the new state of a goods item ("CS05_15_V01") and tells the outcome once: done "상태를 변경했습니다",
// a refusal LAN_FAIL with the server's text, an unknown outcome (no reply, a cut or unreadable one: the
// server may hold the new state) unknownOutcomeText() in the box that waits, after reread has read the
// state again. Nothing is sent again by itself.
kv::Outcome sendGoodsSaleState(IntakeCalls &calls, const QString &stCode, const QString &goodsNo, const QString &state,
                               const std::function<void()> &reread);
// The read after an unknown switch: the store's goods ("CS00_06_V04", the whole list) merged into row
// stIndex of ST_LIST, and the item's state as the server holds it; nothing when no reply came or the
// store or item is not there.
std::optional<QString> rereadGoodsSaleState(IntakeCalls &calls, int stIndex, const QString &goodsNo);

// proc_Mod_Goods_Status: the new state's first character into ORD_STATUS of the goods item in the store's
// goods list and in every group that holds it (found by the group's key list, whose entries are the group
// number, a blank and the goods number).
void applyGoodsSaleState(TST_LIST &st, const QString &goodsNo, const QString &state);

} // namespace kv::intake
