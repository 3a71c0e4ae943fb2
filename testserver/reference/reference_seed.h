#pragma once
// The demo organisation behind the reference lists, generated deterministically: head offices with their
// branches, a few hundred stores with their delivery types, goods groups and some thousands of goods, and
// a common-code table of several hundred codes. Tables (columns by position; names set with setColumns):
//
//   ref_codes      SY_CODE SY_NAME DT_CODE DT_NAME MOD_DATE VIEW_ORDER PARENT_SY_CODE PARENT_DT_CODE DT_VALUE
//                  DATA_STATUS DT_VALUE2 DT_VALUE3 FLAG12 FLAG13 FLAG14
//   ref_hd         HD_CODE HD_NAME HD_TEL CASH_HD DATA_STATUS CYBANK_TYPE_CD CYBANK_ACCOUNT CYBANK_TYPE_NAME
//                  BR_MNG_ADD_PRICE_YN
//   ref_br         BR_CODE BR_NAME BR_TEL CASH_BR DATA_STATUS DVRY_TYPE_CD CYBANK_TYPE_CD CYBANK_ACCOUNT
//                  CYBANK_TYPE_NAME HD_CODE
//   ref_stores     the 37 values of a store-list row (ST_CODE, ST_NAME, ST_TEL, ..., BR_CODE at 29, ...)
//   ref_dvry_out   ST_CODE DVRY_TYPE_CD DT_NAME MNG_BR_CODE MNG_1_FEE MNG_2_FEE EX_YN EX_CHARGE EX_S_TIME
//                  EX_E_TIME BR_TEL
//   ref_goods_grp  ST_CODE GRP_NO GRP_NAME DATA_STATUS GRP_USE_TYPE
//   ref_goods      ST_CODE ST_GOODS_NO GOODS_NAME DATA_STATUS ... (the 39 values of a goods row)

#include "dataset.h"

namespace kvts::reference {

inline const QString tCodes = QStringLiteral("ref_codes");
inline const QString tHd = QStringLiteral("ref_hd");
inline const QString tBr = QStringLiteral("ref_br");
inline const QString tStores = QStringLiteral("ref_stores");
inline const QString tDvryOut = QStringLiteral("ref_dvry_out");
inline const QString tGoodsGrp = QStringLiteral("ref_goods_grp");
inline const QString tGoods = QStringLiteral("ref_goods");

// Positions in ref_stores.
enum StoreColumn
{
    S_ST_CODE = 0,
    S_ST_NAME = 1,
    S_ST_TEL = 2,
    S_DATA_STAUS = 6,
    S_DVRY_TYPE_CD = 10,
    S_BR_MASTER_YN = 16,
    S_HD_CODE = 28,
    S_BR_CODE = 29,
    S_SHOP_TYPE = 34,
    S_COUNT = 37
};

// The store number (S000397, shop type "2") whose menu holds kLongMenuGoods goods when the organisation has
// that many stores.
inline constexpr int kLongMenuStore = 397;
// The store number (S000027, a store of branch B000103) that has no position: its latitude and longitude
// are empty, as a store registered without an address lookup has them.
inline constexpr int kNoPositionStore = 27;
inline constexpr int kLongMenuGoods = 2600;

struct Sizes
{
    int branchesPerHd = 8;
    int stores = 400;
    int goodsPerStore = 12;
    int groupsPerStore = 3;
    int fillerCodes = 520;
    // The organisation at this many times the sizes above: branches and stores (with their goods, goods
    // groups and delivery types) multiply; the head offices, the codes and the one long menu stay. Scale 1 is
    // the demo's organisation as it always was.
    int scale = 1;
};
// The largest scale the generator takes (store codes stay below the same-day store's).
inline constexpr int kMaxScale = 16;

// Fills the tables above (replacing them).
void seedOrganisation(Dataset &data, const Sizes &sizes = {});
// The demo goods item gi (from 1) of a store: its name, options, sale state, adult flag and cup deposit.
// Goods 3 has options in groups 1 and 3 and two add-ons, 4 a cup deposit, 5 is sold out, 6 for adults
// only and 7 has one add-on.
void decorateGoods(Dataset::Row &goodsRow, int gi);
// The option and add-on rows (the goods reply's third row set) of a store's goods item: store, goods,
// option number, status, kind ("1" to "4" options, "5" add-ons), name, price, view order and two codes.
QList<Dataset::Row> goodsOptionRows(const QString &st, const QString &goodsNo);
// Adds the demo users of kinds '1' (call centre) and '7' (head office) to the login users, and the branch user
// who works the hubs with the same-day store of its branch (seedSameDayStore).
void seedUsers(Dataset &data);

// The same-day store (shop type "7") of branch B000002, appended to the organisation with the goods, groups and
// delivery type of that branch's first store. It takes only the orders the console saves: the demo's order,
// board and history generators leave it out, so their seeded day is the same with it or without it.
inline const QString kSameDayStore = QStringLiteral("S009001");
void seedSameDayStore(Dataset &data);
// Whether a row of ref_stores (as the table's SHOP_TYPE column names it) is a same-day store.
inline bool isSameDayStoreRow(const Dataset &data, const Dataset::Row &row)
{
    const int type = data.column(tStores, QStringLiteral("SHOP_TYPE"));
    return type >= 0 && row.value(type) == QLatin1String("7");
}

} // namespace kvts::reference
