#pragma once
// The board's two delivery-order loads: the live list, incrementally by its stamp, and the whole list
// of completed and cancelled orders. Each sends its request without blocking the GUI thread and, when
// the reply is whole and readable, queues it as one batch on the applier. Each list keeps at most one
// request in flight, so replies are queued in the order their requests were made.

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

    // The live load. A live request still in flight is not repeated: the next tick asks again.
    void proc_Load_Order();
    // The completed load; waits for a live request in flight and goes out after it.
    void procLoadA1OrderFinish();

    bool liveInFlight() const { return m_liveInFlight; }
    bool completedInFlight() const { return m_compInFlight || m_compWanted; }

    // The parameter text of a request (each value followed by the separator).
    QString requestParams(bool completed) const;

    // Board reactions. Before a request: the elapsed-time timer stops. After an answered live request
    // (the poll counter starts again, the timers run, an agent's status sums are recounted). After a
    // live request without a reply (the main window's reconnect timer starts).
    std::function<void()> beforeLiveRequest;
    std::function<void()> liveAnswered;
    std::function<void()> liveNoReply;
    // Before each completed load: the completed order numbers and the completed/cancelled sums empty.
    std::function<void()> beforeCompletedLoad;

signals:
    // A reply was queued (true) or could not be (false: no reply, or pages that are not JSON).
    void liveLoaded(bool queued);
    void completedLoaded(bool queued);

private:
    void sendLive();
    void sendCompleted();
    void takeLive(const QString &stamp, const QList<QByteArray> &pages, bool ok);
    void takeCompleted(const QList<QByteArray> &pages, bool ok);
    bool queueBatch(bool completed, const QString &stamp, const QList<QByteArray> &pages);
    bool channelBusy() const;

    DeliveryApplier *m_applier;
    bool m_liveInFlight = false;
    bool m_compInFlight = false;
    bool m_compWanted = false;
};

} // namespace kv::orders
