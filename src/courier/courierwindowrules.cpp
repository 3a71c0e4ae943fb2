/*
 * Decides what the courier window offers and shows without touching a widget: values come in as
 * records or texts and go out as rows, codes, texts or figures. The store and order-path lists are
 * built by the intake's own functions, given the courier's settings. The keypad captions and
 * applyDetailKey belong together, since a key is recognised by its caption text. The balance
 * figures carry an empty optional through their arithmetic when a result does not fit.
 */
#include "courier/courierwindowrules.h"

#include "intake/customer/addrlists.h"
#include "session/desk/callstore.h"

#include <QtNumeric>

namespace kv::courier {

bool isCourierShop(const QString &shopType)
{
    return kv::cid::opensCourierPage(shopType); // one rule for the store kinds a courier window serves
}

bool courierStoreListed(const TST_LIST &st)
{
    return kv::intake::numberOr(st.DATA_STAUS.str(), 1) != 0 && isCourierShop(st.SHOP_TYPE.str());
}

QString sharingKindText(const QString &multiType, const QString &shareYn)
{
    const QString kind = kv::intake::storeKindText(multiType);
    // Only an exact "N" leaves the prefix off; an empty or other flag reads as shared.
    return shareYn == QLatin1String("N") ? kind : QStringLiteral("공유-") + kind;
}

QString serviceKindFor(const QString &shopType)
{
    if (shopType == QLatin1String("4"))
        return QStringLiteral("1005");
    if (shopType == QLatin1String("5"))
        return QStringLiteral("1006");
    if (shopType == QLatin1String("6"))
        return QStringLiteral("1007");
    return {};
}

QVector<kv::intake::StoreRow> buildCourierStoreRows(const QVector<TST_LIST> &stores, const QString &userMultiType,
                                                    int *preselect)
{
    kv::intake::StoreListKind kind;
    kind.listed = courierStoreListed;
    kind.kindText = [](const TST_LIST &st) { return sharingKindText(st.MULTI_TYPE.str(), st.ST_SHAREYN.str()); };
    kind.wholeMoney = true;
    return kv::intake::buildStoreRows(stores, userMultiType, preselect, kind);
}

QVector<kv::intake::OrderPathItem> courierOrderPaths(const QVector<TCOM_CODE_LIST> &codes, bool modify,
                                                     const QString &ordPathCd, const QString &excludedValue)
{
    return kv::intake::orderPathItems(codes, modify, ordPathCd, excludedValue, true);
}

const QStringList &detailKeyCaptions()
{
    // Built once. The order is the order of the keys: 23 words, the letters A to E, the digits 0
    // to 9 and four last keys, 42 in all.
    static const QStringList captions = [] {
        QStringList c = {
            QStringLiteral("층"),       QStringLiteral("동"),     QStringLiteral("호"),   QStringLiteral("단독"),
            QStringLiteral("지하"),     QStringLiteral("우측"),   QStringLiteral("좌측"), QStringLiteral("첫번째"),
            QStringLiteral("두번째"),   QStringLiteral("가운데"), QStringLiteral("끝집"), QStringLiteral("안쪽"),
            QStringLiteral("안채"),     QStringLiteral("안집"),   QStringLiteral("주택"), QStringLiteral("첫방"),
            QStringLiteral("첫집"),     QStringLiteral("방"),     QStringLiteral("집"),   QStringLiteral("빌라"),
            QStringLiteral("오피스텔"), QStringLiteral("원룸"),   QStringLiteral("모텔")};
        for (char ch = 'A'; ch <= 'E'; ++ch)
            c << QString(QLatin1Char(ch));
        for (int d = 0; d <= 9; ++d)
            c << QString::number(d);
        // The last three captions are compared literally in applyDetailKey. A caption changed only
        // here would be added to the address as a word; "-" is such a word on purpose.
        c << QStringLiteral("-") << QStringLiteral("[SPACE]") << QStringLiteral("◀") << QStringLiteral("전체삭제");
        return c;
    }();
    return captions;
}

QString applyDetailKey(const QString &text, const QString &caption)
{
    using kv::intake::DetailWordKey;
    if (caption == QLatin1String("[SPACE]"))
        return kv::intake::detailWordText(text, DetailWordKey::Space);
    if (caption == QStringLiteral("◀"))
        return kv::intake::detailWordText(text, DetailWordKey::Back);
    if (caption == QStringLiteral("전체삭제"))
        return kv::intake::detailWordText(text, DetailWordKey::Clear);
    return kv::intake::detailWordText(text, DetailWordKey::Word, caption);
}

OrderTime defaultOrderTime(const QDateTime &now)
{
    // Adding nine minutes and then cutting to the ten rounds the current minute up: 14:51 gives
    // 15:00, while 14:50 gives 14:59 and so 14:50. Date and hour are taken after the addition, so
    // 23:55 gives 00:00 of the next day.
    const QDateTime t = now.addSecs(9 * 60);
    OrderTime o;
    o.date = t.date();
    o.hour = t.toString(QStringLiteral("hh"));
    o.minute = QString::number(t.time().minute() / 10) + QStringLiteral("0");
    return o;
}

namespace {

qint64 intOr0(const QString &text)
{
    bool ok = false;
    // Surrounding blanks are accepted, but a grouped text such as "1,000" is no number for
    // toLongLong and counts as 0.
    const qint64 v = text.trimmed().toLongLong(&ok);
    return ok ? v : 0;
}

std::optional<qint64> minus(std::optional<qint64> a, qint64 b)
{
    qint64 r = 0;
    // An empty first operand stays empty, which lets calls be nested; r is used only when the
    // subtraction did not overflow.
    if (!a || qSubOverflow(*a, b, &r))
        return std::nullopt;
    return r;
}

} // namespace

GroupBalances groupBalances(const QString &cash, const QString &deposit, const QString &outstanding)
{
    const qint64 c = intOr0(cash), d = intOr0(deposit), o = intOr0(outstanding);
    // The transferable amount subtracts the deposit first; when that alone goes beyond 64 bits, the whole
    // may still fit, so it is tried the other way round before it is given up.
    std::optional<qint64> free = minus(minus(c, d), o);
    // With cash -9e18, deposit 5e18 and outstanding -5e18, the first order fails at -14e18, while
    // this one goes through -4e18 to -9e18, which fits.
    if (!free)
        free = minus(minus(c, o), d);
    return GroupBalances{minus(c, o), free};
}

GroupBalances currentGroupBalances(const std::optional<ReadGroupBalances> &read, const QString &cash,
                                   const QString &deposit, const QString &outstanding)
{
    // The texts are compared, not their values, and all three must be unchanged; one differing
    // text drops the figures read and computes from the session's.
    if (read && read->cash == cash && read->deposit == deposit && read->outstanding == outstanding)
        return read->figures;
    return groupBalances(cash, deposit, outstanding);
}

} // namespace kv::courier
