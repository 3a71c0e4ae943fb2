/*
 * Answers the list of past delivery orders and looks single orders up again by number, without
 * storing any of them. A row is computed from its day, its place in that day and a store, so the
 * list and the lookup agree only while they use the same store list, history window and orders per
 * day. The list walks the requested days and builds each row; the lookup decodes day and place
 * from the order number, checks them against the same limits and builds the same row. A further
 * step turns that row into a demo order for the details. Settings and stores are read anew for
 * each call, so changing them changes which orders exist.
 */
#include "procs_pastorders.h"

#include "procedurekinds.h"
#include "procedureset.h"
#include "procs_login.h"
#include "reference_seed.h"

#include <QJsonArray>
#include <QRegularExpression>

namespace kvts::pastorders {

namespace {

// These tables are indexed by the row seed modulo a literal size, so a table and its modulus in
// pastRowValues() must change together. Repeats set the weights: seven of the ten statuses here
// are "4001".
const char *const kStatuses[] = {"4001", "4001", "4001", "4001", "4001", "4002", "4001", "4003", "4001", "1002"};
const char *const kPaths[] = {"1001", "1016", "1039", "1001", "1069", "1001"};
const char *const kPays[] = {"1001", "1002", "1003", "1001"};
const char *const kCustomers[] = {"김민수", "이서연", "박지훈", "최유진", "정하늘", "강도윤"};
const char *const kRiders[] = {"한배송", "오기사", "윤빠름", "임달려"};
const char *const kDongs[] = {"역삼동", "삼성동", "대치동", "논현동", "신사동"};

QString two(int v)
{
    return QString::number(v).rightJustified(2, QLatin1Char('0'));
}

// Evaluated on each call, so without a valid PAST_TODAY the window moves on by a day at midnight.
QDate historyEnd(Dataset &data)
{
    const QDate today = QDate::fromString(data.value(QStringLiteral("PAST_TODAY")), QStringLiteral("yyyyMMdd"));
    return (today.isValid() ? today : QDate::currentDate()).addDays(-1);
}

// The order of the returned stores matters, since callers pick one by index: adding or reordering
// rows of "ref_stores" gives existing order numbers other stores. The list is never empty, which
// the callers' modulo needs. Only values 1 and 3 of the request are read, so the lookup can pass a
// request made up from a user's record.
QList<PastStore> storesFor(Dataset &data, const Request &req)
{
    QList<PastStore> all, branch;
    const QString t = QStringLiteral("ref_stores");
    const int code = data.column(t, QStringLiteral("ST_CODE"));
    const int name = data.column(t, QStringLiteral("ST_NAME"));
    const int br = data.column(t, QStringLiteral("BR_CODE"));
    // The branches' delivery groups: an order's groups are its store's branch's.
    QHash<QString, QString> groups;
    const int brCode = data.column(QStringLiteral("ref_br"), QStringLiteral("BR_CODE"));
    const int brGroup = data.column(QStringLiteral("ref_br"), QStringLiteral("DVRY_TYPE_CD"));
    // If a branch occurs twice, its last row wins. A branch without a row gets an empty group,
    // which pastRowValues() replaces by its default.
    if (brCode >= 0 && brGroup >= 0)
        for (const Dataset::Row &r : data.rows(QStringLiteral("ref_br")))
            groups.insert(r.value(brCode), r.value(brGroup));
    if (code >= 0 && name >= 0)
        for (const Dataset::Row &r : data.rows(t)) {
            if (reference::isSameDayStoreRow(data, r))
                continue;
            const QString storeBr = br >= 0 ? r.value(br) : QString();
            all << PastStore{r.value(code), r.value(name), storeBr, groups.value(storeBr)};
            if (all.constLast().brCode == req.value(3))
                branch << all.constLast();
        }
    if (all.isEmpty())
        all << PastStore{QStringLiteral("S0000001"), QStringLiteral("데모가맹점"), login::demoBranch, QString()};
    // The branch list counts only for a type starting with "5"; for other users the matches
    // collected above are ignored.
    return req.value(1).startsWith(QLatin1Char('5')) && !branch.isEmpty() ? branch : all;
}

Reply pastOrders(const Request &req, Dataset &data)
{
    const QDate from = QDate::fromString(req.value(5), QStringLiteral("yyyyMMdd"));
    const QDate to = QDate::fromString(req.value(6), QStringLiteral("yyyyMMdd"));
    if (!from.isValid() || !to.isValid())
        return Reply::result(QStringLiteral("0"), QStringLiteral("조회 기간이 올바르지 않습니다."));
    QList<PastStore> stores;
    QDate last;
    int historyDays = 42, perDayFixed = 0, perPage = 0;
    // Copies the stores and settings out first, so the rows are built outside the locked section
    // from one consistent set of values.
    data.locked([&] {
        stores = storesFor(data, req);
        last = historyEnd(data);
        const int h = data.value(QStringLiteral("PAST_HISTORY_DAYS")).toInt();
        if (h > 0)
            historyDays = h;
        perDayFixed = data.value(QStringLiteral("PAST_PER_DAY")).toInt();
        perPage = data.value(QStringLiteral("PAST_PAGE_ROWS")).toInt();
    });
    // Both ends count: 42 days ending on 31 May begin on 20 April.
    const QDate first = last.addDays(1 - historyDays);
    QJsonArray rows;
    // The period is cut to the history at both ends. A first day after the last one is not swapped
    // and gives no rows.
    for (QDate d = std::max(from, first); d <= to && d <= last; d = d.addDays(1)) {
        // The Julian day modulo 7 is 0 on a Monday, so the default runs from 24 orders on Mondays
        // to 30 on Sundays. The lookup repeats this formula to know which places exist.
        const int perDay = perDayFixed > 0 ? perDayFixed : 24 + int(d.toJulianDay() % 7);
        // Consecutive orders rotate through the stores. With three stores and a day number that
        // leaves 1, places 0, 1 and 2 get stores 1, 2 and 0.
        for (int i = 0; i < perDay; ++i)
            rows.append(serverRowText(pastRowValues(d, i, stores.at(int((d.toJulianDay() + i) % stores.size())))));
    }
    if (perPage <= 0)
        perPage = req.field(QStringLiteral("PAGECOUNT")).toInt();
    if (perPage <= 0)
        perPage = 3000;
    return pagedRows(rows, perPage);
}

} // namespace

QStringList pastOrderValues(Dataset &data, const QString &ordNo)
{
    return pastOrderValuesFor(data, ordNo, QString());
}

// Reverses the numbering of pastRowValues(): "P2605010007" is 1 May 2026, place 6 counted from 0.
// Returns an empty list for a number of another form, an impossible date, a day outside the
// history or a place beyond that day's orders.
QStringList pastOrderValuesFor(Dataset &data, const QString &ordNo, const QString &userId)
{
    static const QRegularExpression number(QStringLiteral("^P(\\d{6})(\\d{4})$"));
    const QRegularExpressionMatch m = number.match(ordNo);
    if (!m.hasMatch())
        return {};
    const QDate day = QDate::fromString(QStringLiteral("20") + m.captured(1), QStringLiteral("yyyyMMdd"));
    const int i = m.captured(2).toInt() - 1;
    QList<PastStore> stores;
    QDate last;
    int historyDays = 42, perDayFixed = 0;
    data.locked([&] {
        // The stores the user's own list was made of (a branch user's: its branch's), so a number names
        // the order that list showed.
        Request asked;
        // Puts the user's fields where a list request has them, with the type at 1 and the branch
        // at 3. Without a user the request stays empty and storesFor() returns all stores.
        if (const auto u = data.findRow(QStringLiteral("LOGIN_USERS"), login::U_ID, userId); u && !userId.isEmpty())
            asked.values = {userId, u->value(login::U_TYPE), u->value(login::U_HD), u->value(login::U_BR)};
        stores = storesFor(data, asked);
        last = historyEnd(data);
        const int h = data.value(QStringLiteral("PAST_HISTORY_DAYS")).toInt();
        if (h > 0)
            historyDays = h;
        perDayFixed = data.value(QStringLiteral("PAST_PER_DAY")).toInt();
    });
    const int perDay = perDayFixed > 0 ? perDayFixed : 24 + int(day.toJulianDay() % 7);
    // The date's validity is tested first, so the count derived from an impossible date such as
    // "260230" is never relied on. The suffix "0000" gives place -1 and is refused.
    if (!day.isValid() || day > last || day < last.addDays(1 - historyDays) || i < 0 || i >= perDay)
        return {};
    return pastRowValues(day, i, stores.at(int((day.toJulianDay() + i) % stores.size())));
}

// Depends on its arguments alone, with no random numbers or clock, which is what lets the list and
// the lookup produce identical rows. Positions not set stay empty, and pastDemoOrder() reads the
// row by the same indexes.
QStringList pastRowValues(const QDate &day, int i, const PastStore &store)
{
    QStringList v(kPastRowValues, QString());
    // Each field takes this seed modulo a different number, so the fields vary at different rates.
    // On 1 May 2026 (Julian day 2461162) place 6 gives 162 + 6 = 168: status entry 8 "4001",
    // amount 12000 + 6 * 1500 = 21000 and fee 3000.
    const int seed = int(day.toJulianDay() % 1000) + i;
    const QString ymd = day.toString(QStringLiteral("yyMMdd"));
    const QString date = day.toString(QStringLiteral("yyyy-MM-dd"));
    // Orders start at 10:00 and follow every 17 minutes, so place 6 is minute 702, or 11:42.
    const int minutes = 10 * 60 + i * 17;
    const auto at = [&](int addMin) -> QString {
        const int m = minutes + addMin;
        // The hour wraps at 24 to stay a valid time when many orders a day are set: place 50 is
        // minute 1450 and reads 00:10.
        return date + QLatin1Char(' ') + two((m / 60) % 24) + QLatin1Char(':') + two(m % 60) + QStringLiteral(":00");
    };
    const QString status = QString::fromUtf8(kStatuses[seed % 10]);
    const QString pay = QString::fromUtf8(kPays[seed % 4]);
    const bool takeout = seed % 13 == 0;
    const int amount = 12000 + (seed % 9) * 1500;
    const int fee = 3000 + (seed % 4) * 500;
    const QString dong = QString::fromUtf8(kDongs[seed % 5]);
    v[0] = QStringLiteral("P") + ymd + QString::number(i + 1).rightJustified(4, QLatin1Char('0'));
    v[1] = QString::number(i + 1);
    v[2] = QStringLiteral("0");
    v[3] = QString::number(i + 1);
    v[4] = seed % 5 == 4 ? QStringLiteral("1005") : QStringLiteral("1001");
    v[5] = status;
    v[6] = at(0);
    v[7] = at(0);
    v[8] = status == QLatin1String("4001") ? at(20) : QString();
    v[9] = at(15);
    v[10] = status == QLatin1String("4001") ? at(40) : QString();
    // The product is reduced before the addition, so the sum stays between 20000000 and 99999998
    // and has eight digits. Seed 168 gives 21330392.
    v[11] = QStringLiteral("010") + QString::number(20000000 + seed * 7919 % 79999999);
    v[12] = QString::number(1 + seed % 6);
    v[13] = QStringLiteral("서울특별시 강남구 ") + dong;
    v[14] = QString::number(800 + seed * 37 % 4200);
    v[15] = QString::number(fee);
    v[16] = QString::number(amount);
    v[17] = QStringLiteral("0");
    v[18] = QStringLiteral("0");
    v[19] = seed % 3 == 2 ? QStringLiteral("2") : QStringLiteral("1");
    v[20] = pay;
    v[21] = QString::number(amount + fee);
    v[22] = QStringLiteral("0");
    // Filled only for pay "1002", which is a seed leaving 1 modulo 4; seed 33 also divides by 11
    // and gives "12".
    v[23] = pay == QLatin1String("1002") ? (seed % 11 == 0 ? QStringLiteral("12") : QStringLiteral("11")) : QString();
    // Decides all the rider fields together, so an order has either the name, phone, code and
    // dispatch times or none of them. The name and the "W" code use the same seed % 4 and
    // therefore always pair up the same way.
    const bool dispatched = status == QLatin1String("4001") || status == QLatin1String("4003");
    v[24] = dispatched ? QString::fromUtf8(kRiders[seed % 4]) : QString();
    v[25] = dispatched ? QStringLiteral("0105555") + two(seed % 100) + two(i % 100) : QString();
    v[26] = QStringLiteral("문 앞에 놓아 주세요");
    v[27] = store.name;
    v[28] = QStringLiteral("1");
    v[29] = QString::fromUtf8(kPaths[seed % 6]);
    v[30] = QStringLiteral("0212345678");
    v[31] = QString::fromUtf8(kCustomers[seed % 6]);
    v[32] = takeout ? QStringLiteral("Y") : QStringLiteral("N");
    v[33] = store.code;
    v[34] = store.name;
    const QString group = store.dvryType.isEmpty() ? QStringLiteral("D001") : store.dvryType;
    v[35] = group;
    v[36] = seed % 17 == 0 ? QStringLiteral("3") : QStringLiteral("1");
    v[37] = QString::number(100 + seed % 400) + QStringLiteral("-") + QString::number(1 + seed % 30);
    v[38] = QStringLiteral("15");
    v[39] = QStringLiteral("치킨 1, 콜라 1");
    v[40] = pay;
    v[41] = QStringLiteral("0");
    v[42] = QStringLiteral("0");
    v[43] = store.brCode;
    v[46] = QStringLiteral("demo");
    v[47] = store.brCode;
    v[48] = store.code;
    // One hour after the order as "HHmm" without a colon: 11:42 becomes "1242".
    v[49] = dispatched ? two((minutes / 60 + 1) % 24) + two(minutes % 60) : QString();
    v[50] = dispatched ? at(5) : QString();
    v[51] = at(2);
    v[52] = group;
    v[54] = group;
    v[55] = QStringLiteral("0");
    v[56] = QString::number((seed % 3) * 500);
    v[57] = QStringLiteral("1");
    v[58] = QStringLiteral("300");
    v[62] = store.code;
    v[66] = QStringLiteral("0");
    v[70] = seed % 4 == 0 ? QStringLiteral("래미안아파트") : QString();
    v[71] = dispatched ? QStringLiteral("W") + two(seed % 4 + 1) : QString();
    // Two padded digits complete the fraction, so the points stay within 37.5000 to 37.5099 and
    // 127.0300 to 127.0399.
    v[73] = QStringLiteral("37.50") + two(seed % 100);
    v[74] = QStringLiteral("127.03") + two(seed % 100);
    v[75] = QStringLiteral("데모총판");
    v[76] = QStringLiteral("37.4979");
    v[77] = QStringLiteral("127.0276");
    v[90] = seed % 7 == 0 ? QStringLiteral("2") : QStringLiteral("1");
    v[93] = QStringLiteral("서울특별시 강남구");
    v[95] = QStringLiteral("테헤란로");
    v[96] = QStringLiteral("역삼동");
    v[97] = QStringLiteral("123");
    v[98] = QStringLiteral("45");
    v[99] = QStringLiteral(" 1층");
    v[100] = status == QLatin1String("4002") && seed % 2 ? QStringLiteral("Y") : QStringLiteral("N");
    v[109] = QStringLiteral("1");
    v[110] = QStringLiteral("서울특별시");
    v[111] = QStringLiteral("강남구");
    v[112] = dong;
    v[114] = QString();
    v[119] = seed % 5 == 1 ? QStringLiteral("EXT") + QString::number(seed) : QString();
    v[121] = QString();
    return v;
}

std::optional<orders::DemoOrder> pastDemoOrder(Dataset &data, const QString &ordNo, const QString &userId)
{
    const QStringList v = pastOrderValuesFor(data, ordNo, userId);
    if (v.isEmpty())
        return std::nullopt;
    orders::DemoOrder o;
    o.ordNo = v.value(0);
    o.todayNo = v.value(3).toInt();
    o.status = v.value(5);
    o.ordDate = v.value(6);
    // Uses the completion time, or v[9] for orders that have none.
    o.modDate = v.value(10).isEmpty() ? v.value(9) : v.value(10);
    o.readyDate = v.value(7);
    o.tel = v.value(11);
    o.address = v.value(13);
    o.fee = v.value(15).toInt();
    o.amount = v.value(16).toInt();
    o.memo = v.value(26);
    o.pathCd = v.value(29);
    o.customer = v.value(31);
    o.takeoutYn = v.value(32);
    o.ordType = v.value(4);
    o.store.code = v.value(33);
    o.store.name = v.value(34);
    o.store.brCode = v.value(43);
    o.rider.code = v.value(71);
    o.rider.name = v.value(24);
    // pastRowValues() leaves position 113 empty, so its rows take the value at 112.
    o.addr8 = v.value(113).isEmpty() ? v.value(112) : v.value(113);
    o.addrRoad = v.value(93) + QLatin1Char(' ') + v.value(95) + QLatin1Char(' ') + v.value(97);
    data.locked([&] {
        const QString t = QStringLiteral("ref_stores");
        const int code = data.column(t, QStringLiteral("ST_CODE"));
        const int hd = data.column(t, QStringLiteral("HD_CODE"));
        const int type = data.column(t, QStringLiteral("DVRY_TYPE_CD"));
        if (code < 0)
            return 0;
        // The row carries no head office, so it is looked up by store code. The delivery type
        // comes from the store's own row here, not from the branch group used in the list. A store
        // that is not found, such as the built-in one, keeps the defaults.
        if (const auto s = data.findRow(t, code, o.store.code)) {
            o.store.hdCode = hd >= 0 ? s->value(hd) : QString();
            o.store.dvryType = type >= 0 ? s->value(type) : QString();
        }
        return 0;
    });
    return o;
}

} // namespace kvts::pastorders

// The procedures this file answers, by what they do to the server's records.
KVTS_PROCEDURE_KINDS(pastorders, {"CS01_50_V02", kvts::ProcedureKind::Read}) // past delivery orders

KVTS_PROCEDURE_SET(pastorders)
{
    // The handler captures nothing, since each request computes its rows afresh.
    server.addProcedure(
        kvts::pastorders::kPastProc, QStringLiteral("ADM3"),
        [](const kvts::Request &req, kvts::Dataset &data) { return kvts::pastorders::pastOrders(req, data); });
}
