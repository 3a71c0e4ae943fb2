#include "secrets.h"

#include "serverreply.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>

namespace kvts {

namespace {

// Procedure -> positions (from 0) of secret values in its parameters.
const QHash<QString, QList<int>> &secretParams()
{
    static const QHash<QString, QList<int>> table = {
        {QStringLiteral("LN02_01_V02"), {1}},     // login: ID, password, ...
        {QStringLiteral("LN02_02_V01"), {1}},     // head-office login list: ID, password
        {QStringLiteral("CS08_18_V01"), {5}},     // password change: ..., member ID, new password, ...
        {QStringLiteral("CS07_18_V03"), {3, 15}}, // new rider: user, store, login ID, password; resident number
        {QStringLiteral("CS07_19_V03"), {4, 15}}, // rider change: user, code, status, store, password; resident no.
        {QStringLiteral("CS06_52_V01"), {3}},     // new store employee
        {QStringLiteral("CS06_55_V01"), {4}},     // store employee change
        {QStringLiteral("CS07_20_V01"), {3}},     // pay terms: user, code, bank, account number
        {QStringLiteral("CS06_57_V01"), {3}},
        {QStringLiteral("CS07_27_V02"), {3}},    // operator account save: ID, status, sequence, password
        {QStringLiteral("CS01_21_V03"), {0}},    // money transfer: PIN first
        {QStringLiteral("CS04_03_V01"), {0, 3}}, // withdrawal: PIN, amount, bank, account number
    };
    return table;
}

// Procedure -> row columns that carry a password, a resident number or an account number in its reply.
const QHash<QString, QList<int>> &secretReplyColumns()
{
    static const QHash<QString, QList<int>> table = {
        {QStringLiteral("LN02_01_V02"), {12}},        // login: the virtual account number
        {QStringLiteral("LN02_02_V01"), {3}},         // head-office login list: passwords
        {QStringLiteral("CS07_25_V01"), {3}},         // operator account: password
        {QStringLiteral("CS07_15_V01"), {4, 15, 23}}, // rider: password, charge account, resident number
        {QStringLiteral("CS06_54_V01"), {4}},         // store employee: password
        {QStringLiteral("CS07_16_V01"), {3}},         // pay terms: account number
        {QStringLiteral("CS06_56_V01"), {3}},
        {QStringLiteral("CS07_02_V01"), {11}}, // attendance: account numbers
        {QStringLiteral("CS04_02_V02"), {8}},  // money balance: the registered account number
        {QStringLiteral("CS00_02_V01"), {6}},  // head offices, branches, stores: virtual account numbers
        {QStringLiteral("CS00_03_V01"), {7}},
        {QStringLiteral("CS00_04_V02"), {18}},
    };
    return table;
}

QString maskTextRow(const QString &row, const QList<int> &columns)
{
    QStringList parts = row.split(kSep);
    for (const int c : columns) {
        // The empty piece after a final separator is no column.
        if (c < parts.size() && !(c == parts.size() - 1 && parts.at(c).isEmpty()))
            parts[c] = QString(kSecretMask);
    }
    return parts.join(kSep);
}

} // namespace

bool hasSecretValues(const QString &procedure)
{
    return secretParams().contains(procedure);
}

QStringList maskSecretValues(const QString &procedure, const QStringList &values)
{
    const auto it = secretParams().constFind(procedure);
    if (it == secretParams().constEnd())
        return values;
    QStringList out = values;
    for (const int i : it.value()) {
        if (i < out.size())
            out[i] = QString(kSecretMask);
    }
    return out;
}

QString maskSecretParams(const QString &procedure, const QString &rawVal)
{
    const auto it = secretParams().constFind(procedure);
    if (it == secretParams().constEnd() || rawVal.isEmpty())
        return rawVal;
    return maskTextRow(rawVal, it.value());
}

QString maskSecretReply(const QString &procedure, const QString &payload)
{
    const auto it = secretReplyColumns().constFind(procedure);
    if (it == secretReplyColumns().constEnd() && !secretParams().contains(procedure))
        return payload;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(payload.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return QString(kSecretMask);
    if (it == secretReplyColumns().constEnd())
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
                for (const int c : it.value()) {
                    const QString key = QStringLiteral("C_%1").arg(c);
                    if (o.contains(key))
                        o.insert(key, QString(kSecretMask));
                }
                rows.replace(r, o);
            } else if (row.isString()) {
                rows.replace(r, maskTextRow(row.toString(), it.value()));
            } else if (!row.isNull()) {
                rows.replace(r, QString(kSecretMask));
            }
        }
        member.value() = rows;
    }
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

} // namespace kvts
