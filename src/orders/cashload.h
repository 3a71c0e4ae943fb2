#pragma once
// The money balances without a window: the user's own group and every head office, branch and store
// whose balance changed since the stamp. The poll loop runs it every minute and a balance-change message
// runs it at once; the caller shows the user's balance afterwards.

#include <QByteArray>
#include <QList>
#include <QString>

namespace kv::orders {

inline const QString kCashProc = QStringLiteral("CS01_01_V07");

// The request's parameter text for a stamp (empty: every balance).
QString cashParams(const QString &stamp);
// Applies the reply pages; the first answered page's OUT_VAL becomes the stamp. False without any page
// (the connection is then marked lost, so the poll loop rebuilds it).
bool applyCashPages(const QList<QByteArray> &pages, QString &stamp);
// Sends the request and applies the reply (proc_Load_Cash).
bool proc_Load_Cash(QString &stamp);

} // namespace kv::orders
