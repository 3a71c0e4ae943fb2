#pragma once
// The board's loads of its other live tabs: same-day parcels (live incrementally by their stamp, and the
// whole completed list), hub legs and store orders. Each request goes through the connection's request
// queue without blocking the GUI thread; a load asked for while one of its kind waits there is that one,
// and the stamp-carrying loads read their stamps when they go out. Same-day replies are queued as whole
// batches on the same-day applier; hub and store-order replies are written into their grids.

#include "foundation/system/services.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

namespace kv::orders {

class SameDayApplier;
class StoreOrderList;
class HubLegList;

class SameDayLoads : public QObject
{
    Q_OBJECT
public:
    SameDayLoads(SameDayApplier *applier, StoreOrderList *store, HubLegList *hub, QObject *parent = nullptr);

    inline static const QString kA3Proc = QStringLiteral("CS01_32_V02");
    inline static const QString kA3CallType = QStringLiteral("ADM12");
    int timeoutMs = 30000;

    // Stamp of the live same-day list (empty: the whole list).
    QString sA3DaySyncDate;
    // The completed same-day list has been loaded; set only when its pages came back, each answered, and
    // were queued, so that a failed load is tried again. Cleared by the branch picker.
    bool bA3FinOrd = false;

    // The search type of the same-day loads for this user ("" when the user loads none).
    static QString searchType();
    QString a3Params(const QString &sSearchType, bool completed) const;

    void proc_Load_A3_SameDay(const QString &sSearchType);
    void procLoadA3OrderFinish(const QString &sSearchType);
    void proc_Load_HUB_SameDay();
    void proc_Load_A2_Order_new();

    // A read of the store orders after something changed them (a status change whose reply was lost): the
    // load as above, and `ended` once, when the load that answers for this call has come back, read or
    // failed (at once when none goes out). A load on the wire as this is called was read before the change:
    // its reply does not end the wait; a load waiting in the queue is the one that answers.
    void rereadStore(QObject *context, std::function<void()> ended);
    // The same for the live same-day list of the search type (at once when it is empty: nothing is read).
    void rereadSameDay(const QString &sSearchType, QObject *context, std::function<void()> ended);

    // Board reactions: the filter panel (cxGroupBox2) off while a load works on the grids and on again
    // after it; a load of the live same-day list or the hub legs that got no reply (the main window's
    // reconnect timer starts; the connected flag is already cleared).
    kv::Hook<void(bool)> setPanelEnabled{"board.sameDayPanelEnabled"};
    kv::Hook<void()> noReply{"board.sameDayNoReply"};
    // After a hub or store-order reply was written: the board re-applies the grids' filters.
    kv::Hook<void()> hubWritten{"board.hubWritten"}, storeWritten{"board.storeWritten"};

    // Kinds of the loads in the request queue.
    inline static const QString kA3LiveKind = QStringLiteral("sameday.live");
    inline static const QString kA3CompKind = QStringLiteral("sameday.completed");
    inline static const QString kHubKind = QStringLiteral("sameday.hub");
    inline static const QString kStoreKind = QStringLiteral("orders.store");

signals:
    void a3Loaded(bool completed, bool queued);
    void hubLoaded(bool ok);
    void storeLoaded(bool ok);
    // A live same-day load has come back, read (true) or failed.
    void a3LiveAnswered(bool ok);

private:
    void takeA3(const QList<QByteArray> &pages, bool ok);
    void takeA3Comp(const QList<QByteArray> &pages, bool ok);
    void takeHub(const QList<QByteArray> &pages, bool ok);
    void takeStore(const QList<QByteArray> &pages, bool ok);
    // Queues the batch of the pages; true when it was queued with every page answered.
    bool queueA3(bool completed, const QString &stamp, const QStringList &pages);
    void panel(bool on);

    SameDayApplier *m_applier;
    StoreOrderList *m_store;
    HubLegList *m_hub;
    // The stamp the live same-day request on the wire carries.
    QString m_a3SentStamp;
    // Store-order loads queued or on the wire, each still to tell its outcome.
    int m_storeQueued = 0;
    // Live same-day loads likewise.
    int m_a3Queued = 0;
};

} // namespace kv::orders
