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
inline bool shownAtWork(const QString &rider)
{
    const TMyWorker *w = kv::dispatch::riderByCode(rider);
    return w && w->WkAttendCD == QLatin1String("0001");
}

// The riders of the program's rider list in the branches the user has selected, whom its boards and rider
// choices list.
inline QStringList deskRiders()
{
    QStringList out;
    for (const TMyWorker &w : std::as_const(MY_WORKER.MyWorkerArray))
        if (gsl_SelBrCode.contains(w.BrCode))
            out << w.WkCode;
    return out;
}

// Of the riders a board lists (codes in the board's order), the first that `accept` takes and `except` does
// not hold: one the program shows at work if there is one, so the state made changes least.
inline QString riderToKeep(const QStringList &listed, const QStringList &except = {},
                           const std::function<bool(const TMyWorker &)> &accept = {})
{
    QString first;
    for (const QString &code : listed) {
        const TMyWorker *w = kv::dispatch::riderByCode(code);
        if (!w || except.contains(code) || w->DataStatus != QLatin1String("1") || (accept && !accept(*w)))
            continue;
        if (shownAtWork(code))
            return code;
        if (first.isEmpty())
            first = code;
    }
    return first;
}

// Live orders the live grid shows that a rider's order grid and its menus take, for the server to dispatch to a
// rider: delivery orders of the user's own delivery type on their way (received, requested, dispatched or picked
// up), outside a bundle and without a dispatch lock, neither waiting for a platform's confirmation nor for their
// first listing; of them those `accept` takes (by order number and store code). At most `count`: orders already
// with a rider first, the requested ones last (the dispatch steps look for those), each kind by number.
inline QStringList ordersToDispatch(kv::test::ServerFixture &fx, int count,
                                    const std::function<bool(const QString &, const QString &)> &accept = {})
{
    static const QStringList preferred = {QStringLiteral("3001"), QStringLiteral("3003"), QStringLiteral("1001"),
                                          QStringLiteral("2001")};
    struct Candidate
    {
        qsizetype rank;
        QString ordNo, store;
    };
    QList<Candidate> candidates;
    kvts::orders::withOrderGenerator(fx->data(), [&](kvts::orders::OrderGenerator &gen) {
        for (const kvts::orders::DemoOrder &o : gen.orders()) {
            const QStringList v = kvts::orders::orderRowValues(o);
            if (preferred.contains(o.status) && !o.awaitsConfirmation() && !o.awaitsListing && !gen.isKept(o.ordNo) &&
                o.ordType == QLatin1String("1001") && v.value(35) == USER_INFO.MNG_DVRY_TYPE_CD.str() &&
                v.value(53) == QLatin1String("0") && o.grpNo.isEmpty())
                candidates.append({preferred.indexOf(o.status), o.ordNo, o.store.code});
        }
    });
    std::sort(candidates.begin(), candidates.end(), [](const Candidate &a, const Candidate &b) {
        return a.rank != b.rank ? a.rank < b.rank : a.ordNo < b.ordNo;
    });
    QStringList out;
    for (const Candidate &c : std::as_const(candidates))
        if (out.size() < count && roadrun::liveRowOf(c.ordNo) >= 0 && (!accept || accept(c.ordNo, c.store)))
            out << c.ordNo;
    return out;
}

// Waits until the program shows the orders on the live grid dispatched (3001) to the rider, and the rider at
// work; true once it does.
inline bool shownDispatched(const QStringList &orders, const QString &rider, int ms = 10 * roadrun::kPollCycleMs)
{
    return !orders.isEmpty() && QTest::qWaitFor(
                                    [&] {
                                        for (const QString &no : orders)
                                            if (roadrun::liveStatus(no) != QLatin1String("3001") ||
                                                roadrun::liveCell(no, "CTV_MAIN_CTH_WK_CODE") != rider)
                                                return false;
                                        return shownAtWork(rider);
                                    },
                                    ms);
}

// A cell of a parcel's row on the same-day grid by the column's name ("ORD_STATUS_CD"); empty without a row.
inline QString parcelCell(const QString &ordNo, const char *column)
{
    const roadrun::Grid grid{FRM_ORD->grdA3View->model()};
    const auto &live = FRM_ORD->sameDayBoard()->live;
    const int noCol = live.columnOf(QStringLiteral("grdA3Col_ORD_NO"));
    const int col = live.columnOf(QStringLiteral("grdA3Col_") + QLatin1String(column));
    for (int r = 0; r < grid.rows(); ++r)
        if (grid.cell(r, noCol) == ordNo)
            return grid.cell(r, col);
    return QString();
}

// An open parcel the same-day grid shows, outside any bundle (with ownBranch, of the user's branch), for the
// server to dispatch to a rider: one of the last mile first (dispatched, picked up, requested, at the last
// hub), then one on its hub legs; empty when the grid shows none.
inline QString parcelToDispatch(bool ownBranch)
{
    static const QStringList lastMile = {QStringLiteral("3001"), QStringLiteral("3003"), QStringLiteral("2001"),
                                         QStringLiteral("8421")};
    const roadrun::Grid grid{FRM_ORD->grdA3View->model()};
    const auto &live = FRM_ORD->sameDayBoard()->live;
    const int noCol = live.columnOf(QStringLiteral("grdA3Col_ORD_NO"));
    QString onLeg;
    for (int r = 0; r < grid.rows(); ++r) {
        const QString no = grid.cell(r, noCol);
        const QString st = parcelCell(no, "ORD_STATUS_CD");
        if (!parcelCell(no, "ORD_GRP_NO").isEmpty() ||
            (ownBranch && parcelCell(no, "ORD_BR_CODE") != USER_INFO.BR.str()))
            continue;
        if (lastMile.contains(st))
            return no;
        if (onLeg.isEmpty() &&
            (st.startsWith(QLatin1Char('6')) || st.startsWith(QLatin1Char('7')) || st.startsWith(QLatin1Char('8'))))
            onLeg = no;
    }
    return onLeg;
}

// Waits until the same-day grid shows the parcel dispatched (3001) to the rider, and the program the rider at
// work; true once it does.
inline bool shownParcelDispatched(const QString &parcel, const QString &rider, int ms = 10 * roadrun::kPollCycleMs)
{
    return !parcel.isEmpty() && QTest::qWaitFor(
                                    [&] {
                                        return parcelCell(parcel, "ORD_STATUS_CD") == QLatin1String("3001") &&
                                               parcelCell(parcel, "CTH_WK_CODE") == rider && shownAtWork(rider);
                                    },
                                    ms);
}

} // namespace kv::road
