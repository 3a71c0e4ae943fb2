#pragma once
// Same-day reply rows for the board tests.

#include "orderfixtures.h"

namespace kv::test {

// Value numbers of the same-day row.
enum A3
{
    A3_NO = 0,
    A3_STATUS = 5,
    A3_DISTANCE = 12,
    A3_DVRY_AMT = 13,
    A3_ORD_BR = 36,
    A3_CTH_BR = 40,
    A3_MOD_DATE = 68,
    A3_SOL_HUB = 71,
    A3_LOGI_CENTER = 76,
    A3_LOC_BR = 83,
    A3_LOC_HUB = 86,
    A3_LOC_WK_TEL = 90,
    A3_EXT_SUB = 97,
};

// A whole same-day row of order ordNo (type 1011) of branch B1 in the given status and change stamp.
inline QStringList a3Values(const QString &ordNo, const QString &status, const QString &modDate,
                            const QString &branch = QStringLiteral("B1"))
{
    QStringList v;
    for (int i = 0; i < 99; ++i)
        v << QString();
    v[A3_NO] = ordNo;
    v[1] = QStringLiteral("1");
    v[4] = QStringLiteral("1011"); // a same-day delivery: the board's order-type buttons show it
    v[A3_STATUS] = status;
    v[A3_DISTANCE] = QStringLiteral("1234.5");
    v[A3_DVRY_AMT] = QStringLiteral("3500");
    v[A3_ORD_BR] = branch;
    v[A3_MOD_DATE] = modDate;
    v[A3_EXT_SUB] = QStringLiteral("INV-") + ordNo;
    return v;
}

} // namespace kv::test
