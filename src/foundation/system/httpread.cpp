#include "foundation/system/httpread.h"

#include <QEventLoop>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace kv {

HttpOutcome awaitHttpReply(QNetworkReply *reply, const HttpBounds &bounds)
{
    HttpOutcome out;
    QEventLoop loop;
    // A body is taken as it arrives, so that no more than the ceiling (plus one network read) is ever held.
    const auto take = [&] {
        if (out.tooLarge || out.timedOut)
            return;
        bool announcedOk = false;
        const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&announcedOk);
        if ((announcedOk && announced > bounds.maxBytes) ||
            out.body.size() + reply->bytesAvailable() > bounds.maxBytes) {
            out.tooLarge = true;
            reply->abort();
            return;
        }
        out.body += reply->readAll();
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, take);
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, take);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer whole;
    whole.setSingleShot(true);
    // A coarse timer may fire a few per cent early or late; the deadline is meant to the millisecond.
    whole.setTimerType(Qt::PreciseTimer);
    QObject::connect(&whole, &QTimer::timeout, &loop, [&] {
        out.timedOut = true;
        reply->abort();
    });
    // The idle time-out restarts with every arrival; a precise timer, as a coarse one may fire a few per
    // cent early.
    QTimer idle;
    idle.setSingleShot(true);
    idle.setTimerType(Qt::PreciseTimer);
    QObject::connect(&idle, &QTimer::timeout, &loop, [&] {
        out.timedOut = true;
        reply->abort();
    });
    if (bounds.idleMs > 0)
        QObject::connect(reply, &QNetworkReply::readyRead, &idle, [&idle] { idle.start(); });
    if (!reply->isFinished()) {
        whole.start(qMax(1, bounds.wholeMs));
        if (bounds.idleMs > 0)
            idle.start(bounds.idleMs);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    whole.stop();
    idle.stop();
    take();
    out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (out.timedOut) {
        out.error = QStringLiteral("read time-out (%1 ms idle, %2 ms in all)").arg(bounds.idleMs).arg(bounds.wholeMs);
    } else if (out.tooLarge) {
        out.error = QStringLiteral("reply over %1 bytes").arg(bounds.maxBytes);
    } else if (reply->error() != QNetworkReply::NoError) {
        out.error = reply->errorString();
    } else if (out.status <= 0 || out.status >= 400) {
        out.error = QStringLiteral("HTTP status %1").arg(out.status);
    } else {
        out.ok = true;
    }
    if (out.tooLarge)
        out.body.clear();
    QObject::disconnect(reply, nullptr, &loop, nullptr);
    delete reply;
    return out;
}

} // namespace kv
