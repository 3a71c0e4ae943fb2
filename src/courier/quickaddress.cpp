/*
 * Gathers the places that match a search text into one list and turns the row picked from it into
 * a place to apply. search takes the store's own places first, then asks the service by address
 * and by keyword through serviceRows, dropping repeats after each answer. If the address request
 * gets no reply the search ends with what it has, while a refused one still lets the keyword
 * request go out. pick works on the same list and may replace the picked row, so the caller must
 * pass the list it shows.
 */
#include "courier/quickaddress.h"

#include "foundation/records/orderhelpers.h"
#include "foundation/system/addrsearch.h"
#include "foundation/text/strutil.h"

#include <QJsonObject>
#include <QSet>

#include <exception>

namespace kv::courier {

namespace {

const QString kSearchFailed = QStringLiteral("proc_Load_Addr_Daum 검색에러");

// Failed means no text came back, Refused that the text was unreadable or its code was not "1",
// and Rows that the service accepted the request, even if it found nothing. search and pick both
// treat the first two differently.
enum class Reply
{
    Failed,
    Refused,
    Rows
};

QString field(const QJsonObject &o, const char *key)
{
    // Numbers are written with up to 15 significant digits: 1168010100 stays "1168010100", where
    // the default of 6 would give "1.16801e+09". A missing key gives an empty text.
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isDouble())
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

// rows is written only when the result is Rows; after the other two it still holds what the caller
// passed in.
Reply serviceRows(const QStringList &fields, const QString &refusedLog, intake::IntakeCalls &calls,
                  QList<QJsonObject> &rows)
{
    const QString text = func_PostGisXY(fields);
    if (text.isEmpty()) {
        calls.log(kSearchFailed);
        return Reply::Failed;
    }
    const GisReply reply = parseGisReply(text);
    if (!reply.valid) {
        calls.log(QStringLiteral("Exception Err ") + QStringLiteral("unreadable address-search reply"));
        return Reply::Refused;
    }
    if (reply.code != QLatin1String("1")) {
        calls.log(refusedLog + QStringLiteral(" : RETURN_MESSAGE : ") + reply.message + QLatin1Char(':') + reply.value);
        return Reply::Refused;
    }
    rows = reply.rows;
    return Reply::Rows;
}

void appendServiceRows(const QList<QJsonObject> &from, QList<intake::AddrRow> &rows)
{
    for (const QJsonObject &o : from) {
        const TMSG_ADDR a = intake::addrOfServiceRow(o);
        rows << intake::addrRowOf(field(o, "BUILDING_NAME") + QStringLiteral("\r\n") +
                                      func_AddrJoin(field(o, "JIBUN_ADDR"), field(o, "ROAD_ADDR")),
                                  a, a.ADDR_NO.str());
    }
}

// One row per place: a place the store keeps is often found again by the address and by the keyword
// search, each time with the same name and address. The first of them stays (the store's own place before
// the service's address row before its keyword row); places of other names at the same address stay too.
void dropRepeatedPlaces(QList<intake::AddrRow> &rows)
{
    QSet<QString> seen;
    for (qsizetype i = 0; i < rows.size();) {
        // simplified() turns the line break and any run of blanks into one blank, so rows that
        // differ only in spacing count as the same place.
        const QString shown = rows.at(i).value(0).simplified();
        if (seen.contains(shown)) {
            // i stays as it is after a removal, because the next row has moved into this position.
            rows.removeAt(i);
            continue;
        }
        seen.insert(shown);
        ++i;
    }
}

} // namespace

intake::AddrSearchResult QuickAddressSearch::search(const QString &rawText, const QString &distanceText,
                                                    const TST_LIST *store, bool autoFocus, intake::IntakeCalls &calls)
{
    intake::AddrSearchResult r;
    const QString text = rawText.trimmed();
    // The distance is part of the key, so the same text with another distance makes another key:
    // "abc" with "500" gives "abc|999500". When startAddrSearch returns false, no request is sent
    // and r goes back as it stands.
    if (!intake::startAddrSearch(text, text + QStringLiteral("|999") + distanceText, GS_ADDR_SEARCH, r))
        return r;

    if (store) {
        for (const TMSG_ADDR &p : store->ST_MSG_ADDR2) {
            if (!p.ADDR_4.contains(text) && !p.ADDR_6.contains(text) && !p.ADDR_10.contains(text) &&
                !p.WORD_ADDR.contains(text))
                continue;
            // Both names are shown when they differ and one when they are equal, so "Main" and
            // "Tower" give "Main Tower" but "Tower" twice gives "Tower".
            const QString name =
                p.WORD_ADDR != p.ADDR_10 ? p.WORD_ADDR.trimmed() + QLatin1Char(' ') + p.ADDR_10 : p.ADDR_10.trimmed();
            r.rows << intake::addrRowOf(name + QStringLiteral("\r\n") + func_AddrJoin(p.ADDR_4, p.ADDR_6), p,
                                        p.ADDR_NO.str());
        }
    }

    const QString refused = QStringLiteral("proc_Load_Addr_Daum");
    QList<QJsonObject> found;
    const Reply a = serviceRows({QStringLiteral("addrType=A"), QStringLiteral("addr=") + text}, refused, calls, found);
    // Without any reply the keyword request is not tried; the store's own places found above are
    // still returned.
    if (a == Reply::Failed)
        return r;
    if (a == Reply::Rows) {
        appendServiceRows(found, r.rows);
        dropRepeatedPlaces(r.rows);
    }
    found.clear();
    if (serviceRows({QStringLiteral("addrType=K"), QStringLiteral("addr=") + text}, refused, calls, found) !=
        Reply::Rows)
        return r;
    appendServiceRows(found, r.rows);
    dropRepeatedPlaces(r.rows);
    if (autoFocus && !r.rows.isEmpty())
        r.takeOver = 0;
    return r;
}

std::optional<TMSG_ADDR> QuickAddressSearch::pick(QList<intake::AddrRow> &rows, int index, intake::IntakeCalls &calls)
{
    if (index < 0 || index >= rows.size())
        return std::nullopt;
    // A copy, because the entry in rows may be replaced below while the picked row's text and name
    // are still needed.
    const intake::AddrRow row = rows.at(index);
    TMSG_ADDR a = intake::addrOfRow(row);
    if (row.value(intake::kAddrColType) == QLatin1String("keyword")) {
        const QString sent = a.ADDR_6.isEmpty() ? a.ADDR_4 : a.ADDR_6;
        QList<QJsonObject> found;
        try {
            const Reply reply = serviceRows({QStringLiteral("addrType=A"), QStringLiteral("addr=") + sent,
                                             QStringLiteral("page=1"), QStringLiteral("pagesize=15")},
                                            QStringLiteral("cxGridADDRGrpAllCellClick"), calls, found);
            if (reply == Reply::Failed)
                return std::nullopt;
            if (reply == Reply::Refused)
                return a;
            // An accepted but empty answer leaves the place and its row unchanged, so picking that
            // row again sends the request again.
            if (!found.isEmpty()) {
                // The name of the picked row wins over the one in the address answer, whose first
                // row may carry another name for the same address.
                const QString place = row.value(intake::kAddrColBuilding);
                a = intake::addrOfServiceRow(found.first());
                if (!place.isEmpty())
                    a.ADDR_10 = place;
                // The row keeps its shown text but is now of type "address", so a second pick of
                // it needs no request.
                rows[index] = intake::addrRowOf(row.value(0), a, QStringLiteral("address"));
            }
        } catch (const std::exception &) {
            // The place goes on as far as it was resolved.
        }
    }
    if (!intake::completeProvince(a))
        return std::nullopt;
    a.ADDR_NO.clear();
    return a;
}

} // namespace kv::courier
