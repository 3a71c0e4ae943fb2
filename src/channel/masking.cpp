#include "masking.h"

#include "channel/request.h"
#include "foundation/text/params.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QRegularExpression>

namespace kv {

namespace {

// Where a procedure carries a password, PIN, resident number or account number: positions (from 0) in
// its parameter text, and row columns of its reply ("C_n" of an object row, value n of a text row).
struct SecretFields
{
    QList<int> params;
    QList<int> replyColumns;
};

const QHash<QString, SecretFields> &secretFields()
{
    static const QHash<QString, SecretFields> table = {
        // login: ID, password, ...; the reply's virtual account number
        {QStringLiteral("LN02_01_V02"), {{1}, {12}}},
        // head-office login list: ID, password; the reply's passwords
        {QStringLiteral("LN02_02_V01"), {{1}, {3}}},
        // password change: ..., member ID, new password, ...
        {QStringLiteral("CS08_18_V01"), {{5}, {}}},
        // new rider: user, store, login ID, password, ..., resident number
        {QStringLiteral("CS07_18_V03"), {{3, 15}, {}}},
        // rider change: user, code, status, store, password, ..., resident number
        {QStringLiteral("CS07_19_V03"), {{4, 15}, {}}},
        // new store employee: user, store, login ID, password
        {QStringLiteral("CS06_52_V01"), {{3}, {}}},
        // store employee change: user, code, status, store, password
        {QStringLiteral("CS06_55_V01"), {{4}, {}}},
        // rider and employee loads: password; the rider's charge account and resident number
        {QStringLiteral("CS07_15_V01"), {{}, {4, 15, 23}}},
        {QStringLiteral("CS06_54_V01"), {{}, {4}}},
        // pay terms save (user, code, bank, account number, owner, ...) and load (bank, account number, ...)
        {QStringLiteral("CS07_20_V01"), {{3}, {}}},
        {QStringLiteral("CS06_57_V01"), {{3}, {}}},
        {QStringLiteral("CS07_16_V01"), {{}, {3}}},
        {QStringLiteral("CS06_56_V01"), {{}, {3}}},
        // operator account save (ID, status, sequence, password) and load
        {QStringLiteral("CS07_27_V02"), {{3}, {}}},
        {QStringLiteral("CS07_25_V01"), {{}, {3}}},
        // attendance sheet: the riders' account numbers
        {QStringLiteral("CS07_02_V01"), {{}, {11}}},
        // money transfer: PIN first
        {QStringLiteral("CS01_21_V03"), {{0}, {}}},
        // withdrawal: PIN, amount, bank, account number, owner, ...
        {QStringLiteral("CS04_03_V01"), {{0, 3}, {}}},
        // money balance: the registered account number
        {QStringLiteral("CS04_02_V02"), {{}, {8}}},
        // head offices, branches and stores: their virtual account numbers
        {QStringLiteral("CS00_02_V01"), {{}, {6}}},
        {QStringLiteral("CS00_03_V01"), {{}, {7}}},
        {QStringLiteral("CS00_04_V02"), {{}, {18}}},
    };
    return table;
}

// The values at `positions` of a separator-joined text replaced by the mask; the empty piece after a
// closing separator is no value.
QString maskJoined(const QString &text, const QList<int> &positions)
{
    QStringList parts = text.split(kParamSep);
    for (const int i : positions) {
        if (i < parts.size() && !(i == parts.size() - 1 && parts.at(i).isEmpty()))
            parts[i] = QString(kMask);
    }
    return parts.join(kParamSep);
}

// One reply payload with the secret columns of every row set masked. A payload that is not a JSON object
// is withheld as a whole, since nothing says where a secret sits in it (an unreadable reply to a
// procedure that carries a secret may echo it anywhere).
QString maskPayload(const QString &payload, const QList<int> &columns)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(payload.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return QString(kMask);
    if (columns.isEmpty())
        return payload;
    QJsonObject object = doc.object();
    for (auto member = object.begin(); member != object.end(); ++member) {
        if (!member.key().startsWith(QLatin1String("OUT_ROW")) || !member.value().isArray())
            continue;
        QJsonArray rows = member.value().toArray();
        for (qsizetype r = 0; r < rows.size(); ++r) {
            const QJsonValue row = rows.at(r);
            if (row.isObject()) {
                QJsonObject o = row.toObject();
                for (const int c : columns) {
                    const QString key = QStringLiteral("C_%1").arg(c);
                    if (o.contains(key))
                        o.insert(key, QString(kMask));
                }
                rows.replace(r, o);
            } else if (row.isString()) {
                rows.replace(r, maskJoined(row.toString(), columns));
            } else if (!row.isNull()) {
                rows.replace(r, QString(kMask));
            }
        }
        member.value() = rows;
    }
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

} // namespace

QString maskParamsForLog(const QString &proc, const QString &params)
{
    const auto it = secretFields().constFind(proc);
    if (it == secretFields().constEnd() || it->params.isEmpty())
        return params;
    return maskJoined(params, it->params);
}

QString maskReplyForLog(const QString &proc, const QString &reply)
{
    const auto it = secretFields().constFind(proc);
    if (it == secretFields().constEnd() || reply.isEmpty())
        return reply;
    // Several pages come joined by line breaks; a payload itself holds none (JSON escapes them).
    QStringList pages = reply.split(QStringLiteral("\r\n"));
    for (QString &page : pages) {
        if (!page.trimmed().isEmpty())
            page = maskPayload(page, it->replyColumns);
    }
    return pages.join(QStringLiteral("\r\n"));
}

QString maskRequestForLog(const QString &proc, const QByteArray &requestText)
{
    const QString text = QString::fromUtf8(requestText);
    const auto it = secretFields().constFind(proc);
    if (it == secretFields().constEnd() || it->params.isEmpty())
        return text;
    // Mask inside the "VAL" member: its value is the escaped parameter text, JSON-escaped once more.
    static const QRegularExpression re(QStringLiteral("(\"VAL\":\")((?:[^\"\\\\]|\\\\.)*)(\")"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return QString(kMask); // no parameter text to be found: nothing of it is shown
    const QString masked = maskParamsForLog(proc, m.captured(2));
    return text.left(m.capturedStart(2)) + masked + text.mid(m.capturedEnd(2));
}

} // namespace kv
