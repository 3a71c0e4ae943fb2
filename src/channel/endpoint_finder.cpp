/*
 * Asks a lookup service over HTTP where the server is and stores the answer in gs_ServerHost and
 * gi_ServerPort. proc_FindServerEndPoint runs lookupOnce, which fills the address, fetches it with
 * blockingHttpGet and parses the text; a failed first try moves on to the fallback address. The
 * fetch runs on a GetThread while the caller waits, and its results are read only after that
 * thread has ended. Nothing is returned on failure: the two globals keep their earlier values and
 * the log tells why.
 */
#include "endpoint_finder.h"

#include "channel/channel_globals.h"
#include "channel/serverwait.h"
#include "foundation/records/globals.h"
#include "foundation/system/deployment.h"
#include "foundation/system/edition.h"
#include "foundation/system/log.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>
#include <QTimer>

namespace kv {

// Only a missing comma or an empty host makes a non-blank reply Malformed. Blanks around each part
// are dropped and parts after the second ignored, so "host , 9000,x" gives host and 9000.
EndpointReply parseEndpointReply(const QByteArray &reply)
{
    EndpointReply r;
    const QString text = QString::fromUtf8(reply).trimmed();
    if (text.isEmpty())
        return r;
    r.status = EndpointStatus::Malformed;
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() < 2)
        return r;
    const QString host = parts.at(0).trimmed();
    if (host.isEmpty())
        return r;
    bool ok = false;
    const int port = parts.at(1).trimmed().toInt(&ok, 10);
    r.status = EndpointStatus::Found;
    r.host = host;
    // An unreadable or out-of-range port does not spoil the answer: "host,70000" is still Found,
    // with kDefaultServerPort.
    r.port = (ok && port > 0 && port < 65536) ? port : kDefaultServerPort;
    return r;
}

QString finderMode(const QString &gubun, const QString &productId, const QString &testEditionProductId)
{
    if (gubun != QLatin1String("R"))
        return QStringLiteral("TT");
    // The emptiness test keeps an empty product id from matching an empty table entry and giving
    // "TS".
    if (!testEditionProductId.isEmpty() && productId == testEditionProductId)
        return QStringLiteral("TS");
    return QStringLiteral("S");
}

// Fills each "%s" with the next value, unescaped. Missing values become empty and surplus ones are
// ignored: "a=%s&b=%s" with only "X" gives "a=X&b=".
QString fillFinderUrl(const QString &format, const QStringList &values)
{
    QString out;
    qsizetype from = 0;
    int next = 0;
    while (true) {
        const qsizetype at = format.indexOf(QLatin1String("%s"), from);
        if (at < 0)
            break;
        out += format.mid(from, at - from);
        out += next < values.size() ? values.at(next) : QString();
        ++next;
        // The search goes on in the format, not in the output, so a "%s" inside a value is never
        // filled.
        from = at + 2;
    }
    out += format.mid(from);
    return out;
}

namespace {

// The GET on a thread of its own with two limits: the connection (with TLS) until the request is sent,
// then the reply. One limit for both would either give up on a lookup service that takes a few seconds to
// answer or let an unreachable one hold the console for the whole read limit.
class GetThread : public QThread
{
public:
    GetThread(const QUrl &url, int connectMs, int readMs) : m_url(url), m_connectMs(connectMs), m_readMs(readMs) {}
    // Written by run() without a lock, so the creator may read these three only after wait() has
    // reported the thread's end.
    bool ok = false;
    QByteArray body;
    QString error;

protected:
    void run() override
    {
        // Created inside run() so that the manager and its reply belong to this thread and get
        // their events from the local loop.
        QNetworkAccessManager nam;
        nam.setProxy(QNetworkProxy::NoProxy);
        QNetworkRequest req(m_url);
        // A redirect is not followed; it ends as a finished reply whose 3xx status is rejected
        // below.
        req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        QNetworkReply *reply = nam.get(req);
        // One byte past the ceiling tells a reply of exactly the allowed size from one that is too
        // long.
        reply->setReadBufferSize(kFinderMaxReplyBytes + 1);
        QEventLoop loop;
        bool tooLarge = false;
        // Taken as it arrives, up to the ceiling: a "host,port" answer is a few dozen bytes.
        const auto take = [&] {
            if (tooLarge)
                return;
            bool announcedOk = false;
            const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&announcedOk);
            body += reply->read(kFinderMaxReplyBytes + 1 - body.size());
            if ((announcedOk && announced > kFinderMaxReplyBytes) || body.size() > kFinderMaxReplyBytes) {
                // Set before abort(), which itself emits finished, so that a nested call of take
                // returns at once.
                tooLarge = true;
                body.clear();
                reply->abort();
                loop.quit();
            }
        };
        QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, take);
        QObject::connect(reply, &QNetworkReply::readyRead, &loop, take);
        QTimer limit;
        limit.setSingleShot(true);
        bool sent = false;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
        QObject::connect(reply, &QNetworkReply::requestSent, &loop, [&] {
            // Qt may emit requestSent more than once; only the first may swap the connect limit
            // for the read limit, or the reply would gain extra time.
            if (!sent) {
                sent = true;
                limit.start(m_readMs);
            }
        });
        limit.start(m_connectMs);
        // A quit() before exec() is lost, so an already finished reply would otherwise sit here
        // until the limit fired.
        if (!reply->isFinished())
            loop.exec();
        // Tested first because an aborted reply also counts as finished.
        if (tooLarge) {
            error = QStringLiteral("reply over %1 bytes").arg(kFinderMaxReplyBytes);
            ok = false;
        } else if (!reply->isFinished()) {
            error = sent ? QStringLiteral("no reply within %1 ms").arg(m_readMs)
                         : QStringLiteral("no connection within %1 ms").arg(m_connectMs);
            reply->abort();
            ok = false;
        } else {
            const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            if (reply->error() != QNetworkReply::NoError)
                error = reply->errorString();
            else if (status < 200 || status >= 300)
                error = QStringLiteral("HTTP status %1").arg(status);
            ok = error.isEmpty();
            // Collects bytes still buffered at the end; they can pass the ceiling too, hence the
            // second check.
            if (reply->isOpen())
                take();
            if (tooLarge) {
                error = QStringLiteral("reply over %1 bytes").arg(kFinderMaxReplyBytes);
                ok = false;
            }
        }
        delete reply;
    }

private:
    QUrl m_url;
    int m_connectMs;
    int m_readMs;
};

} // namespace

bool blockingHttpGet(const QUrl &url, int connectTimeoutMs, int readTimeoutMs, QByteArray *body, QString *error)
{
    if (!url.isValid()) {
        if (error)
            *error = QStringLiteral("invalid address");
        return false;
    }
    // The two limits run one after the other, so their sum bounds the wait: 2000 + 10000 ms with
    // the default timings.
    const kv::ServerWait wait(kv::waitingForFinderText(), connectTimeoutMs + readTimeoutMs);
    GetThread thread(url, connectTimeoutMs, readTimeoutMs);
    thread.start();
    // The thread's own timers bound it; the window paints meanwhile when this runs inside a wait.
    waitInSlices(QDeadlineTimer(QDeadlineTimer::Forever), [&thread](int ms) {
        // A negative slice means no limit. The thread must have ended before it leaves scope,
        // since destroying a running QThread aborts the program.
        return thread.wait(ms < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(ms));
    });
    if (body)
        *body = thread.body;
    if (error)
        *error = thread.error;
    return thread.ok;
}

} // namespace kv

namespace {

// One try. True when it set the endpoint; netError receives the cause when no answer came at all (the
// answers that came are logged here).
bool lookupOnce(const QString &urlFormat, int tryIndex, QString *netError)
{
    const kv::ChannelTimings &t = kv::channelTimings();
    QString versionDigits = gs_Version;
    versionDigits.remove(QLatin1Char('.'));
    const QString mode = kv::finderMode(USER_INFO.GUBUN.str(), gs_ProductId, EDITION_TABLE()[0].productId);
    const QString address = kv::fillFinderUrl(urlFormat, {gs_EditionCode, mode, versionDigits});

    QByteArray body;
    // netError stays empty once a reply was accepted, which tells the caller that the failure is
    // already logged here.
    if (!kv::blockingHttpGet(QUrl(address), t.finderConnectTimeoutMs, t.finderReadTimeoutMs, &body, netError))
        return false;
    const QString tryNo = QString::number(tryIndex + 1);
    const kv::EndpointReply r = kv::parseEndpointReply(body);
    if (r.status == kv::EndpointStatus::Found) {
        gs_ServerHost = r.host;
        gi_ServerPort = r.port;
        proc_WriteLog(QStringLiteral("Server Check Success,") + tryNo);
        return true;
    }
    if (r.status == kv::EndpointStatus::Empty) {
        proc_WriteLog(QStringLiteral("Server Check Fail,") + tryNo);
    } else {
        proc_WriteLog(QStringLiteral("Server Check Error,") + tryNo + QStringLiteral(" unreadable reply: ") +
                      QString::fromUtf8(body.left(100)).simplified());
    }
    return false;
}

} // namespace

// ATry counts from zero and is logged one higher. Only 0 brings in the fallback, logged as try 2;
// any other value makes a single try.
void proc_FindServerEndPoint(const QString &AUrlFormat, int ATry)
{
    QString cause;
    if (lookupOnce(AUrlFormat, ATry, &cause))
        return;
    if (ATry == 0) {
        QString fallbackCause;
        if (lookupOnce(kv::deployment().finderFallback, 1, &fallbackCause))
            return;
        if (!fallbackCause.isEmpty()) {
            proc_WriteLog(QStringLiteral("Server Check Error,2 no answer: ") + fallbackCause +
                          (cause.isEmpty() ? QString() : QStringLiteral(" (1: ") + cause + QLatin1Char(')')));
        }
        return;
    }
    if (!cause.isEmpty())
        proc_WriteLog(QStringLiteral("Server Check Error,") + QString::number(ATry + 1) +
                      QStringLiteral(" no answer: ") + cause);
}
