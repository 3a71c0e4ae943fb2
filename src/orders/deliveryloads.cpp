#include "orders/deliveryloads.h"

#include "channel/asynccall.h"
#include "channel/channel_globals.h"
#include "channel/reply.h"
#include "foundation/globals.h"
#include "foundation/log.h"
#include "orders/deliveryapplier.h"

namespace kv::orders {

DeliveryLoads::DeliveryLoads(DeliveryApplier *applier, QObject *parent) : QObject(parent), m_applier(applier)
{
}

QString DeliveryLoads::requestParams(bool completed) const
{
    const QString sep = gs_Sep;
    QString p;
    p += USER_INFO.ID + sep;
    p += USER_INFO.USER_TYPE_CD.str() + sep;
    p += USER_INFO.HD.str() + sep;
    p += USER_INFO.BR.str() + sep;
    p += USER_INFO.ST.str() + sep;
    p += (completed ? QStringLiteral("1") : QStringLiteral("0")) + sep;
    p += (completed ? QString() : gsSyncDate) + sep;
    p += (USER_INFO.BTOB_YN.str() == QLatin1String("Y") ? QStringLiteral("1") : QStringLiteral("0")) + sep;
    return p;
}

bool DeliveryLoads::channelBusy() const
{
    return go_TcpClient && go_TcpClient->inflightCall();
}

void DeliveryLoads::proc_Load_Order()
{
    // One request per stamp: a second one would carry the same stamp and queue the same changes twice.
    if (m_liveInFlight || channelBusy())
        return;
    sendLive();
}

void DeliveryLoads::sendLive()
{
    if (beforeLiveRequest)
        beforeLiveRequest();
    ++FTEST_CNT;
    const QString stamp = gsSyncDate;
    m_liveInFlight = true;
    auto *call = AsyncServerCall::startPages(go_TcpClient, kProc, kCallType, requestParams(false),
                                             QStringLiteral("3000"), timeoutMs, this);
    connect(call, &AsyncServerCall::finished, this,
            [this, stamp](const QList<QByteArray> &pages, bool ok) { takeLive(stamp, pages, ok); });
}

void DeliveryLoads::takeLive(const QString &stamp, const QList<QByteArray> &pages, bool ok)
{
    m_liveInFlight = false;
    bool queued = false;
    if (!ok || pages.isEmpty()) {
        proc_WriteLog(kProc + QStringLiteral(" ERR[NO RESULT] - ") + QString::number(FTEST_CNT));
        // The poll loop rebuilds the connection from its not-connected branch; the stamp stays, so the
        // next request repeats it.
        gb_Connected = false;
        if (liveNoReply)
            liveNoReply();
    } else {
        // The head of the first page: a full list runs to megabytes, its code and stamp come first.
        proc_WriteLog(QString::fromUtf8(pages.first().left(4000)));
        queued = queueBatch(false, stamp, pages);
        if (queued)
            gsSyncDate = ServerReply::parse(pages.first()).val();
        if (liveAnswered)
            liveAnswered();
    }
    emit liveLoaded(queued);
    if (m_compWanted)
        sendCompleted();
}

void DeliveryLoads::procLoadA1OrderFinish()
{
    if (m_compInFlight || m_compWanted)
        return;
    if (beforeCompletedLoad)
        beforeCompletedLoad();
    m_compWanted = true;
    if (!m_liveInFlight && !channelBusy())
        sendCompleted();
}

void DeliveryLoads::sendCompleted()
{
    m_compWanted = false;
    m_compInFlight = true;
    auto *call = AsyncServerCall::startPages(go_TcpClient, kProc, kCallType, requestParams(true),
                                             QStringLiteral("3000"), timeoutMs, this);
    connect(call, &AsyncServerCall::finished, this,
            [this](const QList<QByteArray> &pages, bool ok) { takeCompleted(pages, ok); });
}

void DeliveryLoads::takeCompleted(const QList<QByteArray> &pages, bool ok)
{
    m_compInFlight = false;
    bool queued = false;
    if (!ok || pages.isEmpty()) {
        proc_WriteLog(kProc + QStringLiteral(" ERR[NO RESULT]"));
    } else {
        queued = queueBatch(true, gsSyncDate, pages);
        bA1FinOrd = queued;
    }
    emit completedLoaded(queued);
}

bool DeliveryLoads::queueBatch(bool completed, const QString &stamp, const QList<QByteArray> &pages)
{
    // The whole batch is read and checked before anything is queued: a page that is not JSON queues
    // nothing and leaves the stamp alone, so the same changes are asked for again.
    BatchBuild build = buildA1BatchUtf8(kProc, completed, stamp, pages);
    if (!build.batch || !m_applier)
        return false;
    m_applier->enqueue(std::move(*build.batch));
    return true;
}

} // namespace kv::orders
