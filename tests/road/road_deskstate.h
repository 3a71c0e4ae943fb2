#pragma once
// The desk state a step clicks through, made on the test server when the step asks for it (deskstate.h): a
// rider at work, orders or a same-day parcel dispatched to him. The day's traffic brings such a state only by chance,
// and on a loaded machine often too late; a step that needs one makes it, waits until the program shows it, and then
// clicks through the windows and checks the server as before. What a step keeps is let go when it ends.

#include "deskstate.h"
#include "road_common.h"

namespace kv::road {

// What a step keeps on the test server: let go (back to the day's traffic) when it goes out of scope.
class KeptDesk
{
public:
    explicit KeptDesk(kv::test::ServerFixture &fx) : m_fx(fx) {}
    ~KeptDesk() { kvts::deskstate::letGo(m_fx->data(), m_orders, m_riders); }
    KeptDesk(const KeptDesk &) = delete;
    KeptDesk &operator=(const KeptDesk &) = delete;

    bool keepAtWork(const QString &rider)
    {
        if (rider.isEmpty() || !kvts::deskstate::keepAtWork(m_fx->data(), rider))
            return false;
        m_riders << rider;
        return true;
    }
    // The same-day parcel dispatched to the rider (kept at work); false when the server refused it.
    bool keepParcelDispatched(const QString &parcel, const QString &rider)
    {
        if (parcel.isEmpty() || rider.isEmpty() || !kvts::deskstate::keepParcelDispatched(m_fx->data(), parcel, rider))
            return false;
        m_orders << parcel;
        m_riders << rider;
        return true;
    }
    // The same-day parcel kept where it is on its road; false for an unknown or finished one.
    bool keepParcel(const QString &parcel)
    {
        if (parcel.isEmpty() || !kvts::deskstate::keepParcel(m_fx->data(), parcel))
            return false;
        m_orders << parcel;
        return true;
    }
    // The order requested without a rider, for a board's waiting list; false when the server refused it.
    bool keepRequested(const QString &ordNo)
    {
        if (ordNo.isEmpty() || !kvts::deskstate::keepRequested(m_fx->data(), ordNo))
            return false;
        m_orders << ordNo;
        return true;
    }
    // Every order dispatched to the rider (kept at work); false when the server refused one, or none was given.
    bool keepDispatched(const QStringList &orders, const QString &rider)
    {
        bool all = !orders.isEmpty() && !rider.isEmpty();
        for (const QString &no : orders) {
            const bool done = kvts::deskstate::keepDispatched(m_fx->data(), no, rider);
            if (done)
                m_orders << no;
            all = all && done;
        }
        if (all)
            m_riders << rider;
        return all;
    }

private:
    kv::test::ServerFixture &m_fx;
    QStringList m_orders, m_riders;
};

// A rider the program shows at work (attendance "0001" in its rider list).
bool shownAtWork(const QString &rider);

// The riders of the program's rider list in the branches the user has selected, whom its boards and rider
// choices list.
QStringList deskRiders();

// Of the riders a board lists (codes in the board's order), the first that `accept` takes and `except` does
// not hold: one the program shows at work if there is one, so the state made changes least.
QString riderToKeep(const QStringList &listed, const QStringList &except = {},
                    const std::function<bool(const TMyWorker &)> &accept = {});

// Live orders the live grid shows that a rider's order grid and its menus take, for the server to dispatch to a
// rider: delivery orders of the user's own delivery type on their way (received, requested, dispatched or picked
// up), outside a bundle and without a dispatch lock, neither waiting for a platform's confirmation nor for their
// first listing; of them those `accept` takes (by order number and store code). At most `count`: orders already
// with a rider first, the requested ones last (the dispatch steps look for those), each kind by number.
QStringList ordersToDispatch(kv::test::ServerFixture &fx, int count,
                             const std::function<bool(const QString &, const QString &)> &accept = {});

// Waits until the program shows the orders on the live grid dispatched (3001) to the rider, and the rider at
// work; true once it does.
bool shownDispatched(const QStringList &orders, const QString &rider, int ms = 10 * roadrun::kPollCycleMs);

// A cell of a parcel's row on the same-day grid by the column's name ("ORD_STATUS_CD"); empty without a row.
QString parcelCell(const QString &ordNo, const char *column);

// An open parcel the same-day grid shows, outside any bundle (with ownBranch, of the user's branch), for the
// server to dispatch to a rider: one of the last mile first (dispatched, picked up, requested, at the last
// hub), then one on its hub legs; empty when the grid shows none.
QString parcelToDispatch(bool ownBranch);

// Waits until the same-day grid shows the parcel dispatched (3001) to the rider, and the program the rider at
// work; true once it does.
bool shownParcelDispatched(const QString &parcel, const QString &rider, int ms = 10 * roadrun::kPollCycleMs);

} // namespace kv::road
