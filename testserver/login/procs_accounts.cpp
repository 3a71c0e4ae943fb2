// The operator accounts of the demo organisation, made on first use from its login users with a few more
// of every kind ("5000" the branch master, "5001", "5002", "5004", "7000", "7004"):
//   "CS07_24_V01" the accounts of the user's organisation and kind; values: the user's organisation code
//                 (head office or branch), user type;
//   "CS07_25_V01" one account's record by sequence number;
//   "CS07_26_V01" an ID's duplicate check ("1" when free);
//   "CS07_27_V02" an account saved (a new one when the sequence number is empty), fourteen values.
// Table ppl_accounts: ID, status, seq, password, name, type, phone, registered by, HD, BR, ST, memo, phone
// shown, guidance memo.

#include "procedurekinds.h"
#include "procedureset.h"
#include "procs_login.h"

#include <QJsonArray>

namespace {

// Serves the operator-account procedures from one dataset table that is filled when a handler
// first finds it empty. The handlers run inside data.locked and call ensureAccounts before they
// look at the table, so it does not matter which procedure comes first. Rows are addressed by
// position: column 0 is the ID that must be free for a new account, and column 2 is the sequence
// number by which a record is loaded or changed. Saves write to this table, not to LOGIN_USERS.
const QString tAccounts = QStringLiteral("ppl_accounts");

// Does nothing once the table has a row, so a test that puts in its own accounts first keeps just
// those. Later changes to LOGIN_USERS are not copied over.
void ensureAccounts(kvts::Dataset &data)
{
    if (!data.rows(tAccounts).isEmpty())
        return;
    using namespace kvts::login;
    int seq = 200001;
    QStringList seen;
    for (const kvts::Dataset::Row &u : data.rows(QStringLiteral("LOGIN_USERS"))) {
        // The first row of a repeated ID wins, and the skipped one uses up no sequence number.
        if (seen.contains(u.value(U_ID)))
            continue;
        seen << u.value(U_ID);
        data.appendRow(tAccounts,
                       {u.value(U_ID), QStringLiteral("1"), QString::number(seq++), u.value(U_PW), u.value(U_NM),
                        u.value(U_TYPE), u.value(U_MOBILE), QStringLiteral("system"), u.value(U_HD), u.value(U_BR),
                        u.value(U_ST), QString(), QStringLiteral("N"), QString()});
    }
    struct Seed
    {
        const char *id, *name, *type, *status, *phone;
    };
    // Numbering runs on from the login users: after the four of seedDemo (200001 to 200004),
    // boss01 gets 200005 and hqclerk 200009. Only the names go through fromUtf8, since they are
    // Korean; the other fields are plain ASCII.
    for (const Seed &s : {Seed{"boss01", "지사마스터", "5000", "1", "01020000001"},
                          Seed{"clerk01", "지사직원", "5004", "1", "01020000002"},
                          Seed{"calc01", "정산담당", "5002", "2", "01020000003"},
                          Seed{"hqboss", "본사마스터", "7000", "1", "0212345678"},
                          Seed{"hqclerk", "본사직원", "7004", "1", "01020000005"}})
        data.appendRow(tAccounts,
                       {QString::fromLatin1(s.id), QString::fromLatin1(s.status), QString::number(seq++),
                        QStringLiteral("demo1234!"), QString::fromUtf8(s.name), QString::fromLatin1(s.type),
                        QString::fromLatin1(s.phone), QStringLiteral("system"), demoHeadOffice, demoBranch, QString(),
                        QStringLiteral("메모"), QStringLiteral("Y"), QStringLiteral("평일 09~18시")});
}

kvts::Reply list(const kvts::Request &req, kvts::Dataset &data)
{
    return data.locked([&] {
        ensureAccounts(data);
        const QString code = req.value(0), type = req.value(1);
        QList<QStringList> rows;
        for (const kvts::Dataset::Row &r : data.rows(tAccounts)) {
            // The code may be the account's head office, its branch or its own ID.
            const bool ownOrg = r.value(8) == code || r.value(9) == code || r.value(0) == code;
            // Only the first digit of the type counts: a request with "5001" also lists "5000",
            // "5002" and "5004", but not "7000".
            const bool visible = r.value(5).left(1) == type.left(1) && ownOrg;
            // The password's place stays, but empty, so the columns after it keep their positions.
            // The memo (11) is left out, which moves columns 12 and 13 to positions 11 and 12.
            if (visible)
                rows << QStringList{r.value(0),  r.value(1),  r.value(2), QString(),  r.value(4),
                                    r.value(5),  r.value(6),  r.value(7), r.value(8), r.value(9),
                                    r.value(10), r.value(12), r.value(13)};
        }
        return kvts::pagedRows(kvts::objectRows(rows), 3000);
    });
}

kvts::Reply record(const kvts::Request &req, kvts::Dataset &data)
{
    return data.locked([&] {
        ensureAccounts(data);
        const auto r = data.findRow(tAccounts, 2, req.value(0));
        if (!r)
            return kvts::Reply::result(QStringLiteral("-1"), QStringLiteral("없는 사용자입니다."));
        QJsonObject payload = kvts::result(QStringLiteral("1"));
        // Unlike the list, this sends the row as stored, with the password at position 3 and the
        // memo at 11.
        payload.insert(QStringLiteral("OUT_ROW1"), kvts::objectRows({*r}));
        return kvts::Reply::single(payload);
    });
}

kvts::Reply idCheck(const kvts::Request &req, kvts::Dataset &data)
{
    return data.locked([&] {
        ensureAccounts(data);
        const QString id = req.value(0).trimmed();
        // An ID under four characters after trimming gets the same "0" as one already taken.
        if (id.size() < 4 || data.findRow(tAccounts, 0, id))
            return kvts::Reply::result(QStringLiteral("0"), QStringLiteral("사용할 수 없는 아이디입니다."));
        return kvts::Reply::result(QStringLiteral("1"), QStringLiteral("사용 가능한 아이디입니다."));
    });
}

kvts::Reply save(const kvts::Request &req, kvts::Dataset &data)
{
    return data.locked([&] {
        ensureAccounts(data);
        // Positions 0 to 13 are read below, so a shorter request is turned down before anything
        // changes.
        if (req.values.size() < 14)
            return kvts::Reply::result(QStringLiteral("-1"), QStringLiteral("잘못된 요청입니다."));
        const auto v = [&req](int i) { return req.value(i); };
        const QString seq = v(2);
        if (seq.isEmpty()) {
            if (data.findRow(tAccounts, 0, v(0)))
                return kvts::Reply::result(QStringLiteral("-2"), QStringLiteral("이미 사용중인 아이디입니다."));
            // The request's order differs from the table's: value 7 is the phone (column 6), value
            // 6 who registered it (column 7), value 8 the memo (column 11), and values 9 to 11 the
            // organisation codes (columns 8 to 10).
            data.appendRow(tAccounts,
                           {v(0), v(1), QString::number(data.nextNumber(QStringLiteral("account_seq"), 300001)), v(3),
                            v(4), v(5), v(7), v(6), v(9), v(10), v(11), v(8), v(12), v(13)});
            return kvts::Reply::result(QStringLiteral("1"), QStringLiteral("등록되었습니다."));
        }
        // The ID, the registering user and the organisation codes keep their stored values,
        // whatever the request carries for them.
        const int touched = data.updateRows(tAccounts, 2, seq, [&](kvts::Dataset::Row &r) {
            r[1] = v(1);
            r[3] = v(3);
            r[4] = v(4);
            r[5] = v(5);
            r[6] = v(7);
            r[11] = v(8);
            r[12] = v(12);
            r[13] = v(13);
        });
        if (touched == 0)
            return kvts::Reply::result(QStringLiteral("-1"), QStringLiteral("없는 사용자입니다."));
        return kvts::Reply::result(QStringLiteral("1"), QStringLiteral("수정되었습니다."));
    });
}

} // namespace

// The procedures this file answers, by what they do to the server's records.
KVTS_PROCEDURE_KINDS(accounts, {"CS07_24_V01", kvts::ProcedureKind::Read}, {"CS07_25_V01", kvts::ProcedureKind::Read},
                     {"CS07_26_V01", kvts::ProcedureKind::Read},
                     {"CS07_27_V02", kvts::ProcedureKind::Write}) // operator account save

KVTS_PROCEDURE_SET(accounts)
{
    // A code added here also needs its kind in the list above: isWriteProcedure goes by those
    // declarations and answers false for an undeclared code.
    server.addProcedure(QStringLiteral("CS07_24_V01"), {}, list);
    server.addProcedure(QStringLiteral("CS07_25_V01"), {}, record);
    server.addProcedure(QStringLiteral("CS07_26_V01"), {}, idCheck);
    server.addProcedure(QStringLiteral("CS07_27_V02"), {}, save);
}
