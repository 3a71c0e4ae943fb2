#pragma once
// The board's loads of its other live tabs: same-day parcels (live incrementally by their stamp, and the
// whole completed list), hub legs and store orders. Each request goes out without blocking the GUI
// thread and keeps at most one request of its kind in flight. Same-day replies are queued as whole
// batches on the same-day applier; hub and store-order replies are written into their grids.

#include <QObject>
#include <QString>
#include <QTimer>

#include <array>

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
    // The completed same-day list has been loaded; set only when its pages came back and were queued,
    // so that a failed load is tried again. Cleared by the branch picker.
    bool bA3FinOrd = false;

    // The search type of the same-day loads for this user ("" when the user loads none).
    static QString searchType();
    QString a3Params(const QString &sSearchType, bool completed) const;

    void proc_Load_A3_SameDay(const QString &sSearchType);
    void procLoadA3OrderFinish(const QString &sSearchType);
    void proc_Load_HUB_SameDay();
    void proc_Load_A2_Order_new();

    // Board reactions: the filter panel (cxGroupBox2) off while a load works on the grids and on again
    // after it; a load of the live same-day list or the hub legs that got no reply (the main window's
    // reconnect timer starts; the connected flag is already cleared).
    std::function<void(bool)> setPanelEnabled;
    std::function<void()> noReply;
    // After a hub or store-order reply was written: the board re-applies the grids' filters.
    std::function<void()> hubWritten, storeWritten;

    // Loads asked for while the connection carried another request; they go out after it.
    bool waiting() const;

signals:
    void a3Loaded(bool completed, bool queued);
    void hubLoaded(bool ok);
    void storeLoaded(bool ok);

private:
    enum Kind
    {
        A3Live,
        A3Comp,
        Hub,
        Store,
        KindCount
    };
    bool busy() const;
    bool deferred(Kind kind, const QString &sSearchType = {});
    void runWaiting();
    void sendA3(const QString &sSearchType);
    void sendA3Comp(const QString &sSearchType);
    void sendHub();
    void sendStore();
    void queueA3(bool completed, const QString &stamp, const QStringList &pages);
    void panel(bool on);

    SameDayApplier *m_applier;
    StoreOrderList *m_store;
    HubLegList *m_hub;
    bool m_a3InFlight = false, m_compInFlight = false, m_hubInFlight = false, m_storeInFlight = false;
    std::array<bool, KindCount> m_wanted{};
    std::array<QString, KindCount> m_wantedType{};
    QTimer m_retry;
};

} // namespace kv::orders
