#include "session/desk/callstore.h"

#include "foundation/text/phone.h"

namespace kv::cid {

namespace {

// The row of the store-phone table holding the number; -1 when none does (or the number has no digits).
int phoneRow(const QVector<TST_TEL_LIST> &phones, const QString &tel)
{
    const QString d = func_DigitsOnly(tel);
    if (d.isEmpty())
        return -1;
    for (int i = 0; i < phones.size(); ++i)
        if (func_DigitsOnly(phones[i].ST_TEL.str()) == d)
            return i;
    return -1;
}

// The row of stores holding the phone's store: the row remembered when the phones were read while it
// still holds that store, else the row found by the store's code (the store list may have been read
// again since, its rows moved); -1 when the list does not hold the store.
int storeRow(const QVector<TST_LIST> &stores, const TST_TEL_LIST &phone)
{
    const int remembered = phone.ST_Idx;
    if (remembered >= 0 && remembered < stores.size() && stores[remembered].ST_CODE == phone.ST_CODE)
        return remembered;
    const QString code = phone.ST_CODE.str();
    if (code.isEmpty())
        return -1;
    for (int i = 0; i < stores.size(); ++i)
        if (stores[i].ST_CODE.str() == code)
            return i;
    return -1;
}

} // namespace

CallStore findCallStore(const QVector<TST_LIST> &stores, const QVector<TST_TEL_LIST> &phones, const QString &tel1,
                        const QString &tel2)
{
    CallStore c;
    // The first hit wins, even when its store is not in the list.
    const int first = phoneRow(phones, tel1);
    const int hit = first >= 0 ? first : phoneRow(phones, tel2);
    const int row = hit >= 0 ? storeRow(stores, phones[hit]) : -1;
    c.storePhone = hit >= 0;
    c.foundByPhone = row >= 0;
    c.stIndex = c.foundByPhone ? row : (stores.isEmpty() ? -1 : 0);
    const bool bySecond = c.foundByPhone && first < 0;
    c.caption = (tel1.trimmed().isEmpty() || bySecond) ? tel2 : tel1;
    // The caller is the first number (the second when there is no first); a call from a store's own
    // phone has no customer.
    const bool firstIsCaller = !tel1.trimmed().isEmpty();
    const bool storeCalling = c.foundByPhone && (!firstIsCaller || first >= 0);
    if (!storeCalling)
        c.customerTel = func_FormatTelNo(func_DigitsOnly(firstIsCaller ? tel1 : tel2), 0);
    return c;
}

CallPage callPage(const CallStore &call, const QVector<TST_LIST> &stores)
{
    CallPage p;
    if (call.stIndex < 0 || call.stIndex >= stores.size())
        return p;
    const TST_LIST &st = stores[call.stIndex];
    const QString kind = st.SHOP_TYPE.str();
    p.family = opensIntakePage(kind) ? CallPage::Intake : opensCourierPage(kind) ? CallPage::Courier : CallPage::None;
    const QString status = st.DATA_STAUS.str();
    // Only a store found by its phone is named; any store that does not take orders opens on the choice.
    p.statusError = call.foundByPhone ? callStoreStatusError(status) : QString();
    p.storeChoice = status != QLatin1String("1");
    return p;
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
