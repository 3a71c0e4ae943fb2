// The settlement and statistics screens:
// - "CS04_05_V02" ledger categories (OUT_ROW1 categories, OUT_ROW2 their detail codes);
// - "CS04_01_V05" the ledger rows of a date window (text rows), newest balance = MONEY_BALANCE;
// - "CS04_04_V02" the per-item daily breakdown; "CS06_04_V01" receivables, "CS06_03_V01" unpaid;
// - "CS06_02_V01" transfer receivers by type, "CS06_01_V01" the delivery group's stores;
// - "CS04_03_V01" the withdrawal (PIN MONEY_PIN, within MONEY_TRANSFERABLE), recorded in
//   settle_withdrawals without the PIN;
// - "CS02_02_V01" .. "CS02_09_V01" statistics from per-day, per-hour counts, so that the week and time
//   tabs total the period tab and a grouping by target totals the grouping by date.
// Tables: settle_ledger (the ledger's twelve values), settle_targets (type, code, name, group, balance,
// status).

#include "procs_settlement.h"
#include "procedurekinds.h"
#include "procedureset.h"

#include <QDate>
#include <QDateTime>

#include <algorithm>

namespace {

// Answers the settlement and statistics screens from a few seeded tables and from formulas over
// dates. The set-up at the end of the file fills the tables under the dataset's lock and then
// registers a handler for each procedure code. The ledger and target handlers read those tables,
// while a withdrawal or a recorded transfer changes them and adds its ledger row through
// appendLedger, inside the same lock as the change. The statistics handlers keep no records: they
// turn the request into a StatsRange, walk its days and derive their figures from countAt, which
// gives the same number for the same date and hour.
const QString tLedger = QStringLiteral("settle_ledger");
const QString tTargets = QStringLiteral("settle_targets");
// Columns by position: amount, bank, account, owner, member kind, member code. Rows are added by
// withdraw and the table starts empty at set-up.
const QString tWithdrawals = QStringLiteral("settle_withdrawals");
const QString kSep = QStringLiteral("\u2502");

// Reads a stored amount as a whole number. The fallback stands in for text that does not parse,
// the empty string included; a stored zero is a valid amount and is returned as it is. The callers
// repeat their fallbacks (50000 for the balance, 30000 for the transferable part), so these must
// stay equal or the handlers would disagree about the same money.
qint64 amountValue(const kvts::Dataset &data, const QString &key, qint64 fallback)
{
    bool ok = false;
    const qint64 v = data.value(key).toLongLong(&ok);
    return ok ? v : fallback;
}

// Ledger row: seq, when, category, content, amount, balance, day number, order number, detail code,
// target kind, target code, target name.
kvts::Dataset::Row ledgerRow(qint64 seq, const QDateTime &when, const QString &category, const QString &content,
                             qint64 amount, qint64 balance, const QString &detail, const QString &kind,
                             const QString &code, const QString &name)
{
    // The order here is the table's layout: ledger filters on position 1, whose first ten
    // characters must stay a yyyy-MM-dd date. The day number is the last two digits of the
    // sequence, so 937 gives 37 and 1000 gives 0. The order number is left empty.
    return {QString::number(seq),
            when.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")),
            category,
            content,
            QString::number(amount),
            QString::number(balance),
            QString::number(seq % 100),
            QString(),
            detail,
            kind,
            code,
            name};
}

// Adds one entry stamped with the current time. The amount is signed (negative for money leaving
// the group) and the balance is the one after the movement, worked out by the caller; neither
// MONEY_BALANCE nor a target's balance is changed here. Call it inside the lock that covers the
// change of the balance, so that the entry and the balance agree.
void appendLedger(kvts::Dataset &data, const QString &category, const QString &content, qint64 amount, qint64 balance,
                  const QString &detail, const QString &kind, const QString &code, const QString &name)
{
    const qint64 seq = data.nextNumber(QStringLiteral("SETTLE_LEDGER_SEQ"), 1000);
    data.appendRow(tLedger, ledgerRow(seq, QDateTime::currentDateTime(), category, content, amount, balance, detail,
                                      kind, code, name));
}

// Builds the history backwards from the present balance, so that the newest seeded row shows
// exactly MONEY_BALANCE whatever that value is. It replaces the whole ledger, and it reads the
// balance once, so a balance stored later does not move the seeded rows.
void seedLedger(kvts::Dataset &data)
{
    // Three rows a day for the last 21 days, the balance running up to MONEY_BALANCE now.
    const qint64 now = amountValue(data, QStringLiteral("MONEY_BALANCE"), 50000);
    const QDate today = QDate::currentDate();
    struct Kind
    {
        const char *category, *content, *detail, *kind, *code, *name;
        qint64 amount;
    };
    // One day's three movements in time order, at 09:15, 12:15 and 15:15. Together they raise the
    // balance by 3000 + 5000 - 2000 = 6000 a day.
    const Kind kinds[3] = {{"배달대행료", "배달대행료 정산", "3001", "3", "S000001", "데모가맹점", 3000},
                           {"머니송금", "송금 입금", "1006", "2", "B0002", "데모총판2", 5000},
                           {"배송관리비", "배송관리비 차감", "3002", "4", "W00001", "김배송", -2000}};
    QList<kvts::Dataset::Row> rows;
    qint64 balance = now;
    // The seeded rows count down from 999 to 937 (21 days of three rows), which keeps them below
    // the 1000 at which the ledger's counter is set afterwards.
    qint64 seq = 999;
    for (int day = 0; day < 21; ++day) {
        const QDate d = today.addDays(-day);
        // The last movement of the day comes first because the walk goes back in time. Prepending
        // then turns the list round, so the table ends up oldest first and appendLedger can add
        // newer entries at its end.
        for (int k = 2; k >= 0; --k) {
            const QDateTime when(d, QTime(9 + 3 * k, 15));
            rows.prepend(ledgerRow(seq--, when, QString::fromUtf8(kinds[k].category),
                                   QString::fromUtf8(kinds[k].content), kinds[k].amount, balance,
                                   QString::fromUtf8(kinds[k].detail), QString::fromUtf8(kinds[k].kind),
                                   QString::fromUtf8(kinds[k].code), QString::fromUtf8(kinds[k].name)));
            // A row holds the balance after its movement, so taking the amount off gives the
            // balance of the row before it. With 50000 now, today's 15:15 row of -2000 shows
            // 50000, the 12:15 row of 5000 shows 52000 and the 09:15 row of 3000 shows 47000;
            // yesterday then ends at 44000.
            balance -= kinds[k].amount;
        }
    }
    data.setRows(tLedger, rows);
    data.setValue(QStringLiteral("SETTLE_LEDGER_SEQ"), QStringLiteral("1000"));
}

// The category names and detail codes are the ones the ledger rows of this file carry, so a new
// kind of entry needs its line here as well. Category 2 has two detail codes: 1005 is written for
// a transfer going out, 1006 stands on the seeded incoming one.
kvts::Reply categories(const kvts::Request &, kvts::Dataset &)
{
    QJsonObject payload = kvts::result(QStringLiteral("1"));
    payload.insert(QStringLiteral("OUT_ROW1"),
                   kvts::objectRows({{QStringLiteral("1"), {}, {}, QStringLiteral("배달대행료")},
                                     {QStringLiteral("2"), {}, {}, QStringLiteral("머니송금")},
                                     {QStringLiteral("3"), {}, {}, QStringLiteral("배송관리비")},
                                     {QStringLiteral("4"), {}, {}, QStringLiteral("출금")}}));
    payload.insert(QStringLiteral("OUT_ROW2"), kvts::objectRows({{QStringLiteral("1"), QStringLiteral("3001")},
                                                                 {QStringLiteral("2"), QStringLiteral("1005")},
                                                                 {QStringLiteral("2"), QStringLiteral("1006")},
                                                                 {QStringLiteral("3"), QStringLiteral("3002")},
                                                                 {QStringLiteral("4"), QStringLiteral("2001")}}));
    return kvts::Reply::pages({payload});
}

kvts::Reply ledger(const kvts::Request &req, kvts::Dataset &data)
{
    const QDate from = QDate::fromString(req.value(0), QStringLiteral("yyyyMMdd"));
    const QDate to = QDate::fromString(req.value(1), QStringLiteral("yyyyMMdd"));
    // Both dates must parse, otherwise the reply is an error instead of an empty list. A start
    // after the end is not an error: no row matches and the reply succeeds with no rows.
    if (!from.isValid() || !to.isValid())
        return kvts::Reply::result(QStringLiteral("0"), QStringLiteral("조회기간이 올바르지 않습니다."));
    QList<QStringList> rows;
    // The matching rows are copied out under the lock and the reply is built after it, so the lock
    // is held only for the scan. The 0 at the end only gives the lambda a value to return and is
    // not used.
    data.locked([&] {
        for (const kvts::Dataset::Row &r : data.rows(tLedger)) {
            const QDate d = QDate::fromString(r.value(1).left(10), QStringLiteral("yyyy-MM-dd"));
            // Both ends of the window count, and the time of day plays no part because only the
            // date was cut from the text. A row whose date does not parse is left out, as an
            // invalid date sorts before a valid start.
            if (d >= from && d <= to)
                rows << r;
        }
        return 0;
    });
    QJsonObject payload = kvts::result(QStringLiteral("1"));
    payload.insert(QStringLiteral("OUT_ROW1"), kvts::textRows(rows));
    return kvts::Reply::pages({payload});
}

kvts::Reply itemDetail(const kvts::Request &req, kvts::Dataset &)
{
    const QDate from = QDate::fromString(req.value(2), QStringLiteral("yyyyMMdd"));
    const QDate to = QDate::fromString(req.value(3), QStringLiteral("yyyyMMdd"));
    QList<QStringList> rows;
    // An unreadable start ends the loop before its first pass, so the reply then succeeds with no
    // rows. A window of one day gives one row.
    for (QDate d = from; d.isValid() && d <= to; d = d.addDays(1)) {
        QStringList r{d.toString(QStringLiteral("yyyyMMdd"))};
        // Thirteen made-up amounts follow the date: odd positions are positive, even ones
        // negative, and positions 4, 8 and 12 stay empty. On the 15th, position 1 is 1510,
        // position 2 is -1520 and position 13 is 1630.
        for (int i = 1; i <= 13; ++i)
            r << (i % 4 == 0 ? QString() : QString::number((d.day() * 100 + i * 10) * (i % 2 ? 1 : -1)));
        rows << r;
    }
    QJsonObject payload = kvts::result(QStringLiteral("1"));
    payload.insert(QStringLiteral("OUT_ROW1"), kvts::objectRows(rows));
    return kvts::Reply::pages({payload});
}

// Makes the rows of both the receivables and the unpaid screen, which share most columns but place
// the kind and the name differently. The six candidate rows fall on consecutive days from the
// start date, and nothing is read from the dataset.
kvts::Reply dues(const kvts::Request &req, bool receivables)
{
    // C_1 date, C_2 / C_8 kind, C_3 target code, C_4 amount, C_5 reason, C_6 state, C_7 done at, C_8 / C_9 name.
    const QDate from = QDate::fromString(req.value(2), QStringLiteral("yyyyMMdd"));
    const QString state = req.value(4);
    QList<QStringList> rows;
    for (int i = 0; i < 6; ++i) {
        // Rows 0 and 3 are settled (\"1\") and the other four open (\"0\"). A requested state of
        // \"9\" lets all six through, \"1\" gives two rows and \"0\" four; any other value matches
        // none.
        const QString st = i % 3 == 0 ? QStringLiteral("1") : QStringLiteral("0");
        if (state != QLatin1String("9") && state != st)
            continue;
        // All ten cells exist from the start, so the assignments by position are valid and the
        // cells not set below go out empty.
        QStringList r(10);
        r[1] = from.addDays(i).toString(QStringLiteral("yyyy-MM-dd"));
        r[3] = QStringLiteral("S00000%1").arg(i % 2 + 1);
        r[4] = QString::number(1000 * (i + 1));
        r[5] = receivables ? QStringLiteral("미수 배달대행료") : QStringLiteral("미지불 관리비");
        r[6] = st;
        r[7] = st == QLatin1String("1") ? r[1] + QStringLiteral(" 18:00:00") : QString();
        // Receivables carry the kind as text at 8 and the name at 9. Unpaid rows carry the kind as
        // code 3 at position 2 and the name at 8, which leaves 9 empty.
        if (receivables) {
            r[8] = QStringLiteral("가맹점");
            r[9] = QStringLiteral("데모가맹점%1").arg(i % 2 + 1);
        } else {
            r[2] = QStringLiteral("3");
            r[8] = QStringLiteral("데모가맹점%1").arg(i % 2 + 1);
        }
        rows << r;
    }
    QJsonObject payload = kvts::result(QStringLiteral("1"));
    payload.insert(QStringLiteral("OUT_ROW1"), kvts::objectRows(rows));
    return kvts::Reply::pages({payload});
}

// Copies the targets of one type out under the lock, in table order, and moves them to the reply's
// layout: the type is dropped and an empty cell is put at position 2. An unknown type gives an
// empty list.
QList<QStringList> targetsOf(kvts::Dataset &data, const QString &type)
{
    QList<QStringList> rows;
    data.locked([&] {
        for (const kvts::Dataset::Row &r : data.rows(tTargets)) {
            if (r.value(0) == type) // C_0 code, C_1 name, C_2 -, C_3 group, C_4 balance, C_5 status
                rows << QStringList{r.value(1), r.value(2), QString(), r.value(3), r.value(4), r.value(5)};
        }
        return 0;
    });
    return rows;
}

kvts::Reply targets(const kvts::Request &req, kvts::Dataset &data)
{
    QJsonObject payload = kvts::result(QStringLiteral("1"));
    payload.insert(QStringLiteral("OUT_ROW1"), kvts::objectRows(targetsOf(data, req.value(2))));
    return kvts::Reply::pages({payload});
}

kvts::Reply groupStores(const kvts::Request &, kvts::Dataset &data)
{
    QList<QStringList> rows = targetsOf(data, QStringLiteral("3"));
    // The group is taken to be the first two stores in table order, S000001 and S000002 with the
    // seeded targets. A shorter list is passed on whole.
    rows = rows.mid(0, 2);
    QJsonObject payload = kvts::result(QStringLiteral("1"));
    payload.insert(QStringLiteral("OUT_ROW1"), kvts::objectRows(rows));
    return kvts::Reply::pages({payload});
}

// Checks the amount, then the PIN, then the limit, and changes data only when all three pass. A
// refused request leaves both money values, the withdrawals and the ledger as they were.
kvts::Reply withdraw(const kvts::Request &req, kvts::Dataset &data)
{
    // PIN, amount, bank, account, owner, member kind, member code, "0".
    bool ok = false;
    const qint64 amount = req.value(1).toLongLong(&ok);
    if (!ok || amount <= 0)
        return kvts::Reply::result(QStringLiteral("0"), QStringLiteral("출금 정보가 올바르지 않습니다."));
    // The check of the limit and the four writes share one lock. Otherwise two withdrawals could
    // both read the same transferable amount and together take more than it allows.
    return data.locked([&] {
        if (req.value(0) != data.value(QStringLiteral("MONEY_PIN"), QStringLiteral("1234")))
            return kvts::Reply::result(QStringLiteral("0"), QStringLiteral("PIN번호가 일치하지 않습니다."));
        const qint64 free = amountValue(data, QStringLiteral("MONEY_TRANSFERABLE"), 30000);
        // The limit is the transferable part, not the balance. An amount equal to it is accepted
        // and leaves 0 transferable.
        if (amount > free)
            return kvts::Reply::result(QStringLiteral("0"), QStringLiteral("출금가능금액이 부족합니다."));
        // Both values fall by the same amount, so the part that cannot be withdrawn stays
        // unchanged. Withdrawing 10000 from 50000 with 30000 transferable leaves 40000 and 20000,
        // and the ledger gets -10000 with the balance 40000.
        const qint64 balance = amountValue(data, QStringLiteral("MONEY_BALANCE"), 50000) - amount;
        data.setValue(QStringLiteral("MONEY_TRANSFERABLE"), QString::number(free - amount));
        data.setValue(QStringLiteral("MONEY_BALANCE"), QString::number(balance));
        data.appendRow(tWithdrawals,
                       {QString::number(amount), req.value(2), req.value(3), req.value(4), req.value(5), req.value(6)});
        appendLedger(data, QStringLiteral("출금"), QStringLiteral("머니 출금"), -amount, balance,
                     QStringLiteral("2001"), QString(), QString(), QString());
        return kvts::Reply::result(QStringLiteral("1"), QStringLiteral("출금 요청이 접수되었습니다."));
    });
}

// ---- Statistics ----

int countAt(const QDate &d, int hour)
{
    const int busy = (hour >= 11 && hour <= 13) || (hour >= 17 && hour <= 20) ? 4 : 0;
    return int((d.toJulianDay() * 31 + hour * 17) % 5) + busy;
}

// Sums the same hourly counts weekOrTime spreads over its bands, which is why the totals of the
// tabs agree. The seven busy hours give 28 and the base 46 to 50, so a day has 74 to 78 orders.
int dayCount(const QDate &d)
{
    int n = 0;
    for (int h = 0; h < 24; ++h)
        n += countAt(d, h);
    return n;
}

// The first and last day of a request, both included. With months set, the range covers whole
// months and the callers that group by date label their rows by month.
struct StatsRange
{
    QDate from, to;
    bool months = false;
};

// Kind \"2\" takes yyyyMM texts, other kinds take yyyyMMdd. An unreadable date stays invalid, and
// the day loops of the callers then give no days instead of an error.
StatsRange rangeOf(const QString &kind, const QString &start, const QString &end)
{
    StatsRange r;
    r.months = kind == QLatin1String("2");
    if (r.months) {
        r.from = QDate::fromString(start + QStringLiteral("01"), QStringLiteral("yyyyMMdd"));
        const QDate e = QDate::fromString(end + QStringLiteral("01"), QStringLiteral("yyyyMMdd"));
        // The last day of the end month is found by going to the first of the next month and one
        // day back, which handles month lengths and leap years: 202402 becomes 2024-02-29.
        r.to = e.isValid() ? e.addMonths(1).addDays(-1) : e;
    } else {
        r.from = QDate::fromString(start, QStringLiteral("yyyyMMdd"));
        r.to = QDate::fromString(end, QStringLiteral("yyyyMMdd"));
    }
    return r;
}

// A rate in percent with one decimal, cut (not rounded) like the statistics screen's footers, so that a
// footer over rows of one rate shows that rate.
QString pct(qint64 part, qint64 whole)
{
    if (whole <= 0)
        return QStringLiteral("0");
    // Works in tenths of a percent with whole numbers, so the division cuts: 2 of 3 is 666 tenths
    // and gives 66.6. The part must not be negative, because both the quotient and the remainder
    // would then carry a sign.
    const qint64 tenths = part * 1000 / whole;
    return QStringLiteral("%1.%2").arg(tenths / 10).arg(tenths % 10);
}

kvts::Reply statsReply(const QList<QStringList> &rows)
{
    QJsonObject payload = kvts::result(QStringLiteral("1"));
    payload.insert(QStringLiteral("OUT_ROW1"), kvts::textRows(rows));
    return kvts::Reply::pages({payload});
}

// Share t of `count` split among `targets`: the remainder goes to the first targets, so the shares add up
// to the count and a grouping by target totals what the grouping by date does.
qint64 shareOf(qint64 count, qsizetype t, qsizetype targets)
{
    // Position t counts from 0, and there must be at least one target. A count of 10 among 3 gives
    // 4, 3 and 3.
    return count / targets + (t < count % targets ? 1 : 0);
}

// The names of a head office's branches, or of the one branch asked for.
QStringList statsTargets(const kvts::Dataset &data, const QString &headOffice, const QString &branch)
{
    QStringList names;
    // An empty branch selects by the head office code at position 9, any other value by the
    // branch's own code at position 0. The name at position 1 is returned because it becomes the
    // row label. No match gives an empty list, which the callers treat as grouping by date.
    for (const kvts::Dataset::Row &b : data.rows(QStringLiteral("ref_br")))
        if (branch.isEmpty() ? b.value(9) == headOffice : b.value(0) == branch)
            names << b.value(1);
    return names;
}

// A day's figures on the period tab: payments, fees, my group, shared, shared order done by my group,
// prepaid, cash, cancelled.
QList<qint64> periodDay(qint64 n)
{
    // Each part is rounded down per day, before any summing, so a period's figure can be less than
    // the same fraction of its total. For 76 payments the list is 76, 22800, 53, 15, 7, 15, 25 and
    // 3. The callers address these by position, so the order is fixed.
    return {n, n * 300, n * 7 / 10, n * 2 / 10, n / 10, n / 5, n / 3, n / 20};
}

// The values after ID and user type: see the statistics screen's parameters per tab.
// A head office's statistics by target (grouping "1", value 7): one row per branch of the head office
// (value 2), each day's figures shared among them; otherwise one row per day or month.
kvts::Reply period(const kvts::Request &req, bool branch, const kvts::Dataset &data)
{
    // The head office request has one more value before the kind, which moves the kind and both
    // dates on by one position.
    const StatsRange r =
        branch ? rangeOf(req.value(3), req.value(4), req.value(5)) : rangeOf(req.value(4), req.value(5), req.value(6));
    QStringList targets;
    if (!branch && req.value(7) == QLatin1String("1"))
        targets = statsTargets(data, req.value(2), QString());
    QList<QStringList> rows;
    QMap<QString, QList<qint64>> byLabel;
    // The map sorts by label, so this list keeps the order in which labels first appear: by date,
    // or in the order of the branch table.
    QStringList order;
    for (QDate d = r.from; d.isValid() && d <= r.to; d = d.addDays(1)) {
        const QList<qint64> day = periodDay(dayCount(d));
        // Without targets the inner loop still runs once and adds the whole day to its date or
        // month label. With targets it runs once for each of them and adds that target's share.
        for (qsizetype t = 0; t < std::max<qsizetype>(1, targets.size()); ++t) {
            const QString label = !targets.isEmpty() ? targets.at(t)
                                  : r.months         ? d.toString(QStringLiteral("yyyy-MM"))
                                                     : d.toString(QStringLiteral("yyyy-MM-dd"));
            // A new label starts with zeros for all figures. Days of one month meet under one
            // label, and so would two branches of the same name, whose shares are then added
            // together in one row.
            if (!byLabel.contains(label)) {
                order << label;
                byLabel[label] = QList<qint64>(day.size(), 0);
            }
            QList<qint64> &v = byLabel[label];
            for (qsizetype k = 0; k < day.size(); ++k)
                v[k] += targets.isEmpty() ? day[k] : shareOf(day[k], t, targets.size());
        }
    }
    for (const QString &label : order) {
        const QList<qint64> &v = byLabel[label];
        // Payments that are neither prepaid nor cash. For a day of 76 that is 76 - 15 - 25 = 36,
        // with rates of 19.7, 32.8 and 47.3 percent; they add up to 99.8 because each rate is cut.
        const qint64 card = v[0] - v[5] - v[6];
        // The rates are taken from the summed figures, not averaged over days. Most are shares of
        // the payments, but two have their own whole: shared orders done by my group are set
        // against those plus my group's own (7 of 60 gives 11.6), and cancellations against
        // payments plus cancellations (3 of 79 gives 3.7).
        rows << QStringList{label,
                            QString::number(v[0]),
                            QString::number(v[1]),
                            QString::number(v[2] + v[3]),
                            QString::number(v[2]),
                            pct(v[2], v[0]),
                            QString::number(v[2] * 300),
                            QString::number(v[3]),
                            pct(v[3], v[0]),
                            QString::number(v[3] * 300),
                            QString::number(v[4]),
                            pct(v[4], v[4] + v[2]),
                            QString::number(v[4] * 300),
                            QString::number(v[5]),
                            pct(v[5], v[0]),
                            QString::number(v[6]),
                            pct(v[6], v[0]),
                            QString::number(card),
                            pct(card, v[0]),
                            QString::number(v[7]),
                            pct(v[7], v[7] + v[0])};
    }
    return statsReply(rows);
}

// Spreads the orders of the whole range over 24 hours or 7 weekdays and replies with a single row:
// a label, the total, then a count and a rate for each band. An empty range still gives that row,
// filled with zeros.
kvts::Reply weekOrTime(const kvts::Request &req, bool hours)
{
    // The kind is fixed to \"1\", so these tabs read their dates as days and do not take months.
    const StatsRange r = rangeOf(QStringLiteral("1"), req.value(4), req.value(5));
    const int bands = hours ? 24 : 7;
    QList<qint64> counts(bands, 0);
    qint64 total = 0;
    for (QDate d = r.from; d.isValid() && d <= r.to; d = d.addDays(1)) {
        for (int h = 0; h < 24; ++h) {
            const int n = countAt(d, h);
            total += n;
            // The hour bands start at nine in the morning: hour 9 goes to band 0, hour 0 to band
            // 15 and hour 8 to band 23. The weekday bands start on Sunday, since Qt numbers Monday
            // 1 to Sunday 7 and the remainder turns 7 into 0.
            counts[hours ? (h + 24 - 9) % 24 : d.dayOfWeek() % 7] += n;
        }
    }
    QStringList row{QStringLiteral("데모지사"), QString::number(total)};
    for (int b = 0; b < bands; ++b)
        row << QString::number(counts[b]) << pct(counts[b], total);
    return statsReply({row});
}

// The settlement statistics: position 0 the kind of the row's group ("2" a branch), 1 its label, then
// amounts that follow the day's orders. By target (a head office's grouping "1", value 8): one row per
// branch of the target (value 5: "2" a branch, value 3; otherwise the branches of the head office in
// value 2), each day's orders shared among them; otherwise one row per day or month.
kvts::Reply account(const kvts::Request &req, bool branch, const kvts::Dataset &data)
{
    // In the head office request the kind is value 4 and the dates are values 6 and 7, because
    // value 5 between them holds the type of the target.
    const StatsRange r =
        branch ? rangeOf(req.value(3), req.value(4), req.value(5)) : rangeOf(req.value(4), req.value(6), req.value(7));
    QStringList targets;
    // Only target type \"2\" narrows the list to one branch. If its code is empty, statsTargets
    // falls back to all branches of the head office.
    if (!branch && req.value(8) == QLatin1String("1"))
        targets = statsTargets(data, req.value(2), req.value(5) == QLatin1String("2") ? req.value(3) : QString());
    QMap<QString, qint64> byLabel;
    QStringList order;
    for (QDate d = r.from; d.isValid() && d <= r.to; d = d.addDays(1)) {
        const qint64 n = dayCount(d);
        for (qsizetype t = 0; t < std::max<qsizetype>(1, targets.size()); ++t) {
            const QString label = !targets.isEmpty() ? targets.at(t)
                                  : r.months         ? d.toString(QStringLiteral("yyyy-MM"))
                                                     : d.toString(QStringLiteral("yyyy-MM-dd"));
            // This check must come before the addition below, which creates the map entry
            // (starting from 0) and would make the label look known already.
            if (!byLabel.contains(label))
                order << label;
            byLabel[label] += targets.isEmpty() ? n : shareOf(n, t, targets.size());
        }
    }
    QList<QStringList> rows;
    for (const QString &label : order) {
        QStringList row{QStringLiteral("2"), label};
        // Eighteen amounts are fixed multiples of the label's orders, from 20 to 190 times. A
        // label with 76 orders shows 1520 at position 2 and 14440 at position 19.
        for (int i = 2; i <= 19; ++i)
            row << QString::number(byLabel[label] * (i * 10));
        rows << row;
    }
    return statsReply(rows);
}

// Makes six rows from the day counts alone; the dates and the kind are the only request values
// used.
kvts::Reply riders(const kvts::Request &req, kvts::Dataset &)
{
    const StatsRange r = rangeOf(req.value(3), req.value(4), req.value(5));
    QList<QStringList> rows;
    for (int w = 1; w <= 6; ++w) {
        qint64 n = 0;
        // A rider gets a sixth of the day's orders, rounded down, and all but the sixth rider one
        // more a day. A day of 76 gives 13 to riders 1 to 5 and 12 to the last.
        for (QDate d = r.from; d.isValid() && d <= r.to; d = d.addDays(1))
            n += dayCount(d) / 6 + (w == 6 ? 0 : 1);
        QStringList row(25, QStringLiteral("0"));
        row[0] = QStringLiteral("%1").arg(w, 3, 10, QLatin1Char('0'));
        row[1] = QStringLiteral("W0000%1").arg(w);
        row[2] = QStringLiteral("배송원%1").arg(w);
        row[3] = QString::number(n);
        row[4] = QString::number(n / 2);
        row[5] = QString::number(n / 2 * 3000);
        // The second half is what the first leaves, so an odd count loses nothing: 13 orders split
        // into 6 and 7, worth 18000 and 21000.
        row[8] = QString::number(n - n / 2);
        row[9] = QString::number((n - n / 2) * 3000);
        row[17] = QString::number(w * 1000);
        row[18] = w == 5 ? QStringLiteral("2") : QStringLiteral("1");
        row[22] = QString::number(n * 1850);
        rows << row;
    }
    return statsReply(rows);
}

// Makes five rows with equal order figures, since the store number plays no part in the count. A
// store gets a fifth of each day's orders, rounded down: 15 for a day of 76.
kvts::Reply stores(const kvts::Request &req, kvts::Dataset &)
{
    const StatsRange r = rangeOf(req.value(4), req.value(5), req.value(6));
    QList<QStringList> rows;
    for (int s = 1; s <= 5; ++s) {
        qint64 n = 0;
        for (QDate d = r.from; d.isValid() && d <= r.to; d = d.addDays(1))
            n += dayCount(d) / 5;
        QStringList row(28, QStringLiteral("0"));
        row[0] = QStringLiteral("데모가맹점%1").arg(s);
        row[1] = QString::number(n);
        // Orders at 2 and 3 add up to the count at 1. With 450 orders, 22 go to position 3 and 428
        // stay at 2.
        row[2] = QString::number(n - n / 20);
        row[3] = QString::number(n / 20);
        row[7] = QString::number(n * 18000);
        row[8] = QString::number(n * 9000);
        // Fixed texts that follow from the two amounts before them: 9000 is half of 18000, and
        // 18000 is the amount for one order. Change them together.
        row[9] = QStringLiteral("50.0");
        row[10] = QStringLiteral("18000");
        row[21] = QStringLiteral("S00000%1").arg(s);
        // Store 4 has the state \"2\" here as it has in the seeded targets, so both screens show
        // the same store as different from the others.
        row[23] = s == 4 ? QStringLiteral("2") : QStringLiteral("1");
        row[26] = row[21];
        row[27] = QStringLiteral("123-45-6789%1").arg(s);
        rows << row;
    }
    return statsReply(rows);
}

} // namespace

namespace kvts {

GroupMoney groupMoney(const Dataset &data)
{
    // The three values are read under one lock, so a withdrawal cannot fall between them and pair
    // the old balance with the new transferable amount.
    return data.locked([&data] {
        return GroupMoney{amountValue(data, QStringLiteral("MONEY_BALANCE"), 50000),
                          amountValue(data, QStringLiteral("MONEY_TRANSFERABLE"), 30000),
                          amountValue(data, QStringLiteral("MONEY_DEPOSIT"), 10000)};
    });
}

} // namespace kvts

namespace kvts {

// Adds the amount to the receiver's balance and writes the outgoing ledger entry. The group's own
// MONEY_BALANCE is not touched: the caller passes the balance after the transfer, and it goes into
// the entry as given.
void settleRecordTransfer(Dataset &data, const QString &targetType, const QString &targetCode, qint64 amount,
                          const QString &memo, qint64 balanceAfter)
{
    QString name;
    // Rows are found by code at position 1 and then checked for the type, so that a target of
    // another type with the same code is not credited. If none matches, no balance changes, but
    // the ledger entry is still written, with an empty name.
    data.updateRows(tTargets, 1, targetCode, [&](Dataset::Row &r) {
        if (r.value(0) != targetType)
            return;
        bool ok = false;
        const qint64 had = r.value(4).toLongLong(&ok);
        // A stored balance that does not parse counts as 0, so the receiver then has just the
        // amount.
        r[4] = QString::number((ok ? had : 0) + amount);
        name = r.value(2);
    });
    // The amount is positive for the receiver and negative in the ledger, which shows the group's
    // side. An empty memo is replaced by a standard text so that the entry has a content.
    appendLedger(data, QStringLiteral("머니송금"), memo.isEmpty() ? QStringLiteral("머니 송금") : memo, -amount,
                 balanceAfter, QStringLiteral("1005"), targetType, targetCode, name);
}

} // namespace kvts

// The procedures this file answers, by what they do to the server's records.
KVTS_PROCEDURE_KINDS(settlement, {"CS02_02_V01", kvts::ProcedureKind::Read}, {"CS02_03_V01", kvts::ProcedureKind::Read},
                     {"CS02_04_V01", kvts::ProcedureKind::Read}, {"CS02_05_V01", kvts::ProcedureKind::Read},
                     {"CS02_06_V01", kvts::ProcedureKind::Read}, {"CS02_07_V01", kvts::ProcedureKind::Read},
                     {"CS02_08_V01", kvts::ProcedureKind::Read}, {"CS02_09_V01", kvts::ProcedureKind::Read},
                     {"CS04_01_V05", kvts::ProcedureKind::Read},  // ledger
                     {"CS04_04_V02", kvts::ProcedureKind::Read},  // ledger item detail
                     {"CS04_05_V02", kvts::ProcedureKind::Read},  // ledger categories
                     {"CS06_01_V01", kvts::ProcedureKind::Read},  // stores of a delivery group
                     {"CS06_02_V01", kvts::ProcedureKind::Read},  // transfer targets
                     {"CS06_03_V01", kvts::ProcedureKind::Read},  // unpaid
                     {"CS06_04_V01", kvts::ProcedureKind::Read},  // receivables
                     {"CS04_03_V01", kvts::ProcedureKind::Write}) // withdrawal

KVTS_PROCEDURE_SET(settlement)
{
    kvts::Dataset &data = server.data();
    data.locked([&] {
        // The ledger takes its end point from MONEY_BALANCE at this moment, so a balance other
        // than the default has to be stored before this set-up runs.
        seedLedger(data);
        QList<kvts::Dataset::Row> targets = {
            {QStringLiteral("1"), QStringLiteral("H0001"), QStringLiteral("데모본사"), QStringLiteral("데모본사"),
             QStringLiteral("900000"), QStringLiteral("1")},
            {QStringLiteral("2"), QStringLiteral("B0002"), QStringLiteral("데모총판2"), QStringLiteral("데모본사"),
             QStringLiteral("120000"), QStringLiteral("1")}};
        // The codes S000001 to S000005 and their names match the ones that dues and stores make up
        // on their own, so a change of pattern is needed in all three places. The balances run
        // from 10000 to 50000.
        for (int s = 1; s <= 5; ++s) {
            targets.append({QStringLiteral("3"), QStringLiteral("S00000%1").arg(s),
                            QStringLiteral("데모가맹점%1").arg(s), QStringLiteral("데모지사"),
                            QString::number(10000 * s), s == 4 ? QStringLiteral("2") : QStringLiteral("1")});
        }
        // The codes W00001 to W00006 and the names are those of the rows riders makes up, so a
        // rider is the same on the transfer and statistics screens.
        for (int w = 1; w <= 6; ++w) {
            targets.append({QStringLiteral("4"), QStringLiteral("W0000%1").arg(w), QStringLiteral("배송원%1").arg(w),
                            QStringLiteral("데모지사"), QString::number(5000 * w), QStringLiteral("1")});
        }
        // Both tables are replaced, not extended, so running the set-up on a used dataset drops
        // earlier withdrawals and credited balances.
        data.setRows(tTargets, targets);
        data.setRows(tWithdrawals, {});
        return 0;
    });
    server.addProcedure(QStringLiteral("CS04_05_V02"), QString(), &categories);
    server.addProcedure(QStringLiteral("CS04_01_V05"), QString(), &ledger);
    server.addProcedure(QStringLiteral("CS04_04_V02"), QString(), &itemDetail);
    // The lambda fixes the argument that tells two screens sharing one handler apart: true for
    // receivables here, false for unpaid below. The statistics tabs are registered in the same
    // way.
    server.addProcedure(QStringLiteral("CS06_04_V01"), QString(),
                        [](const kvts::Request &r, kvts::Dataset &) { return dues(r, true); });
    server.addProcedure(QStringLiteral("CS06_03_V01"), QString(),
                        [](const kvts::Request &r, kvts::Dataset &) { return dues(r, false); });
    server.addProcedure(QStringLiteral("CS06_02_V01"), QString(), &targets);
    server.addProcedure(QStringLiteral("CS06_01_V01"), QString(), &groupStores);
    server.addProcedure(QStringLiteral("CS04_03_V01"), QString(), &withdraw);
    // True selects the branch layout of the request values, false the head office layout, in which
    // the later values sit further back. A wrong flag would read a date from the wrong position
    // and give an empty or wrong range.
    server.addProcedure(QStringLiteral("CS02_02_V01"), QString(),
                        [](const kvts::Request &r, kvts::Dataset &d) { return period(r, true, d); });
    server.addProcedure(QStringLiteral("CS02_03_V01"), QString(),
                        [](const kvts::Request &r, kvts::Dataset &d) { return period(r, false, d); });
    server.addProcedure(QStringLiteral("CS02_04_V01"), QString(),
                        [](const kvts::Request &r, kvts::Dataset &) { return weekOrTime(r, false); });
    server.addProcedure(QStringLiteral("CS02_05_V01"), QString(),
                        [](const kvts::Request &r, kvts::Dataset &) { return weekOrTime(r, true); });
    server.addProcedure(QStringLiteral("CS02_06_V01"), QString(),
                        [](const kvts::Request &r, kvts::Dataset &d) { return account(r, true, d); });
    server.addProcedure(QStringLiteral("CS02_07_V01"), QString(),
                        [](const kvts::Request &r, kvts::Dataset &d) { return account(r, false, d); });
    server.addProcedure(QStringLiteral("CS02_08_V01"), QString(), &riders);
    server.addProcedure(QStringLiteral("CS02_09_V01"), QString(), &stores);
}
