// Settings-window, registered-device, contract and head-office procedures, with the pages the console's
// browser windows load:
//
//   /contract/pay_send.php  the contract page (POST sData=COMMON│id│pw│page│P│mc│); "서명" signs the
//                           branch's contract and both buttons raise the dialog "종료 처리"; the delivery
//                           group's settings page (POST sData=CS│id│pw│000003│P│mc│N│type│), whose "닫기"
//                           closes the browser
//   /contract/sign.php      marks the contract of ?br=&page= signed
//   /ad/event.html          the advertisement post the popup's banner opens
//
// The demo user "demomaster" / demo1234! is a branch master (5000) whose payback contract is unsigned,
// so the console shows the contract page after the login. "demo" has three registered devices.

#include "procedurekinds.h"
#include "procedureset.h"
#include "procs_goods.h"
#include "procs_login.h"

#include <QDateTime>
#include <QUrl>

namespace kvts::settings {

namespace {

const QString tDevices = QStringLiteral("SET_DEVICES");     // USER, DEVICE_ID, TYPE, STATE, ALIAS, PUTDATE
const QString tContracts = QStringLiteral("SET_CONTRACTS"); // BR, PAGE, SIGNED (Y/N)
const QString tAppMatch = QStringLiteral("SET_APP_MATCH");  // NO, ST_CODE, KIND, NAME
const QString tHdList = QStringLiteral("SET_HD_LIST");      // CODE, NAME, ID, PW
const QString sep = QStringLiteral("\u2502");

Reply fail(const QString &code, const QString &msg)
{
    return Reply::result(code, msg);
}

QString pageForQuery(const QString &procedure)
{
    if (procedure == QLatin1String("CS08_21_V01"))
        return QStringLiteral("000008");
    if (procedure == QLatin1String("CS08_22_V01"))
        return QStringLiteral("000010");
    return QStringLiteral("000001"); // the distributor contract
}

// "CS08_11_V02": user ID -> the user's devices (paged).
Reply deviceList(const Request &req, Dataset &data)
{
    return data.locked([&] {
        QList<QStringList> rows;
        for (const Dataset::Row &d : data.findRows(tDevices, 0, req.value(0)))
            rows << d;
        QJsonObject extra;
        extra.insert(QStringLiteral("OUT_ROW1"), objectRows(rows));
        return Reply::result(QStringLiteral("1"), QString(), QString(), extra);
    });
}

// "CS08_12_V02": group code, user ID, device id, alias, state -> the device renamed / its state changed.
Reply deviceChange(const Request &req, Dataset &data)
{
    return data.locked([&] {
        const QString user = req.value(1);
        const QString device = req.value(2);
        const QString state = req.value(4);
        if (state != QLatin1String("0") && state != QLatin1String("1") && state != QLatin1String("2"))
            return fail(QStringLiteral("2"), QStringLiteral("상태값이 올바르지 않습니다."));
        int changed = 0;
        data.updateRows(tDevices, 1, device, [&](Dataset::Row &r) {
            if (r.value(0) != user)
                return;
            r[3] = state;
            r[4] = req.value(3);
            ++changed;
        });
        if (!changed)
            return fail(QStringLiteral("2"), QStringLiteral("등록된 단말기가 없습니다."));
        return Reply::result(QStringLiteral("1"));
    });
}

// "CS05_02_V01": ID, mode (1 insert / 2 update), app number, store, app kind, name.
Reply appMatch(const Request &req, Dataset &data)
{
    // The same procedure saves a store's goods with thirteen values.
    if (req.values.size() == kvts::goods::kGoodsSaveValues)
        return kvts::goods::saveGoods(req, data);
    return data.locked([&] {
        const QString mode = req.value(1);
        const QString name = req.value(5);
        if (name.trimmed().isEmpty())
            return fail(QStringLiteral("2"), QStringLiteral("가맹점명이 없습니다."));
        if (mode == QLatin1String("1")) {
            const QString no = QString::number(data.nextNumber(QStringLiteral("SET_APP_NO"), 10001));
            data.appendRow(tAppMatch, {no, req.value(3), req.value(4), name});
            return Reply::result(QStringLiteral("1"), QString(), no);
        }
        if (mode == QLatin1String("2")) {
            const int n = data.updateRows(tAppMatch, 0, req.value(2), [&](Dataset::Row &r) { r[3] = name; });
            return n ? Reply::result(QStringLiteral("1"))
                     : fail(QStringLiteral("2"), QStringLiteral("매칭 정보가 없습니다."));
        }
        return fail(QStringLiteral("2"), QStringLiteral("처리구분이 올바르지 않습니다."));
    });
}

// "CS08_20_V02", "CS08_21_V01", "CS08_22_V01": branch -> OUT_VAL "Y" signed / "N" not signed.
Reply contractState(const Request &req, Dataset &data)
{
    return data.locked([&] {
        const QString page = pageForQuery(req.procedure);
        for (const Dataset::Row &r : data.findRows(tContracts, 0, req.value(0)))
            if (r.value(1) == page)
                return Reply::result(QStringLiteral("1"), QString(), r.value(2));
        return Reply::result(QStringLiteral("1"), QString(), QStringLiteral("Y"));
    });
}

// "LN02_02_V01": ID, password -> the affiliated head offices a system account may act for.
Reply hdList(const Request &, Dataset &data)
{
    return data.locked([&] {
        QList<QStringList> rows;
        for (const Dataset::Row &r : data.rows(tHdList))
            rows << r;
        QJsonObject extra;
        extra.insert(QStringLiteral("OUT_ROW1"), objectRows(rows));
        return Reply::result(QStringLiteral("1"), QString(), QString(), extra);
    });
}

HttpResponse html(const QString &body)
{
    HttpResponse r = HttpResponse::text(
        (QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body>") + body + QStringLiteral("</body></html>"))
            .toUtf8());
    r.contentType = QByteArrayLiteral("text/html; charset=utf-8");
    return r;
}

QString escapeHtml(const QString &text)
{
    return text.toHtmlEscaped();
}

// The delivery group's settings page: "CS", ID, password, "000003", "P", machine id, "N", delivery type.
HttpResponse groupSettingsPage(const QStringList &parts, const std::optional<Dataset::Row> &user)
{
    const QString type = parts.value(7);
    if (parts.size() < 8 || parts[3] != QLatin1String("000003") || type.isEmpty())
        return html(QStringLiteral("<p>잘못된 요청입니다.</p>"));
    if (!user)
        return html(QStringLiteral("<p id=\"result\">인증 실패</p>"));
    return html(QStringLiteral("<h3>배송그룹 설정 (%1)</h3><p id=\"result\">인증 성공</p>"
                               "<button id=\"close\" onclick=\"window.close();\">닫기</button>")
                    .arg(escapeHtml(type)));
}

// The platform's page behind one address: "COMMON" posts open a contract (checks the ID and password and
// offers to sign), "CS" posts a delivery group's settings.
HttpResponse contractPage(const HttpRequest &req, Dataset &data)
{
    QByteArray body = req.body;
    if (!body.startsWith("sData="))
        return html(QStringLiteral("<p>잘못된 요청입니다.</p>"));
    const QStringList parts = QString::fromUtf8(body.mid(6)).split(sep);
    const QString kind = parts.value(0);
    if (parts.size() < 6 || (kind != QLatin1String("COMMON") && kind != QLatin1String("CS")))
        return html(QStringLiteral("<p>잘못된 요청입니다.</p>"));
    const QString id = QUrl::fromPercentEncoding(parts[1].toUtf8());
    const QString pw = QUrl::fromPercentEncoding(parts[2].toUtf8());
    auto user = data.findRow(QStringLiteral("LOGIN_USERS"), login::U_ID, id);
    if (user && user->value(login::U_PW) != pw)
        user.reset();
    if (kind == QLatin1String("CS"))
        return groupSettingsPage(parts, user);
    const QString page = parts[3];
    if (!user)
        return html(QStringLiteral("<p id=\"result\">인증 실패</p>"));
    const QString br = user->value(login::U_BR);
    return html(QStringLiteral("<h3>계약서 (%1)</h3><p id=\"result\">인증 성공</p>"
                               "<button id=\"sign\" onclick=\"fetch('/contract/sign.php?br=%2&page=%1')"
                               ".then(function(){alert('종료 처리');});\">서명</button> "
                               "<button id=\"close\" onclick=\"alert('종료 처리');\">닫기</button>")
                    .arg(escapeHtml(page), escapeHtml(br)));
}

HttpResponse signContract(const HttpRequest &req, Dataset &data)
{
    const QString br = req.query.queryItemValue(QStringLiteral("br"));
    const QString page = req.query.queryItemValue(QStringLiteral("page"));
    data.locked([&] {
        data.updateRows(tContracts, 0, br, [&](Dataset::Row &r) {
            if (r.value(1) == page)
                r[2] = QStringLiteral("Y");
        });
    });
    return HttpResponse::text(QByteArrayLiteral("OK"));
}

void seed(Dataset &data)
{
    data.setColumns(tDevices,
                    {QStringLiteral("USER_ID"), QStringLiteral("DEVICE_ID"), QStringLiteral("DEVICE_TYPE"),
                     QStringLiteral("AUTH_STATUS"), QStringLiteral("DEVICE_NICK"), QStringLiteral("PUTDATE")});
    const QString demo = QStringLiteral("demo");
    data.setRows(tDevices, {{demo, QStringLiteral("PHONE-7F3A"), QStringLiteral("A"), QStringLiteral("1"),
                             QStringLiteral("사장님폰"), QStringLiteral("2025-03-02 10:15:00")},
                            {demo, QStringLiteral("PC-DEMO-0001"), QStringLiteral("P"), QStringLiteral("1"),
                             QStringLiteral("카운터PC"), QStringLiteral("2025-03-05 09:00:00")},
                            {demo, QStringLiteral("WEB-0001"), QStringLiteral("W"), QStringLiteral("2"),
                             QStringLiteral("사무실웹"), QStringLiteral("2025-04-11 14:30:00")}});
    data.setColumns(tContracts, {QStringLiteral("BR"), QStringLiteral("PAGE"), QStringLiteral("SIGNED")});
    const QString br = data.value(QStringLiteral("DEMO_BR_CODE"));
    data.setRows(tContracts, {{br, QStringLiteral("000008"), QStringLiteral("N")},
                              {br, QStringLiteral("000010"), QStringLiteral("Y")},
                              {br, QStringLiteral("000001"), QStringLiteral("Y")}});
    data.setColumns(tAppMatch,
                    {QStringLiteral("NO"), QStringLiteral("ST_CODE"), QStringLiteral("KIND"), QStringLiteral("NAME")});
    data.setRows(tAppMatch, {});
    data.setColumns(tHdList,
                    {QStringLiteral("CODE"), QStringLiteral("NAME"), QStringLiteral("ID"), QStringLiteral("PW")});
    data.setRows(
        tHdList,
        {{QStringLiteral("H0001"), QStringLiteral("데모본사"), QStringLiteral("demo"), QStringLiteral("demo1234!")},
         {QStringLiteral("H0002"), QStringLiteral("제휴본사2"), QStringLiteral("hd2"), QStringLiteral("hd2pw")}});
    // A branch master whose payback contract is still unsigned.
    Dataset::Row master =
        login::loginUserRow(QStringLiteral("demomaster"), QStringLiteral("demo1234!"), QStringLiteral("5000"));
    master[login::U_SEQ] = QStringLiteral("100010");
    master[login::U_AUTH_TEL] = QStringLiteral("01012345678");
    if (!data.findRow(QStringLiteral("LOGIN_USERS"), login::U_ID, QStringLiteral("demomaster")))
        data.appendRow(QStringLiteral("LOGIN_USERS"), master);
}

} // namespace

} // namespace kvts::settings

// The procedures this file answers, by what they do to the server's records.
KVTS_PROCEDURE_KINDS(settings, {"CS08_11_V02", kvts::ProcedureKind::Read}, {"CS08_20_V02", kvts::ProcedureKind::Read},
                     {"CS08_21_V01", kvts::ProcedureKind::Read}, {"CS08_22_V01", kvts::ProcedureKind::Read},
                     {"LN02_02_V01", kvts::ProcedureKind::Read},  // head offices of a system account
                     {"CS05_02_V01", kvts::ProcedureKind::Write}, // goods save
                     {"CS08_12_V02", kvts::ProcedureKind::Write}, // registered device state
                     {"GR01_04_V01", kvts::ProcedureKind::Write}) // terms accepted

KVTS_PROCEDURE_SET(settings)
{
    using kvts::settings::appMatch;
    using kvts::settings::contractPage;
    using kvts::settings::contractState;
    using kvts::settings::deviceChange;
    using kvts::settings::deviceList;
    using kvts::settings::hdList;
    using kvts::settings::html;
    using kvts::settings::seed;
    using kvts::settings::signContract;
    seed(server.data());
    server.addProcedure(QStringLiteral("CS08_11_V02"), {}, deviceList);
    server.addProcedure(QStringLiteral("CS08_12_V02"), {}, deviceChange);
    server.addProcedure(QStringLiteral("CS05_02_V01"), {}, appMatch);
    server.addProcedure(QStringLiteral("CS08_20_V02"), {}, contractState);
    server.addProcedure(QStringLiteral("CS08_21_V01"), {}, contractState);
    server.addProcedure(QStringLiteral("CS08_22_V01"), {}, contractState);
    server.addProcedure(QStringLiteral("GR01_04_V01"), {}, [](const kvts::Request &, kvts::Dataset &) {
        return kvts::Reply::result(QStringLiteral("1"));
    });
    server.addProcedure(QStringLiteral("LN02_02_V01"), {}, hdList);
    server.addHttpRoute(QStringLiteral("/contract/pay_send.php"), contractPage);
    server.addHttpRoute(QStringLiteral("/contract/sign.php"), signContract);
    server.addHttpRoute(QStringLiteral("/ad/event.html"), [](const kvts::HttpRequest &, kvts::Dataset &) {
        return html(QStringLiteral("<h3>이벤트</h3><p>데모 광고 페이지입니다.</p>"));
    });
    // The home page the demo's web settings point at: greets the user the console names in its query.
    server.addHttpRoute(QStringLiteral("/"), [](const kvts::HttpRequest &req, kvts::Dataset &) {
        const QString user = req.query.queryItemValue(QStringLiteral("USER_ID"), QUrl::FullyDecoded);
        return html(QStringLiteral("<h2>켈보라 관리자 홈</h2><p>데모 홈 페이지입니다.</p><p>사용자: ") +
                    user.toHtmlEscaped() + QStringLiteral("</p>"));
    });
}
