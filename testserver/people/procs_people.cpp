// The people screen's procedures over one generated staff set per branch (riders and store employees of
// the branch's master store), made on first use from the organisation's branches and stores:
//   "CS07_01_V02" the store's staff as "│" rows (kind "E" rows and one row of another store included);
//                 values: store code, "M";
//   "CS07_37_V01" a rider's new grade; answers the rider's new average; values: user, rider, letter, "3";
//   "CS07_02_V01" a month's attendance: persons (OUT_ROW1) and days (OUT_ROW2), with a decimal pay, a
//                 minute that is not a number, a day "00" and a day of an unknown person; values: store,
//                 "M", "yyyymm";
//   "CS07_04_V01" one saved day, kept for the next load; values: user, kind, code, date, minutes, pay, memo;
//   "CS07_03_V01" the riders' performance of a period; values: store, "M", from, to;
//   "CS08_15_V01" a branch's riders; "CS07_36_V02" a rider's states per store; "CS08_14_V01" the riders
//                 that can be restricted at a store; all three over the restriction table WK_RSTR that
//                 "CS07_35_V01" (procs_restriction.cpp) writes.
// Tables: ppl_staff (columns below), ppl_days (kind, code, date, minutes, pay, memo).

#include "procedurekinds.h"
#include "procedureset.h"
#include "procs_deduct.h"
#include "procs_login.h"

#include <QDate>
#include <QJsonArray>

namespace {

const QString tStaff = QStringLiteral("ppl_staff");
const QString tDays = QStringLiteral("ppl_days");
// Read by position here: 0 rider code, 1 store code, 2 state.
const QString tState = QStringLiteral("WK_RSTR");
// Read by position in lastChange(): 1 date, 3 rider code, 4 store code, 5 kind of entry, where "1"
// counts as a warning and "2" as a limit.
const QString tLog = QStringLiteral("WK_RSTR_LOG");

// Column positions of a ppl_staff row, with F_COUNT as its length. The deduction groups read the
// same table by bare number, 2 for the kind and 4 for the code, so moving F_KIND or F_CODE breaks
// the seeding there without a compile error.
enum Staff
{
    F_BR,
    F_ST,
    F_KIND,
    F_ENO,
    F_CODE,
    F_ID,
    F_NAME,
    F_PHONE,
    F_AVG,
    F_STATUS,
    F_MONEY,
    F_WA,
    F_WORKTIME,
    F_HIRE,
    F_PHOTO,
    F_CONTRACT,
    F_CONSENT,
    F_WKGRP,
    F_SAL_TYPE,
    F_TAX_TYPE,
    F_PAY_TYPE,
    F_SAL_AMT,
    F_BANK,
    F_ACCOUNT,
    F_COUNT
};

// Looks the column up by name, so the reference table may order its columns freely; a column that
// does not exist gives an empty text instead of an error.
QString colOf(const kvts::Dataset &data, const QString &table, const QString &name, const kvts::Dataset::Row &r)
{
    const int c = data.column(table, name);
    return c >= 0 ? r.value(c) : QString();
}

// Falls back to the store code itself when the table lacks either column or has no such store, so
// a row still shows something that identifies the store.
QString storeName(const kvts::Dataset &data, const QString &st)
{
    const QString t = QStringLiteral("ref_stores");
    const int code = data.column(t, QStringLiteral("ST_CODE"));
    const int name = data.column(t, QStringLiteral("ST_NAME"));
    if (code >= 0 && name >= 0)
        if (const auto r = data.findRow(t, code, st))
            return r->value(name);
    return st;
}

// Unlike storeName() this counts on fixed positions in ref_br, code first and name second; an
// unknown branch comes back as its code.
QString branchName(const kvts::Dataset &data, const QString &br)
{
    if (const auto r = data.findRow(QStringLiteral("ref_br"), 0, br))
        return r->value(1);
    return br;
}

// Builds one full row, with the running number n deciding how the optional and odd values are
// spread. For n = 3 the employee number is "E003", the average "4.0000", the money "30500", the
// hire date "20240104", the photo empty and the account "100200300003". The row always gets
// F_COUNT columns, which the procedures below rely on when they index it directly.
kvts::Dataset::Row person(const QString &br, const QString &st, const QString &kind, int n, const QString &code,
                          const QString &name, const QString &phone, const QString &status)
{
    kvts::Dataset::Row r(F_COUNT);
    r[F_BR] = br;
    r[F_ST] = st;
    r[F_KIND] = kind;
    r[F_ENO] = QStringLiteral("E%1").arg(n, 3, 10, QLatin1Char('0'));
    r[F_CODE] = code;
    r[F_ID] = code.toLower();
    r[F_NAME] = name;
    r[F_PHONE] = phone;
    // The remainder of n by 5 gives averages from 2.5 to 4.5 in steps of 0.5, written with four
    // decimals; a later grade change stores one decimal instead, so readers meet both forms.
    r[F_AVG] = QString::number(2.5 + (n % 5) * 0.5, 'f', 4);
    r[F_STATUS] = status;
    r[F_MONEY] = QString::number(10000 * n + 500);
    r[F_WA] = QStringLiteral("%1").arg(n % 2 + 1, 4, 10, QLatin1Char('0')); // "0001" 출근, "0002" 퇴근
    // Every third person has four digits here instead of eight, so a reader cannot count on a
    // second time being present.
    r[F_WORKTIME] = n % 3 == 0 ? QStringLiteral("0900") : QStringLiteral("09001800");
    r[F_HIRE] = n % 4 == 0 ? QString() : QStringLiteral("202401%1").arg(n % 28 + 1, 2, 10, QLatin1Char('0'));
    r[F_PHOTO] = n % 2 == 0 ? QStringLiteral("photo_%1.jpg").arg(code) : QString();
    // Every third person carries "x" where the others have "0" or "1", which gives readers a value
    // outside the usual pair.
    r[F_CONTRACT] = n % 3 == 0 ? QStringLiteral("x") : QString::number(n % 2);
    r[F_CONSENT] = QString::number((n + 1) % 2);
    r[F_SAL_TYPE] = QString::number(n % 4 + 1);
    r[F_TAX_TYPE] = QStringLiteral("2");
    r[F_PAY_TYPE] = QStringLiteral("1");
    // The small amount goes with n % 4 == 3, the same people whose F_SAL_TYPE came out as "4"
    // above; the two lines must stay in step.
    r[F_SAL_AMT] = n % 4 == 3 ? QStringLiteral("10000") : QStringLiteral("2480000");
    r[F_BANK] = QStringLiteral("088");
    r[F_ACCOUNT] = QStringLiteral("1002003%1").arg(n, 5, 10, QLatin1Char('0'));
    return r;
}

// The staff of every branch with a master store; the demo branch's riders are the demo riders.
void ensureStaff(kvts::Dataset &data)
{
    // Rows already present are left alone; rebuilding them would undo grade changes and people
    // added by the person editor. As long as the table is empty, each call tries again.
    if (!data.rows(tStaff).isEmpty())
        return;
    const QString ts = QStringLiteral("ref_stores");
    const int code = data.column(ts, QStringLiteral("ST_CODE"));
    const int br = data.column(ts, QStringLiteral("BR_CODE"));
    const int master = data.column(ts, QStringLiteral("BR_MASTER_YN"));
    // Without these three columns no branch can be tied to its master store, so nothing is created
    // and the procedures answer from an empty staff table.
    if (code < 0 || br < 0 || master < 0)
        return;
    QList<kvts::Dataset::Row> staff;
    QStringList done;
    // Runs on across all branches and is never reset, which keeps the generated phone numbers and
    // employee codes distinct between branches.
    int n = 0;
    for (const kvts::Dataset::Row &s : data.rows(ts)) {
        const QString b = s.value(br);
        // Only the first master store of a branch gets staff; a second one marked "Y" for the same
        // branch is passed over through `done`.
        if (s.value(master) != QLatin1String("Y") || done.contains(b))
            continue;
        done << b;
        const QString st = s.value(code);
        const QString tr = QStringLiteral("ref_riders");
        if (b == kvts::login::demoBranch) {
            // These riders keep their code, name and status from ref_riders, so they match the
            // riders known elsewhere in the dataset; the phone loses its dashes to look like the
            // generated ones.
            for (const kvts::Dataset::Row &r : data.rows(tr)) {
                ++n;
                staff << person(b, st, QStringLiteral("W"), n, colOf(data, tr, QStringLiteral("WK_CODE"), r),
                                colOf(data, tr, QStringLiteral("WK_NAME"), r),
                                colOf(data, tr, QStringLiteral("WK_TEL"), r).remove(QLatin1Char('-')),
                                colOf(data, tr, QStringLiteral("DATA_STATUS"), r));
            }
        } else {
            // The branch's place among those handled so far, itself included, so it starts at 1.
            // It goes into the rider code: the third rider of the second branch is "W02003".
            const int bi = int(done.size());
            for (int i = 1; i <= 3; ++i) {
                ++n;
                const QString code =
                    QStringLiteral("W%1%2").arg(bi, 2, 10, QLatin1Char('0')).arg(i, 3, 10, QLatin1Char('0'));
                staff << person(b, st, QStringLiteral("W"), n, code, QStringLiteral("배송원%1-%2").arg(bi).arg(i),
                                QStringLiteral("0107%1").arg(n, 7, 10, QLatin1Char('0')), QStringLiteral("1"));
            }
        }
        // One employee of kind "E" closes each branch and shares the counter: after three riders
        // in the first branch it is n = 4, with the code "E00004" and the employee number "E004".
        ++n;
        staff << person(b, st, QStringLiteral("E"), n, QStringLiteral("E%1").arg(n, 5, 10, QLatin1Char('0')),
                        QStringLiteral("종업원%1").arg(n), QStringLiteral("0108%1").arg(n, 7, 10, QLatin1Char('0')),
                        QStringLiteral("1"));
    }
    data.setRows(tStaff, staff);
}

} // namespace

// The staff set, made on first use; the person editor's procedures read and add to it.
void kvtsEnsurePeopleStaff(kvts::Dataset &data)
{
    // Stands outside the unnamed namespace so that other files can link to it; the deduction
    // groups declare it by hand, so a changed signature has to be changed there as well. They call
    // it before looking for the first rider.
    ensureStaff(data);
}

namespace kvts::people {

namespace {

// The order of the values is the row's layout for the client. The group name is not taken from the
// staff row but asked from the deduction groups, which hold the rider's group as their own record.
// That call locks the dataset again inside the lock riders() already holds, so locked() has to
// allow nesting.
QStringList riderFields(kvts::Dataset &data, const kvts::Dataset::Row &r)
{
    return {r[F_KIND],     r[F_ST],      storeName(data, r[F_ST]),
            r[F_ENO],      r[F_CODE],    r[F_ID],
            r[F_NAME],     r[F_PHONE],   r[F_AVG],
            r[F_STATUS],   r[F_MONEY],   r[F_WA],
            r[F_WORKTIME], r[F_HIRE],    r[F_PHOTO],
            r[F_CONTRACT], r[F_CONSENT], kvts::deduct::riderGroupName(data, r[F_CODE])};
}

kvts::Reply riders(const kvts::Request &req, kvts::Dataset &data)
{
    return data.locked([&] {
        ensureStaff(data);
        const QString st = req.value(0);
        QList<QStringList> rows;
        const QList<kvts::Dataset::Row> staff = data.rows(tStaff);
        for (const kvts::Dataset::Row &r : staff)
            if (r[F_ST] == st)
                rows << riderFields(data, r);
        // The server also sends a rider of another store; the console keeps the store's own.
        if (!rows.isEmpty())
            for (const kvts::Dataset::Row &r : staff)
                if (r[F_ST] != st && r[F_KIND] == QLatin1String("W")) {
                    rows << riderFields(data, r);
                    // One foreign rider is enough, and it is added only when the store has staff
                    // of its own: an unknown store gets an empty list rather than somebody else's
                    // rider.
                    break;
                }
        return kvts::pagedRows(kvts::textRows(rows), 3000);
    });
}

kvts::Reply grade(const kvts::Request &req, kvts::Dataset &data)
{
    return data.locked([&] {
        ensureStaff(data);
        static const QHash<QString, QString> averages = {{QStringLiteral("A"), QStringLiteral("4.6")},
                                                         {QStringLiteral("B"), QStringLiteral("4.2")},
                                                         {QStringLiteral("C"), QStringLiteral("3.7")},
                                                         {QStringLiteral("D"), QStringLiteral("3.2")},
                                                         {QStringLiteral("E"), QStringLiteral("2.5")}};
        const QString avg = averages.value(req.value(2));
        // A letter outside A to E finds no entry and is refused here, before the staff table is
        // touched.
        if (avg.isEmpty())
            return kvts::Reply::result(QStringLiteral("-1"), QStringLiteral("잘못된 등급입니다."));
        // Written into the staff row itself, so the riders list and the performance rows show the
        // new average from the next call on; no matching row means an unknown rider.
        const int touched =
            data.updateRows(tStaff, F_CODE, req.value(1), [&](kvts::Dataset::Row &r) { r[F_AVG] = avg; });
        if (touched == 0)
            return kvts::Reply::result(QStringLiteral("-1"), QStringLiteral("없는 배송원입니다."));
        QJsonObject payload = kvts::result(QStringLiteral("1"), QStringLiteral("변경되었습니다."));
        payload.insert(QStringLiteral("OUT_ROW1"), kvts::textRows({{avg}}));
        return kvts::Reply::single(payload);
    });
}

// Joins a day and a fixed time into one text, such as "2024-02-01 09:00:00".
QString dayStamp(const QDate &date, const char *time)
{
    return date.toString(QStringLiteral("yyyy-MM-dd ")) + QString::fromLatin1(time);
}

// Builds the month in three layers whose order matters: generated days first, then the odd rows,
// and last the saved days, which are laid over whatever already stands for the same kind, code and
// date. Nothing generated is stored, so each call makes the same days again.
kvts::Reply attendance(const kvts::Request &req, kvts::Dataset &data)
{
    return data.locked([&] {
        ensureStaff(data);
        const QString st = req.value(0);
        const QString ym = req.value(2);
        // An unreadable month gives an invalid date; the persons are still listed, but the riders'
        // days are left out further down.
        const QDate first = QDate::fromString(ym + QStringLiteral("01"), QStringLiteral("yyyyMMdd"));
        QList<QStringList> persons, days;
        int i = 0;
        for (const kvts::Dataset::Row &r : data.rows(tStaff)) {
            if (r[F_ST] != st)
                continue;
            persons << QStringList{r[F_KIND],   r[F_BR],       r[F_ST],       r[F_CODE],     r[F_NAME],
                                   r[F_STATUS], r[F_SAL_TYPE], r[F_TAX_TYPE], r[F_PAY_TYPE], r[F_SAL_AMT],
                                   r[F_BANK],   r[F_ACCOUNT],  r[F_NAME],     r[F_PHONE],    r[F_ENO]};
            // Employees appear among the persons but get no generated days; theirs can only come
            // from saveDay().
            if (!first.isValid() || r[F_KIND] != QLatin1String("W"))
                continue;
            ++i;
            for (int d = 1; d <= first.daysInMonth(); ++d) {
                // Gives each rider every third day off, shifted by the rider's place: the first is
                // off on the 2nd, 5th and 8th, the second on the 1st, 4th and 7th. The first
                // rider's days 1 and 4 must stay working days, because the two odd values below
                // are placed on them.
                if ((d + i) % 3 == 0)
                    continue;
                const QDate date(first.year(), first.month(), d);
                // Positions matter to the merge further down: 0 to 2 identify the day, 7 is the
                // minute count that a save replaces, 8 the pay and 9 the memo. The 540 at position
                // 6 is the full span from 09:00 to 18:00, and the 480 after it is 60 less.
                QStringList day{r[F_KIND],
                                r[F_CODE],
                                date.toString(QStringLiteral("yyyyMMdd")),
                                QString(),
                                dayStamp(date, "09:00:00"),
                                dayStamp(date, "18:00:00"),
                                QStringLiteral("540"),
                                QStringLiteral("480"),
                                QStringLiteral("80000"),
                                QString()};
                if (i == 1 && d == 1)
                    day[8] = QStringLiteral("12000.7"); // a pay with a fraction
                if (i == 1 && d == 4)
                    day[6] = QStringLiteral("x"); // a minute count that is not a number
                days << day;
            }
            if (i == 1) // a day "00": no day of any month
                days << QStringList{r[F_KIND],
                                    r[F_CODE],
                                    ym + QStringLiteral("00"),
                                    QString(),
                                    QString(),
                                    QString(),
                                    QStringLiteral("60"),
                                    QStringLiteral("60"),
                                    QStringLiteral("1000"),
                                    QString()};
        }
        if (!persons.isEmpty())
            days << QStringList{QStringLiteral("W"),
                                QStringLiteral("W99999"),
                                ym + QStringLiteral("05"),
                                QString(),
                                QString(),
                                QString(),
                                QStringLiteral("30"),
                                QStringLiteral("30"),
                                QStringLiteral("500"),
                                QString()};
        // Saved days replace the generated ones.
        for (const kvts::Dataset::Row &s : data.rows(tDays)) {
            // Dates are yyyymmdd text, so the month is a plain prefix: "20240205" belongs to
            // "202402".
            if (!s.value(2).startsWith(ym))
                continue;
            bool replaced = false;
            for (QStringList &day : days)
                if (day[0] == s.value(0) && day[1] == s.value(1) && day[2] == s.value(2)) {
                    // Only minutes, pay and memo are overwritten; the generated times and the
                    // count at position 6 stay as they were.
                    day[7] = s.value(3);
                    day[8] = s.value(4);
                    day[9] = s.value(5);
                    replaced = true;
                }
            // A saved day without a generated counterpart, such as one on a rider's day off or one
            // of an employee, is added with empty times.
            if (!replaced)
                days << QStringList{s.value(0), s.value(1), s.value(2), QString(),  QString(),
                                    QString(),  QString(),  s.value(3), s.value(4), s.value(5)};
        }
        // Two lists have to travel in one answer, so the payload is put together by hand instead
        // of through pagedRows().
        QJsonObject payload = kvts::result(QStringLiteral("1"));
        payload.insert(QStringLiteral("OUT_ROW1"), kvts::objectRows(persons));
        payload.insert(QStringLiteral("OUT_ROW2"), kvts::objectRows(days));
        return kvts::Reply::single(payload);
    });
}

kvts::Reply saveDay(const kvts::Request &req, kvts::Dataset &data)
{
    return data.locked([&] {
        const QString kind = req.value(1), code = req.value(2), date = req.value(3);
        // The date must exist in the calendar, so the "00" day that attendance() sends out cannot
        // be saved back: "20240200" is refused.
        if (code.isEmpty() || !QDate::fromString(date, QStringLiteral("yyyyMMdd")).isValid())
            return kvts::Reply::result(QStringLiteral("-1"), QStringLiteral("잘못된 근무일자입니다."));
        QList<kvts::Dataset::Row> rows = data.rows(tDays);
        // Kind, code and date together form the key. Dropping the earlier record before the append
        // keeps one row a day, so saving the same day again replaces it.
        rows.removeIf([&](const kvts::Dataset::Row &r) {
            return r.value(0) == kind && r.value(1) == code && r.value(2) == date;
        });
        // The column order is what attendance() reads back: key in 0 to 2, then minutes, pay and
        // memo.
        rows.append({kind, code, date, req.value(4), req.value(5), req.value(6)});
        data.setRows(tDays, rows);
        return kvts::Reply::result(QStringLiteral("1"), QStringLiteral("저장되었습니다."));
    });
}

// Only the store code is read from the request, so the figures are the same for any period. They
// follow from n, the rider's place within the store: the second rider gets 42, 822000 and 125100
// in the columns built from it.
kvts::Reply performance(const kvts::Request &req, kvts::Dataset &data)
{
    return data.locked([&] {
        ensureStaff(data);
        QList<QStringList> rows;
        int n = 0;
        for (const kvts::Dataset::Row &r : data.rows(tStaff)) {
            if (r[F_ST] != req.value(0) || r[F_KIND] != QLatin1String("W"))
                continue;
            ++n;
            rows << QStringList{r[F_CODE],
                                r[F_NAME],
                                r[F_ENO],
                                r[F_PHONE],
                                r[F_STATUS],
                                QString::number(40 + n),
                                QString::number(820000 + n * 1000),
                                QString::number(10),
                                QStringLiteral("150000.4"),
                                QString::number(30),
                                QStringLiteral("600000"),
                                QString::number(n % 3),
                                QStringLiteral("5000"),
                                QStringLiteral("130000"),
                                QStringLiteral("6500"),
                                QString::number(125000 + n * 50),
                                QString::number(n),
                                QStringLiteral("3000"),
                                QStringLiteral("150"),
                                QStringLiteral("0"),
                                r[F_AVG]};
        }
        QJsonObject payload = kvts::result(QStringLiteral("1"));
        payload.insert(QStringLiteral("OUT_ROW1"), kvts::objectRows(rows));
        return kvts::Reply::single(payload);
    });
}

// The first row for this rider and store decides; without one the state is "0", so a rider who was
// never restricted needs no record.
QString stateOf(const kvts::Dataset &data, const QString &wk, const QString &st)
{
    for (const kvts::Dataset::Row &r : data.findRows(tState, 0, wk))
        if (r.value(1) == st)
            return r.value(2);
    return QStringLiteral("0");
}

// Adds to the caller's counters rather than setting them, so both must start at zero and neither
// pointer may be null. The log is scanned in table order and the last matching row supplies the
// date, which makes the result depend on entries being appended in time order.
QString lastChange(const kvts::Dataset &data, const QString &wk, const QString &st, int *warns, int *limits)
{
    QString date;
    for (const kvts::Dataset::Row &r : data.rows(tLog))
        if (r.value(3) == wk && r.value(4) == st) {
            date = r.value(1);
            *warns += r.value(5) == QLatin1String("1");
            *limits += r.value(5) == QLatin1String("2");
        }
    // Still empty when the log holds nothing for this rider and store.
    return date;
}

// Selects by branch and not by store. The delivery group is the same fixed "G01" for everyone, as
// in regRiders(), so the two lists agree on it.
kvts::Reply branchRiders(const kvts::Request &req, kvts::Dataset &data)
{
    return data.locked([&] {
        ensureStaff(data);
        QList<QStringList> rows;
        for (const kvts::Dataset::Row &r : data.rows(tStaff))
            if (r[F_BR] == req.value(0) && r[F_KIND] == QLatin1String("W"))
                rows << QStringList{r[F_CODE],
                                    r[F_NAME],
                                    QStringLiteral("G01"),
                                    r[F_BR],
                                    branchName(data, r[F_BR]),
                                    QStringLiteral("기본배송그룹")};
        return kvts::pagedRows(kvts::textRows(rows), 3000);
    });
}

// Goes by the restriction table alone and gives one row for each store with a state for the rider.
// Staff is not needed, hence no ensureStaff(); a rider without records gets an empty list, not an
// error.
kvts::Reply riderLimits(const kvts::Request &req, kvts::Dataset &data)
{
    return data.locked([&] {
        const QString wk = req.value(0);
        QList<QStringList> rows;
        for (const kvts::Dataset::Row &r : data.findRows(tState, 0, wk)) {
            // Fresh for each store, because lastChange() only adds to them; declared outside the
            // loop they would carry over from one store to the next.
            int warns = 0, limits = 0;
            const QString date = lastChange(data, wk, r.value(1), &warns, &limits);
            rows << QStringList{wk,
                                r.value(1),
                                r.value(2),
                                QString::number(warns),
                                QString::number(limits),
                                date,
                                storeName(data, r.value(1))};
        }
        QJsonObject payload = kvts::result(QStringLiteral("1"));
        payload.insert(QStringLiteral("OUT_ROW1"), kvts::objectRows(rows));
        return kvts::Reply::single(payload);
    });
}

// Goes from the store to its branch and offers that branch's riders, since the staff rows carry
// the master store's code and a search by F_ST would find nobody for the branch's other stores.
kvts::Reply regRiders(const kvts::Request &req, kvts::Dataset &data)
{
    return data.locked([&] {
        ensureStaff(data);
        const QString st = req.value(0);
        const QString text = req.value(3);
        const int brCol = data.column(QStringLiteral("ref_stores"), QStringLiteral("BR_CODE"));
        QString br;
        // Takes the store code to be column 0 of ref_stores. An unknown store leaves the branch
        // empty, and then only staff with an empty branch could match.
        if (const auto s = data.findRow(QStringLiteral("ref_stores"), 0, st); s && brCol >= 0)
            br = s->value(brCol);
        QList<QStringList> rows;
        for (const kvts::Dataset::Row &r : data.rows(tStaff)) {
            if (r[F_BR] != br || r[F_KIND] != QLatin1String("W"))
                continue;
            // Search kind "1" wants the exact rider code; any other kind looks for the text inside
            // the name, where an empty text matches every rider of the branch.
            const bool match = req.value(2) == QLatin1String("1") ? r[F_CODE] == text : r[F_NAME].contains(text);
            if (!match)
                continue;
            // Needed only because lastChange() asks for counters; this list sends the state and
            // the date, not the counts.
            int warns = 0, limits = 0;
            rows << QStringList{branchName(data, br),
                                br,
                                QStringLiteral("기본배송그룹"),
                                QStringLiteral("G01"),
                                r[F_NAME],
                                r[F_CODE],
                                stateOf(data, r[F_CODE], st),
                                lastChange(data, r[F_CODE], st, &warns, &limits)};
        }
        return kvts::pagedRows(kvts::textRows(rows), 3000);
    });
}

} // namespace

// The procedures this file answers, by what they do to the server's records.
KVTS_PROCEDURE_KINDS(people, {"CS07_01_V02", kvts::ProcedureKind::Read}, {"CS07_02_V01", kvts::ProcedureKind::Read},
                     {"CS07_03_V01", kvts::ProcedureKind::Read}, {"CS07_36_V02", kvts::ProcedureKind::Read},
                     {"CS08_14_V01", kvts::ProcedureKind::Read}, {"CS08_15_V01", kvts::ProcedureKind::Read},
                     {"CS07_04_V01", kvts::ProcedureKind::Write}, // attendance day
                     {"CS07_37_V01", kvts::ProcedureKind::Write}) // rider grade change

KVTS_PROCEDURE_SET(people)
{
    // The same eight names stand in the kinds list above, so a procedure added, renamed or removed
    // here has to be changed there too.
    server.addProcedure(QStringLiteral("CS07_01_V02"), QString(), &riders);
    server.addProcedure(QStringLiteral("CS07_37_V01"), QString(), &grade);
    server.addProcedure(QStringLiteral("CS07_02_V01"), QString(), &attendance);
    server.addProcedure(QStringLiteral("CS07_04_V01"), QString(), &saveDay);
    server.addProcedure(QStringLiteral("CS07_03_V01"), QString(), &performance);
    server.addProcedure(QStringLiteral("CS08_15_V01"), QString(), &branchRiders);
    server.addProcedure(QStringLiteral("CS07_36_V02"), QString(), &riderLimits);
    server.addProcedure(QStringLiteral("CS08_14_V01"), QString(), &regRiders);
}

} // namespace kvts::people
