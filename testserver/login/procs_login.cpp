// Login, password change and SMS verification procedures with a small demo organisation: one
// affiliated head office, one branch and four branch users.
//
//   demo       / demo1234!  branch user, grade 1: logs straight in
//   demopw     / demo1234!  the login answers "23": the password must change (or be postponed)
//   demophone  / demo1234!  the login asks for phone verification
//   demopc     / demo1234!  the login asks for this PC's registration
//
// The account-search page answers on the HTTP side at /member/user_sch.php; its "닫기" link raises the
// dialog "close", which closes the console's search window.
//
// Every SMS code the server "sends" is 12345. The login tables live in the dataset, so a test can read
// them or seed its own users with loginUserRow().

#include "procs_login.h"

#include "procedurekinds.h"
#include "procedureset.h"
#include "procs_settlement.h"

#include <QDateTime>
#include <QTimeZone>

namespace kvts::login {

namespace {

const QString tUsers = QStringLiteral("LOGIN_USERS");
const QString tAuth = QStringLiteral("LOGIN_AUTH");
const QString tDevices = QStringLiteral("LOGIN_DEVICES");

QString col(const Dataset::Row &row, int c)
{
    return row.value(c);
}

// The server's clock: Korean time, nine hours ahead of UTC.
QString serverTimeText()
{
    return QDateTime::currentDateTimeUtc().addSecs(9 * 3600).toString(QStringLiteral("yyyyMMddHHmmss"));
}

Reply fail(const QString &code, const QString &msg)
{
    return Reply::result(code, msg);
}

QString issueCode(Dataset &data, const QString &id, const QString &phone, const QString &purpose)
{
    const QString seq = QString::number(data.nextNumber(QStringLiteral("LOGIN_AUTH_SEQ"), 1001));
    data.appendRow(tAuth, {seq, smsCode, id, phone, QStringLiteral("N"), purpose});
    return seq;
}

// The issued sequence when code matches it (and, with purpose, was issued for that purpose).
std::optional<Dataset::Row> matchCode(Dataset &data, const QString &seq, const QString &code)
{
    const auto row = data.findRow(tAuth, 0, seq);
    if (!row || seq.isEmpty() || col(*row, 1) != code.trimmed())
        return std::nullopt;
    return row;
}

Reply loginReply(const Request &req, Dataset &data)
{
    return data.locked([&]() -> Reply {
        const QString id = req.value(0);
        const QString pw = req.value(1);
        const QString mc = req.value(2);
        const auto user = data.findRow(tUsers, U_ID, id);
        if (!user || col(*user, U_PW) != pw)
            return fail(QStringLiteral("2"), QStringLiteral("아이디 또는 비밀번호가 일치하지 않습니다."));
        const QString change = col(*user, U_MUST_CHANGE);
        if (!change.isEmpty())
            return fail(change, QStringLiteral("비밀번호를 변경해야 합니다."));
        const bool phoneNeeded = col(*user, U_PHONE_REQ) == QLatin1String("Y");
        bool pcNeeded = false;
        if (col(*user, U_PC_REQ) == QLatin1String("Y")) {
            pcNeeded = true;
            for (const Dataset::Row &d : data.findRows(tDevices, 0, id))
                if (col(d, 1) == mc)
                    pcNeeded = false;
        }
        QJsonObject row;
        const QStringList plain = {col(*user, U_SEQ),
                                   col(*user, U_NM),
                                   col(*user, U_TYPE),
                                   col(*user, U_HD),
                                   col(*user, U_BR),
                                   col(*user, U_ST),
                                   col(*user, U_DEV_SEQ),
                                   col(*user, U_GRP_NAME),
                                   QString::number(groupMoney(data).balance),
                                   col(*user, U_AUTH_TEL),
                                   serverTimeText(),
                                   col(*user, U_VBANK_CODE),
                                   col(*user, U_VBANK),
                                   QStringLiteral("N"),
                                   col(*user, U_DVRY_TYPE),
                                   QStringLiteral("Y"),
                                   phoneNeeded ? QStringLiteral("Y") : QStringLiteral("N"),
                                   pcNeeded ? QStringLiteral("Y") : QStringLiteral("N"),
                                   QStringLiteral("1"),
                                   col(*user, U_SAMEDAY)};
        for (int i = 0; i < plain.size(); ++i)
            row.insert(QStringLiteral("C_%1").arg(i), plain[i]);
        row.insert(QStringLiteral("C_20"), col(*user, U_VBANK_NAME));
        row.insert(QStringLiteral("C_21"), col(*user, U_TYPE_NAME));
        row.insert(QStringLiteral("C_22"), QStringLiteral("N"));
        row.insert(QStringLiteral("C_23"), QStringLiteral("N"));
        row.insert(QStringLiteral("C_24"), QStringLiteral("Y"));
        row.insert(QStringLiteral("C_25"), QStringLiteral("N"));
        row.insert(QStringLiteral("C_26"), QStringLiteral("N"));
        row.insert(QStringLiteral("C_27"), QString());
        QJsonObject extra;
        extra.insert(QStringLiteral("OUT_ROW1"), QJsonArray{row});
        return Reply::result(QStringLiteral("1"), QStringLiteral("로그인되었습니다."), QString(), extra);
    });
}

// "CS08_17_V01": "U", member ID, "3", mobile number -> authentication sequence.
Reply pwSmsRequest(const Request &req, Dataset &data)
{
    return data.locked([&]() -> Reply {
        const QString id = req.value(1);
        const QString mobile = req.value(3);
        const auto user = data.findRow(tUsers, U_ID, id);
        if (!user)
            return fail(QStringLiteral("2"), QStringLiteral("회원 정보가 없습니다."));
        if (col(*user, U_MOBILE) != mobile)
            return fail(QStringLiteral("3"), QStringLiteral("등록된 휴대폰 번호가 아닙니다."));
        const QString seq = issueCode(data, id, mobile, QStringLiteral("PW"));
        QJsonObject extra;
        extra.insert(QStringLiteral("OUT_ROW1"), objectRows({{seq}}));
        return Reply::result(QStringLiteral("1"), QString(), QString(), extra);
    });
}

// "CS08_13_V01": authentication sequence, code.
Reply pwSmsConfirm(const Request &req, Dataset &data)
{
    return data.locked([&]() -> Reply {
        const QString seq = req.value(0);
        if (!matchCode(data, seq, req.value(1)))
            return fail(QStringLiteral("2"), QStringLiteral("인증번호가 일치하지 않습니다."));
        data.updateRows(tAuth, 0, seq, [](Dataset::Row &r) { r[4] = QStringLiteral("Y"); });
        return Reply::result(QStringLiteral("1"));
    });
}

// "CS08_18_V01": change ("1", seq, code, "U", id, new password, "N") or postpone ("0", "", "", "U", id, "", "Y").
Reply pwChange(const Request &req, Dataset &data)
{
    return data.locked([&]() -> Reply {
        const QString id = req.value(4);
        if (!data.findRow(tUsers, U_ID, id))
            return fail(QStringLiteral("2"), QStringLiteral("회원 정보가 없습니다."));
        if (req.value(0) == QLatin1String("0") && req.value(6) == QLatin1String("Y")) {
            data.updateRows(tUsers, U_ID, id, [](Dataset::Row &r) { r[U_MUST_CHANGE] = QString(); });
            return Reply::result(QStringLiteral("1"));
        }
        const auto auth = matchCode(data, req.value(1), req.value(2));
        if (!auth || col(*auth, 4) != QLatin1String("Y") || col(*auth, 2) != id)
            return fail(QStringLiteral("3"), QStringLiteral("휴대폰 인증이 필요합니다."));
        const QString pw = req.value(5);
        if (pw.isEmpty())
            return fail(QStringLiteral("4"), QStringLiteral("새 비밀번호가 없습니다."));
        data.updateRows(tUsers, U_ID, id, [&](Dataset::Row &r) {
            r[U_PW] = pw;
            r[U_MUST_CHANGE] = QString();
        });
        data.removeRows(tAuth, 0, req.value(1));
        return Reply::result(QStringLiteral("1"));
    });
}

// "LN00_03_V01": phone (kind, user code, id, "1", mobile) or PC ("L5", user code, id, "2", phone).
Reply verifyRequest(const Request &req, Dataset &data)
{
    return data.locked([&]() -> Reply {
        const QString id = req.value(2);
        const QString purpose = req.value(3);
        const QString phone = req.value(4);
        const auto user = data.findRow(tUsers, U_ID, id);
        if (!user)
            return fail(QStringLiteral("2"), QStringLiteral("회원 정보가 없습니다."));
        if (purpose == QLatin1String("2") && col(*user, U_AUTH_TEL) != phone)
            return fail(QStringLiteral("3"), QStringLiteral("인증용 휴대전화번호가 일치하지 않습니다."));
        const QString seq = issueCode(data, id, phone, purpose);
        QJsonObject extra;
        extra.insert(QStringLiteral("OUT_ROW1"), objectRows({{seq}}));
        return Reply::result(QStringLiteral("1"), QStringLiteral("인증번호가 발송되었습니다."), QString(), extra);
    });
}

// "LN00_04_V01": seq, code, kind, user code, id, mobile -> the phone is registered.
Reply verifyPhone(const Request &req, Dataset &data)
{
    return data.locked([&]() -> Reply {
        const auto auth = matchCode(data, req.value(0), req.value(1));
        const QString id = req.value(4);
        if (!auth || col(*auth, 2) != id || col(*auth, 3) != req.value(5))
            return fail(QStringLiteral("2"), QStringLiteral("인증번호가 일치하지 않습니다."));
        const QString phone = req.value(5);
        data.updateRows(tUsers, U_ID, id, [&](Dataset::Row &r) {
            r[U_AUTH_TEL] = phone;
            r[U_PHONE_REQ] = QStringLiteral("N");
        });
        data.removeRows(tAuth, 0, req.value(0));
        return Reply::result(QStringLiteral("1"));
    });
}

// "LN00_05_V01": seq, code, kind, user code, id, machine id, "P", alias -> this PC is registered (and listed
// among the user's devices).
Reply registerDevice(const Request &req, Dataset &data)
{
    return data.locked([&]() -> Reply {
        const auto auth = matchCode(data, req.value(0), req.value(1));
        const QString id = req.value(4);
        if (!auth || col(*auth, 2) != id)
            return fail(QStringLiteral("2"), QStringLiteral("인증번호가 일치하지 않습니다."));
        data.appendRow(tDevices, {id, req.value(5), req.value(7)});
        // The registered PC is one of the user's devices, as "인증단말기" lists them (CS08_11_V02).
        data.appendRow(
            QStringLiteral("SET_DEVICES"),
            {id, req.value(5), QStringLiteral("P"), QStringLiteral("1"), req.value(7),
             QDateTime::currentDateTimeUtc().addSecs(9 * 3600).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))});
        data.removeRows(tAuth, 0, req.value(0));
        return Reply::result(QStringLiteral("1"));
    });
}

// "CS08_16_V01": ID, machine id -> this PC's registrations (user, machine id, kind, state, alias).
Reply deviceCheck(const Request &req, Dataset &data)
{
    return data.locked([&]() -> Reply {
        QList<QStringList> rows;
        for (const Dataset::Row &d : data.findRows(tDevices, 0, req.value(0)))
            if (col(d, 1) == req.value(1))
                rows << QStringList{col(d, 0), col(d, 1), QStringLiteral("P"), QStringLiteral("1"), col(d, 2)};
        QJsonObject extra;
        extra.insert(QStringLiteral("OUT_ROW1"), objectRows(rows));
        return Reply::result(QStringLiteral("1"), QString(), QString(), extra);
    });
}

} // namespace

Dataset::Row loginUserRow(const QString &id, const QString &password, const QString &typeCd)
{
    Dataset::Row r(U_COUNT);
    r[U_ID] = id;
    r[U_PW] = password;
    r[U_SEQ] = QStringLiteral("100001");
    r[U_NM] = QStringLiteral("데모지사");
    r[U_TYPE] = typeCd;
    r[U_HD] = demoHeadOffice;
    r[U_BR] = demoBranch;
    r[U_DEV_SEQ] = QStringLiteral("0");
    r[U_GRP_NAME] = QStringLiteral("데모 지사");
    r[U_GRP_CASH] = QStringLiteral("50000"); // not answered: the login reply carries the group's money (MONEY_BALANCE)
    r[U_DVRY_TYPE] = QStringLiteral("D001");
    r[U_MOBILE] = QStringLiteral("01012345678");
    r[U_TYPE_NAME] = QStringLiteral("지사관리자");
    r[U_SAMEDAY] = QStringLiteral("1001");
    r[U_PHONE_REQ] = QStringLiteral("N");
    r[U_PC_REQ] = QStringLiteral("N");
    return r;
}

void seedDemo(Dataset &data)
{
    data.setColumns(tUsers, {QStringLiteral("ID"),          QStringLiteral("PW"),         QStringLiteral("SEQ"),
                             QStringLiteral("NM"),          QStringLiteral("TYPE_CD"),    QStringLiteral("HD"),
                             QStringLiteral("BR"),          QStringLiteral("ST"),         QStringLiteral("DEV_SEQ"),
                             QStringLiteral("GRP_NAME"),    QStringLiteral("GRP_CASH"),   QStringLiteral("AUTH_TEL"),
                             QStringLiteral("VBANK_CODE"),  QStringLiteral("VBANK"),      QStringLiteral("DVRY_TYPE"),
                             QStringLiteral("SAMEDAY"),     QStringLiteral("VBANK_NAME"), QStringLiteral("TYPE_NAME"),
                             QStringLiteral("MUST_CHANGE"), QStringLiteral("PHONE_REQ"),  QStringLiteral("PC_REQ"),
                             QStringLiteral("MOBILE")});
    data.setColumns(tAuth, {QStringLiteral("SEQ"), QStringLiteral("CODE"), QStringLiteral("ID"),
                            QStringLiteral("PHONE"), QStringLiteral("VERIFIED"), QStringLiteral("PURPOSE")});
    data.setColumns(tDevices, {QStringLiteral("ID"), QStringLiteral("MC"), QStringLiteral("ALIAS")});

    Dataset::Row demo = loginUserRow(QStringLiteral("demo"), QStringLiteral("demo1234!"), QStringLiteral("5001"));
    demo[U_AUTH_TEL] = QStringLiteral("01012345678");
    Dataset::Row pw = loginUserRow(QStringLiteral("demopw"), QStringLiteral("demo1234!"), QStringLiteral("5001"));
    pw[U_SEQ] = QStringLiteral("100002");
    pw[U_MUST_CHANGE] = QStringLiteral("23");
    Dataset::Row phone = loginUserRow(QStringLiteral("demophone"), QStringLiteral("demo1234!"), QStringLiteral("5001"));
    phone[U_SEQ] = QStringLiteral("100003");
    phone[U_PHONE_REQ] = QStringLiteral("Y");
    Dataset::Row pc = loginUserRow(QStringLiteral("demopc"), QStringLiteral("demo1234!"), QStringLiteral("5001"));
    pc[U_SEQ] = QStringLiteral("100004");
    pc[U_AUTH_TEL] = QStringLiteral("01012345678");
    pc[U_PC_REQ] = QStringLiteral("Y");
    data.setRows(tUsers, {demo, pw, phone, pc});
    data.setRows(tAuth, {});
    data.setRows(tDevices, {});

    // The organisation the users belong to, for the lists loaded after login.
    data.setValue(QStringLiteral("DEMO_HD_CODE"), demoHeadOffice);
    data.setValue(QStringLiteral("DEMO_HD_NAME"), QStringLiteral("데모본사"));
    data.setValue(QStringLiteral("DEMO_BR_CODE"), demoBranch);
    data.setValue(QStringLiteral("DEMO_BR_NAME"), QStringLiteral("데모지사"));
}

void install(TestServer &server)
{
    seedDemo(server.data());
    server.addProcedure(QStringLiteral("LN02_01_V02"), {}, loginReply);
    server.addHttpRoute(QStringLiteral("/member/user_sch.php"), [](const HttpRequest &, Dataset &) {
        HttpResponse r = HttpResponse::text(
            QStringLiteral("<html><head><meta charset=\"utf-8\"><title>아이디/비밀번호 찾기</title></head><body>"
                           "<h3>아이디/비밀번호 찾기</h3><p>데모 서버: 아이디 demo, 비밀번호 demo1234!</p>"
                           "<a href=\"#\" onclick=\"alert('close');return false;\">닫기</a></body></html>")
                .toUtf8());
        r.contentType = QByteArrayLiteral("text/html; charset=utf-8");
        return r;
    });
    server.addProcedure(QStringLiteral("CS08_17_V01"), {}, pwSmsRequest);
    server.addProcedure(QStringLiteral("CS08_13_V01"), {}, pwSmsConfirm);
    server.addProcedure(QStringLiteral("CS08_18_V01"), {}, pwChange);
    server.addProcedure(QStringLiteral("LN00_03_V01"), {}, verifyRequest);
    server.addProcedure(QStringLiteral("LN00_04_V01"), {}, verifyPhone);
    server.addProcedure(QStringLiteral("LN00_05_V01"), {}, registerDevice);
    server.addProcedure(QStringLiteral("CS08_16_V01"), {}, deviceCheck);
    // The keep-alive of an idle connection: a plain success, which the console does not read.
    server.addProcedure(QStringLiteral("999"), QStringLiteral("DUM"),
                        [](const Request &, Dataset &) { return Reply::result(QStringLiteral("1")); });
}

} // namespace kvts::login

// The procedures this file answers, by what they do to the server's records.
KVTS_PROCEDURE_KINDS(login, {"999", kvts::ProcedureKind::Read},  // keep-alive
                     {"CS08_13_V01", kvts::ProcedureKind::Read}, // checks a verification code
                     {"CS08_16_V01", kvts::ProcedureKind::Read}, {"LN02_01_V02", kvts::ProcedureKind::Read}, // login
                     {"CS08_17_V01", kvts::ProcedureKind::Write}, // sends a verification code to a phone
                     {"CS08_18_V01", kvts::ProcedureKind::Write}, // password change or postponement
                     {"LN00_03_V01", kvts::ProcedureKind::Write}, // sends a verification code to a phone
                     {"LN00_04_V01", kvts::ProcedureKind::Write}, // phone number registered
                     {"LN00_05_V01", kvts::ProcedureKind::Write}) // PC registered

KVTS_PROCEDURE_SET(login)
{
    kvts::login::install(server);
}
