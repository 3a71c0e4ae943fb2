/*
 * Picks riders, orders and parcels out of what the program currently shows, and waits until it
 * shows a dispatch made on the server. The picking functions only choose; the keeping is done by
 * KeptDesk. A step therefore picks first, keeps the choice on the server, and then calls the
 * matching wait, which passes once the program's own lists have caught up.
 */
#include "road_deskstate.h"

namespace kv::road {

// A code missing from the rider list counts as not at work.
bool shownAtWork(const QString &rider)
{
    const TMyWorker *w = kv::dispatch::riderByCode(rider);
    return w && w->WkAttendCD == QLatin1String("0001");
}

QStringList deskRiders()
{
    QStringList out;
    for (const TMyWorker &w : std::as_const(MY_WORKER.MyWorkerArray))
        if (gsl_SelBrCode.contains(w.BrCode))
            out << w.WkCode;
    return out;
}

// With A off work and B at work, both acceptable, B is returned although A is listed first; with
// neither at work it is A. Riders unknown to the program or with a DataStatus other than "1" are
// passed over, and the result is empty when nobody is left.
QString riderToKeep(const QStringList &listed, const QStringList &except,
                    const std::function<bool(const TMyWorker &)> &accept)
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

QStringList ordersToDispatch(kv::test::ServerFixture &fx, int count,
                             const std::function<bool(const QString &, const QString &)> &accept)
{
    // The position in this list is the rank used for sorting, so 3001 has rank 0 and 2001 rank 3.
    static const QStringList preferred = {QStringLiteral("3001"), QStringLiteral("3003"), QStringLiteral("1001"),
                                          QStringLiteral("2001")};
    struct Candidate
    {
        qsizetype rank;
        QString ordNo, store;
    };
    QList<Candidate> candidates;
    // The generator's orders are only filtered and copied here; the grid and the caller's accept
    // are consulted after the callback has ended.
    kvts::orders::withOrderGenerator(fx->data(), [&](kvts::orders::OrderGenerator &gen) {
        for (const kvts::orders::DemoOrder &o : gen.orders()) {
            const QStringList v = kvts::orders::orderRowValues(o);
            if (preferred.contains(o.status) && !o.awaitsConfirmation() && !o.awaitsListing && !gen.isKept(o.ordNo) &&
                o.ordType == QLatin1String("1001") && v.value(35) == USER_INFO.MNG_DVRY_TYPE_CD.str() &&
                v.value(53) == QLatin1String("0") && o.grpNo.isEmpty())
                candidates.append({preferred.indexOf(o.status), o.ordNo, o.store.code});
        }
    });
    // Rank decides before number: a 3001 order numbered 9 comes ahead of a 2001 order numbered 1.
    // Numbers are compared as text.
    std::sort(candidates.begin(), candidates.end(), [](const Candidate &a, const Candidate &b) {
        return a.rank != b.rank ? a.rank < b.rank : a.ordNo < b.ordNo;
    });
    QStringList out;
    // accept is asked last, only for orders on the live grid and only until count is reached.
    for (const Candidate &c : std::as_const(candidates))
        if (out.size() < count && roadrun::liveRowOf(c.ordNo) >= 0 && (!accept || accept(c.ordNo, c.store)))
            out << c.ordNo;
    return out;
}

// An empty list fails at once instead of passing for want of anything to check. All orders and the
// rider must be right in the same look at the screen.
bool shownDispatched(const QStringList &orders, const QString &rider, int ms)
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

QString parcelCell(const QString &ordNo, const char *column)
{
    // Cells come from the view's model but column positions from the board's live list, so the two
    // must keep the same column order.
    const roadrun::Grid grid{FRM_ORD->grdA3View->model()};
    const auto &live = FRM_ORD->sameDayBoard()->live;
    const int noCol = live.columnOf(QStringLiteral("grdA3Col_ORD_NO"));
    const int col = live.columnOf(QStringLiteral("grdA3Col_") + QLatin1String(column));
    for (int r = 0; r < grid.rows(); ++r)
        if (grid.cell(r, noCol) == ordNo)
            return grid.cell(r, col);
    return QString();
}

QString parcelToDispatch(bool ownBranch)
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
        // The first last-mile parcel in grid order wins; the order of the codes in lastMile does
        // not matter. Testing it first also keeps 8421 from being treated as a hub leg because of
        // its leading 8.
        if (lastMile.contains(st))
            return no;
        if (onLeg.isEmpty() &&
            (st.startsWith(QLatin1Char('6')) || st.startsWith(QLatin1Char('7')) || st.startsWith(QLatin1Char('8'))))
            onLeg = no;
    }
    return onLeg;
}

// An empty parcel number returns false without waiting, so the result of parcelToDispatch can be
// passed on as it is.
bool shownParcelDispatched(const QString &parcel, const QString &rider, int ms)
{
    return !parcel.isEmpty() && QTest::qWaitFor(
                                    [&] {
                                        return parcelCell(parcel, "ORD_STATUS_CD") == QLatin1String("3001") &&
                                               parcelCell(parcel, "CTH_WK_CODE") == rider && shownAtWork(rider);
                                    },
                                    ms);
}

} // namespace kv::road
