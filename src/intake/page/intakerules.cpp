/*
 * Computes what the intake page's lists and combos offer, from records passed in and without
 * touching any widget. Store records are filtered and turned into display rows, common codes
 * become order-path items, and small functions map lock times, rights and origin numbers to
 * results. The functions keep no state between calls apart from constant tables, so results depend
 * on the arguments alone. Number fields arrive as text and mostly go through numberOr, whose
 * fallback decides how unreadable text counts.
 */
#include "intake/page/intakerules.h"

#include "foundation/text/phone.h"

#include <cmath>

namespace kv::intake {

int numberOr(const QString &text, int fallback)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : fallback;
}

bool storeListed(const TST_LIST &st)
{
    // The fallback is 1, so a store with an empty or unreadable status stays in the list; just a
    // readable 0 drops it here.
    if (numberOr(st.DATA_STAUS.str(), 1) == 0)
        return false;
    const QString shop = st.SHOP_TYPE.str();
    if (shop != QLatin1String("1") && shop != QLatin1String("2") && shop != QLatin1String("3") &&
        shop != QLatin1String("7"))
        return false;
    return st.ST_SHAREYN.str() == QLatin1String("N");
}

QString storeKindText(const QString &multiType)
{
    if (multiType == QLatin1String("N"))
        return QStringLiteral("개별");
    if (multiType == QLatin1String("M"))
        return QStringLiteral("메인");
    return QStringLiteral("종속");
}

QString storeKindOf(const TST_LIST &st)
{
    return storeKindText(st.MULTI_TYPE.str());
}

QVector<StoreRow> buildStoreRows(const QVector<TST_LIST> &stores, const QString &userMultiType, int *preselect,
                                 const StoreListKind &kind)
{
    QVector<StoreRow> rows;
    int chosen = -1;
    for (int i = 0; i < stores.size(); ++i) {
        const TST_LIST &st = stores[i];
        if (!kind.listed(st))
            continue;
        StoreRow r;
        r.stIndex = i;
        r.code = st.ST_CODE.str();
        r.name = st.ST_NAME;
        r.kindText = kind.kindText(st);
        r.tel = func_FormatTelNo(st.ST_TEL.str(), 0);
        bool ok = false;
        const QString money = st.CASH_ST.str().trimmed();
        // With wholeMoney the text "1200.50" fails to parse and becomes 0; without it the same
        // text gives 1200.5.
        r.money = kind.wholeMoney ? double(money.toLongLong(&ok)) : money.toDouble(&ok);
        // "nan", "inf" and a balance beyond 64 bits are no amount the list can show: 0, as any other
        // non-number.
        if (!ok || !std::isfinite(r.money) || std::fabs(r.money) >= 9223372036854775808.0)
            r.money = 0;
        r.lngX = st.ST_LNG_X.str();
        r.latY = st.ST_LAT_Y.str();
        r.statusText = st.DATA_STAUS.str();
        r.orderPath = st.TEL_TYPE_CD.str();
        r.shopType = st.SHOP_TYPE.str();
        r.normal = numberOr(r.statusText, 1) == 1;
        if (chosen < 0) {
            const QString multi = st.MULTI_TYPE.str();
            const bool dependent = multi != QLatin1String("N") && multi != QLatin1String("M");
            // The preselected value is a position in the returned rows, not in ST_LIST. If the
            // first two stores are filtered out and the third qualifies, chosen is 0 while stIndex
            // is 2.
            if (!dependent || userMultiType == QLatin1String("S"))
                chosen = int(rows.size());
        }
        rows.append(r);
    }
    if (preselect)
        *preselect = chosen;
    return rows;
}

bool storeNameMatches(const QString &name, const QString &typed)
{
    const QString t = typed.trimmed();
    return t.isEmpty() || name.contains(t, Qt::CaseInsensitive);
}

QList<int> filterStoreRows(const QVector<StoreRow> &rows, const QString &text)
{
    QList<int> out;
    for (int i = 0; i < rows.size(); ++i)
        if (storeNameMatches(rows[i].name, text))
            out.append(i);
    return out;
}

const QVector<LockStep> &lockTimeSteps()
{
    static const QVector<LockStep> steps{
        {QStringLiteral("즉시"), 0},  {QStringLiteral("10초"), 10},  {QStringLiteral("20초"), 20},
        {QStringLiteral("30초"), 30}, {QStringLiteral("40초"), 40},  {QStringLiteral("50초"), 50},
        {QStringLiteral("1분"), 60},  {QStringLiteral("2분"), 120},  {QStringLiteral("3분"), 180},
        {QStringLiteral("5분"), 300}, {QStringLiteral("10분"), 600}, {QStringLiteral("공유안함"), -1},
    };
    return steps;
}

// Rounds up to the next combo step, so each result is one of the seconds in lockTimeSteps. For
// example 25 gives (25 + 9) / 10 * 10 = 30, 61 gives 120 and 181 gives 300. Anything above 600 or
// below -1 becomes -1, the "공유안함" step.
int lockTimeValue(int t)
{
    if (t == -1 || t == 0)
        return t;
    if (t >= 1 && t <= 60)
        return (t + 9) / 10 * 10;
    if (t >= 61 && t <= 180)
        return (t + 59) / 60 * 60;
    if (t >= 181 && t <= 300)
        return 300;
    if (t >= 301 && t <= 600)
        return 600;
    return -1;
}

QVector<OrderPathItem> orderPathItems(const QVector<TCOM_CODE_LIST> &codes, bool modify, const QString &ordPathCd,
                                      const QString &excludedValue, bool flaggedOffered)
{
    const auto offered = [flaggedOffered](const QString &flag) {
        return (flag == QLatin1String("1")) == flaggedOffered;
    };
    // A code without an "O3" row yields an empty flag. That is not "1", so it counts as offered
    // when flaggedOffered is false and as not offered when it is true.
    const auto flagOf = [&](const QString &code) {
        for (const TCOM_CODE_LIST &c : codes)
            if (c.SY_CODE.str() == QLatin1String("O3") && c.DT_CODE.str() == code)
                return c.DT_VALUE2.mid(3, 1);
        return QString();
    };
    const bool ownOffered = modify && offered(flagOf(ordPathCd));
    QVector<OrderPathItem> items;
    for (const TCOM_CODE_LIST &c : codes) {
        if (c.SY_CODE.str() != QLatin1String("O3"))
            continue;
        const QString code = c.DT_CODE.str();
        const bool isOffered = offered(c.DT_VALUE2.mid(3, 1));
        bool take = false;
        if (!modify)
            take = isOffered && c.DT_VALUE != excludedValue;
        else if (ownOffered)
            take = isOffered;
        else
            take = code == ordPathCd;
        if (!take)
            continue;
        OrderPathItem it;
        it.code = code;
        it.name = c.DT_NAME;
        // The tag is the number in the first two characters of DT_VALUE2; text that is no number
        // gives 11, the same default as in OrderPathItem.
        it.tag = numberOr(c.DT_VALUE2.left(2), 11);
        items.append(it);
    }
    return items;
}

bool feeSupportEnabled(const FeeSupportRights &r)
{
    // The first step picks the starting right by user kind; a '7' user whose head office was not
    // found keeps enableFlag. The checks after it can only take the right away, so their order
    // does not matter, but they must stay below this step.
    bool enabled = r.enableFlag;
    if (r.userKind == QLatin1Char('7') && r.headOfficeFound)
        enabled = r.headOfficeAllows && r.grade1;
    else if (r.userKind == QLatin1Char('5'))
        enabled = r.grade1;
    if (r.userKind == QLatin1Char('7') && !r.shareGroup.isEmpty() && !r.shareGroupOwned)
        enabled = false;
    if (r.userKind == QLatin1Char('5') && r.shareGroup != r.firstDeliveryGroup)
        enabled = false;
    static const QStringList closed{QStringLiteral("4001"), QStringLiteral("4002"), QStringLiteral("4003"),
                                    QStringLiteral("1003")};
    if (closed.contains(r.status))
        enabled = false;
    return enabled;
}

QString returnScreenName(int giOrd)
{
    switch (giOrd) {
    case 0:
    case 1:
        return QStringLiteral("FRM_ORD");
    case 2:
        return QStringLiteral("FRM_ORD_OLD");
    default:
        return {};
    }
}

} // namespace kv::intake
