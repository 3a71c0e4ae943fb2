#include "session/desk/callstore.h"

#include "foundation/text/phone.h"

namespace kv::cid {

namespace {

QString digits(const QString &tel)
{
    QString d;
    for (QChar c : tel)
        if (c.isDigit())
            d += c;
    return d;
}

int storeByPhone(const QVector<TST_LIST> &stores, const QString &tel)
{
    const QString d = digits(tel);
    if (d.isEmpty())
        return -1;
    for (int i = 0; i < stores.size(); ++i)
        if (digits(stores[i].ST_TEL.str()) == d)
            return i;
    return -1;
}

} // namespace

CallStore findCallStore(const QVector<TST_LIST> &stores, const QString &tel1, const QString &tel2)
{
    CallStore c;
    const int first = storeByPhone(stores, tel1);
    const int second = first < 0 ? storeByPhone(stores, tel2) : -1;
    const bool onlySecond = first < 0 && second >= 0;
    c.foundByPhone = first >= 0 || second >= 0;
    c.stIndex = first >= 0 ? first : second >= 0 ? second : (stores.isEmpty() ? -1 : 0);
    const QString shown = (tel1.trimmed().isEmpty() || onlySecond) ? tel2 : tel1;
    c.caption = shown;
    // The caller is the first number (the second when there is no first); a call from a store's own
    // phone has no customer.
    const QString caller = tel1.trimmed().isEmpty() ? tel2 : tel1;
    if (storeByPhone(stores, caller) < 0)
        c.customerTel = func_FormatTelNo(digits(caller), 0);
    return c;
}

QString callStoreStatusError(const QString &dataStatus)
{
    if (dataStatus == QLatin1String("0"))
        return QStringLiteral("삭제된 가맹점입니다.\r\n다른 가맹점을 선택하세요");
    if (dataStatus == QLatin1String("2"))
        return QStringLiteral("정지된 가맹점입니다.\r\n다른 가맹점을 선택하세요");
    if (dataStatus == QLatin1String("9"))
        return QStringLiteral("캐쉬부족 가맹점입니다.\r\n다른 가맹점을 선택하세요");
    return {};
}

bool opensIntakePage(const QString &shopType)
{
    return shopType == QLatin1String("1") || shopType == QLatin1String("2") || shopType == QLatin1String("3");
}

bool opensCourierPage(const QString &shopType)
{
    return shopType == QLatin1String("4") || shopType == QLatin1String("5") || shopType == QLatin1String("6");
}

} // namespace kv::cid
