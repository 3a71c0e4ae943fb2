#include "masking.h"

#include "channel/request.h"

#include <QHash>
#include <QList>
#include <QRegularExpression>

namespace kv {

namespace {

const QString kSep = QStringLiteral("\u2502");

// Procedure -> positions (from 0) of secret values in its parameter text.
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
        {QStringLiteral("CS07_27_V02"), {3}},     // operator account save: ID, status, sequence, password
        {QStringLiteral("CS07_20_V01"), {3}},     // rider pay terms: user, code, bank, account number
        {QStringLiteral("CS06_57_V01"), {3}},     // store employee pay terms
        {QStringLiteral("CS01_21_V03"), {0}},     // money transfer: PIN first
        {QStringLiteral("CS04_03_V01"), {0}},     // withdrawal: PIN first
    };
    return table;
}

// Procedure -> row keys that carry a password (the attendance: an account number) in its reply.
const QHash<QString, QStringList> &secretReplyKeys()
{
    static const QHash<QString, QStringList> table = {
        {QStringLiteral("LN02_02_V01"), {QStringLiteral("C_3")}},
        {QStringLiteral("CS07_25_V01"), {QStringLiteral("C_3")}},
        {QStringLiteral("CS07_15_V01"), {QStringLiteral("C_4"), QStringLiteral("C_15"), QStringLiteral("C_23")}},
        {QStringLiteral("CS07_16_V01"), {QStringLiteral("C_3")}},
        {QStringLiteral("CS06_56_V01"), {QStringLiteral("C_3")}},
        {QStringLiteral("CS06_54_V01"), {QStringLiteral("C_4")}},
        {QStringLiteral("CS07_02_V01"), {QStringLiteral("C_11")}},
    };
    return table;
}

} // namespace

QString maskParamsForLog(const QString &proc, const QString &params)
{
    const auto it = secretParams().constFind(proc);
    if (it == secretParams().constEnd())
        return params;
    QStringList parts = params.split(kSep);
    for (const int i : it.value()) {
        if (i < parts.size() && !(i == parts.size() - 1 && parts.at(i).isEmpty()))
            parts[i] = QString(kMask);
    }
    return parts.join(kSep);
}

QString maskReplyForLog(const QString &proc, const QString &reply)
{
    const auto it = secretReplyKeys().constFind(proc);
    if (it == secretReplyKeys().constEnd())
        return reply;
    QString out = reply;
    for (const QString &key : it.value()) {
        // "C_3":"<value>" with the value's JSON escapes skipped over.
        const QRegularExpression re(
            QStringLiteral("(\"%1\"\\s*:\\s*\")((?:[^\"\\\\]|\\\\.)*)(\")").arg(QRegularExpression::escape(key)));
        out.replace(re, QStringLiteral("\\1%1\\3").arg(kMask));
    }
    return out;
}

QString maskRequestForLog(const QString &proc, const QByteArray &requestText)
{
    const QString text = QString::fromUtf8(requestText);
    if (!secretParams().contains(proc))
        return text;
    // Mask inside the "VAL" member: its value is the escaped parameter text, JSON-escaped once more.
    static const QRegularExpression re(QStringLiteral("(\"VAL\":\")((?:[^\"\\\\]|\\\\.)*)(\")"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return text;
    const QString masked = maskParamsForLog(proc, m.captured(2));
    return text.left(m.capturedStart(2)) + masked + text.mid(m.capturedEnd(2));
}

} // namespace kv
