#pragma once
// Waiting for an HTTP reply with bounds a slow or hostile web server cannot stretch: a deadline for the whole
// reply (a server that trickles a byte at a time is cut off when it passes, however lively it looks) and a
// ceiling on its size (announced or received). A reply that goes silent earlier ends by the idle time-out
// (or the request's own transfer time-out). Widget-free; the wait processes events but no user input.

#include <QByteArray>
#include <QString>

class QNetworkReply;

namespace kv {

struct HttpBounds
{
    int wholeMs = 30000;                  // from the wait's start to the reply's last byte
    qint64 maxBytes = 16LL * 1024 * 1024; // the body, as announced or as received
    int idleMs = 0;                       // > 0: no byte for this long ends the reply too
};

struct HttpOutcome
{
    bool ok = false;       // finished without error and with a status below 400
    int status = 0;        // the HTTP status, 0 when none arrived
    QByteArray body;       // what arrived (empty when over the ceiling)
    bool timedOut = false; // the whole-reply deadline passed
    bool tooLarge = false; // the body went over maxBytes
    QString error;         // what went wrong, for the log
};

// Waits for reply (already started) within bounds and frees it.
HttpOutcome awaitHttpReply(QNetworkReply *reply, const HttpBounds &bounds);

} // namespace kv
