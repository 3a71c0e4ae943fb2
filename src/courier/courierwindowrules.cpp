#include "courier/courierwindowrules.h"

#include "session/desk/callstore.h"

#include "foundation/text/phone.h"

namespace kv::courier {

namespace {

int numberOr(const QString &text, int fallback)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : fallback;
}

} // namespace

bool isCourierShop(const QString &shopType)
{
    return kv::cid::opensCourierPage(shopType); // one rule for the store kinds a courier window serves
}

bool courierStoreListed(const TST_LIST &st)
{
    return numberOr(st.DATA_STAUS.str(), 1) != 0 && isCourierShop(st.SHOP_TYPE.str());
}

QString sharingKindText(const QString &multiType, const QString &shareYn)
{
    const QString kind = kv::intake::storeKindText(multiType);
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
    QVector<kv::intake::StoreRow> rows;
    int chosen = -1;
    for (int i = 0; i < stores.size(); ++i) {
        const TST_LIST &st = stores[i];
        if (!courierStoreListed(st))
            continue;
        kv::intake::StoreRow r;
        r.stIndex = i;
        r.code = st.ST_CODE.str();
        r.name = st.ST_NAME;
        r.kindText = sharingKindText(st.MULTI_TYPE.str(), st.ST_SHAREYN.str());
        r.tel = func_FormatTelNo(st.ST_TEL.str(), 0);
        bool ok = false;
        r.money = st.CASH_ST.str().trimmed().toLongLong(&ok);
        if (!ok)
            r.money = 0;
        r.lngX = st.ST_LNG_X.str();
        r.latY = st.ST_LAT_Y.str();
        r.statusText = st.DATA_STAUS.str();
        r.orderPath = st.TEL_TYPE_CD.str();
        r.shopType = st.SHOP_TYPE.str();
        r.normal = numberOr(r.statusText, 1) == 1;
        if (chosen < 0) {
            const QString multi = st.MULTI_TYPE.str();
            const bool individualOrMain = multi == QLatin1String("N") || multi == QLatin1String("M");
            if (individualOrMain || userMultiType == QLatin1String("S"))
                chosen = int(rows.size());
        }
        rows.append(r);
    }
    if (preselect)
        *preselect = chosen;
    return rows;
}

bool nameMatches(const QString &name, const QString &typed)
{
    const QString t = typed.trimmed();
    return t.isEmpty() || name.contains(t, Qt::CaseInsensitive);
}

QVector<kv::intake::OrderPathItem> courierOrderPaths(const QVector<TCOM_CODE_LIST> &codes, bool modify,
                                                     const QString &ordPathCd, const QString &excludedValue)
{
    const auto flagOf = [&](const QString &code) {
        for (const TCOM_CODE_LIST &c : codes)
            if (c.SY_CODE.str() == QLatin1String("O3") && c.DT_CODE.str() == code)
                return c.DT_VALUE2.mid(3, 1);
        return QString();
    };
    const bool ownFlagged = modify && flagOf(ordPathCd) == QLatin1String("1");
    QVector<kv::intake::OrderPathItem> items;
    for (const TCOM_CODE_LIST &c : codes) {
        if (c.SY_CODE.str() != QLatin1String("O3"))
            continue;
        const QString code = c.DT_CODE.str();
        const bool flagged = c.DT_VALUE2.mid(3, 1) == QLatin1String("1");
        bool take = false;
        if (!modify)
            take = flagged && c.DT_VALUE != excludedValue;
        else if (ownFlagged)
            take = flagged;
        else
            take = code == ordPathCd;
        if (!take)
            continue;
        kv::intake::OrderPathItem it;
        it.code = code;
        it.name = c.DT_NAME;
        it.tag = numberOr(c.DT_VALUE2.left(2), 11);
        items.append(it);
    }
    return items;
}

const QStringList &detailKeyCaptions()
{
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
        c << QStringLiteral("-") << QStringLiteral("[SPACE]") << QStringLiteral("◀") << QStringLiteral("전체삭제");
        return c;
    }();
    return captions;
}

QString applyDetailKey(const QString &text, const QString &caption)
{
    if (caption == QLatin1String("[SPACE]"))
        return text + QLatin1Char(' ');
    if (caption == QStringLiteral("◀"))
        return text.left(text.size() - 1);
    if (caption == QStringLiteral("전체삭제"))
        return {};
    return text + caption;
}

OrderTime defaultOrderTime(const QDateTime &now)
{
    const QDateTime t = now.addSecs(9 * 60);
    OrderTime o;
    o.date = t.date();
    o.hour = t.toString(QStringLiteral("hh"));
    o.minute = QString::number(t.time().minute() / 10) + QStringLiteral("0");
    return o;
}

} // namespace kv::courier
