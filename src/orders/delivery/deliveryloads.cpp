#include "orders/delivery/deliveryloads.h"

#include "channel/channel_globals.h"
#include "channel/reply.h"
#include "channel/requestqueue.h"
#include "foundation/records/globals.h"
#include "foundation/system/log.h"
#include "foundation/system/services.h"
#include "orders/delivery/deliveryapplier.h"
#include "orders/delivery/endatreply.h"

namespace kv::orders {

DeliveryLoads::DeliveryLoads(DeliveryApplier *applier, QObject *parent) : QObject(parent), m_applier(applier)
{
}

void DeliveryLoads::rereadLive(QObject *context, std::function<void()> ended)
{
    proc_Load_Order();
    endAtReply(this, &DeliveryLoads::liveLoaded, m_liveQueued, context, std::move(ended));
}

void DeliveryLoads::rereadCompleted(QObject *context, std::function<void()> ended)
{
    procLoadA1OrderFinish();
    endAtReply(this, &DeliveryLoads::completedLoaded, m_compQueued, context, std::move(ended));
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

void DeliveryLoads::proc_Load_Order()
{
    QueuedCall call;
    call.proc = kProc;
    call.callType = kCallType;
    call.timeoutMs = timeoutMs;
    call.kind = kLiveKind;
    call.params = [this] { return liveParamsAtSend(); };
    // One live load waits at most: a second one would carry the same stamp.
    if (queueServerCall(std::move(call), this,
                        [this](const QList<QByteArray> &pages, bool ok) { takeLive(pages, ok); }))
        ++m_liveQueued;
    m_liveInFlight = m_liveQueued > 0;
}

QString DeliveryLoads::liveParamsAtSend()
{
    kv::callService(beforeLiveRequest, "board.beforeLiveRequest");
    ++FTEST_CNT;
    m_sentStamp = gsSyncDate;
    return requestParams(false);
}

void DeliveryLoads::takeLive(const QList<QByteArray> &pages, bool ok)
{
    m_liveQueued = qMax(0, m_liveQueued - 1);
    m_liveInFlight = m_liveQueued > 0;
    bool queued = false;
    if (!ok || pages.isEmpty()) {
        proc_WriteLog(kProc + QStringLiteral(" ERR[NO RESULT] - ") + QString::number(FTEST_CNT));
        // The poll loop rebuilds the connection from its not-connected branch; the stamp stays, so the
        // next request repeats it.
        gb_Connected = false;
        kv::callService(liveNoReply, "board.liveNoReply");
    } else {
        // The head of the first page: a full list runs to megabytes, its code and stamp come first.
        proc_WriteLog(QString::fromUtf8(pages.first().left(4000)));
        queued = queueBatch(false, m_sentStamp, pages);
        // A stamp emptied while the request was out (the reset search) stays empty: the next load asks
        // for the whole list. A refusal without a stamp keeps the one sent, so the next load asks for the
        // same changes again: an emptied stamp would bring the whole list, whose rebuild prints and rings for
        // nothing, and the orders taken meanwhile would never print.
        if (queued && gsSyncDate == m_sentStamp) {
            const ServerReply head = ServerReply::parse(pages.first());
            if (head.isSuccess() || !head.val().isEmpty())
                gsSyncDate = head.val();
        }
        kv::callService(liveAnswered, "board.liveAnswered");
    }
    emit liveLoaded(queued);
}

void DeliveryLoads::procLoadA1OrderFinish()
{
    QueuedCall call;
    call.proc = kProc;
    call.callType = kCallType;
    call.timeoutMs = timeoutMs;
    call.kind = kCompletedKind;
    call.params = [this] {
        // Emptied as the request goes out: the batch that follows holds the whole list.
        if (beforeCompletedLoad)
            beforeCompletedLoad();
        return requestParams(true);
    };
    // One completed load waits at most; one already on the wire was read before whatever asks now (a
    // status change whose reply was lost), so this one goes out after it.
    if (queueServerCall(std::move(call), this,
                        [this](const QList<QByteArray> &pages, bool ok) { takeCompleted(pages, ok); }))
        ++m_compQueued;
    m_compInFlight = m_compQueued > 0;
}

void DeliveryLoads::takeCompleted(const QList<QByteArray> &pages, bool ok)
{
    m_compQueued = qMax(0, m_compQueued - 1);
    m_compInFlight = m_compQueued > 0;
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
