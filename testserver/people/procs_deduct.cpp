// The riders' deduction groups and rules, the rating and cash histories and the detailed performance:
//   "CS07_28_V01" a store's groups (mode "0") or one group's record (mode = its number); values: store, mode;
//   "CS07_29_V01" a group saved (a new one when its number is empty); values: store, user, number, status,
//                 name, setting type;
//   "CS07_30_V01" a group's rules (mode "0") or one rule's record; values: group, mode;
//   "CS07_31_V01" a rule saved; values: number, user, status, group, kind, count from, to, fee from, to,
//                 charge kind, charge;
//   "CS07_32_V01" riders put into a group (CMM1, three values a row: rider, user, group; "0" takes the
//                 rider out of every group), which the riders list ("CS07_01_V02") then names;
//   "CS07_23_V01" a rider's ratings, fifty a page by page number; W00001 has exactly 50, the others 7;
//   "CS07_22_V01" a rider's cash rows after a serial number; W00002 has 120, W00003 one row whose serial
//                 is not a number;
//   "CS07_05_V02" a rider's or a store's orders of a window, two on every day; the dataset value
//                 "DETAIL_REFUSE_DATE" (yyyymmdd) refuses the window that holds that day.
// Every store offers the same seeded groups besides its own: 11 "건수별 차감" (by count), 12 "대행료별 차감"
// (by fee, a rate rule among them) and 13 "정지된 그룹" (stopped), each with its rules; the person editor's
// group picker reads the same set.

#include "procs_deduct.h"

#include "procedurekinds.h"
#include "procedureset.h"

#include <QDate>
#include <QJsonArray>

void kvtsEnsurePeopleStaff(kvts::Dataset &data);

namespace {

const QString tGroups = QStringLiteral("ppl_wkgrp"); // no, name, date, user, status, type, riders, store
const QString tRules =
    QStringLiteral("ppl_wkgrp_rule"); // no, kind, cf, ct, ff, ft, ck, charge, date, user, x, grp, status
const QString tAssign = QStringLiteral("ppl_wkgrp_assign"); // rider, group
const QString kStamp = QStringLiteral("2024-01-02 10:00:00");

QString nextNo(kvts::Dataset &data, const QString &key, qint64 start)
{
    return QString::number(data.nextNumber(key, start));
}

// The groups every store offers (store column empty), seeded once: a count group, a fee group and a stopped
// one, numbered below the groups a store adds later; the first rider of the staff set sits in the stopped one.
void ensureGroups(kvts::Dataset &data)
{
    if (data.hasValue(QStringLiteral("wkgrp/seeded")))
        return;
    data.setValue(QStringLiteral("wkgrp/seeded"), QStringLiteral("1"));
    kvtsEnsurePeopleStaff(data);
    for (const kvts::Dataset::Row &r : data.rows(QStringLiteral("ppl_staff")))
        if (r.value(2) == QLatin1String("W")) {
            data.appendRow(tAssign, {r.value(4), QStringLiteral("13")});
            break;
        }
    struct Group
    {
        const char *no, *name, *status, *type;
    };
    for (const Group &g : {Group{"11", "건수별 차감", "1", "1"}, Group{"12", "대행료별 차감", "1", "3"},
                           Group{"13", "정지된 그룹", "2", "1"}})
        data.appendRow(tGroups,
                       {QString::fromLatin1(g.no), QString::fromUtf8(g.name), kStamp, QStringLiteral("admin"),
                        QString::fromLatin1(g.status), QString::fromLatin1(g.type), QStringLiteral("0"), QString()});
    struct Rule
    {
        const char *grp, *no, *kind, *cf, *ct, *ff, *ft, *ck, *charge;
    };
    for (const Rule &r : {Rule{"11", "1", "1", "1", "30", "0", "0", "1", "300"},
                          Rule{"11", "2", "2", "31", "999", "0", "0", "1", "200"},
                          Rule{"12", "3", "1", "0", "0", "3000", "4999", "1", "500"},
                          Rule{"12", "4", "3", "0", "0", "5000", "99999", "2", "3"},
                          Rule{"13", "5", "1", "1", "99", "0", "0", "1", "100"}})
        data.appendRow(tRules, {QString::fromLatin1(r.no), QString::fromLatin1(r.kind), QString::fromLatin1(r.cf),
                                QString::fromLatin1(r.ct), QString::fromLatin1(r.ff), QString::fromLatin1(r.ft),
                                QString::fromLatin1(r.ck), QString::fromLatin1(r.charge), kStamp,
                                QStringLiteral("admin"), QString(), QString::fromLatin1(r.grp), QStringLiteral("1")});
}

QList<kvts::Dataset::Row> storeGroups(const kvts::Dataset &data, const QString &st)
{
    QList<kvts::Dataset::Row> rows;
    for (const kvts::Dataset::Row &r : data.rows(tGroups))
        if (r.value(7).isEmpty() || r.value(7) == st)
            rows << r;
    return rows;
}

int riderCount(const kvts::Dataset &data, const QString &grpNo)
{
    return int(data.findRows(tAssign, 1, grpNo).size());
}

kvts::Reply groups(const kvts::Request &req, kvts::Dataset &data)
{
    return data.locked([&] {
        const QString st = req.value(0), mode = req.value(1);
        ensureGroups(data);
        QList<QStringList> rows;
        for (kvts::Dataset::Row r : storeGroups(data, st)) {
            if (mode != QLatin1String("0") && r.value(0) != mode)
                continue;
            r[6] = QString::number(riderCount(data, r.value(0)));
            rows << r.mid(0, 7);
        }
        return kvts::pagedRows(kvts::objectRows(rows), 3000);
    });
}

kvts::Reply saveGroup(const kvts::Request &req, kvts::Dataset &data)
{
    return data.locked([&] {
        const QString st = req.value(0), user = req.value(1), no = req.value(2), status = req.value(3);
        const QString name = req.value(4).trimmed(), type = req.value(5);
        if (name.isEmpty() || (type != QLatin1String("1") && type != QLatin1String("3")))
            return kvts::Reply::result(QStringLiteral("-1"), QStringLiteral("잘못된 차감그룹입니다."));
        const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        ensureGroups(data);
        if (no.isEmpty()) {
            data.appendRow(tGroups, {nextNo(data, QStringLiteral("wkgrp_no"), 101), name, now, user, status, type,
                                     QStringLiteral("0"), st});
        } else if (data.updateRows(tGroups, 0, no, [&](kvts::Dataset::Row &r) {
                       r[1] = name;
                       r[2] = now;
                       r[3] = user;
                       r[4] = status;
                   }) == 0) {
            return kvts::Reply::result(QStringLiteral("-1"), QStringLiteral("없는 차감그룹입니다."));
        }
        return kvts::Reply::result(QStringLiteral("1"), QStringLiteral("저장되었습니다."));
    });
}

kvts::Reply rules(const kvts::Request &req, kvts::Dataset &data)
{
    return data.locked([&] {
        const QString grp = req.value(0), mode = req.value(1);
        ensureGroups(data);
        QList<QStringList> rows;
        for (const kvts::Dataset::Row &r : data.findRows(tRules, 11, grp)) {
            if (r.value(12) == QLatin1String("0") || (mode != QLatin1String("0") && r.value(0) != mode))
                continue;
            rows << r.mid(0, 11);
        }
        return kvts::pagedRows(kvts::objectRows(rows), 3000);
    });
}

kvts::Reply saveRule(const kvts::Request &req, kvts::Dataset &data)
{
    return data.locked([&] {
        const QString no = req.value(0), grp = req.value(3);
        ensureGroups(data);
        if (!data.findRow(tGroups, 0, grp))
            return kvts::Reply::result(QStringLiteral("-1"), QStringLiteral("없는 차감그룹입니다."));
        const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        kvts::Dataset::Row row{no.isEmpty() ? nextNo(data, QStringLiteral("wkgrp_rule_no"), 1001) : no,
                               req.value(4),
                               req.value(5),
                               req.value(6),
                               req.value(7),
                               req.value(8),
                               req.value(9),
                               req.value(10),
                               now,
                               req.value(1),
                               QString(),
                               grp,
                               req.value(2)};
        if (no.isEmpty())
            data.appendRow(tRules, row);
        else if (data.updateRows(tRules, 0, no, [&](kvts::Dataset::Row &r) { r = row; }) == 0)
            return kvts::Reply::result(QStringLiteral("-1"), QStringLiteral("없는 세부설정입니다."));
        return kvts::Reply::result(QStringLiteral("1"), QStringLiteral("저장되었습니다."));
    });
}

kvts::Reply assign(const kvts::Request &req, kvts::Dataset &data)
{
    return data.locked([&] {
        if (req.values.isEmpty() || req.values.size() % 3 != 0)
            return kvts::Reply::result(QStringLiteral("-1"), QStringLiteral("잘못된 요청입니다."));
        ensureGroups(data);
        for (qsizetype i = 2; i < req.values.size(); i += 3) {
            const QString grp = req.values.at(i);
            if (grp != QLatin1String("0") && !data.findRow(tGroups, 0, grp))
                return kvts::Reply::result(QStringLiteral("-1"), QStringLiteral("없는 차감그룹입니다."));
        }
        for (qsizetype i = 0; i + 2 < req.values.size(); i += 3)
            kvts::deduct::setRiderGroup(data, req.values.at(i), req.values.at(i + 2));
        return kvts::Reply::result(QStringLiteral("1"), QStringLiteral("처리되었습니다."));
    });
}

QDate dateOf(const QString &text)
{
    return QDate::fromString(text, QStringLiteral("yyyyMMdd"));
}

kvts::Reply ratings(const kvts::Request &req, kvts::Dataset &)
{
    const int pageNo = req.value(0).toInt(), size = req.value(1).toInt();
    const QDate to = dateOf(req.value(3));
    const QString wk = req.value(4);
    const int total = wk == QLatin1String("W00001") ? 50 : 7;
    QList<QStringList> rows;
    for (int i = (pageNo - 1) * size; pageNo >= 1 && size > 0 && i < total && i < pageNo * size; ++i)
        rows << QStringList{to.addDays(-(i % 7)).toString(QStringLiteral("yyyy-MM-dd ")) +
                                QStringLiteral("%1:00").arg(10 + i % 12),
                            QStringLiteral("데모가게%1").arg(i % 5 + 1),
                            QStringLiteral("S%1").arg(i % 5 + 1, 6, 10, QLatin1Char('0')), QString::number(i % 5 + 1)};
    return kvts::pagedRows(kvts::objectRows(rows), 3000);
}

kvts::Reply cash(const kvts::Request &req, kvts::Dataset &)
{
    const qint64 after = req.value(0).toLongLong();
    const int size = req.value(1).toInt();
    const QDate to = dateOf(req.value(3));
    const QString wk = req.value(4);
    const int total = wk == QLatin1String("W00002") ? 120 : 5;
    QList<QStringList> rows;
    qint64 balance = 100000;
    for (int i = 1; i <= total && rows.size() < size; ++i) {
        balance += i % 2 ? 3000 : -2500;
        if (i <= after)
            continue;
        const bool odd = wk == QLatin1String("W00003") && i == 3; // a serial that is not a number
        rows << QStringList{odd ? QStringLiteral("X%1").arg(i) : QString::number(i),
                            to.toString(QStringLiteral("yyyy-MM-dd ")) + QStringLiteral("12:00"),
                            i % 2 ? QStringLiteral("충전") : QStringLiteral("차감"),
                            QStringLiteral("데모 %1").arg(i),
                            QString::number(i % 2 ? 3000 : -2500),
                            QString::number(balance),
                            QString::number(i)};
    }
    return kvts::pagedRows(kvts::objectRows(rows), 3000);
}

kvts::Reply detail(const kvts::Request &req, kvts::Dataset &data)
{
    const QString code = req.value(0), type = req.value(1);
    const QDate from = dateOf(req.value(2)), to = dateOf(req.value(3));
    if (!from.isValid() || !to.isValid())
        return kvts::Reply::result(QStringLiteral("-1"), QStringLiteral("잘못된 기간입니다."));
    const QDate refused = dateOf(data.value(QStringLiteral("DETAIL_REFUSE_DATE")));
    if (refused.isValid() && refused >= from && refused <= to)
        return kvts::Reply::result(QStringLiteral("-9"), QStringLiteral("조회할 수 없는 기간입니다."));
    QList<QStringList> rows;
    int n = 0;
    for (QDate d = from; d <= to; d = d.addDays(1))
        for (int k = 0; k < 2; ++k) {
            ++n;
            const int gross = 3000 + 500 * (n % 4);
            const int net = k ? gross + 500 : gross - 700; // an income above the fee makes the fee negative
            rows << QStringList{d.toString(QStringLiteral("yyyy-MM-dd ")) +
                                    (k ? QStringLiteral("19:30") : QStringLiteral("11:15")),
                                d.toString(QStringLiteral("yyMMdd")) + QString::number(k),
                                QStringLiteral("데모지사"),
                                QString(),
                                type == QLatin1String("1") ? code : QStringLiteral("데모가게%1").arg(n % 3 + 1),
                                QString(),
                                type == QLatin1String("2") ? code : QStringLiteral("데모기사"),
                                QStringLiteral("01055551234"),
                                n % 5 ? QStringLiteral("N") : QStringLiteral("Y"),
                                QString::number(800 + 250 * (n % 7)),
                                QString::number(gross),
                                QString(),
                                QString::number(net),
                                QStringLiteral("수주지사")};
        }
    return kvts::pagedRows(kvts::objectRows(rows), 3000);
}

} // namespace

namespace kvts::deduct {

QString riderGroupNo(Dataset &data, const QString &wkCode)
{
    return data.locked([&] {
        ensureGroups(data);
        const auto a = data.findRow(tAssign, 0, wkCode);
        return a ? a->value(1) : QStringLiteral("0");
    });
}

QString riderGroupName(Dataset &data, const QString &wkCode)
{
    return data.locked([&] {
        const auto g = data.findRow(tGroups, 0, riderGroupNo(data, wkCode));
        return g ? g->value(1) : QString();
    });
}

bool setRiderGroup(Dataset &data, const QString &wkCode, const QString &groupNo)
{
    return data.locked([&] {
        ensureGroups(data);
        const bool none = groupNo.isEmpty() || groupNo == QLatin1String("0");
        if (!none && !data.findRow(tGroups, 0, groupNo))
            return false;
        data.removeRows(tAssign, 0, wkCode);
        if (!none)
            data.appendRow(tAssign, {wkCode, groupNo});
        return true;
    });
}

} // namespace kvts::deduct

// The procedures this file answers, by what they do to the server's records.
KVTS_PROCEDURE_KINDS(deduct, {"CS07_05_V02", kvts::ProcedureKind::Read}, {"CS07_22_V01", kvts::ProcedureKind::Read},
                     {"CS07_23_V01", kvts::ProcedureKind::Read}, {"CS07_28_V01", kvts::ProcedureKind::Read},
                     {"CS07_30_V01", kvts::ProcedureKind::Read},
                     {"CS07_29_V01", kvts::ProcedureKind::Write}, // deduction group save
                     {"CS07_31_V01", kvts::ProcedureKind::Write}, // deduction rule save
                     {"CS07_32_V01", kvts::ProcedureKind::Write}) // riders of a deduction group

KVTS_PROCEDURE_SET(deduct)
{
    server.addProcedure(QStringLiteral("CS07_28_V01"), {}, groups);
    server.addProcedure(QStringLiteral("CS07_29_V01"), {}, saveGroup);
    server.addProcedure(QStringLiteral("CS07_30_V01"), {}, rules);
    server.addProcedure(QStringLiteral("CS07_31_V01"), {}, saveRule);
    server.addProcedure(QStringLiteral("CS07_32_V01"), {}, assign);
    server.addProcedure(QStringLiteral("CS07_23_V01"), {}, ratings);
    server.addProcedure(QStringLiteral("CS07_22_V01"), {}, cash);
    server.addProcedure(QStringLiteral("CS07_05_V02"), {}, detail);
}
