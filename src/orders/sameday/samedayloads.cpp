/*
 * Sends the same-day, hub and store-order requests through the request queue and hands their
 * replies on. Each load method queues a call whose parameters come from a lambda, and its matching
 * take method receives the pages and an ok flag. Same-day pages become a batch for the applier,
 * while hub and store-order pages go straight into their list objects. The live path shares its
 * stamp, the sent copy of it and a counter between request and reply. Each reply, good or failed,
 * ends in a signal, and the two reread methods wait on those signals.
 */
#include "orders/sameday/samedayloads.h"

#include "channel/channel_globals.h"
#include "channel/reply.h"
#include "channel/requestqueue.h"
#include "foundation/records/globals.h"
#include "foundation/records/records_logic.h"
#include "foundation/system/log.h"
#include "foundation/system/services.h"
#include "orders/delivery/endatreply.h"
#include "orders/sameday/hubloads.h"
#include "orders/sameday/samedayapplier.h"
#include "orders/sameday/storeorders.h"

namespace kv::orders {

SameDayLoads::SameDayLoads(SameDayApplier *applier, StoreOrderList *store, HubLegList *hub, QObject *parent)
    : QObject(parent), m_applier(applier), m_store(store), m_hub(hub)
{
}

namespace {

// The parameters travel as a function, not as finished text, so that values such as the stamp are
// read when the queue calls it.
QueuedCall listCall(const QString &proc, const QString &callType, int timeoutMs, const QString &kind,
                    std::function<QString()> params)
{
    QueuedCall call;
    call.proc = proc;
    call.callType = callType;
    call.timeoutMs = timeoutMs;
    call.kind = kind;
    call.params = std::move(params);
    return call;
}

} // namespace

// For kind '5' the result combines two settings: normal alone gives "1", legs alone "2", both "3",
// neither an empty text. With SAMEDAY_NORMAL_TYPE and SAMEDAY_JISUN_TYPE at 1 it is "3". Both
// same-day loads return without a request when they are given the empty text.
QString SameDayLoads::searchType()
{
    const QChar kind = kv::userKind(USER_INFO.USER_TYPE_CD);
    if (kind == QLatin1Char('7'))
        return QStringLiteral("1");
    if (kind != QLatin1Char('5'))
        return {};
    const bool legs = USER_INFO.SAMEDAY_GANSUN_TYPE == 1 || USER_INFO.SAMEDAY_JISUN_TYPE == 1;
    if (USER_INFO.SAMEDAY_NORMAL_TYPE == 1)
        return legs ? QStringLiteral("3") : QStringLiteral("1");
    return legs ? QStringLiteral("2") : QString();
}

// Seven fields, each followed by the separator, the last one too. A completed request carries "1"
// and an empty stamp, a live one "0" and sA3DaySyncDate.
QString SameDayLoads::a3Params(const QString &sSearchType, bool completed) const
{
    const QString sep = gs_Sep;
    return USER_INFO.ID + sep + QString(kv::userKind(USER_INFO.USER_TYPE_CD)) + sep + USER_INFO.HD.str() + sep +
           USER_INFO.BR.str() + sep + sSearchType + sep + (completed ? QStringLiteral("1") : QStringLiteral("0")) +
           sep + (completed ? QString() : sA3DaySyncDate) + sep;
}

void SameDayLoads::panel(bool on)
{
    kv::callService(setPanelEnabled, "board.sameDayPanelEnabled", on);
}

bool SameDayLoads::queueA3(bool completed, const QString &stamp, const QStringList &pages)
{
    SameDayBatchBuild build = buildA3Batch(kA3Proc, completed, stamp, pages);
    const bool queued = build.batch && m_applier;
    // Read before enqueue takes the batch by move. It implies queued, so a true result also tells
    // the caller that there is an applier.
    const bool whole = queued && build.batch->whole;
    if (queued)
        m_applier->enqueue(std::move(*build.batch));
    // The signal reports a batch that was queued even if pages were missing; the return value is
    // the stricter answer.
    emit a3Loaded(completed, queued);
    return whole;
}

void SameDayLoads::proc_Load_A3_SameDay(const QString &sSearchType)
{
    if (sSearchType.isEmpty())
        return;
    // Counts up only when a load was really queued, because takeA3 counts down once for each
    // reply.
    if (queueServerCall(listCall(kA3Proc, kA3CallType, timeoutMs, kA3LiveKind,
                                 [this, sSearchType] {
                                     panel(false);
                                     // Kept so that takeA3 can tell whether the stamp was changed
                                     // while the request was out.
                                     m_a3SentStamp = sA3DaySyncDate;
                                     return a3Params(sSearchType, false);
                                 }),
                        this, [this](const QList<QByteArray> &pages, bool ok) { takeA3(pages, ok); }))
        ++m_a3Queued;
}

void SameDayLoads::rereadSameDay(const QString &sSearchType, QObject *context, std::function<void()> ended)
{
    proc_Load_A3_SameDay(sSearchType);
    // The count includes this call's own load. With one load on the wire and one waiting it is 2,
    // so the first reply does not end the wait.
    endAtReply(this, &SameDayLoads::a3LiveAnswered, sSearchType.isEmpty() ? 0 : m_a3Queued, context, std::move(ended));
}

void SameDayLoads::takeA3(const QList<QByteArray> &pages, bool ok)
{
    m_a3Queued = qMax(0, m_a3Queued - 1);
    // Comes before the failure check so that both outcomes give the panel back.
    panel(true);
    if (!ok || pages.isEmpty()) {
        gb_Connected = false;
        kv::callService(noReply, "board.sameDayNoReply");
        emit a3Loaded(false, false);
        emit a3LiveAnswered(false);
        return;
    }
    const QStringList t = pageTexts(pages);
    // Compared with the count after queueing, since the stamp may only move on when the applier's
    // queue has grown.
    const int before = m_applier ? m_applier->pending() : 0;
    const bool whole = queueA3(false, m_a3SentStamp, t);
    // The stamp moves on only with a queued batch of every page: otherwise the same changes are asked for
    // again (a whole list cut short, the whole list). A stamp emptied meanwhile stays empty.
    if (whole && m_applier->pending() > before && sA3DaySyncDate == m_a3SentStamp)
        sA3DaySyncDate = ServerReply::parse(t.first()).val();
    emit a3LiveAnswered(whole);
}

void SameDayLoads::procLoadA3OrderFinish(const QString &sSearchType)
{
    if (sSearchType.isEmpty())
        return;
    queueServerCall(listCall(kA3Proc, kA3CallType, timeoutMs, kA3CompKind,
                             [this, sSearchType] {
                                 panel(false);
                                 return a3Params(sSearchType, true);
                             }),
                    this, [this](const QList<QByteArray> &pages, bool ok) { takeA3Comp(pages, ok); });
}

void SameDayLoads::takeA3Comp(const QList<QByteArray> &pages, bool ok)
{
    panel(true);
    if (!ok || pages.isEmpty()) {
        gb_Connected = false;
        kv::callService(noReply, "board.sameDayNoReply");
        emit a3Loaded(true, false);
        return;
    }
    const int before = m_applier ? m_applier->pending() : 0;
    const bool whole = queueA3(true, QString(), pageTexts(pages));
    // Assigned, not just set: a reply with missing pages turns it false again, while a failed load
    // returns earlier and leaves it as it was.
    bA3FinOrd = whole && m_applier->pending() > before;
}

void SameDayLoads::proc_Load_HUB_SameDay()
{
    // The lambda and takeHub use m_hub without a check and rely on this one.
    if (!m_hub)
        return;
    queueServerCall(listCall(HubLegList::kProc, HubLegList::kCallType, timeoutMs, kHubKind,
                             [this] {
                                 panel(false);
                                 return m_hub->requestParams();
                             }),
                    this, [this](const QList<QByteArray> &pages, bool ok) { takeHub(pages, ok); });
}

void SameDayLoads::takeHub(const QList<QByteArray> &pages, bool ok)
{
    bool written = false;
    if (!ok || pages.isEmpty()) {
        gb_Connected = false;
        kv::callService(noReply, "board.sameDayNoReply");
    } else {
        written = m_hub->apply(pageTexts(pages));
        kv::callService(hubWritten, "board.hubWritten");
    }
    // On again only after the grid was written and the hook ran, unlike the same-day loads, whose
    // batches are applied later.
    panel(true);
    emit hubLoaded(written);
}

void SameDayLoads::proc_Load_A2_Order_new()
{
    if (!m_store)
        return;
    if (queueServerCall(listCall(StoreOrderList::kProc, StoreOrderList::kCallType, timeoutMs, kStoreKind,
                                 [this] { return m_store->requestParams(); }),
                        this, [this](const QList<QByteArray> &pages, bool ok) { takeStore(pages, ok); }))
        ++m_storeQueued;
}

void SameDayLoads::rereadStore(QObject *context, std::function<void()> ended)
{
    proc_Load_A2_Order_new();
    endAtReply(this, &SameDayLoads::storeLoaded, m_storeQueued, context, std::move(ended));
}

void SameDayLoads::takeStore(const QList<QByteArray> &pages, bool ok)
{
    // Lowered before storeLoaded is emitted, so that a handler asking for another reread counts
    // only loads still to come.
    m_storeQueued = qMax(0, m_storeQueued - 1);
    bool written = false;
    if (!ok || pages.isEmpty()) {
        // A missing store-order reply leaves the connection flag alone.
        proc_WriteLog(StoreOrderList::kProc + QStringLiteral(" ERR[NO RESULT]"));
    } else {
        // Off only while the reply is written; the request itself leaves the panel alone.
        panel(false);
        written = m_store->apply(pageTexts(pages));
        panel(true);
        kv::callService(storeWritten, "board.storeWritten");
    }
    emit storeLoaded(written);
}

} // namespace kv::orders
