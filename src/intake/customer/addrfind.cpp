// The address search and pick of the intake page.

#include "intake/customer/addrfind.h"

#include "foundation/records/orderhelpers.h"
#include "foundation/system/addrsearch.h"
#include "foundation/system/log.h"
#include "foundation/system/weblink.h"
#include "foundation/text/distance.h"
#include "foundation/text/strutil.h"

#include <QJsonObject>
#include <QUrlQuery>

#include <exception>

namespace kv::intake {

namespace {

// Searches addresses around a store and turns a picked result into a record and page fields. A
// search first passes startAddrSearch, then gathers rows from the store's own places and from two
// service requests, all in the one column layout that addrRowOf writes and addrOfRow reads back. A
// pick turns a row into a record again, asking the service once more for keyword rows, and
// completeProvince decides whether the record can be applied. The last search key is the state
// kept between searches, and service errors are logged rather than shown.
const QString kSearchFailed = QStringLiteral("proc_Load_Addr_Daum 검색에러");

// Numbers and strings both come back as text, so callers need not know how the service typed a
// value. Fifteen significant digits keep a coordinate such as 127.0276 free of binary rounding
// noise. A missing key, null or boolean gives an empty string.
QString field(const QJsonObject &o, const char *key)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isDouble())
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

// Main "12" with sub "3" gives "12-3"; without a sub number the result is just "12", with no
// trailing dash.
QString joinedNumber(const QJsonObject &o, const char *main, const char *sub)
{
    const QString s = field(o, sub);
    return s.isEmpty() ? field(o, main) : field(o, main) + QLatin1Char('-') + s;
}

QStringList searchFields(const QString &type, const QString &text, const TST_LIST &store, int radius)
{
    return {QStringLiteral("addrType=") + type,
            QStringLiteral("addr=") + text,
            QStringLiteral("rx=") + store.ST_LNG_X.str(),
            QStringLiteral("ry=") + store.ST_LAT_Y.str(),
            QStringLiteral("radius=") + QString::number(radius),
            QStringLiteral("page=1"),
            QStringLiteral("pagesize=15")};
}

// Failed and Refused are kept apart because callers treat them differently: search stops on a
// failed address request but goes on to the keyword request after a refusal, and pick returns
// nothing on a failure but the row's own record on a refusal.
enum class Reply
{
    Failed,  // no reply at all
    Refused, // RETURN_CODE not "1" (logged)
    Rows
};

// The caller's rows are replaced only when Rows is returned; on the other two results they stay
// untouched. Rows may still be an empty list, which callers must check.
Reply serviceRows(const QStringList &fields, const QString &refusedLog, QList<QJsonObject> &rows)
{
    const QString text = func_PostGisXY(fields);
    if (text.isEmpty()) {
        proc_WriteLog(kSearchFailed);
        return Reply::Failed;
    }
    const GisReply reply = parseGisReply(text);
    if (!reply.valid || reply.code != QLatin1String("1")) {
        proc_WriteLog(refusedLog + QStringLiteral(" : RETURN_MESSAGE : ") + reply.message + QLatin1Char(':') +
                      reply.value);
        return Reply::Refused;
    }
    rows = reply.rows;
    return Reply::Rows;
}

void appendServiceRows(const QList<QJsonObject> &from, const TST_LIST &store, int radius, QList<AddrRow> &rows)
{
    for (const QJsonObject &o : from) {
        const TMSG_ADDR a = addrOfServiceRow(o);
        const QString type = field(o, "SCH_TYPE");
        // Only "address" rows are measured here; keyword rows are kept at whatever distance the
        // service returned them. A row exactly at the radius stays.
        if (type == QLatin1String("address") &&
            func_DistanceMeters(store.ST_LNG_X.str(), store.ST_LAT_Y.str(), field(o, "LOCATION_X"),
                                field(o, "LOCATION_Y")) > radius)
            continue;
        // The line break is added even when the building name is empty, so the address is on the
        // second line of the display text.
        const QString display = field(o, "BUILDING_NAME") + QStringLiteral("\r\n") +
                                func_AddrJoin(field(o, "JIBUN_ADDR"), field(o, "ROAD_ADDR"));
        rows << addrRowOf(display, a, type);
    }
}

} // namespace

AddrRow addrRowOf(const QString &display, const TMSG_ADDR &a, const QString &type)
{
    // The order is a contract with addrOfRow and the kAddrCol constants: ADDR_10 must land in
    // column 8 and the type in column 13. Moving a value here means changing those too.
    return {display,   a.ADDR_1,  a.ADDR_2,  a.ADDR_3,           a.ADDR_4,           a.ADDR_6, a.ADDR_8, a.ADDR_9,
            a.ADDR_10, a.ADDR_11, a.ADDR_12, a.ADDR_LAT_X.str(), a.ADDR_LAT_Y.str(), type,     QString()};
}

// QStringList::value gives an empty string past the end, so a short row yields empty fields
// instead of failing.
TMSG_ADDR addrOfRow(const AddrRow &r)
{
    TMSG_ADDR a;
    a.ADDR_1 = r.value(1);
    a.ADDR_2 = r.value(2);
    a.ADDR_3 = r.value(3);
    a.ADDR_4 = r.value(4);
    a.ADDR_6 = r.value(5);
    a.ADDR_8 = r.value(6);
    a.ADDR_9 = r.value(7);
    a.ADDR_10 = r.value(8);
    a.ADDR_11 = r.value(9);
    a.ADDR_12 = r.value(10);
    a.ADDR_LAT_X = r.value(11);
    a.ADDR_LAT_Y = r.value(12);
    return a;
}

TMSG_ADDR addrOfServiceRow(const QJsonObject &o)
{
    TMSG_ADDR a;
    a.ADDR_NO = field(o, "SCH_TYPE");
    a.ADDR_1 = field(o, "SIDO");
    a.ADDR_2 = field(o, "SIGUNGU");
    a.ADDR_3 = field(o, "DONG");
    a.ADDR_4 = field(o, "JIBUN_ADDR");
    a.ADDR_6 = field(o, "ROAD_ADDR");
    a.ADDR_8 = field(o, "H_DONG");
    a.ADDR_9 = field(o, "ROAD_NAME");
    a.ADDR_10 = field(o, "BUILDING_NAME");
    a.ADDR_11 = joinedNumber(o, "MAIN_ADDERSS_NO", "SUB_ADDERSS_NO");
    a.ADDR_12 = joinedNumber(o, "MAIN_BUILDING_NO", "SUB_BUILDING_NO");
    a.ADDR_LAT_X = field(o, "LOCATION_X").left(20);
    a.ADDR_LAT_Y = field(o, "LOCATION_Y").left(20);
    return a;
}

// "3" gives 3000; an empty text, "abc" or "2.5" does not parse as a whole number and gives 5000.
int radiusMeters(const QString &radiusText)
{
    bool ok = false;
    const int km = radiusText.trimmed().toInt(&ok);
    return (ok ? km : 5) * 1000;
}

bool startAddrSearch(const QString &text, const QString &key, QString &lastKey, AddrSearchResult &r)
{
    if (text.isEmpty()) {
        r.message = QStringLiteral("검색어가 있어야 조회할 수 있습니다.");
        return false;
    }
    // The earlier rows are still valid for this key, so the result tab is shown while searched
    // stays false and the grid is not emptied.
    if (key == lastKey) {
        r.showResults = true;
        r.message = QStringLiteral("검색어를 변경하세요");
        return false;
    }
    // Stored before the word check, so repeating a text of five words gets the message about
    // changing the search text the second time.
    lastKey = key;
    if (func_SplitText(QStringLiteral(" "), text).size() > 4) {
        r.message = QStringLiteral("검색어가 잘못되었습니다.\r\n다시 입력하세요");
        return false;
    }
    r.showResults = true;
    r.searched = true;
    return true;
}

AddrSearchResult AddressSearch::search(const QString &rawText, const QString &radiusText, const TST_LIST &store)
{
    AddrSearchResult r;
    const QString text = rawText.trimmed();
    // The radius is part of the key, so the same text with another radius counts as a new search.
    if (!startAddrSearch(text, text + QLatin1Char('|') + radiusText, GS_ADDR_SEARCH, r))
        return r;
    const int radius = radiusMeters(radiusText);

    // Matching frequent places are added before any service row, so row 0, the one offered for
    // take-over, is a frequent place whenever one matched.
    for (const TMSG_ADDR &p : store.ST_MSG_ADDR2) {
        if (!p.ADDR_4.contains(text) && !p.ADDR_6.contains(text) && !p.ADDR_10.contains(text) &&
            !p.WORD_ADDR.contains(text))
            continue;
        if (func_DistanceMeters(store.ST_LNG_X.str(), store.ST_LAT_Y.str(), p.ADDR_LAT_X.str(), p.ADDR_LAT_Y.str()) >
            radius)
            continue;
        // Equal names are shown once; different ones are joined, so "Office" and "Tower" give
        // "Office Tower". Trimming removes the space left when one of them is empty.
        const QString name = p.WORD_ADDR != p.ADDR_10 ? QString(p.WORD_ADDR + QLatin1Char(' ') + p.ADDR_10).trimmed()
                                                      : p.ADDR_10.trimmed();
        r.rows << addrRowOf(name + QStringLiteral("\r\n") + func_AddrJoin(p.ADDR_4, p.ADDR_6), p, p.ADDR_NO.str());
    }

    const QString refused = QStringLiteral("proc_Load_Addr_Daum");
    QList<QJsonObject> found;
    const Reply a = serviceRows(searchFields(QStringLiteral("A"), text, store, radius), refused, found);
    // Without a reply the keyword request is not tried; the frequent places found so far are
    // returned and takeOver stays -1.
    if (a == Reply::Failed)
        return r;
    if (a == Reply::Rows)
        appendServiceRows(found, store, radius, r.rows);
    found.clear();
    if (serviceRows(searchFields(QStringLiteral("K"), text, store, radius), refused, found) != Reply::Rows)
        return r;
    appendServiceRows(found, store, radius, r.rows);
    if (!r.rows.isEmpty())
        r.takeOver = 0;
    return r;
}

std::optional<TMSG_ADDR> AddressSearch::pick(QList<AddrRow> &rows, int index)
{
    if (index < 0 || index >= rows.size())
        return std::nullopt;
    const AddrRow row = rows.at(index);
    TMSG_ADDR a = addrOfRow(row);
    // Address rows and frequent places already carry a full record and skip the request.
    if (row.value(kAddrColType) == QLatin1String("keyword")) {
        const QString sent = a.ADDR_6.isEmpty() ? a.ADDR_4 : a.ADDR_6;
        QList<QJsonObject> found;
        try {
            const Reply reply = serviceRows({QStringLiteral("addrType=A"), QStringLiteral("addr=") + sent,
                                             QStringLiteral("page=1"), QStringLiteral("pagesize=15")},
                                            QStringLiteral("cxGridADDRGrpAllCellClick"), found);
            if (reply == Reply::Failed)
                return std::nullopt;
            if (reply == Reply::Refused)
                return a;
            if (found.isEmpty()) {
                // With the province cleared, completeProvince below takes province and district
                // from the address text instead of the keyword row's values.
                a.ADDR_1.clear();
            } else {
                // The first row is the fallback when no row's road or lot address equals the sent
                // text exactly.
                const QJsonObject *chosen = &found.first();
                for (const QJsonObject &o : found) {
                    if (field(o, "ROAD_ADDR") == sent || field(o, "JIBUN_ADDR") == sent) {
                        chosen = &o;
                        break;
                    }
                }
                // The name the user picked wins over the building name of the resolved address.
                const QString place = row.value(kAddrColBuilding);
                a = addrOfServiceRow(*chosen);
                if (!place.isEmpty())
                    a.ADDR_10 = place;
                // Writing the row back with type "address" means picking it again needs no further
                // request; its display text is unchanged.
                AddrRow resolved = addrRowOf(row.value(0), a, QStringLiteral("address"));
                rows[index] = resolved;
            }
        } catch (const std::exception &) {
            // The record goes on as far as it was resolved.
        }
    }
    if (!completeProvince(a))
        return std::nullopt;
    return a;
}

bool completeProvince(TMSG_ADDR &a)
{
    if (!a.ADDR_1.isEmpty())
        return true;
    if (a.ADDR_LAT_X.isEmpty() || a.ADDR_LAT_Y.isEmpty())
        return false;
    const QString source = !a.ADDR_4.isEmpty() ? a.ADDR_4 : a.ADDR_6;
    if (!source.isEmpty()) {
        const QStringList pieces = func_SplitText(QStringLiteral(" "), source);
        // "서울 강남구 역삼동 736" has four pieces, so ADDR_1 becomes "서울" and ADDR_2 "강남구". With two
        // pieces or fewer both stay as they were, and the result is still true because a position
        // exists.
        if (pieces.size() > 2) {
            a.ADDR_1 = pieces.at(0);
            a.ADDR_2 = pieces.at(1);
        }
    }
    return true;
}

PageAddress pageAddressOf(const TMSG_ADDR &a)
{
    PageAddress p;
    p.CTE_ADDR1 = func_AddrJoin(a.ADDR_4, a.ADDR_6);
    p.CTE_ADDR1_hint = a.ADDR_3;
    p.CTE_ADDR_NAME = a.ADDR_10;
    p.CTE_CU_MAP_X = a.ADDR_LAT_X.str();
    p.CTE_CU_MAP_Y = a.ADDR_LAT_Y.str();
    p.CTE_ADDR_NAME_NEW = a.ADDR_6;
    p.CTE_ADDR_NAME_OLD = a.ADDR_4;
    p.CTE_AREA1 = a.ADDR_1;
    p.CTE_AREA2 = a.ADDR_2;
    p.CTE_CU_ADDR_8 = a.ADDR_8;
    p.CTE_CU_ADDR_9 = a.ADDR_9;
    p.CTE_CU_ADDR_10 = a.ADDR_10;
    p.CTE_CU_ADDR_11 = a.ADDR_11;
    p.CTE_CU_ADDR_12 = a.ADDR_12;
    return p;
}

QUrl customerMapUrl(const QString &mapPage, const QString &customerX, const QString &customerY, const QString &storeX,
                    const QString &storeY)
{
    QUrl url(mapPage.trimmed());
    if (!kv::isWebAddress(url))
        return {};
    QUrlQuery query;
    const auto put = [&query](const char *name, const QString &value) {
        // QUrlQuery takes values in percent-encoded form and would pass a "+" through as it is, so
        // each value is encoded first.
        query.addQueryItem(QString::fromLatin1(name), QString::fromLatin1(QUrl::toPercentEncoding(value)));
    };
    put("MOVE_LAT_Y", customerY);
    put("MOVE_LNG_X", customerX);
    put("STOP_LAT_Y", storeY);
    put("STOP_LNG_X", storeX);
    // This replaces any query already present in the configured address; its path is kept.
    url.setQuery(query);
    return url;
}

} // namespace kv::intake
