/*
 * Builds the parameter text of a login, reads the server's reply into a plain row and copies that
 * row into the user record. The sent and the masked text share one list of values, so their order
 * cannot drift apart. parseLoginReply fills the row whatever the reply code says, so the caller
 * has to ask verdictFor before handing the row to applyLoginRow. That function wraps
 * applyLoginIdentity, which the re-login refresh uses alone. Nothing is remembered between calls.
 */
#include "session/login/login_logic.h"

#include "foundation/records/records_logic.h"
#include "foundation/records/records_session.h"
#include "foundation/replies/replydoc.h"

namespace kv::login {

namespace {

QStringList requestValues(const LoginRequest &req, const QString &password)
{
    QString version = req.version;
    version.remove(QLatin1Char('.'));
    // Once joined, a value is known only by its position, so the empty strings must stay: they
    // hold places six and ten. Version "1.3.01" goes out as "1301", edition code "ABC" as "C".
    return {req.id,
            password,
            req.machineId,
            QStringLiteral("P"),
            req.osMajor,
            QString(),
            req.gubunMode,
            version,
            req.buildStamp,
            QString(),
            req.editionCode.isEmpty() ? QString() : req.editionCode.right(1)};
}

} // namespace

QString joinValues(const QStringList &values, const QString &sep)
{
    QString out;
    for (const QString &v : values)
        out += v + sep;
    return out;
}

QString loginParams(const LoginRequest &req, const QString &sep)
{
    return joinValues(requestValues(req, req.password), sep);
}

QString loginParamsForLog(const LoginRequest &req, const QString &sep)
{
    // An empty password stays empty, so the log still tells that none was given; any other becomes
    // four stars whatever its length.
    return joinValues(requestValues(req, req.password.isEmpty() ? QString() : QStringLiteral("****")), sep);
}

ReplyVerdict verdictFor(const QString &outCode)
{
    static const QStringList accepted = {QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("4"),
                                         QStringLiteral("9")};
    static const QStringList change = {QStringLiteral("17"), QStringLiteral("23"), QStringLiteral("24")};
    if (accepted.contains(outCode))
        return ReplyVerdict::Accepted;
    if (change.contains(outCode))
        return ReplyVerdict::PasswordChange;
    return ReplyVerdict::Refused;
}

LoginReply parseLoginReply(const QString &payload, const QString &sep)
{
    LoginReply reply;
    ReplyDocument doc;
    if (!doc.read(payload.toUtf8()))
        return reply;
    reply.parsed = true;
    reply.code = doc.value(u"OUT_CODE").trimmed();
    reply.message = doc.value(u"OUT_MSG");

    if (doc.rowCount(0) == 0)
        return reply;
    LoginRow row;
    if (doc.rowIsObject(0, 0)) {
        for (int i = 0; i < 28; ++i) {
            const QString key = QStringLiteral("C_%1").arg(i);
            // A gap is noted but does not stop the read. C_15 and the columns from C_20 on may be
            // absent without being reported.
            if (!doc.rowHas(0, 0, key) && i < 20 && i != 15)
                reply.missing << key;
            row.c[i] = doc.rowValue(0, 0, key);
            if (i >= 20)
                row.c[i] = row.c[i].trimmed();
        }
        row.hasC15 = doc.rowSize(0, 0) > 15;
    } else if (doc.rowIsText(0, 0)) {
        const QString first = doc.rowText(0, 0);
        QStringList parts = first.split(sep);
        // A closing separator makes split yield one empty part too many: fifteen values would
        // count as sixteen and set hasC15. An empty separator is ruled out first because endsWith
        // is true for it.
        if (!sep.isEmpty() && first.endsWith(sep))
            parts.removeLast();
        for (int i = 0; i < 28; ++i) {
            if (i < parts.size())
                row.c[i] = i >= 20 ? parts[i].trimmed() : parts[i];
            else if (i < 20 && i != 15)
                reply.missing << QStringLiteral("C_%1").arg(i);
        }
        row.hasC15 = parts.size() > 15;
    } else {
        return reply;
    }
    reply.row = row;
    return reply;
}

QChar userKind(const QString &userTypeCd)
{
    return kv::userKind(userTypeCd);
}

int authGradeFrom(const QString &userTypeCd)
{
    // Only plain digits give a grade; a sign or blank must never yield more rights than the code states.
    return kv::authGradeFromTypeCode(userTypeCd);
}

bool isHdBrMaster(const QString &userTypeCd)
{
    return kv::isHdBrMasterType(userTypeCd);
}

SameDayFlags sameDayFlagsFrom(const QString &text)
{
    SameDayFlags f;
    QString flat = text;
    // Items are compared whole, so the blanks go first: "1001, 1003" sets normal and branch and
    // leaves trunk at 0.
    flat.remove(QLatin1Char(' '));
    for (const QString &item : flat.split(QLatin1Char(','))) {
        if (item == QLatin1String("1001"))
            f.normal = 1;
        else if (item == QLatin1String("1002"))
            f.trunk = 1;
        else if (item == QLatin1String("1003"))
            f.branch = 1;
    }
    return f;
}

std::optional<QDateTime> wantedUtcClock(const QString &serverTime, const QDateTime &localNow, bool *invalid)
{
    if (invalid)
        *invalid = false;
    const QString stamp = serverTime.left(14);
    // Both clocks are compared as text to the second, so a PC that differs only in milliseconds is
    // left alone.
    if (localNow.toString(QStringLiteral("yyyyMMddHHmmss")) == stamp)
        return std::nullopt;
    const QDate d = QDate::fromString(stamp.left(8), QStringLiteral("yyyyMMdd"));
    const QTime t = QTime::fromString(stamp.mid(8, 6), QStringLiteral("HHmmss"));
    if (stamp.size() != 14 || !d.isValid() || !t.isValid()) {
        if (invalid)
            *invalid = true;
        return std::nullopt;
    }
    // The server's digits are first labelled UTC and then moved back: 03:00:00 becomes 18:00:00
    // UTC of the day before.
    QDateTime utc(d, QTime(t.hour(), t.minute(), t.second(), localNow.time().msec()), Qt::UTC);
    return utc.addSecs(-9 * 3600);
}

void applyLoginIdentity(const LoginRow &row, TUSER_INFO &u)
{
    const QString *c = row.c;
    u.USER_TYPE_CD = c[2];
    u.USER_SEQ_NO = c[0];
    u.NM = c[1];
    u.HD = c[3];
    u.BR = c[4];
    u.ST = c[5];
    u.DEV_SEQ_NO = c[6];
    u.GRP_NAME = c[7];
    u.GRP_CASH = c[8];
    u.AUTH_TEL = c[9];
    u.VBank_Code = c[11];
    u.VBank = c[12].trimmed();
    u.PIN_NUM_YN = c[13];
    u.MNG_DVRY_TYPE_CD = c[14];
    // This call is given only the record, so it has to stay behind the assignments of the row's
    // codes.
    kv::applyUserKindCodes(u);
    // Without C_15 the field keeps what it holds, rather than being overwritten with an empty
    // text.
    if (row.hasC15)
        u.DVRY_MNG_YN = c[15];
    u.GRP_STATUS = c[18];
    const SameDayFlags sd = sameDayFlagsFrom(c[19]);
    u.SAMEDAY_NORMAL_TYPE = sd.normal;
    u.SAMEDAY_GANSUN_TYPE = sd.trunk;
    u.SAMEDAY_JISUN_TYPE = sd.branch;
}

void applyLoginRow(const LoginRow &row, TUSER_INFO &u)
{
    const QString *c = row.c;
    u.UserAuthGrade = authGradeFrom(c[2]);
    applyLoginIdentity(row, u);
    u.VBank_Name = c[20];
    u.USER_TYPE_NAME = c[21];
    u.BTOB_YN = c[22];
    u.EMP_SUPP_YN = c[23];
    u.CONTRACT_YN = c[24];
    u.PLATFORM_PAY_YN = c[25];
    u.DCF_CONTRACT_YN = c[26];
    u.DCF_BRAND_VALUE = c[27];
    u.Ord_Read = 0;
    u.HDBR_MASTER_YN = isHdBrMaster(c[2]);
}

QString businessDate(const QDateTime &now, int dayChangeHour)
{
    // With dayChangeHour 6, 05:30 counts as 23:30 of the previous day and so gives that day's
    // date.
    return now.addSecs(-qint64(dayChangeHour) * 3600).toString(QStringLiteral("yyyyMMdd"));
}

} // namespace kv::login
