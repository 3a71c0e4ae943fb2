#pragma once
// The board's two delivery-order loads: the live list, incrementally by its stamp, and the whole list
// of completed and cancelled orders. Each goes through the connection's request queue without blocking
// the GUI thread and, when the reply is whole and readable, queues it as one batch on the applier. A load
// asked for while one of its kind waits in the queue is that one; the live load reads its stamp when it
// goes out, so batches are queued in the order of their stamps.

#include "foundation/system/services.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

namespace kv::orders {

class DeliveryApplier;

class DeliveryLoads : public QObject
{
    Q_OBJECT
public:
    explicit DeliveryLoads(DeliveryApplier *applier, QObject *parent = nullptr);
    // Where batches go; without one nothing is queued and the stamp stays.
    void setApplier(DeliveryApplier *applier) { m_applier = applier; }

    inline static const QString kProc = QStringLiteral("CS01_01_V07");
    inline static const QString kCallType = QStringLiteral("ADM10");
    int timeoutMs = 30000;

    // Stamp of the live list: empty until the first reply, then the "OUT_VAL" of the latest readable
    // reply; empty again asks for the whole list.
    QString gsSyncDate;
    // Live requests made since the board was created (only logged).
    int FTEST_CNT = 0;
    // The completed list has been loaded (cleared by the branch picker and the reset search).
    bool bA1FinOrd = false;

    // The live load: queued behind whatever the connection carries.
    void proc_Load_Order();
    // The completed load, queued the same way.
    void procLoadA1OrderFinish();

    // A read of the list after something changed it (a status change whose reply was lost): the load as
    // above, and `ended` once, when the load that answers for this call has come back, read or failed. A
    // load on the wire as this is called was read before the change: its reply does not end the wait; a
    // load of the kind waiting in the queue is the one that answers.
    void rereadLive(QObject *context, std::function<void()> ended);
    void rereadCompleted(QObject *context, std::function<void()> ended);

    // A load of the list is queued or on the wire.
    bool liveInFlight() const { return m_liveInFlight; }
    bool completedInFlight() const { return m_compInFlight; }

    // Kinds of the loads in the request queue.
    inline static const QString kLiveKind = QStringLiteral("orders.live");
    inline static const QString kCompletedKind = QStringLiteral("orders.completed");

    // The parameter text of a request (each value followed by the separator).
    QString requestParams(bool completed) const;

    // Board reactions. Before a request: the elapsed-time timer stops. After an answered live request
    // (the poll counter starts again, the timers run, an agent's status sums are recounted). After a
    // live request without a reply (the main window's reconnect timer starts).
    kv::Hook<void()> beforeLiveRequest{"board.beforeLiveRequest"};
    kv::Hook<void()> liveAnswered{"board.liveAnswered"};
    kv::Hook<void()> liveNoReply{"board.liveNoReply"};
    // Optional, before each completed load goes out; the program leaves it unset and it is no service:
    // the completed batch resets the completed model, which takes back the old rows' numbers and sums,
    // and a load without a reply keeps the list on screen.
    std::function<void()> beforeCompletedLoad;

signals:
    // A reply was queued (true) or could not be (false: no reply, or pages that are not JSON).
    void liveLoaded(bool queued);
    void completedLoaded(bool queued);

private:
    QString liveParamsAtSend();
    void takeLive(const QList<QByteArray> &pages, bool ok);
    void takeCompleted(const QList<QByteArray> &pages, bool ok);
    bool queueBatch(bool completed, const QString &stamp, const QList<QByteArray> &pages);

    DeliveryApplier *m_applier;
    // The stamp the live request on the wire carries.
    QString m_sentStamp;
    int m_liveQueued = 0;
    int m_compQueued = 0;
    bool m_liveInFlight = false;
    bool m_compInFlight = false;
};

} // namespace kv::orders
