/*
 * Talks to the address-search service and keeps the province switches on disk. A search goes
 * through func_PostGisXY, which posts the form and unwraps the reply, and its result is meant for
 * parseGisReply, which turns it into fields and rows. The switches travel between addr_info.ini
 * and gs_AreaYN: loadAddressConfig fills the array and func_SaveAddrInfo writes it back. Both
 * build their keys with switchKey, so the same server mode must be passed to each.
 */
#include "foundation/system/addrsearch.h"

#include "foundation/records/globals.h"
#include "foundation/system/httpread.h"
#include "foundation/system/inifile.h"
#include "foundation/system/log.h"
#include "foundation/system/programfolder.h"
#include "foundation/system/weblink.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QUrl>

namespace {

QString addrInfoPath()
{
    // gs_AppPath is joined as it stands, so it must already end with a separator; only the
    // fallback folder gets one added here.
    const QString folder = gs_AppPath.isEmpty() ? kv::programFolder() + QLatin1Char('/') : gs_AppPath;
    return folder + QStringLiteral("addr_info.ini");
}

QString switchKey(const QString &serverMode, int n)
{
    // Only an exact "T" selects the test keys: number 3 gives "TADDR3" for it and "ADDR3" for any
    // other mode.
    const QString prefix = serverMode == QLatin1String("T") ? QStringLiteral("T") : QString();
    return prefix + QStringLiteral("ADDR") + QString::number(n);
}

const QString kSection = QStringLiteral("AREA");

// "name=value" pairs form-encoded; the name is everything before the first "=".
QByteArray formBody(const QStringList &fields)
{
    QByteArray body;
    for (const QString &field : fields) {
        // Later equals signs stay in the value and are escaped, so "a=b=c" is sent as "a=b%3Dc". A
        // field without one is sent as a name with an empty value.
        const qsizetype eq = field.indexOf(QLatin1Char('='));
        const QString name = eq < 0 ? field : field.left(eq);
        const QString value = eq < 0 ? QString() : field.mid(eq + 1);
        if (!body.isEmpty())
            body += '&';
        body += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    }
    return body;
}

} // namespace

QString func_PostGisXY(const QStringList &fields)
{
    // The address comes from the server's configuration: only a web address is ever posted to.
    const QUrl url(gs_UrlGeocode);
    if (!kv::isWebAddress(url))
        return {};
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    // The read time-out: no byte for this long ends the request; and the whole reply has its own deadline
    // and size, so that a server trickling bytes cannot hold the intake window.
    const kv::HttpOutcome outcome = kv::awaitHttpReply(manager.post(request, formBody(fields)),
                                                       {kGisWholeTimeoutMs, kGisMaxReplyBytes, kGisReadTimeoutMs});
    if (!outcome.ok) {
        proc_WriteLog(QStringLiteral("func_PostGisXY: ") + outcome.error);
        return {};
    }
    const QByteArray &bytes = outcome.body;
    // Trimming comes first, so that a trailing line break is not taken for the closing wrapper
    // character: "({...})" plus a newline still yields "{...}".
    const QString text = QString::fromUtf8(bytes).trimmed();
    if (text.size() <= 2)
        return {};
    return text.mid(1, text.size() - 2);
}

bool func_SaveAddrInfo(const QString &serverMode)
{
    kv::IniFile ini(addrInfoPath());
    // Entries count from 1 to match the key numbers, so gs_AreaYN needs at least 18 elements. The
    // first failed write ends the loop, leaving the later keys untouched.
    for (int n = 1; n <= 17; ++n) {
        if (!ini.WriteString(kSection, switchKey(serverMode, n), gs_AreaYN[size_t(n)]))
            return false;
    }
    return true;
}

namespace kv {

void loadAddressConfig(const QString &serverMode)
{
    const IniFile ini(addrInfoPath());
    for (int n = 1; n <= 17; ++n)
        gs_AreaYN[size_t(n)] = ini.ReadString(kSection, switchKey(serverMode, n), QStringLiteral("N"));
}

const QStringList &provinceNames()
{
    // The order is the numbering: position 0 is switch 1, so moving a name would attach it to
    // another ADDR key.
    static const QStringList names = {QStringLiteral("서울"), QStringLiteral("경기"), QStringLiteral("인천"),
                                      QStringLiteral("강원"), QStringLiteral("충북"), QStringLiteral("충남"),
                                      QStringLiteral("대전"), QStringLiteral("세종"), QStringLiteral("경북"),
                                      QStringLiteral("경남"), QStringLiteral("대구"), QStringLiteral("울산"),
                                      QStringLiteral("부산"), QStringLiteral("전북"), QStringLiteral("전남"),
                                      QStringLiteral("광주"), QStringLiteral("제주")};
    return names;
}

int provinceNumber(const QString &name)
{
    // indexOf gives -1 for an unknown name, which the added 1 turns into 0; "경기" at index 1 gives
    // 2. The match is exact, so a longer form of a name gives 0.
    return int(provinceNames().indexOf(name)) + 1;
}

GisReply parseGisReply(const QString &prepared)
{
    GisReply r;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(prepared.toUtf8(), &error);
    // The empty text func_PostGisXY returns on failure does not parse either, so checking valid
    // covers both a failed request and a malformed reply.
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return r;
    const QJsonObject o = doc.object();
    auto text = [&o](const char *key) {
        const QJsonValue v = o.value(QLatin1String(key));
        // Numbers become text, so a RETURN_CODE sent as 1 or as "1" reads the same; a missing key
        // gives an empty string.
        return v.isDouble() ? QString::number(v.toDouble()) : v.toString();
    };
    r.valid = true;
    r.code = text("RETURN_CODE");
    r.message = text("RETURN_MESSAGE");
    r.value = text("RETURN_VALUE");
    // A missing or non-array OUT_ROW1 becomes an empty array, so rows stays empty while valid is
    // still true.
    const QJsonArray rows = o.value(QStringLiteral("OUT_ROW1")).toArray();
    for (const QJsonValue &row : rows)
        if (row.isObject())
            r.rows << row.toObject();
    return r;
}

} // namespace kv
