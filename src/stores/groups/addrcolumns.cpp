/*
 * Defines the address lists' columns and builds the matching rows. Both follow the order of
 * AddrCol, so adding or moving a column means changing the enum, the two text arrays and
 * addressRow together.
 */
#include "stores/groups/addrcolumns.h"

#include "foundation/records/globals.h"

namespace kv::stores {

QList<kv::GridColumn> addressColumns()
{
    const char *names[] = {"CHECK", "ADDR_TEXT", "ADDR_NO", "WORD",   "ADDR1",  "ADDR2",  "ADDR3", "ADDR4", "ADDR6",
                           "ADDR7", "ADDR8",     "ADDR9",   "ADDR10", "ADDR11", "ADDR12", "LNG_X", "LAT_Y"};
    const char *captions[] = {"선택",  "주소",  "AddrNo", "검색명칭", "주소1",  "주소2",  "주소3", "주소4", "주소6",
                              "주소7", "주소8", "주소9",  "주소10",   "주소11", "주소12", "좌표X", "좌표Y"};
    QList<kv::GridColumn> out;
    // The bound includes A_Y, so each array needs A_Y + 1 = 17 entries; a shorter one would be
    // read past its end.
    for (int i = 0; i <= A_Y; ++i) {
        const bool shown = i == A_CHECK || i == A_TEXT;
        out.append({QString::fromLatin1(names[i]), QString::fromUtf8(captions[i]), shown, !shown, false});
    }
    return out;
}

QList<QVariant> addressRow(const TADDR_INFO &a, const QString &display, const QString &wordText,
                           const QString &province, const QString &district)
{
    // Values are placed by position. Coordinates get six decimals and at most 20 characters, so
    // 127.1 becomes "127.100000".
    return {QStringLiteral("N"),
            display,
            QString::number(a.ADDR_NO),
            wordText,
            province,
            district,
            a.ADDR_3,
            a.ADDR_4,
            a.ADDR_6,
            a.ADDR_7,
            a.ADDR_8,
            a.ADDR_9,
            a.ADDR_10,
            a.ADDR_11,
            a.ADDR_12,
            QString::number(a.lng_x, 'f', 6).left(20),
            QString::number(a.lat_y, 'f', 6).left(20)};
}

} // namespace kv::stores
