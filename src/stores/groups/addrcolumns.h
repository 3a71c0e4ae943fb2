#pragma once
// The columns of the address lists of the "자주쓰는명칭" page and how an entry of the address tree
// becomes a row.

#include "foundation/records/rowmodel.h"

#include <QList>
#include <QVariant>

struct TADDR_INFO;

namespace kv::stores {

enum AddrCol
{
    A_CHECK,
    A_TEXT,
    A_NO,
    A_WORD,
    A_ADDR1,
    A_ADDR2,
    A_ADDR3,
    A_ADDR4,
    A_ADDR6,
    A_ADDR7,
    A_ADDR8,
    A_ADDR9,
    A_ADDR10,
    A_ADDR11,
    A_ADDR12,
    A_X,
    A_Y
};

// Check and "주소" shown, the rest kept.
QList<kv::GridColumn> addressColumns();
// A row: check "N", display text, number, wordText (the place name or the keyword text), province and
// district, the address parts, longitude and latitude.
QList<QVariant> addressRow(const TADDR_INFO &a, const QString &display, const QString &wordText,
                           const QString &province, const QString &district);

} // namespace kv::stores
