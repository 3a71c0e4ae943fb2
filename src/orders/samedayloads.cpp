/*
 * Sends four loads (live and finished same-day orders, hub rows, store orders) over one shared
 * connection that carries one request at a time. A load asked for while the connection is busy is
 * remembered by kind, and a 25 ms timer tries again until it can go out. The answer comes later
 * through AsyncServerCall::finished: same-day pages become a batch for the applier's queue, while
 * hub and store pages go straight into their lists. Each answer ends in a signal, also when no
 * page came.
 */
#include "orders/samedayloads.h"

#include "channel/asynccall.h"
#include "channel/channel_globals.h"
#include "channel/reply.h"
#include "foundation/globals.h"
#include "foundation/log.h"
#include "foundation/records_logic.h"
#include "orders/hubloads.h"
#include "orders/samedayapplier.h"
#include "orders/storeorders.h"

#include <algorithm>

namespace kv::orders {

namespace {

QStringList texts(const QList<QByteArray> &pages)
{
    QStringList out;
    out.reserve(pages.size());
    for (const QByteArray &p : pages)
        out.append(QString::fromUtf8(p));
    return out;
}

} // namespace

SameDayLoads::SameDayLoads(SameDayApplier *applier, StoreOrderList *store, HubLegList *hub, QObject *parent)
    : QObject(parent), m_applier(applier), m_store(store), m_hub(hub)
{
    m_retry.setSingleShot(true);
    m_retry.setInterval(25);
    connect(&m_retry, &QTimer::timeout, this, &SameDayLoads::runWaiting);
}

bool SameDayLoads::waiting() const
{
    return std::find(m_wanted.begin(), m_wanted.end(), true) != m_wanted.end();
}

// True means the load has been put off and the caller must not send it. Each kind has one slot, so
// a repeated request replaces the earlier search type: "1" and then "3" while busy gives one
// request with "3".
bool SameDayLoads::deferred(Kind kind, const QString &sSearchType)
{
    // The connection carries one request at a time: a load asked for meanwhile waits for it instead of
    // being lost for this tick (the tab's other loads usually go out in the same tick).
    if (!busy())
        return false;
    m_wanted[kind] = true;
    m_wantedType[kind] = sSearchType;
    m_retry.start();
    return true;
}

void SameDayLoads::runWaiting()
{
    // The loop stops once the connection is busy; what is left waits for the next timer round,
    // lower kinds first.
    for (int k = 0; k < KindCount && !busy(); ++k) {
        if (!m_wanted[size_t(k)])
            continue;
        // Cleared before the call, because the load may come back through deferred() and set it
        // again; clearing it afterwards would lose that request.
        m_wanted[size_t(k)] = false;
        const QString type = m_wantedType[size_t(k)];
        switch (Kind(k)) {
        case A3Live:
            proc_Load_A3_SameDay(type);
            break;
        case A3Comp:
            procLoadA3OrderFinish(type);
            break;
        case Hub:
            proc_Load_HUB_SameDay();
            break;
        case Store:
            proc_Load_A2_Order_new();
            break;
        case KindCount:
            break;
        }
    }
    if (waiting())
        m_retry.start();
}

// An empty result means no same-day load, as both A3 loads return on it. For kind 5 the normal
// flag alone gives "1", a GANSUN or JISUN flag alone "2", and both together "3"; kind 7 gets "1"
// whatever its flags.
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

// The finished list is asked for with "1" and an empty stamp, the live one with "0" and the
// current stamp.
QString SameDayLoads::a3Params(const QString &sSearchType, bool completed) const
{
    const QString sep = gs_Sep;
    return USER_INFO.ID + sep + QString(kv::userKind(USER_INFO.USER_TYPE_CD)) + sep + USER_INFO.HD.str() + sep +
           USER_INFO.BR.str() + sep + sSearchType + sep + (completed ? QStringLiteral("1") : QStringLiteral("0")) +
           sep + (completed ? QString() : sA3DaySyncDate) + sep;
}

bool SameDayLoads::busy() const
{
    return go_TcpClient && go_TcpClient->inflightCall();
}

void SameDayLoads::panel(bool on)
{
    if (setPanelEnabled)
        setPanelEnabled(on);
}

void SameDayLoads::queueA3(bool completed, const QString &stamp, const QStringList &pages)
{
    SameDayBatchBuild build = buildA3Batch(kA3Proc, completed, stamp, pages);
    const bool queued = build.batch && m_applier;
    if (queued)
        m_applier->enqueue(std::move(*build.batch));
    // Goes out before sendA3() moves the stamp, so a directly connected slot still sees the old
    // one.
    emit a3Loaded(completed, queued);
}

void SameDayLoads::proc_Load_A3_SameDay(const QString &sSearchType)
{
    // deferred() must come last, since it books the load: one already under way or without a
    // search type is dropped, not queued.
    if (m_a3InFlight || sSearchType.isEmpty() || deferred(A3Live, sSearchType))
        return;
    sendA3(sSearchType);
}

void SameDayLoads::sendA3(const QString &sSearchType)
{
    panel(false);
    m_a3InFlight = true;
    // Copied now, as the global may change before the reply comes; the batch has to be built with
    // the stamp its request was sent with.
    const QString stamp = sA3DaySyncDate;
    auto *call = AsyncServerCall::startPages(go_TcpClient, kA3Proc, kA3CallType, a3Params(sSearchType, false),
                                             QStringLiteral("3000"), timeoutMs, this);
    connect(call, &AsyncServerCall::finished, this, [this, stamp](const QList<QByteArray> &pages, bool ok) {
        m_a3InFlight = false;
        panel(true);
        if (!ok || pages.isEmpty()) {
            gb_Connected = false;
            if (noReply)
                noReply();
            emit a3Loaded(false, false);
            return;
        }
        const QStringList t = texts(pages);
        // queueA3() returns nothing, so a rise of pending() over this count is what shows that the
        // batch was taken.
        const int before = m_applier ? m_applier->pending() : 0;
        queueA3(false, stamp, t);
        // The stamp moves on only with a queued batch: otherwise the same changes are asked for again.
        if (m_applier && m_applier->pending() > before)
            sA3DaySyncDate = ServerReply::parse(t.first()).val();
    });
}

void SameDayLoads::procLoadA3OrderFinish(const QString &sSearchType)
{
    if (m_compInFlight || sSearchType.isEmpty() || deferred(A3Comp, sSearchType))
        return;
    sendA3Comp(sSearchType);
}

void SameDayLoads::sendA3Comp(const QString &sSearchType)
{
    panel(false);
    m_compInFlight = true;
    auto *call = AsyncServerCall::startPages(go_TcpClient, kA3Proc, kA3CallType, a3Params(sSearchType, true),
                                             QStringLiteral("3000"), timeoutMs, this);
    connect(call, &AsyncServerCall::finished, this, [this](const QList<QByteArray> &pages, bool ok) {
        m_compInFlight = false;
        panel(true);
        if (!ok || pages.isEmpty()) {
            gb_Connected = false;
            if (noReply)
                noReply();
            emit a3Loaded(true, false);
            return;
        }
        const int before = m_applier ? m_applier->pending() : 0;
        queueA3(true, QString(), texts(pages));
        // Set to true or false by a reply that has pages; a missing reply leaves the flag as it
        // was.
        bA3FinOrd = m_applier && m_applier->pending() > before;
    });
}

void SameDayLoads::proc_Load_HUB_SameDay()
{
    if (m_hubInFlight || !m_hub || deferred(Hub))
        return;
    sendHub();
}

void SameDayLoads::sendHub()
{
    panel(false);
    m_hubInFlight = true;
    auto *call = AsyncServerCall::startPages(go_TcpClient, HubLegList::kProc, HubLegList::kCallType,
                                             m_hub->requestParams(), QStringLiteral("3000"), timeoutMs, this);
    connect(call, &AsyncServerCall::finished, this, [this](const QList<QByteArray> &pages, bool ok) {
        m_hubInFlight = false;
        bool written = false;
        if (!ok || pages.isEmpty()) {
            gb_Connected = false;
            if (noReply)
                noReply();
        } else {
            written = m_hub->apply(texts(pages));
            if (hubWritten)
                hubWritten();
        }
        // Enabled again only after the rows are written and the hook has run, unlike the same-day
        // loads, which enable the panel before queueing their batch.
        panel(true);
        emit hubLoaded(written);
    });
}

void SameDayLoads::proc_Load_A2_Order_new()
{
    if (m_storeInFlight || !m_store || deferred(Store))
        return;
    sendStore();
}

void SameDayLoads::sendStore()
{
    // This load leaves the panel alone while it waits and switches it off only while the rows are
    // written.
    m_storeInFlight = true;
    auto *call = AsyncServerCall::startPages(go_TcpClient, StoreOrderList::kProc, StoreOrderList::kCallType,
                                             m_store->requestParams(), QStringLiteral("3000"), timeoutMs, this);
    connect(call, &AsyncServerCall::finished, this, [this](const QList<QByteArray> &pages, bool ok) {
        m_storeInFlight = false;
        bool written = false;
        if (!ok || pages.isEmpty()) {
            // A missing store-order reply leaves the connection flag alone.
            proc_WriteLog(StoreOrderList::kProc + QStringLiteral(" ERR[NO RESULT]"));
        } else {
            panel(false);
            written = m_store->apply(texts(pages));
            panel(true);
            // Called whatever apply() returned; the signal below carries the result.
            if (storeWritten)
                storeWritten();
        }
        emit storeLoaded(written);
    });
}

} // namespace kv::orders
