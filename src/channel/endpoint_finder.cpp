#include "endpoint_finder.h"

#include "channel/channel_globals.h"
#include "foundation/deployment.h"
#include "foundation/edition.h"
#include "foundation/globals.h"
#include "foundation/log.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>
#include <QTimer>

namespace kv {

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
    r.port = (ok && port > 0 && port < 65536) ? port : kDefaultServerPort;
    return r;
}

QString finderMode(const QString &gubun, const QString &productId, const QString &testEditionProductId)
{
    if (gubun != QLatin1String("R"))
        return QStringLiteral("TT");
    if (!testEditionProductId.isEmpty() && productId == testEditionProductId)
        return QStringLiteral("TS");
    return QStringLiteral("S");
}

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
        from = at + 2;
    }
    out += format.mid(from);
    return out;
}

namespace {

class GetThread : public QThread
{
public:
    GetThread(const QUrl &url, int stallMs, int totalMs) : m_url(url), m_stallMs(stallMs), m_totalMs(totalMs) {}
    bool ok = false;
    QByteArray body;

protected:
    void run() override
    {
        QNetworkAccessManager nam;
        nam.setProxy(QNetworkProxy::NoProxy);
        QNetworkRequest req(m_url);
        req.setTransferTimeout(m_stallMs);
        req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        QNetworkReply *reply = nam.get(req);
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(m_totalMs, &loop, &QEventLoop::quit);
        if (!reply->isFinished())
            loop.exec();
        if (!reply->isFinished()) {
            reply->abort();
            ok = false;
        } else {
            const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            ok = reply->error() == QNetworkReply::NoError && status >= 200 && status < 300;
            if (reply->isOpen())
                body = reply->readAll();
        }
        delete reply;
    }

private:
    QUrl m_url;
    int m_stallMs;
    int m_totalMs;
};

} // namespace

bool blockingHttpGet(const QUrl &url, int stallTimeoutMs, int totalTimeoutMs, QByteArray *body)
{
    if (!url.isValid())
        return false;
    GetThread thread(url, stallTimeoutMs, totalTimeoutMs);
    thread.start();
    thread.wait(); // the thread's own timer bounds it
    if (body)
        *body = thread.body;
    return thread.ok;
}

} // namespace kv

void proc_FindServerEndPoint(const QString &AUrlFormat, int ATry)
{
    const kv::ChannelTimings &t = kv::channelTimings();
    QString versionDigits = gs_Version;
    versionDigits.remove(QLatin1Char('.'));
    const QString mode = kv::finderMode(USER_INFO.GUBUN.str(), gs_ProductId, EDITION_TABLE()[0].productId);
    const QString address = kv::fillFinderUrl(AUrlFormat, {gs_EditionCode, mode, versionDigits});

    QByteArray body;
    const bool ok = kv::blockingHttpGet(QUrl(address), t.finderTransferTimeoutMs, t.finderTotalTimeoutMs, &body);
    const QString tryNo = QString::number(ATry + 1);
    if (ok) {
        const kv::EndpointReply r = kv::parseEndpointReply(body);
        if (r.status == kv::EndpointStatus::Found) {
            gs_ServerHost = r.host;
            gi_ServerPort = r.port;
            proc_WriteLog(QStringLiteral("Server Check Success,") + tryNo);
            return;
        }
        if (r.status == kv::EndpointStatus::Empty) {
            proc_WriteLog(QStringLiteral("Server Check Fail,") + tryNo);
        } else {
            proc_WriteLog(QStringLiteral("Server Check Error,") + tryNo + QStringLiteral(" unreadable reply: ") +
                          QString::fromUtf8(body.left(100)).simplified());
        }
    }
    if (ATry == 0)
        proc_FindServerEndPoint(kv::deployment().finderFallback, 1);
}
