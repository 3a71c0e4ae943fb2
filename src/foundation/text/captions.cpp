/*
 * Turns codes from the server into the captions that columns show. Each function holds its own
 * constant table and passes it to shown(), which does the search, so they all treat empty and
 * unknown codes alike. The same code can mean different things in different tables, so the caller
 * must pick the function that fits the column.
 */
#include "foundation/text/captions.h"

namespace kv::captions {

QString shown(std::span<const Item> table, const QString &code)
{
    if (code.isEmpty())
        return {};
    for (const Item &i : table)
        if (code == QLatin1String(i.code))
            return QString::fromUtf8(i.caption);
    // An unlisted code stays visible: "9999" as an order status shows as "9999".
    return code;
}

QString pastOrderStatus(const QString &code)
{
    static constexpr Item kItems[] = {{"1001", "접수"}, {"2001", "준비"}, {"3001", "배차"}, {"3003", "출발"},
                                      {"4001", "완료"}, {"4002", "취소"}, {"4003", "문의"}, {"1002", "대기"}};
    return shown(kItems, code);
}

QString historyUserKind(const QString &code)
{
    static constexpr Item kItems[] = {{"C", "고객"},     {"W", "배송원"}, {"3", "가맹점"}, {"5", "총판"},
                                      {"7", "제휴본사"}, {"9", "시스템"}, {"1", "상담원"}};
    return shown(kItems, code);
}

QString messageGroupKind(const QString &code)
{
    static constexpr Item kItems[] = {{"W", "배송원"}, {"1", "상담원"},   {"2", "종업원"},   {"3", "가맹점"},
                                      {"5", "총판"},   {"6", "배송그룹"}, {"7", "제휴본사"}, {"9", "시스템"}};
    return shown(kItems, code);
}

QString messageDeviceKind(const QString &code)
{
    static constexpr Item kItems[] = {{"C", "PC"}, {"A", "핸드폰"}};
    return shown(kItems, code);
}

} // namespace kv::captions
