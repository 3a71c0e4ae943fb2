// The reference lists of addresses and contacts: newer address names ("CS00_12_V01"), store and rider
// phones ("CS00_14_V01", "CS00_15_V01"), riders ("CS00_16_V01"), sharing rules ("CS00_09_V01"), the server
// configuration ("CS00_10_V01"), and the address-search web endpoint (a form POST answered with JSON
// wrapped in one character on each side).
//
// Tables (a test may replace any of them):
//   ref_addr        every address name of the demo "DOC" files (the sixteen data-line fields)
//   ref_addr_new    names added since the files were made (fields 0..16); sent when above the asked number
//   ref_riders      HD_CODE HD_NAME BR_CODE BR_NAME DVRY_TYPE_CD WK_CODE WK_NAME DATA_STATUS WK_TEL WK_TEL2
//   ref_stores      the store list when another set provides it (ST_CODE, ST_TEL, BR_CODE by name), else
//   ref2_stores     ST_CODE ST_NAME BR_CODE ST_TEL ST_TEL2
//   ref_share       C_0..C_4 of each sharing row
//   ref_config      CFG_TYPE CFG_NAME CFG_VALUE REF_CODE MOD_DATE DATA_STATUS
// Values: REF2_PAGE_ROWS (rows per page; default the request's page count), SERVER_HTTP_URL (set by the
// server at start; the configuration then names this server's address search).

#include "procs_addrlists.h"
#include "demoaddresses.h"
#include "procedurekinds.h"
#include "procedureset.h"
#include "procs_login.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QtMath>

namespace kvts::addrlists {

namespace {

// These names are the keys under which handlers and seedDemo() reach the shared Dataset, so a test
// that replaces a table must use the same text.
const QString tAddr = QStringLiteral("ref_addr");
const QString tAddrNew = QStringLiteral("ref_addr_new");
const QString tRiders = QStringLiteral("ref_riders");
// Read here but not filled by seedDemo(): storePhones() falls back to ref2_stores while this table
// is absent, empty or without the columns it needs.
const QString tStores = QStringLiteral("ref_stores");
const QString tOwnStores = QStringLiteral("ref2_stores");
const QString tShare = QStringLiteral("ref_share");
const QString tConfig = QStringLiteral("ref_config");

// Field positions in a ref_riders row. They must keep the order of the setColumns() call and of
// the rider() helper in seedDemo(), because the handlers read by position and not by column name.
enum RiderColumn
{
    R_HD,
    R_HD_NAME,
    R_BR,
    R_BR_NAME,
    R_DVRY_TYPE,
    R_WK_CODE,
    R_WK_NAME,
    // The last field that riders() sends. A column inserted before it goes out to the client,
    // while one placed after it, as the phone numbers are, stays out of that list.
    R_STATUS,
    R_TEL,
    R_TEL2
};

// The dataset value wins over the request's PAGECOUNT, and 3000 is the last resort. Missing,
// non-numeric, zero and negative values all fall through, so the result is above zero, which
// paged() needs: with a step of 0 its loop would not advance.
int rowsPerPage(const Request &req, const Dataset &data)
{
    const int forced = data.value(QStringLiteral("REF2_PAGE_ROWS")).toInt();
    if (forced > 0)
        return forced;
    const int asked = req.field(QStringLiteral("PAGECOUNT")).toInt();
    return asked > 0 ? asked : 3000;
}

// Rows split into pages of the given size; one empty page when there are none.
Reply paged(const QJsonArray &rows, int perPage)
{
    QList<QJsonObject> pages;
    // With 7 rows and 3 per page the pages start at 0, 3 and 6 and hold 3, 3 and 1 rows. The
    // pages.isEmpty() test lets an empty list through once, so the client still gets a page with
    // an empty OUT_ROW1.
    for (qsizetype at = 0; at < rows.size() || pages.isEmpty(); at += perPage) {
        QJsonObject page = result(QStringLiteral("1"));
        QJsonArray part;
        for (qsizetype i = at; i < rows.size() && i < at + perPage; ++i)
            part.append(rows.at(i));
        page.insert(QStringLiteral("OUT_ROW1"), part);
        pages << page;
        if (rows.isEmpty())
            break;
    }
    return Reply::pages(pages);
}

// Whether a row of the given head office and branch belongs to the asking user (type code, HD, BR).
bool visible(const Request &req, int typeAt, const QString &hd, const QString &br)
{
    // Only the first character of the type code decides. Kind 5 is compared by branch and kind 7
    // by head office, and each restriction applies only if the request carries that code; other
    // kinds, or a missing code, see every row. typeAt differs by procedure: 0 for the phone lists,
    // 1 for riders(), whose value 0 is the ID.
    const QString kind = req.value(typeAt).left(1);
    if (kind == QLatin1String("5") && !req.value(typeAt + 2).isEmpty())
        return br == req.value(typeAt + 2);
    if (kind == QLatin1String("7") && !req.value(typeAt + 1).isEmpty())
        return hd == req.value(typeAt + 1);
    return true;
}

Reply newerAddresses(const Request &req, Dataset &data)
{
    // The table scan and the paging share one locked call, so the reply is built from a single
    // state of the table.
    return data.locked([&] {
        // An empty or non-numeric value becomes 0, which asks for every added name with a positive
        // number. The comparison below is strict: a client that sends 500 gets 501 onwards and not
        // 500 again.
        const qlonglong from = req.value(0).trimmed().toLongLong();
        QList<QStringList> rows;
        for (const Dataset::Row &r : data.rows(tAddrNew))
            if (r.value(0).toLongLong() > from)
                rows << r;
        return paged(textRows(rows), rowsPerPage(req, data));
    });
}

// Store phones: from the shared store table when another set made one (with the second numbers our own
// stores give for its stores), else from our own stores.
Reply storePhones(const Request &req, Dataset &data)
{
    return data.locked([&] {
        QList<QStringList> rows;
        // Columns are looked up by name because another set decides their order. A negative index
        // means that the column is missing.
        const int code = data.column(tStores, QStringLiteral("ST_CODE"));
        const int tel = data.column(tStores, QStringLiteral("ST_TEL"));
        const int br = data.column(tStores, QStringLiteral("BR_CODE"));
        // The shared table is used only if it has both the code and the phone column and at least
        // one row; BR_CODE is optional. Otherwise the else branch serves ref2_stores alone.
        if (code >= 0 && tel >= 0 && !data.rows(tStores).isEmpty()) {
            // Remembers the stores whose first number was sent, so the second pass adds numbers
            // only for stores that passed the visibility test. A store with an empty ST_TEL is not
            // remembered, so its second number is left out as well.
            QSet<QString> shown;
            for (const Dataset::Row &r : data.rows(tStores))
                if (!r.value(tel).isEmpty() && visible(req, 0, {}, br >= 0 ? r.value(br) : QString())) {
                    rows << QStringList{r.value(code), r.value(tel)};
                    shown.insert(r.value(code));
                }
            // Fields 0 and 4 are ST_CODE and ST_TEL2 of ref2_stores. These rows follow all the
            // first numbers, so the two numbers of a store are not adjacent in the reply.
            for (const Dataset::Row &r : data.rows(tOwnStores))
                if (shown.contains(r.value(0)) && !r.value(4).isEmpty())
                    rows << QStringList{r.value(0), r.value(4)};
        } else {
            for (const Dataset::Row &r : data.rows(tOwnStores)) {
                if (!visible(req, 0, {}, r.value(2)))
                    continue;
                // One row per number that is filled in: the demo store S000001 yields two rows,
                // S000002 only one.
                for (int c : {3, 4})
                    if (!r.value(c).isEmpty())
                        rows << QStringList{r.value(0), r.value(c)};
            }
        }
        return paged(textRows(rows), rowsPerPage(req, data));
    });
}

Reply riderPhones(const Request &req, Dataset &data)
{
    return data.locked([&] {
        QList<QStringList> rows;
        for (const Dataset::Row &r : data.rows(tRiders)) {
            // Status "0" is dropped here, whereas riders() still sends such a rider with the
            // status in the row. Of the demo riders W00006 is left out, while W00004 with status
            // "2" stays.
            if (r.value(R_STATUS) == QLatin1String("0") || !visible(req, 0, r.value(R_HD), r.value(R_BR)))
                continue;
            // A rider appears once for each number present. A user who sees the whole demo branch
            // gets six rows for five riders, because W00002 has two numbers.
            for (int c : {int(R_TEL), int(R_TEL2)})
                if (!r.value(c).isEmpty())
                    rows << QStringList{r.value(R_WK_CODE), r.value(c), r.value(R_HD), r.value(R_BR)};
        }
        return paged(textRows(rows), rowsPerPage(req, data));
    });
}

// Values: ID, type code, HD, BR, "".
Reply riders(const Request &req, Dataset &data)
{
    return data.locked([&] {
        QList<QStringList> rows;
        // The type code sits at value 1 here, one place later than in the phone lists. The cut
        // keeps fields 0 to 7, so the reply ends with the status.
        for (const Dataset::Row &r : data.rows(tRiders))
            if (visible(req, 1, r.value(R_HD), r.value(R_BR)))
                rows << r.mid(0, R_STATUS + 1);
        // The rider list is read without un-escaping: send the values as they are.
        QJsonArray texts;
        // The separator also follows the last value, so a rider's eight values carry eight
        // separators.
        for (const QStringList &r : rows)
            texts.append(QString(r.join(kSep) + kSep));
        return paged(texts, rowsPerPage(req, data));
    });
}

Reply shareGroups(const Request &req, Dataset &data)
{
    // The request affects only the page size; the sharing rows are not filtered by user.
    return data.locked([&] { return paged(objectRows(data.rows(tShare)), rowsPerPage(req, data)); });
}

Reply configuration(const Request &req, Dataset &data)
{
    return data.locked([&] {
        // A local copy: the address rows appended below go into this reply only, so repeated
        // requests do not pile them up in the table. With the five demo rows and a server address
        // set, the reply has 16 rows; without the address, just the five.
        QList<QStringList> rows = data.rows(tConfig);
        const QString own = data.value(QStringLiteral("SERVER_HTTP_URL"));
        // The path must stay equal to a route registered in install(), or the client is sent to an
        // address that addressSearch() does not answer.
        if (!own.isEmpty())
            rows << QStringList{QStringLiteral("CAURL"),
                                QStringLiteral("ADDR_SEARCH2"),
                                own + QStringLiteral("/kakaoGISXY_V02.asp"),
                                QString(),
                                QStringLiteral("20250101000000"),
                                QStringLiteral("1")};
        // This name and the next one point to the same page but stay separate rows, since each row
        // carries one CFG_NAME.
        if (!own.isEmpty())
            rows << QStringList{QStringLiteral("CAURL"),
                                QStringLiteral("WORK_CONTROL"),
                                own + QStringLiteral("/naver/windows/naverMultiMap_V01.html"),
                                QString(),
                                QStringLiteral("20250101000000"),
                                QStringLiteral("1")};
        if (!own.isEmpty())
            rows << QStringList{QStringLiteral("CAURL"),
                                QStringLiteral("WORK_CONTROL2"),
                                own + QStringLiteral("/naver/windows/naverMultiMap_V01.html"),
                                QString(),
                                QStringLiteral("20250101000000"),
                                QStringLiteral("1")};
        // std::pair deduces const char* for both members, so literals of different lengths still
        // form one list type. The path for IMAGE_FILE_DOWN ends in an open "?f=" query and is not
        // a complete address by itself.
        if (!own.isEmpty())
            for (const auto &[key, path] :
                 {std::pair{"ADMIN_PAGE2", "/admin/"}, std::pair{"POLYGON_VIEW", "/polygon/view.html"},
                  std::pair{"POLYGON_DRAW", "/polygon/draw.html"}, std::pair{"ADDR_WORD_ADD", "/addrword/add.html"},
                  std::pair{"IMAGE_FILE_UP", "/linkage/fileUpload.asp"},
                  std::pair{"IMAGE_FILE_DEL", "/linkage/fileDelete.asp"}, std::pair{"IMAGE_FILE_DOWN", "/img?f="}})
                rows << QStringList{QStringLiteral("CAURL"),          QString::fromLatin1(key),
                                    own + QString::fromLatin1(path),  QString(),
                                    QStringLiteral("20250101000000"), QStringLiteral("1")};
        if (!own.isEmpty())
            rows << QStringList{QStringLiteral("CAURL"),
                                QStringLiteral("PAY_SEND_URL"),
                                own + QStringLiteral("/contract/pay_send.php"),
                                QString(),
                                QStringLiteral("20250101000000"),
                                QStringLiteral("1")};
        return paged(textRows(rows), rowsPerPage(req, data));
    });
}

// Great-circle distance by the haversine formula on a sphere of 6371 km radius. Arguments are in
// degrees, latitude first. One degree of latitude gives about 111195 m, and equal points give 0.
double metresBetween(double lat1, double lng1, double lat2, double lng2)
{
    const double r = 6371000.0;
    const double dLat = qDegreesToRadians(lat2 - lat1);
    const double dLng = qDegreesToRadians(lng2 - lng1);
    const double a = qSin(dLat / 2) * qSin(dLat / 2) +
                     qCos(qDegreesToRadians(lat1)) * qCos(qDegreesToRadians(lat2)) * qSin(dLng / 2) * qSin(dLng / 2);
    // The qAtan2 form stays accurate for the short distances a search radius deals with.
    return 2 * r * qAtan2(qSqrt(a), qSqrt(1 - a));
}

// Turns one data line into a result object. The flag selects between two shapes with different
// keys, so a change to one usually has to be weighed against the other.
QJsonObject searchRow(const QStringList &l, bool keyword = false)
{
    const QString region = l.value(3), district = l.value(4), town = l.value(5);
    const QString jibun = l.value(6), road = l.value(7);
    // A region without districts has an empty field 4; joining it regardless would leave two
    // blanks in the full addresses.
    const QString place = district.isEmpty() ? region : region + QLatin1Char(' ') + district;
    // Everything after the first word is the lot number. "역삼동 737-12" gives "737-12", split below
    // into main 737 and sub 12; without a hyphen the sub number is empty. The road address splits
    // the same way: "테헤란로 152" gives the road name and building number 152.
    const QString lot = jibun.section(QLatin1Char(' '), 1);
    const QString roadName = road.section(QLatin1Char(' '), 0, 0);
    const QString buildingNo = road.section(QLatin1Char(' '), 1);
    if (keyword) // a place found by its name: full addresses and position only, resolved by a further "A"
        return QJsonObject{
            {QStringLiteral("SCH_TYPE"), QStringLiteral("keyword")},
            {QStringLiteral("BUILDING_NAME"), l.value(2)},
            {QStringLiteral("JIBUN_ADDR"), QString(place + QLatin1Char(' ') + jibun)},
            {QStringLiteral("ROAD_ADDR"), QString(place + QLatin1Char(' ') + road)},
            {QStringLiteral("LOCATION_X"), l.value(14)},
            {QStringLiteral("LOCATION_Y"), l.value(13)},
        };
    // X is the longitude (field 14) and Y the latitude (field 13), the reverse of their order in
    // the line. The line has a single town, which serves both DONG and H_DONG. The ADDERSS
    // spelling is part of the keys, so correcting it would change the reply format.
    return QJsonObject{
        {QStringLiteral("SCH_TYPE"), QStringLiteral("address")},
        {QStringLiteral("SIDO"), region},
        {QStringLiteral("SIGUNGU"), district},
        {QStringLiteral("DONG"), town},
        {QStringLiteral("JIBUN_ADDR"), QString(place + QLatin1Char(' ') + jibun)},
        {QStringLiteral("ROAD_ADDR"), QString(place + QLatin1Char(' ') + road)},
        {QStringLiteral("H_DONG"), town},
        {QStringLiteral("ROAD_NAME"), roadName},
        {QStringLiteral("BUILDING_NAME"), l.value(10)},
        {QStringLiteral("MAIN_ADDERSS_NO"), lot.section(QLatin1Char('-'), 0, 0)},
        {QStringLiteral("SUB_ADDERSS_NO"), lot.section(QLatin1Char('-'), 1)},
        {QStringLiteral("MAIN_BUILDING_NO"), buildingNo.section(QLatin1Char('-'), 0, 0)},
        {QStringLiteral("SUB_BUILDING_NO"), buildingNo.section(QLatin1Char('-'), 1)},
        {QStringLiteral("LOCATION_X"), l.value(14)},
        {QStringLiteral("LOCATION_Y"), l.value(13)},
    };
}

HttpResponse wrapped(const QJsonObject &o)
{
    // The parentheses make the body invalid as plain JSON until the reader strips its first and
    // last character. The content type is assigned after text(), so the value below is the one
    // that stands.
    HttpResponse r = HttpResponse::text("(" + QJsonDocument(o).toJson(QJsonDocument::Compact) + ")");
    r.contentType = QByteArrayLiteral("text/plain; charset=utf-8");
    return r;
}

// Form fields: addrType, addr, rx, ry, radius, page, pagesize.
HttpResponse addressSearch(const HttpRequest &request, Dataset &data)
{
    // A form writes a blank as "+"; QUrlQuery keeps "+" literal.
    const QUrlQuery form(QString::fromUtf8(QByteArray(request.body).replace('+', "%20")));
    // A real plus sign arrives as "%2B", which the replacement above leaves alone and the decoding
    // here turns into "+". A missing field reads as an empty string, so the numeric fields below
    // fall back to their defaults.
    auto field = [&form](const char *name) {
        return form.queryItemValue(QString::fromLatin1(name), QUrl::FullyDecoded);
    };
    // Blanks only separate words, so an input made of blanks leaves the list empty and takes the
    // error reply.
    const QStringList words = field("addr").split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // "A" searches the address names, "K" the place names (keyword rows to be resolved by an "A").
    const bool keyword = field("addrType") == QLatin1String("K");
    // An empty word list must stop here: the matching loop starts from true and would otherwise
    // accept every line. The reply keeps the same four keys as a normal one, with an empty
    // OUT_ROW1.
    if (request.method != QLatin1String("POST") || words.isEmpty())
        return wrapped({{QStringLiteral("RETURN_CODE"), QStringLiteral("-1")},
                        {QStringLiteral("RETURN_MESSAGE"), QStringLiteral("검색어가 없습니다.")},
                        {QStringLiteral("RETURN_VALUE"), QStringLiteral("0")},
                        {QStringLiteral("OUT_ROW1"), QJsonArray()}});
    bool hasCentre = false;
    const double rx = field("rx").toDouble(&hasCentre);
    bool hasLat = false;
    const double ry = field("ry").toDouble(&hasLat);
    const double radius = field("radius").toDouble();
    // The distance filter needs both coordinates to parse and a positive radius; if one of these
    // fails, the search covers every line.
    hasCentre = hasCentre && hasLat && radius > 0;
    const int page = qMax(1, field("page").toInt());
    // Zero, negative or unreadable sizes become 15, just as a page below 1 becomes 1.
    const int size = field("pagesize").toInt() > 0 ? field("pagesize").toInt() : 15;

    // Takes one combined list under the lock and filters it afterwards, so the text and distance
    // tests do not hold up other users of the dataset. A line present in both tables would be
    // found twice.
    const QList<QStringList> all = data.locked([&] { return data.rows(tAddr) + data.rows(tAddrNew); });
    QJsonArray found;
    for (const QStringList &l : all) {
        // A keyword search looks in fields 2 and 9, an address search in fields 2 to 14. The blank
        // between fields keeps a word from matching across a field boundary.
        const QString text = keyword ? l.value(2) + QLatin1Char(' ') + l.value(9) : l.mid(2, 13).join(QLatin1Char(' '));
        bool match = true;
        // All words must occur, in whatever order, and a part of a word is enough: "737" also
        // matches "1737".
        for (const QString &w : words)
            match = match && text.contains(w);
        if (!match)
            continue;
        // The request gives rx as longitude and ry as latitude, hence the swapped order in the
        // call. A line exactly at the radius is kept.
        if (hasCentre && metresBetween(ry, rx, l.value(13).toDouble(), l.value(14).toDouble()) > radius)
            continue;
        found.append(searchRow(l, keyword));
    }
    QJsonArray pageRows;
    // Page 2 of size 15 takes indexes 15 to 29. The products are computed in qsizetype, because a
    // large page number could overflow int.
    for (qsizetype i = qsizetype(page - 1) * size; i < found.size() && i < qsizetype(page) * size; ++i)
        pageRows.append(found.at(i));
    // Success and total refer to all matches and not to this page. A page past the end therefore
    // returns code "1" and the full count with no rows.
    const bool any = !found.isEmpty();
    return wrapped(
        {{QStringLiteral("RETURN_CODE"), any ? QStringLiteral("1") : QStringLiteral("0")},
         {QStringLiteral("RETURN_MESSAGE"), any ? QStringLiteral("정상") : QStringLiteral("검색 결과가 없습니다.")},
         {QStringLiteral("RETURN_VALUE"), QString::number(found.size())},
         {QStringLiteral("OUT_ROW1"), pageRows}});
}

} // namespace

void seedDemo(Dataset &data)
{
    // Rows are replaced as whole tables, so additions made by a test disappear. The address tables
    // get no column names here, as their handlers read fields by position.
    data.setRows(tAddr, demoaddr::allFileLines());
    data.setRows(tAddrNew, demoaddr::newerLines());

    // Taken from the login set so that the demo riders and stores carry the codes a user of that
    // branch or head office asks with, which visible() compares for equality.
    const QString hd = login::demoHeadOffice;
    const QString br = login::demoBranch;
    const QString hdName = QStringLiteral("데모본사");
    const QString brName = QStringLiteral("데모지사");
    data.setColumns(tRiders, {QStringLiteral("HD_CODE"), QStringLiteral("HD_NAME"), QStringLiteral("BR_CODE"),
                              QStringLiteral("BR_NAME"), QStringLiteral("DVRY_TYPE_CD"), QStringLiteral("WK_CODE"),
                              QStringLiteral("WK_NAME"), QStringLiteral("DATA_STATUS"), QStringLiteral("WK_TEL"),
                              QStringLiteral("WK_TEL2")});
    // Builds a row in RiderColumn order; only the rider's own values vary. The text is read as
    // UTF-8 because the names are Korean.
    auto rider = [&](const char *code, const char *name, const char *status, const char *tel, const char *tel2) {
        return Dataset::Row{hd,
                            hdName,
                            br,
                            brName,
                            QStringLiteral("D001"),
                            QString::fromUtf8(code),
                            QString::fromUtf8(name),
                            QString::fromUtf8(status),
                            QString::fromUtf8(tel),
                            QString::fromUtf8(tel2)};
    };
    // The set covers the cases of riderPhones(): a second number (W00002), a status other than "1"
    // that is still listed (W00004) and a status "0" that is not (W00006).
    data.setRows(tRiders, {rider("W00001", "김민준", "1", "010-2001-0001", ""),
                           rider("W00002", "이서연", "1", "010-2001-0002", "010-3001-0002"),
                           rider("W00003", "박도윤", "1", "010-2001-0003", ""),
                           rider("W00004", "최지우", "2", "010-2001-0004", ""),
                           rider("W00005", "정하준", "1", "010-2001-0005", ""),
                           rider("W00006", "강서윤", "0", "010-2001-0006", "")});

    // storePhones() reads this table by position (0, 2, 3 and 4), so reordering the names here
    // means changing the indexes there too.
    data.setColumns(tOwnStores, {QStringLiteral("ST_CODE"), QStringLiteral("ST_NAME"), QStringLiteral("BR_CODE"),
                                 QStringLiteral("ST_TEL"), QStringLiteral("ST_TEL2")});
    data.setRows(
        tOwnStores,
        {{QStringLiteral("S000001"), QStringLiteral("데모치킨"), br, QStringLiteral("02-555-0001"),
          QStringLiteral("010-4001-0001")},
         {QStringLiteral("S000002"), QStringLiteral("데모피자"), br, QStringLiteral("02-555-0002"), QString()},
         {QStringLiteral("S000003"), QStringLiteral("데모분식"), br, QStringLiteral("031-777-0003"), QString()}});

    // Five values per row without column names; shareGroups() sends them as objects.
    data.setRows(tShare, {{QStringLiteral("S"), QStringLiteral("D001"), QStringLiteral("D002"), QStringLiteral("300"),
                           QStringLiteral("1")},
                          {QStringLiteral("S"), QStringLiteral("D002"), QStringLiteral("D001"), QStringLiteral("600"),
                           QStringLiteral("0")},
                          {QStringLiteral("N"), QStringLiteral("D001"), QStringLiteral("D003"), QStringLiteral("60"),
                           QStringLiteral("1")}});

    // The rows that configuration() appends use these same six fields in this order, so a new
    // column has to be added there as well.
    data.setColumns(tConfig, {QStringLiteral("CFG_TYPE"), QStringLiteral("CFG_NAME"), QStringLiteral("CFG_VALUE"),
                              QStringLiteral("REF_CODE"), QStringLiteral("MOD_DATE"), QStringLiteral("DATA_STATUS")});
    const QString stamp = QStringLiteral("20250101000000");
    data.setRows(tConfig, {{QStringLiteral("MAPGUBUN"), QStringLiteral("MAPGUBUN"), QStringLiteral("1"), QString(),
                            stamp, QStringLiteral("1")},
                           {QStringLiteral("ATIM"), QStringLiteral("STATS_LIMIT_TIME"), QStringLiteral("05000459"),
                            QString(), stamp, QStringLiteral("1")},
                           {QStringLiteral("ATIM"), QStringLiteral("CASH_LIMIT_TIME"), QStringLiteral("09001800"),
                            QString(), stamp, QStringLiteral("1")},
                           {QStringLiteral("BRCONTRACT"), QStringLiteral("BRCONTRACT"), QStringLiteral("20250101"),
                            QString(), stamp, QStringLiteral("1")},
                           {QStringLiteral("CALOG"), QStringLiteral("CALOG"), QStringLiteral("demo-logs"), QString(),
                            stamp, QStringLiteral("1")}});
}

void install(TestServer &server)
{
    // Seeding comes first, so the tables are filled before a handler can be called.
    seedDemo(server.data());
    server.addProcedure(QStringLiteral("CS00_12_V01"), {}, newerAddresses);
    server.addProcedure(QStringLiteral("CS00_14_V01"), {}, storePhones);
    server.addProcedure(QStringLiteral("CS00_15_V01"), {}, riderPhones);
    server.addProcedure(QStringLiteral("CS00_16_V01"), {}, riders);
    server.addProcedure(QStringLiteral("CS00_09_V01"), {}, shareGroups);
    server.addProcedure(QStringLiteral("CS00_10_V01"), {}, configuration);
    // Both paths lead to the same handler; configuration() announces the first one.
    server.addHttpRoute(QStringLiteral("/kakaoGISXY_V02.asp"), addressSearch);
    server.addHttpRoute(QStringLiteral("/linkage/kakao/kakaoGISXY_V02.asp"), addressSearch);
}

} // namespace kvts::addrlists

// The procedures this file answers, by what they do to the server's records.
KVTS_PROCEDURE_KINDS(reference_addrlists, {"CS00_09_V01", kvts::ProcedureKind::Read},
                     {"CS00_10_V01", kvts::ProcedureKind::Read}, {"CS00_12_V01", kvts::ProcedureKind::Read},
                     {"CS00_14_V01", kvts::ProcedureKind::Read}, {"CS00_15_V01", kvts::ProcedureKind::Read},
                     {"CS00_16_V01", kvts::ProcedureKind::Read})

KVTS_PROCEDURE_SET(reference_addrlists)
{
    // The names registered by install() and those in the kinds list above are kept by hand, so a
    // new procedure has to be entered in both.
    kvts::addrlists::install(server);
}
