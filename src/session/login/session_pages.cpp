/*
 * Holds the decisions behind the contract pages, the advertisement popup, the device list and the
 * re-login refresh. Texts and payloads come in as arguments and verdicts or plain records go back;
 * only applyReloginRow changes something of the caller's, the user record. The contract body is
 * built from identityPostBody, and distributorContractDue joins the signed state with the contract
 * date. For devices, parseRegDevicePage adds a mark to the alias that aliasWithoutMark must take
 * off again before the alias is sent.
 */
#include "session/login/session_pages.h"

#include "channel/reply.h"
#include "foundation/records/records_logic.h"
#include "foundation/text/datetime.h"
#include "session/login/login_logic.h"

#include <QUrlQuery>

namespace kv::session {

namespace {

const QChar sep(0x2502);

// Percent-encoding leaves only ASCII, so the Latin-1 conversion loses nothing.
QString enc(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

} // namespace

ContractPage paybackContract()
{
    return {QStringLiteral("000008"), QStringLiteral("페이백 보상지급 서명"), QStringLiteral("CS08_21_V01")};
}

ContractPage platformContract()
{
    return {QStringLiteral("000010"), QStringLiteral("플랫폼 배달 대항 계약(총판)"), QStringLiteral("CS08_22_V01")};
}

QByteArray identityPostBody(const QStringList &parts)
{
    QString body = QStringLiteral("sData=COMMON") + sep;
    for (const QString &part : parts)
        body += part + sep;
    return body.toUtf8();
}

QByteArray contractPostBody(const QString &id, const QString &pw, const QString &pageCode, const QString &mc)
{
    // Encoding also protects the field layout: a "│" typed in the password travels as "%E2%94%82"
    // and cannot split the field. The page code and mc go in as they are.
    return identityPostBody({enc(id), enc(pw), pageCode, QStringLiteral("P"), mc});
}

QString formEncode(const QString &text)
{
    static const QByteArray kept = QByteArrayLiteral("!$'()*-._@");
    QString out;
    const QByteArray utf8 = text.toUtf8();
    out.reserve(utf8.size() * 3);
    for (const char c : utf8) {
        // Bytes from 0x80 up may be negative as plain char; the cast keeps them in 0 to 255 for
        // the range tests and the two hex digits. "a b/" becomes "a+b%2F".
        const auto b = static_cast<unsigned char>(c);
        const bool alnum = (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9');
        if (alnum || kept.contains(c))
            out += QLatin1Char(c);
        else if (b == ' ')
            out += QLatin1Char('+');
        else
            out += QStringLiteral("%%1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
    }
    return out;
}

QString urlForLog(const QUrl &url)
{
    return url.adjusted(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment).toString();
}

QString contractLogText(const QUrl &url, const QString &pageCode)
{
    return QStringLiteral("contract page %1 %2").arg(pageCode, urlForLog(url));
}

bool contractUnsigned(const QString &payload)
{
    if (payload.trimmed().isEmpty())
        return false;
    const ServerReply reply = ServerReply::parse(payload);
    return reply.isValid() && reply.val() == QLatin1String("N");
}

QDate contractDate(const QString &brContract)
{
    QDate d = QDate::fromString(brContract.trimmed(), QStringLiteral("yyyy-MM-dd"));
    // Both spellings of the date are accepted, dashed first; a text that fits neither falls back
    // to the fixed date below.
    if (!d.isValid())
        d = QDate::fromString(brContract.trimmed(), QStringLiteral("yyyyMMdd"));
    return d.isValid() ? d : QDate(2023, 2, 21);
}

bool distributorContractDue(const QString &payload, const QString &brContract, const QDateTime &now)
{
    // The comparison starts at midnight of the contract date, so the contract is already due
    // during that day, not only from the next one.
    return contractUnsigned(payload) && now > QDateTime(contractDate(brContract), QTime(0, 0));
}

bool adPopupSilenced(const QString &dtAdPopUp, const QDateTime &now)
{
    const QDate d = QDate::fromString(dtAdPopUp.trimmed(), QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid())
        return false;
    // A date equal to today silences nothing, since its midnight is not after now. That is why
    // adSilenceDate can write today to end the silence; ticked on the 10th, it writes the 13th and
    // the popup stays hidden until that day begins.
    return QDateTime(d, QTime(0, 0)) > now;
}

QString adSilenceDate(bool ticked, const QDate &today)
{
    return (ticked ? today.addDays(3) : today).toString(QStringLiteral("yyyy-MM-dd"));
}

RegDevicePage parseRegDevicePage(const QByteArray &payload, const QString &machineId)
{
    RegDevicePage page;
    const ServerReply reply = ServerReply::parse(payload, true);
    // Code and message are taken before the success test, so a refused page still carries them for
    // the log.
    page.code = reply.code();
    page.msg = reply.msg();
    if (!reply.isValid() || !reply.isSuccess())
        return page;
    page.ok = true;
    for (int r = 0; r < reply.rowCount(1); ++r) {
        RegDevice d;
        d.userId = reply.rowValue(1, r, 0);
        d.deviceId = reply.rowValue(1, r, 1);
        d.type = reply.rowValue(1, r, 2);
        d.state = reply.rowValue(1, r, 3);
        d.alias = reply.rowValue(1, r, 4);
        d.putDate = DateTimeToStr(reply.rowValue(1, r, 5), 6);
        // Without a machine id no row is marked, not even one whose device id is empty too.
        d.current = !machineId.isEmpty() && d.deviceId == machineId;
        if (d.current)
            d.alias += currentDeviceMark;
        page.rows << d;
    }
    return page;
}

QString aliasWithoutMark(const QString &alias)
{
    QString a = alias;
    // Every occurrence is removed, so an alias that was once stored with the mark comes out clean
    // as well.
    a.remove(currentDeviceMark);
    return a;
}

QString deviceTypeText(const QString &type)
{
    if (type == QLatin1String("A") || type == QLatin1String("I"))
        return QStringLiteral("스마트폰");
    if (type == QLatin1String("P"))
        return QStringLiteral("PC");
    if (type == QLatin1String("W"))
        return QStringLiteral("WEB");
    // An unknown type is shown as it came rather than hidden.
    return type;
}

QString deviceStateText(const QString &state)
{
    if (state == QLatin1String("0"))
        return QStringLiteral("삭제");
    if (state == QLatin1String("1"))
        return QStringLiteral("정상");
    if (state == QLatin1String("2"))
        return QStringLiteral("정지");
    return state;
}

bool aliasTooLong(const QString &alias)
{
    // The limit counts bytes, and a Hangul syllable takes three: 33 of them make 99 and fit, 34
    // make 102 and do not.
    return alias.trimmed().toUtf8().size() > 100;
}

void applyReloginRow(const kv::login::LoginRow &row, TUSER_INFO &u)
{
    // The new type code is taken even from a system account's row, which then changes nothing else.
    u.USER_TYPE_CD = row.c[2];
    const QChar kind = kv::login::userKind(row.c[2]);
    if (kind == QLatin1Char('9'))
        return;
    // applyLoginRow would not do here: it reads the grade anew from the row, resets Ord_Read and
    // overwrites the fields from C_20 on.
    kv::login::applyLoginIdentity(row, u);
    // The grade is not read again; the master flag follows the kept grade and the new kind.
    u.HDBR_MASTER_YN = u.UserAuthGrade == 0 && (kind == QLatin1Char('7') || kind == QLatin1Char('5'));
}

} // namespace kv::session
