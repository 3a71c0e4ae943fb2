#pragma once
// The store side of the session beyond the loaders of reflists.h: the delivery-type codes met during the
// run, the charge-day rule, and the one-store services the intake windows use (reload one store, load one
// store's goods, add a store code without the server).

#include <QDate>
#include <QString>
#include <QStringList>

// Every delivery-type code met during the run, sorted and without duplicates; never emptied.
extern QStringList gsl_Out_DVRY;
// ",<code>" for every store whose state is 1, 2, 3 or 9 (the stores whose status the side panel shows).
extern QString gs_ChkStNo;

namespace kv {

// The charge day of a store row as "yyyy-mm-dd" in the month of today: "32" the month's last day, one
// character d the day "0d", anything else as it stands.
QString chargeDayText(const QString &value, const QDate &today);

// Adds a code to gsl_Out_DVRY keeping it sorted and free of duplicates; delivery groups already built get a
// row for it at the matching place (row = position + 1).
void addOutDvry(const QString &code);

// The one-store goods parser of the store goods tables (pages of "CS00_06_V04" as the UTF-8 bytes they came
// in, and the store's row in ST_LIST). Installed by the goods-table code; without one the pages are logged
// and dropped.
using StoreGoodsParser = void (*)(const QList<QByteArray> &pages, int storeRow);
void setStoreGoodsParser(StoreGoodsParser parser);

// Reloads one registered store's row with "CS00_04_V02", then its goods groups and goods. A code not in
// gsl_StNo is logged and nothing is written; a reload never doubles the store's delivery types or its mark in
// gs_ChkStNo (proc_GetStInfo).
void reloadStore(const QString &stCode);
// Adds one store's goods groups ("CS00_05_V01") and its print groups (proc_GetStGoods_group).
void loadStoreGoodsGroups(const QString &stCode);
// Loads one store's goods unless they are loaded already (or startAfresh empties them first).
void proc_Goods2(const QString &stCode, bool startAfresh);
// Reloads one store's goods groups and then its goods afresh, so that the goods fall into the groups they belong
// to; a fresh goods load alone empties the store's groups and leaves them empty (proc_ReloadStGoods). Both are
// read before the store changes: a read that got no reply leaves its groups and goods as they were.
void reloadStoreGoodsAndGroups(const QString &stCode);
// Appends the code to gsl_StNo and a blank ST_LIST row with only the code set (proc_Add_StNo).
void addStore(const QString &stCode);

} // namespace kv
