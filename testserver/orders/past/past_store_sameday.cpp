// The past store orders and same-day parcels of the demo organisation, from a history of several weeks
// generated once per server from the seed of the delivery orders (ORDERS_SEED):
//   "CS01_51_V01" (ADM3) past store orders: period from value 5 to value 6 ("yyyyMMdd", either order);
//   "CS01_49_V02" (ADM3) past same-day parcels: period from value 5 to value 6, by the order day, or by
//                        the completion day when value 7 is "1" (unfinished parcels have none).
// The history ends on the day in PAST_TODAY ("yyyyMMdd", default today) and runs PAST_DAYS days back
// (default 42); each day holds a few orders of each kind. Replies are paged by PAST_PAGE_ROWS, else the
// request's page count, 3000 at most per page. Stores come from "ref_stores" when present.

#include "procedurekinds.h"
#include "procedureset.h"
#include "reference_seed.h"

#include <QDateTime>
#include <QJsonArray>
#include <QMutex>

#include <memory>
#include <random>

namespace kvts::past {

namespace {

// The row builder writes by index up to v[39], so the list has to be created at this full size.
// Positions it does not set, such as v[32], stay empty but still hold their place in the row.
inline constexpr int kStoreValues = 40;   // through the second customer phone
inline constexpr int kSameDayValues = 98; // through the invoice number

// Filled by position from a braced list, so the field order matters. The type of the same name in
// kvts::pastorders has a different fourth field, so the two are not interchangeable.
struct PastStore
{
    QString code, name, brCode, hdCode;
};

// The finished row with its dates kept beside it, so that a request can filter by day without
// parsing the row text.
struct PastOrder
{
    QStringList values;
    QDate day;    // the order's day
    QDate endDay; // the completion day; null while unfinished
};

struct History
{
    QDate today;
    int days = 0;
    QList<PastOrder> storeOrders;
    QList<PastOrder> sameDay;
};

// Shared by both procedures. The mutex guards the building and reading of the history, and a null
// pointer means that no request has needed it yet.
struct PastState
{
    QMutex mutex;
    std::unique_ptr<History> history;
};

QString stamp(const QDateTime &t)
{
    return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Returns at least one store, which history() relies on: it takes a random number modulo the
// list's size, and an empty list would mean a division by zero. The code and name columns are
// required; without them, or when every row is filtered out, the single built-in store is used.
QList<PastStore> storesOf(Dataset &data)
{
    QList<PastStore> stores;
    const QString t = QStringLiteral("ref_stores");
    const int code = data.column(t, QStringLiteral("ST_CODE"));
    const int name = data.column(t, QStringLiteral("ST_NAME"));
    const int br = data.column(t, QStringLiteral("BR_CODE"));
    const int hd = data.column(t, QStringLiteral("HD_CODE"));
    if (code >= 0 && name >= 0)
        for (const Dataset::Row &r : data.rows(t))
            if (!reference::isSameDayStoreRow(data, r))
                stores << PastStore{r.value(code), r.value(name), r.value(br), r.value(hd)};
    if (stores.isEmpty())
        stores << PastStore{QStringLiteral("S0001"), QStringLiteral("데모 치킨"), QStringLiteral("B0001"),
                            QStringLiteral("H0001")};
    return stores;
}

// Every draw comes from the shared engine, so the order and number of draws here decide this order
// and all orders generated after it. Adding, removing or moving a rng() call changes the rest of
// the history for the same seed.
PastOrder storeOrder(std::mt19937 &rng, const PastStore &st, const QDateTime &at, int no)
{
    // Repeating an entry is how it gets its weight: three of the six are "4001", so about half of
    // the orders have a completion time.
    static const QStringList statuses = {QStringLiteral("4001"), QStringLiteral("4001"), QStringLiteral("4001"),
                                         QStringLiteral("4002"), QStringLiteral("1001"), QStringLiteral("2001")};
    static const QStringList names = {QStringLiteral("김민수"), QStringLiteral("이영희"), QStringLiteral("박철"),
                                      QStringLiteral("최지우")};
    const QString status = statuses.at(int(rng() % statuses.size()));
    const bool takeout = rng() % 2 == 0;
    QStringList v(kStoreValues, QString());
    // The number counts through the whole history, not per day. At most 400 days of 6 orders give
    // 2400, so four digits are enough; order 7 on 1 May 2026 is "T202605010007".
    v[0] = QStringLiteral("T") + at.toString(QStringLiteral("yyyyMMdd")) +
           QString::number(no).rightJustified(4, QLatin1Char('0'));
    v[1] = QString::number(no);
    v[2] = takeout ? QStringLiteral("Y") : QStringLiteral("N");
    v[3] = QStringLiteral("1");
    v[4] = rng() % 4 == 0 ? QString() : stamp(at.addSecs(600));
    v[5] = QStringLiteral("0");
    v[6] = QStringLiteral("store01");
    v[7] = v[8] = QString::number(no);
    v[9] = QStringLiteral("0");
    v[10] = status;
    v[11] = QStringLiteral("01");
    v[12] = st.code;
    v[13] = st.name;
    v[14] = st.code;
    // The sum lies between 10000000 and 99999998, so eight digits always follow the "010" prefix.
    v[15] = QStringLiteral("010") + QString::number(10000000 + int(rng() % 89999999));
    v[16] = QString::number(rng() % 20);
    v[17] = QStringLiteral("0");
    v[18] = names.at(int(rng() % names.size()));
    v[19] = v[15];
    v[20] = QString::number(rng() % 10);
    v[21] = QStringLiteral("10");
    v[22] = stamp(at);
    v[23] = QStringLiteral("1001");
    // Only a delivery draws a number here, so takeout orders use one draw fewer.
    v[24] = takeout ? QStringLiteral("0") : QString::number(1 + rng() % 12);
    v[25] = takeout ? stamp(at.addSecs(1200)) : QString();
    v[26] = at.addSecs(120).toString(QStringLiteral("HH:mm"));
    v[27] = QString();
    v[28] = status == QLatin1String("4001") ? stamp(at.addSecs(1800)) : QString();
    v[29] = QString::number(10000 + 1000 * int(rng() % 30));
    v[30] = QStringLiteral("0");
    v[31] = rng() % 5 == 0 ? QStringLiteral("2") : QStringLiteral("1");
    v[33] = rng() % 2 == 0 ? QStringLiteral("1001") : QStringLiteral("1002");
    v[34] = v[29];
    v[35] = QStringLiteral("0");
    v[36] = QStringLiteral("김치찌개");
    v[37] = QStringLiteral("데모 총판");
    v[38] = st.brCode;
    v[39] = QStringLiteral("01055556666");
    PastOrder o;
    o.values = v;
    // The dates come from the same times as the row text, so filter and row agree. Orders start
    // before 16:00, so a completion half an hour later falls on the same day.
    o.day = at.date();
    if (status == QLatin1String("4001"))
        o.endDay = at.addSecs(1800).date();
    return o;
}

PastOrder sameDayOrder(std::mt19937 &rng, const PastStore &st, const QDateTime &at, int no)
{
    static const QStringList statuses = {QStringLiteral("4001"), QStringLiteral("4001"), QStringLiteral("4001"),
                                         QStringLiteral("4002"), QStringLiteral("1002"), QStringLiteral("1007"),
                                         QStringLiteral("4003"), QStringLiteral("8421")};
    const QString status = statuses.at(int(rng() % statuses.size()));
    QStringList v(kSameDayValues, QString());
    v[0] = QStringLiteral("D") + at.toString(QStringLiteral("yyyyMMdd")) +
           QString::number(no).rightJustified(4, QLatin1Char('0'));
    v[1] = v[3] = QString::number(no);
    v[2] = QStringLiteral("0");
    v[4] = QStringLiteral("1009");
    v[5] = status;
    v[6] = stamp(at);
    v[7] = stamp(at.addSecs(3600));
    // The completion is 2 to 31 hours after the order. The draw is made for every status, though
    // only "4001" uses it, so a parcel ordered at 10:05 with 20 drawn hours ends at 06:05 the next
    // day.
    const QDateTime end = at.addSecs(3600 * (2 + int(rng() % 30)));
    v[8] = status == QLatin1String("4001") ? stamp(end) : QString();
    v[9] = QStringLiteral("010") + QString::number(10000000 + int(rng() % 89999999));
    v[10] = QStringLiteral("1");
    v[11] = QStringLiteral("서울 강남구 역삼동 %1").arg(no);
    v[12] = QStringLiteral("3200");
    v[13] = QStringLiteral("5000");
    v[14] = QStringLiteral("30000");
    v[15] = v[16] = QStringLiteral("0");
    v[17] = QStringLiteral("1");
    v[18] = QStringLiteral("1001");
    v[19] = QStringLiteral("30000");
    v[20] = QStringLiteral("김기사");
    v[21] = QStringLiteral("01022223333");
    v[24] = QStringLiteral("1");
    v[25] = QStringLiteral("01");
    v[27] = st.code;
    v[28] = st.name;
    v[29] = QStringLiteral("D1");
    v[36] = st.brCode;
    v[37] = QStringLiteral("서울 강남구 테헤란로 %1").arg(no);
    v[40] = st.brCode;
    v[54] = st.hdCode;
    v[67] = QStringLiteral("1");
    v[68] = stamp(at.addSecs(60));
    v[85] = QStringLiteral("홍길동");
    v[89] = QStringLiteral("지선기사");
    v[90] = QStringLiteral("01044445555");
    v[92] = QStringLiteral("https://track.example/") + v[0];
    v[93] = QStringLiteral("G1");
    v[94] = QStringLiteral("1");
    v[95] = QStringLiteral("묶음");
    v[96] = QStringLiteral("강남");
    v[97] = QStringLiteral("INV") + v[0];
    PastOrder o;
    o.values = v;
    o.day = at.date();
    // Other statuses keep a null date, which drops them from a search by completion day.
    if (status == QLatin1String("4001"))
        o.endDay = end.date();
    return o;
}

// Builds the history on the first valid request and returns the same one afterwards. The caller
// must hold state.mutex, both for the build and while it uses the returned reference. Later
// changes to the seed, stores, PAST_TODAY or PAST_DAYS have no effect on a history already built,
// and neither does midnight.
History &history(PastState &state, Dataset &data)
{
    if (state.history)
        return *state.history;
    auto h = std::make_unique<History>();
    h->today = QDate::fromString(data.value(QStringLiteral("PAST_TODAY")), QStringLiteral("yyyyMMdd"));
    if (!h->today.isValid())
        h->today = QDate::currentDate();
    // Text that is not a number reads as 0 and is raised to one day.
    h->days = qBound(1, data.value(QStringLiteral("PAST_DAYS"), QStringLiteral("42")).toInt(), 400);
    const QList<PastStore> stores = storesOf(data);
    // The default 2026 seeds the engine with 2077; text that is not a number counts as 0 and gives
    // 51.
    std::mt19937 rng(data.value(QStringLiteral("ORDERS_SEED"), QStringLiteral("2026")).toUInt() + 51);
    int no = 1;
    // Goes from the oldest day to today, so order numbers rise with the date. With 42 days and
    // today 31 May, the first day is 20 April.
    for (int d = h->days - 1; d >= 0; --d) {
        const QDate day = h->today.addDays(-d);
        // Three to six orders a day, one in each hour from 10:00 on.
        const int count = 3 + int(rng() % 4);
        for (int i = 0; i < count; ++i) {
            const QDateTime at(day, QTime(10 + i, int(rng() % 60)));
            // The store order and the parcel share the store and the number; the parcel starts
            // five minutes later, and the "T" or "D" prefix keeps their order numbers apart.
            const PastStore &st = stores.at(int(rng() % stores.size()));
            h->storeOrders << storeOrder(rng, st, at, no);
            h->sameDay << sameDayOrder(rng, st, at.addSecs(300), no);
            ++no;
        }
    }
    // Stored only when complete, so the early return above cannot hand out a half-built history.
    state.history = std::move(h);
    return *state.history;
}

// The setting is read on every request, so unlike the history it can change while the server runs.
// Missing, non-numeric or non-positive counts fall through: no PAST_PAGE_ROWS and a PAGECOUNT of
// 20 give 20, while 5000 from either source becomes 3000.
Reply paged(const QJsonArray &rows, const Request &req, Dataset &data)
{
    int perPage = data.value(QStringLiteral("PAST_PAGE_ROWS")).toInt();
    if (perPage <= 0)
        perPage = req.field(QStringLiteral("PAGECOUNT")).toInt();
    if (perPage <= 0 || perPage > 3000)
        perPage = 3000;
    return pagedRows(rows, perPage);
}

// The period of a request: values `first` and `first + 1` ("yyyyMMdd"), in either order.
bool period(const Request &req, int first, QDate &from, QDate &to)
{
    // An empty or malformed day makes the whole period invalid; there is no open-ended search.
    // After a false return the two dates must not be used.
    from = QDate::fromString(req.value(first), QStringLiteral("yyyyMMdd"));
    to = QDate::fromString(req.value(first + 1), QStringLiteral("yyyyMMdd"));
    if (!from.isValid() || !to.isValid())
        return false;
    if (to < from)
        std::swap(from, to);
    return true;
}

Reply pastStoreOrders(PastState &state, const Request &req, Dataset &data)
{
    // Held until the reply is built, because the loop reads the shared history by reference.
    QMutexLocker lock(&state.mutex);
    QDate from, to;
    if (!period(req, 5, from, to))
        return Reply::result(QStringLiteral("0"), QStringLiteral("조회 기간이 올바르지 않습니다."));
    QJsonArray rows;
    for (const PastOrder &o : history(state, data).storeOrders)
        if (o.day >= from && o.day <= to)
            rows.append(serverRowText(o.values));
    return paged(rows, req, data);
}

Reply pastSameDay(PastState &state, const Request &req, Dataset &data)
{
    QMutexLocker lock(&state.mutex);
    QDate from, to;
    if (!period(req, 5, from, to))
        return Reply::result(QStringLiteral("0"), QStringLiteral("조회 기간이 올바르지 않습니다."));
    const bool byEnd = req.value(7) == QLatin1String("1");
    QJsonArray rows;
    for (const PastOrder &o : history(state, data).sameDay) {
        const QDate day = byEnd ? o.endDay : o.day;
        // A parcel ordered on 1 May and completed on 2 May is found under 1 May by order day and
        // under 2 May by completion day. The validity test skips null completion days.
        if (day.isValid() && day >= from && day <= to)
            rows.append(serverRowText(o.values));
    }
    return paged(rows, req, data);
}

} // namespace

} // namespace kvts::past

// The procedures this file answers, by what they do to the server's records.
KVTS_PROCEDURE_KINDS(past_store_sameday, {"CS01_49_V02", kvts::ProcedureKind::Read}, // past same-day parcels
                     {"CS01_51_V01", kvts::ProcedureKind::Read})                     // past store orders

KVTS_PROCEDURE_SET(past_store_sameday)
{
    using namespace kvts::past;
    // Both handlers hold a copy of this pointer, so they share one history and one lock, and the
    // state lives as long as either handler does.
    auto state = std::make_shared<PastState>();
    server.addProcedure(
        QStringLiteral("CS01_51_V01"), QStringLiteral("ADM3"),
        [state](const kvts::Request &req, kvts::Dataset &data) { return pastStoreOrders(*state, req, data); });
    server.addProcedure(
        QStringLiteral("CS01_49_V02"), QStringLiteral("ADM3"),
        [state](const kvts::Request &req, kvts::Dataset &data) { return pastSameDay(*state, req, data); });
}
