#pragma once
// The pieces of a request that the blocking and the non-blocking calls share (servercall.cpp).

#include "channel/request.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace kv {
class TcpClient;
}

namespace kv::callparts {

// Logs the send, builds and encrypts the request; an empty result when it cannot be encrypted.
QByteArray prepareRequestBody(kv::RequestFields f, const QString &suffix, QByteArray &key, QByteArray &plain);
// A live connection that is not being connected (reconnecting when down) and the request flag taken.
bool openSendGateFor(kv::TcpClient *client, const QString &proc, const QString &suffix, int timeoutMs);
// Logs and drops frames that wait on the connection before a request is written.
void dropStrayFrames(kv::TcpClient *client, const QString &proc, const QByteArray &key);
// The server ends this console (reply kind "3").
void endSession(const QByteArray &payload);
// The request log of a paged reply (when request logs are on).
void writeReplyLog(const QString &proc, const QString &params, const QList<QByteArray> &pages);

} // namespace kv::callparts
