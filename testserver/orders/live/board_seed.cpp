/*
 * Plays a small delivery business: parcels and store orders arrive and change status, riders move,
 * balances and store connections change, all drawn from one seeded generator. The counter m_seq
 * numbers the changes of every kind, and each changed record keeps its number. The row and list
 * methods compare that number with the caller's stamp, and an empty stamp asks for a full list.
 * advance() plays one random step, while the other changing methods apply a definite action and
 * can hold a parcel, rider or balance out of the random play. Code that changes a record must
 * raise m_seq before it calls now().
 */
#include "board_seed.h"

#include "reference_seed.h"

#include <QDateTime>
#include <QtMath>

#include <algorithm>

namespace kvts::orders {

namespace {

// The same-day road: pick-up, trunk and local legs, then the last mile.
const QStringList kRoad = {QStringLiteral("6101"), QStringLiteral("6201"), QStringLiteral("7101"),
                           QStringLiteral("7201"), QStringLiteral("8101"), QStringLiteral("8201"),
                           QStringLiteral("8421"), QStringLiteral("3001"), QStringLiteral("3003"),
                           QStringLiteral("4001")};

// The first digit names the hub leg: "6201" gives 1, "7301" gives 2, "8421" gives 3. Last-mile and
// finished statuses give 0, so callers combine the result with std::max to keep a parcel's leg
// from falling back.
int legOf(const QString &status)
{
    if (status.startsWith(QLatin1Char('6')))
        return 1;
    if (status.startsWith(QLatin1Char('7')))
        return 2;
    if (status.startsWith(QLatin1Char('8')))
        return 3;
    return 0;
}

// Where a status stands on the road: an unloading status (x301) stands with its leg's last step, a received
// parcel of the last mile before the dispatch; -1 for a parcel on hold, one the desk put back to requested
// (it waits for the desk's dispatch) or otherwise off the road, which the generator leaves alone.
int roadIndex(const QString &status)
{
    const int i = int(kRoad.indexOf(status));
    if (i >= 0)
        return i;
    if (status == QLatin1String("6301"))
        return int(kRoad.indexOf(QStringLiteral("6201")));
    if (status == QLatin1String("7301"))
        return int(kRoad.indexOf(QStringLiteral("7201")));
    if (status == QLatin1String("8301"))
        return int(kRoad.indexOf(QStringLiteral("8201")));
    if (status == QLatin1String("1001"))
        return int(kRoad.indexOf(QStringLiteral("8421")));
    return -1;
}

} // namespace

// Fills the board so that the first full lists already have rows. The base time has to be set
// before the arrivals at the end, because they stamp their orders through now(). Empty store or
// rider lists are replaced by demo entries, so later code can rely on a first store.
BoardGenerator::BoardGenerator(quint32 seed, QList<DemoStore> stores, QList<DemoRider> riders, const QDateTime &base)
    : m_rng(seed + 13), m_stores(std::move(stores))
{
    if (base.isValid()) {
        m_base = m_start = base;
        m_followClock = true;
    }
    if (m_stores.isEmpty())
        m_stores << DemoStore{QStringLiteral("S0001"), QStringLiteral("데모 치킨"), QStringLiteral("B0001"),
                              QStringLiteral("H0001")};
    if (riders.isEmpty())
        riders << DemoRider{QStringLiteral("W0001"), QStringLiteral("김기사")}
               << DemoRider{QStringLiteral("W0002"), QStringLiteral("이기사")}
               << DemoRider{QStringLiteral("W0003"), QStringLiteral("박기사")};
    for (int i = 0; i < riders.size(); ++i) {
        DemoRiderState r;
        r.rider = riders.at(i);
        // Riders are dealt round the stores in turn: with two stores, riders 0 and 2 go to the
        // first and rider 1 to the second.
        const DemoStore &st = m_stores.at(i % m_stores.size());
        r.brCode = st.brCode;
        r.hdCode = st.hdCode;
        r.stCode = st.code;
        // A rider of the reference data stays in its own branch (at a store of it when there is one) and
        // keeps its data status, so the rider list agrees with the reference lists.
        if (!r.rider.brCode.isEmpty()) {
            r.brCode = r.rider.brCode;
            r.hdCode = r.rider.hdCode;
            // Cleared first, so a rider whose branch has no store here ends with an empty store
            // code instead of the one dealt above.
            r.stCode.clear();
            for (const DemoStore &own : std::as_const(m_stores))
                if (own.brCode == r.brCode) {
                    r.stCode = own.code;
                    break;
                }
        }
        if (!r.rider.dataStatus.isEmpty())
            r.dataStatus = r.rider.dataStatus;
        r.lat += 0.001 * i;
        r.lng += 0.001 * i;
        // Every other rider's phone has lost its connection.
        r.connected = i % 2 != 0;
        r.changeSeq = ++m_seq;
        m_riders << r;
    }
    for (const DemoStore &st : std::as_const(m_stores)) {
        // m_storeConn and m_storeConnSeq run parallel to m_stores, one entry per store in the same
        // order, and are read by index later. The connection entry shares the change number just
        // given to the store's balance.
        m_balances << DemoBalance{QStringLiteral("3"), st.code, 100000, 50000, 0, ++m_seq};
        m_storeConn << true;
        m_storeConnSeq << m_seq;
    }
    // Only the first store's branch and head office get a balance of their own.
    m_balances << DemoBalance{QStringLiteral("2"), m_stores.first().brCode, 500000, 100000, 0, ++m_seq};
    m_balances << DemoBalance{QStringLiteral("1"), m_stores.first().hdCode, 900000, 0, 0, ++m_seq};
    for (int i = 0; i < 3; ++i) {
        arriveSameDay();
        arriveStoreOrder();
    }
}

// The time depends on m_seq, so a caller that raises the counter afterwards would stamp its record
// with the time of the previous change. While an earlier day is played, the clock is left out.
QString BoardGenerator::now() const
{
    return demoTime(m_base, m_seq, m_start, m_followClock && !m_playingEarlier);
}

// Adds a parcel at the first step of the road. The number is padded to six digits, so a counter of
// 7 gives "P2601000007"; the counter is shared with store orders, so parcel numbers have gaps.
void BoardGenerator::arriveSameDay()
{
    DemoSameDay o;
    ++m_seq;
    o.ordNo = QStringLiteral("P2601%1").arg(m_nextNo++, 6, 10, QLatin1Char('0'));
    o.status = kRoad.first();
    o.leg = 1;
    o.changeSeq = m_seq;
    o.ordDate = o.modDate = now();
    const int pick = int(m_rng() % quint32(m_stores.size()));
    o.store = m_stores.at(pick);
    // Every other parcel comes from a store of the organisation's own branch (the first store's), so its
    // desk has parcels of its own to dispatch on the boards.
    if (m_nextNo % 2 == 0) {
        // The counter was raised when the number was made, so this branch takes the odd-numbered
        // parcels. The list is never empty, since the first store matches itself, and the draw is
        // used again: pick 4 among three own stores takes index 1.
        QList<DemoStore> own;
        for (const DemoStore &st : std::as_const(m_stores))
            if (st.brCode == m_stores.first().brCode)
                own << st;
        o.store = own.at(pick % int(own.size()));
    }
    m_sameDay << o;
}

// Takes a parcel one step along the road, or in one case of twenty ends it as "4002". A parcel off
// the road returns before any draw, whereas a kept one uses up a draw.
void BoardGenerator::moveSameDay(DemoSameDay &o)
{
    if (roadIndex(o.status) < 0)
        return; // a parcel on hold stays
    if (m_keptParcels.contains(o.ordNo)) {
        (void)m_rng(); // its die, so the other parcels move much as they would
        return;
    }
    ++m_seq;
    if (m_rng() % 20 == 0) {
        o.status = QStringLiteral("4002");
    } else {
        // An unloading status continues from its leg's last step: "6301" counts as "6201" at index
        // 1 and moves on to "7101". Past the end of the road the fallback keeps "4001".
        o.status = kRoad.value(roadIndex(o.status) + 1, QStringLiteral("4001"));
        // The last-mile statuses have leg 0, so the maximum keeps the three hub legs of a parcel
        // that has gone on to "3001".
        o.leg = std::max(o.leg, legOf(o.status));
        if (o.status == QLatin1String("3001") && !m_riders.isEmpty())
            o.rider = m_riders.at(int(m_rng() % quint32(m_riders.size()))).rider;
    }
    o.changeSeq = m_seq;
    o.modDate = now();
}

// Adds a new order at "1001" for a random store. Both daily numbers are worked out before the
// order is appended, so it doesn't count itself: the third order overall, being the second of its
// store, gets 3 and 2.
void BoardGenerator::arriveStoreOrder()
{
    DemoStoreOrder o;
    ++m_seq;
    o.ordNo = QString::number(26010000 + m_nextNo++);
    o.status = QStringLiteral("1001");
    o.type = m_rng() % 8 == 0 ? QStringLiteral("1016") : QStringLiteral("1011"); // now and then one never shown
    o.confirm = QStringLiteral("0");
    o.ordDate = now();
    o.changeSeq = m_seq;
    o.store = m_stores.at(int(m_rng() % quint32(m_stores.size())));
    o.todayAllNo = int(m_storeOrders.size()) + 1;
    o.todayNo = 1;
    for (const DemoStoreOrder &earlier : std::as_const(m_storeOrders))
        if (earlier.store.code == o.store.code)
            ++o.todayNo;
    // Every other order is taken at a table; the others are collected half an hour after ordering.
    if (m_storeOrders.size() % 2 == 1) {
        o.kind = QStringLiteral("1008");
        o.pathCd = QStringLiteral("1002");
    } else {
        // Only collected orders get a visit time; table orders take the kind and path codes above
        // instead.
        o.visit = shiftedTime(o.ordDate, 30 * 60);
    }
    m_storeOrders << o;
}

// Runs the given number of steps and then moves the result into the past. Zero or fewer steps
// change nothing, not even the times.
void BoardGenerator::playEarlierDay(int steps)
{
    if (steps <= 0)
        return;
    // The earlier day keeps its own pace; it is moved back below.
    m_playingEarlier = true;
    for (int i = 0; i < steps; ++i)
        advance();
    m_playingEarlier = false;
    // The random steps may have left riders in other states; the new day begins with all of them
    // at "0001". Their change numbers stay as they are.
    for (DemoRiderState &r : m_riders)
        r.attend = QStringLiteral("0001");
    // One shift, taken from the final counter, is applied to all orders, including those the
    // constructor made, so the distances between their times are kept.
    const qint64 back = earlierDayShift(m_seq);
    for (DemoSameDay &o : m_sameDay)
        for (QString *t : {&o.ordDate, &o.modDate})
            *t = shiftedTime(*t, back);
    for (DemoStoreOrder &o : m_storeOrders)
        for (QString *t : {&o.ordDate, &o.visit})
            *t = shiftedTime(*t, back);
    // The base moves by the same amount, because now() goes on working from it and the raised
    // counter.
    m_base = m_base.addSecs(back);
}

// Plays one step in a fixed order of draws. Adding, removing or reordering a draw changes
// everything that follows for the same seed, which is why some values are drawn even when they are
// then not used.
void BoardGenerator::advance()
{
    if (m_rng() % 3 == 0)
        arriveSameDay();
    if (m_rng() % 3 == 0)
        arriveStoreOrder();
    // Holds positions in m_sameDay, which stay right because nothing is appended while they are
    // used. takeAt removes the chosen one, so the two moves fall on different parcels.
    QList<int> open;
    for (int i = 0; i < m_sameDay.size(); ++i)
        if (!m_sameDay.at(i).isFinished())
            open << i;
    for (int k = 0; k < 2 && !open.isEmpty(); ++k)
        moveSameDay(m_sameDay[open.takeAt(int(m_rng() % quint32(open.size())))]);
    // Each unfinished order has a one in three chance, and the first to succeed ends the loop, so
    // at most one order changes per step and earlier orders are tried first.
    for (DemoStoreOrder &o : m_storeOrders) {
        if (o.status == QLatin1String("4001") || o.status == QLatin1String("4002") || m_rng() % 3 != 0)
            continue;
        // A new order always goes to "1002" first. From there, or from any other unfinished
        // status, one in six ends as "4002" and the rest as "4001".
        o.status = o.status == QLatin1String("1001") ? QStringLiteral("1002")
                   : m_rng() % 6 == 0                ? QStringLiteral("4002")
                                                     : QStringLiteral("4001");
        o.changeSeq = ++m_seq;
        break;
    }
    if (!m_riders.isEmpty()) {
        DemoRiderState &r = m_riders[int(m_rng() % quint32(m_riders.size()))];
        static const QStringList attends = {QStringLiteral("0001"), QStringLiteral("0001"), QStringLiteral("0001"),
                                            QStringLiteral("0002"), QStringLiteral("0003")};
        // Drawn before the test for kept riders, so that keeping a rider doesn't shift the random
        // sequence. The list gives "0001" three chances in five.
        const QString attend = attends.at(int(m_rng() % 5));
        if (!m_keptAtWork.contains(r.rider.code))
            r.attend = attend;
        r.c3001 = int(m_rng() % 3);
        r.c3003 = int(m_rng() % 2);
        r.c4001 += int(m_rng() % 2);
        // The draw runs from 0 to 20, so the rider shifts by at most 0.001 degrees either way.
        r.lat += (int(m_rng() % 21) - 10) * 0.0001;
        r.lng += (int(m_rng() % 21) - 10) * 0.0001;
        r.changeSeq = ++m_seq;
    }
    if (!m_balances.isEmpty()) {
        DemoBalance &b = m_balances[int(m_rng() % quint32(m_balances.size()))];
        // A followed balance takes its amounts from followBalance(), so the random spending must
        // not touch it.
        if (!b.followed) {
            b.cash -= 3000;
            b.changeSeq = ++m_seq;
        }
    }
    if (!m_storeConn.isEmpty() && m_rng() % 4 == 0) {
        const int i = int(m_rng() % quint32(m_storeConn.size()));
        m_storeConn[i] = !m_storeConn.at(i);
        m_storeConnSeq[i] = ++m_seq;
    }
}

// A full list leaves finished parcels out, but a list since a stamp includes them, so the caller
// learns that a parcel it shows has finished. A stamp that is not a number reads as 0 and returns
// every parcel changed since then. The pointers lead into m_sameDay and must not be kept across an
// arrival.
QList<const DemoSameDay *> BoardGenerator::sameDayLive(const QString &stamp) const
{
    QList<const DemoSameDay *> out;
    const bool full = stamp.isEmpty();
    const qint64 after = stamp.toLongLong();
    for (const DemoSameDay &o : m_sameDay)
        if (full ? !o.isFinished() : o.changeSeq > after)
            out << &o;
    return out;
}

QList<const DemoSameDay *> BoardGenerator::sameDayFinished() const
{
    QList<const DemoSameDay *> out;
    for (const DemoSameDay &o : m_sameDay)
        if (o.isFinished())
            out << &o;
    return out;
}

namespace {

// The hubs a parcel's legs run between, leg n from hub n to hub n + 1. The second is the same-day centre of
// the hub user's branch (its master store), so that user's trunk legs start or end at his own store.
QString hubCode(int hub)
{
    return hub == 2 ? kvts::reference::kSameDayStore : QStringLiteral("HUB%1").arg(hub);
}

QString hubName(int hub)
{
    return hub == 2 ? QStringLiteral("당일배송센터") : QStringLiteral("허브 %1").arg(hub);
}

} // namespace

// Gives one row for each leg a parcel has reached. At "7201" with leg 2, row 1 reads "4001" with
// the change time as its end, and row 2 reads "7201" with no end. Once the parcel is on the last
// mile, no leg is current and all its rows read "4001".
QList<QStringList> BoardGenerator::hubRows(const QString &stamp) const
{
    QList<QStringList> out;
    const qint64 after = stamp.toLongLong();
    for (const DemoSameDay &o : m_sameDay) {
        if (!stamp.isEmpty() && o.changeSeq <= after)
            continue;
        for (int leg = 1; leg <= o.leg; ++leg) {
            // A leg that is behind the order is done; the current leg carries the order's status.
            const bool current = legOf(o.status) == leg;
            QStringList v(26, QString());
            v[0] = o.ordNo;
            v[1] = QString::number(leg);
            v[2] = current ? o.status : QStringLiteral("4001");
            v[4] = current ? QString() : o.modDate;
            v[6] = o.store.brCode;
            v[8] = QStringLiteral("D1");
            // The change time, with the change's number as its fraction so that two changes within one
            // second still compare in order (the console takes a row only when this text grows).
            v[10] = o.modDate + QLatin1Char('.') +
                    QString::number(o.changeSeq % 1000000).rightJustified(6, QLatin1Char('0'));
            v[20] = o.store.hdCode;
            v[21] = hubCode(leg);
            v[22] = hubCode(leg + 1);
            v[23] = hubName(leg);
            v[24] = hubName(leg + 1);
            v[25] = QStringLiteral("1009");
            out << v;
        }
    }
    return out;
}

// Sets any status it is given, without checking the step from the old one. False means that the
// order number is unknown.
bool BoardGenerator::changeStoreStatus(const QString &ordNo, const QString &target)
{
    for (DemoStoreOrder &o : m_storeOrders) {
        if (o.ordNo != ordNo)
            continue;
        o.status = target;
        o.changeSeq = ++m_seq;
        return true;
    }
    return false;
}

// Null when the number is unknown. The pointer leads into m_storeOrders, so a later arrival can
// invalidate it.
const DemoStoreOrder *BoardGenerator::storeOrder(const QString &ordNo) const
{
    for (const DemoStoreOrder &o : m_storeOrders)
        if (o.ordNo == ordNo)
            return &o;
    return nullptr;
}

// The callback edits the stored order in place, and must not cause an order to be added while it
// holds the reference. The change number is set after it, so the order is reported as changed even
// if the callback altered nothing.
bool BoardGenerator::amendStoreOrder(const QString &ordNo, const std::function<void(DemoStoreOrder &)> &change)
{
    for (DemoStoreOrder &o : m_storeOrders) {
        if (o.ordNo != ordNo)
            continue;
        change(o);
        o.changeSeq = ++m_seq;
        return true;
    }
    return false;
}

// False covers both an unknown rider and one already at "0002"; in neither case is a change
// reported.
bool BoardGenerator::sendOff(const QString &wkCode)
{
    for (DemoRiderState &r : m_riders) {
        if (r.rider.code != wkCode)
            continue;
        if (r.attend == QLatin1String("0002"))
            return false;
        r.attend = QStringLiteral("0002");
        r.changeSeq = ++m_seq;
        return true;
    }
    return false;
}

bool BoardGenerator::canKeepAtWork(const QString &wkCode) const
{
    return std::any_of(m_riders.cbegin(), m_riders.cend(), [&wkCode](const DemoRiderState &r) {
        return r.rider.code == wkCode && r.dataStatus == QLatin1String("1");
    });
}

// Besides setting "0001" now, it enters the rider in m_keptAtWork, which stops advance() from
// drawing another state. A rider already at "0001" gets no new change number, as the row stays the
// same.
bool BoardGenerator::keepAtWork(const QString &wkCode)
{
    if (!canKeepAtWork(wkCode))
        return false;
    for (DemoRiderState &r : m_riders) {
        if (r.rider.code != wkCode)
            continue;
        m_keptAtWork.insert(wkCode);
        if (r.attend != QLatin1String("0001")) {
            r.attend = QStringLiteral("0001");
            r.changeSeq = ++m_seq;
        }
        return true;
    }
    return false;
}

// The rider's state stays as it is until a later step of advance() happens to draw that rider.
void BoardGenerator::letGoRider(const QString &wkCode)
{
    m_keptAtWork.remove(wkCode);
}

// The target is an action as much as a status: "3002" and "3004" put the parcel back to "2001"
// without a rider, and "1003" is stored as "1001". Finished parcels and an empty target are
// refused.
bool BoardGenerator::changeSameDayStatus(const QString &ordNo, const QString &target)
{
    for (DemoSameDay &o : m_sameDay) {
        if (o.ordNo != ordNo)
            continue;
        if (o.isFinished() || target.isEmpty())
            return false;
        QString next = target;
        if (target == QLatin1String("3002") || target == QLatin1String("3004")) {
            // "2001" is not on the road, so advance() leaves the parcel alone until another call,
            // such as assignSameDay(), moves it.
            next = QStringLiteral("2001");
            o.rider = DemoRider{};
        } else if (target == QLatin1String("1003")) {
            next = QStringLiteral("1001");
        }
        o.status = next;
        o.leg = std::max(o.leg, legOf(next));
        o.changeSeq = ++m_seq;
        o.modDate = now();
        return true;
    }
    return false;
}

// Dispatches a parcel to a known rider, or hands it to another: from "3003" it goes back to
// "3001". Statuses outside the short list are refused, so a parcel still on its hub legs can't be
// assigned this way.
bool BoardGenerator::assignSameDay(const QString &ordNo, const QString &riderCode)
{
    const auto rider = std::find_if(m_riders.cbegin(), m_riders.cend(),
                                    [&riderCode](const DemoRiderState &r) { return r.rider.code == riderCode; });
    if (riderCode.isEmpty() || rider == m_riders.cend())
        return false;
    static const QStringList lastMile = {QStringLiteral("8421"), QStringLiteral("2001"), QStringLiteral("3001"),
                                         QStringLiteral("3003")};
    for (DemoSameDay &o : m_sameDay) {
        if (o.ordNo != ordNo)
            continue;
        if (!lastMile.contains(o.status))
            return false;
        o.status = QStringLiteral("3001");
        o.rider = rider->rider;
        o.changeSeq = ++m_seq;
        o.modDate = now();
        return true;
    }
    return false;
}

// Unlike assignSameDay(), this accepts any unfinished status and lifts the parcel over the legs
// still ahead of it. It is then held at "3001" against the random moves until letGoParcel().
bool BoardGenerator::keepParcelDispatched(const QString &ordNo, const QString &riderCode)
{
    const auto rider = std::find_if(m_riders.cbegin(), m_riders.cend(),
                                    [&riderCode](const DemoRiderState &r) { return r.rider.code == riderCode; });
    if (riderCode.isEmpty() || rider == m_riders.cend())
        return false;
    for (DemoSameDay &o : m_sameDay) {
        if (o.ordNo != ordNo)
            continue;
        if (o.isFinished())
            return false;
        // Every hub leg behind it (up to the last hub's, where the last mile starts): the hub lists show them done.
        o.leg = std::max(o.leg, legOf(QStringLiteral("8421")));
        o.status = QStringLiteral("3001");
        o.rider = rider->rider;
        o.changeSeq = ++m_seq;
        o.modDate = now();
        m_keptParcels.insert(ordNo);
        return true;
    }
    return false;
}

// Holds the parcel at its present status. No row changes, so m_seq isn't raised.
bool BoardGenerator::keepParcel(const QString &ordNo)
{
    for (const DemoSameDay &o : std::as_const(m_sameDay)) {
        if (o.ordNo != ordNo)
            continue;
        if (o.isFinished())
            return false;
        m_keptParcels.insert(ordNo);
        return true;
    }
    return false;
}

void BoardGenerator::letGoParcel(const QString &ordNo)
{
    m_keptParcels.remove(ordNo);
}

bool BoardGenerator::hasSameDay(const QString &ordNo) const
{
    return std::any_of(m_sameDay.cbegin(), m_sameDay.cend(),
                       [&ordNo](const DemoSameDay &o) { return o.ordNo == ordNo; });
}

// The parcel's place in the group is the number of other members plus one: with two others already
// in, it gets "3". Leaving the parcel itself out of the count keeps its place from rising when it
// is put into the same group again.
bool BoardGenerator::setSameDayGroup(const QString &ordNo, const QString &grpNo, const QString &grpName)
{
    int members = 0;
    for (const DemoSameDay &o : std::as_const(m_sameDay))
        members += o.grpNo == grpNo && o.ordNo != ordNo;
    for (DemoSameDay &o : m_sameDay) {
        if (o.ordNo != ordNo)
            continue;
        o.grpNo = grpNo;
        o.grpName = grpName;
        o.grpAddNo = QString::number(members + 1);
        o.changeSeq = ++m_seq;
        o.modDate = now();
        return true;
    }
    return false;
}

// Each member gets its own change number, so all of them come up in the next list since a stamp.
void BoardGenerator::clearSameDayGroup(const QString &grpNo)
{
    for (DemoSameDay &o : m_sameDay) {
        if (o.grpNo != grpNo)
            continue;
        o.grpNo.clear();
        o.grpName.clear();
        o.grpAddNo.clear();
        o.changeSeq = ++m_seq;
        o.modDate = now();
    }
}

// Moves a parcel to the unloading status of its current leg and returns that status. Leg 1 gives 5
// + 1, hence "6301". The result is empty, with nothing changed, for an unknown parcel, one not on
// a hub leg or one already unloading.
QString BoardGenerator::unloadSameDay(const QString &ordNo)
{
    for (DemoSameDay &o : m_sameDay) {
        if (o.ordNo != ordNo)
            continue;
        const int leg = legOf(o.status);
        if (leg == 0 || o.status.endsWith(QLatin1String("301")))
            return {};
        o.status = QString::number(5 + leg) + QStringLiteral("301");
        o.changeSeq = ++m_seq;
        o.modDate = now();
        return o.status;
    }
    return {};
}

// Here an empty stamp returns finished orders too, unlike sameDayLive().
QList<const DemoStoreOrder *> BoardGenerator::storeOrders(const QString &stamp) const
{
    QList<const DemoStoreOrder *> out;
    const qint64 after = stamp.toLongLong();
    for (const DemoStoreOrder &o : m_storeOrders)
        if (stamp.isEmpty() || o.changeSeq > after)
            out << &o;
    return out;
}

// Moves the riders at "0001" without drawing from m_rng, so calling it doesn't alter the random
// choices of advance(). It does raise m_seq once for each rider moved.
void BoardGenerator::driveRiders()
{
    for (int i = 0; i < m_riders.size(); ++i) {
        DemoRiderState &r = m_riders[i];
        if (r.attend != QLatin1String("0001"))
            continue;
        // A step of about 60 m, turning 12 degrees each time; riders start at different headings.
        const double heading = qDegreesToRadians(double((i * 47 + r.driveStep * 12) % 360));
        r.lat += 0.0005 * qCos(heading);
        // The longitude step is larger because a degree of longitude is shorter than one of
        // latitude away from the equator.
        r.lng += 0.0006 * qSin(heading);
        ++r.driveStep;
        r.changeSeq = ++m_seq;
    }
}

QList<QStringList> BoardGenerator::riderRows(const QString &stamp) const
{
    QList<QStringList> out;
    const qint64 after = stamp.toLongLong();
    for (const DemoRiderState &r : m_riders) {
        if (!stamp.isEmpty() && r.changeSeq <= after)
            continue;
        QStringList v(30, QString());
        v[0] = r.rider.code;
        v[1] = r.hdCode;
        v[2] = r.brCode;
        v[3] = r.stCode;
        v[4] = r.attend;
        v[5] = r.dataStatus;
        v[6] = QStringLiteral("50000");
        v[9] = QString::number(r.lat, 'f', 6);
        v[10] = QString::number(r.lng, 'f', 6);
        v[11] = r.rider.name;
        v[14] = QStringLiteral("01000000000");
        v[22] = QStringLiteral("0");
        v[24] = QStringLiteral("Y");
        v[25] = QString::number(r.c3001);
        v[26] = QString::number(r.c3003);
        v[27] = QString::number(r.c4001);
        v[28] = r.connected ? QStringLiteral("Y") : QStringLiteral("N");
        out << v;
    }
    return out;
}

// Rows have seven values, and those of kind "3", the stores, three more, so a reader can't expect
// one length.
QList<QStringList> BoardGenerator::balanceRows(const QString &stamp) const
{
    QList<QStringList> out;
    const qint64 after = stamp.toLongLong();
    for (const DemoBalance &b : m_balances) {
        if (!stamp.isEmpty() && b.changeSeq <= after)
            continue;
        QStringList v = {b.kind,
                         b.code,
                         QStringLiteral("1"),
                         QString::number(b.cash),
                         QString::number(b.deposit),
                         QString(),
                         QString::number(b.outstanding)};
        if (b.kind == QLatin1String("3"))
            v << QStringLiteral("N") << QStringLiteral("0") << QStringLiteral("0900");
        out << v;
    }
    return out;
}

// Takes over the amounts given and marks the balance so that advance() no longer spends from it.
// The change number rises only when an amount differs, so repeated calls with the same figures
// cause no new rows.
bool BoardGenerator::followBalance(const QString &kind, const QString &code, qint64 cash, qint64 deposit)
{
    for (DemoBalance &b : m_balances) {
        if (b.kind != kind || b.code != code)
            continue;
        b.followed = true;
        if (b.cash != cash || b.deposit != deposit) {
            b.cash = cash;
            b.deposit = deposit;
            b.changeSeq = ++m_seq;
        }
        return true;
    }
    return false;
}

// Position i stands for the same store in all three lists, so m_stores must not be reordered or
// extended alone.
QList<QStringList> BoardGenerator::storeStatusRows(const QString &stamp) const
{
    QList<QStringList> out;
    const qint64 after = stamp.toLongLong();
    for (int i = 0; i < m_stores.size(); ++i)
        if (stamp.isEmpty() || m_storeConnSeq.at(i) > after)
            out << QStringList{m_stores.at(i).code, m_storeConn.at(i) ? QStringLiteral("Y") : QStringLiteral("N")};
    return out;
}

// Lays a parcel out by fixed positions; those not set stay empty texts. kSameDayRowValues has to
// be at least 98, as position 97 is written.
QStringList sameDayRowValues(const DemoSameDay &o)
{
    QStringList v(kSameDayRowValues, QString());
    v[0] = o.ordNo;
    // The last three digits without leading zeros: "P2601000042" gives "42". Digits of 000 would
    // give 0 and become "1".
    v[1] = v[3] = o.ordNo.right(3).toInt() > 0 ? QString::number(o.ordNo.right(3).toInt()) : QStringLiteral("1");
    v[2] = QStringLiteral("0");
    v[4] = QStringLiteral("1009");
    v[5] = o.status;
    v[6] = o.ordDate;
    v[9] = o.tel;
    v[10] = QStringLiteral("2");
    v[11] = o.address.isEmpty() ? QStringLiteral("서울 강남구 역삼동 %1").arg(o.ordNo.right(2)) : o.address;
    v[12] = QStringLiteral("2450.5");
    v[13] = QStringLiteral("4000");
    v[14] = QStringLiteral("25000");
    v[15] = v[16] = QStringLiteral("0");
    v[17] = QStringLiteral("1");
    v[18] = QStringLiteral("1001");
    v[19] = QStringLiteral("25000");
    v[20] = o.rider.name;
    v[24] = QStringLiteral("1");
    v[27] = o.store.code;
    v[28] = o.store.name;
    v[29] = QStringLiteral("D1");
    v[34] = v[35] = QStringLiteral("0");
    v[36] = o.store.brCode;
    v[45] = v[47] = v[49] = QStringLiteral("0");
    v[54] = o.store.hdCode;
    v[56] = o.rider.code;
    // Each parcel its own destination, so that the grouping page's markers stand apart.
    const int spread = o.ordNo.right(2).toInt();
    // Number 42 lands at 37.5304 and 127.0388. Only the last two digits count, so places repeat
    // after a hundred numbers.
    v[57] = QString::number(37.501 + spread * 0.0007, 'f', 6);
    v[58] = QString::number(127.001 + spread * 0.0009, 'f', 6);
    v[67] = QStringLiteral("1");
    // Padded to a fixed width, so that comparing the texts gives the same order as comparing the
    // numbers.
    v[68] = QString::number(o.changeSeq).rightJustified(17, QLatin1Char('0'));
    v[71] = QStringLiteral("HUB1");
    v[72] = QStringLiteral("허브 1");
    v[85] = o.customer;
    v[93] = o.grpNo;
    v[94] = o.grpAddNo;
    v[95] = o.grpName;
    v[97] = QStringLiteral("INV") + o.ordNo;
    return v;
}

// Brings a saved order into the parcel form that sameDayRowValues() lays out. Rider, group and leg
// keep their defaults, and the caller supplies the change number.
DemoSameDay savedParcel(const DemoOrder &o, qint64 changeSeq)
{
    DemoSameDay parcel;
    parcel.ordNo = o.ordNo;
    parcel.status = o.status;
    parcel.changeSeq = changeSeq;
    parcel.ordDate = o.ordDate;
    parcel.modDate = o.modDate;
    parcel.store = o.store;
    parcel.customer = o.customer;
    parcel.tel = o.tel;
    parcel.address = o.address;
    parcel.addrDetail = o.addrDetail;
    return parcel;
}

// The store order's counterpart of sameDayRowValues(); position 40 is the highest written, so
// kStoreOrderRowValues has to be at least 41.
QStringList storeOrderRowValues(const DemoStoreOrder &o)
{
    QStringList v(kStoreOrderRowValues, QString());
    v[0] = o.ordNo;
    v[1] = o.ordNo;
    v[2] = QStringLiteral("N");
    v[3] = o.confirm;
    v[4] = o.ordDate;
    v[7] = QString::number(o.todayAllNo);
    v[8] = QString::number(o.todayNo);
    v[9] = QStringLiteral("0");
    v[10] = o.status;
    v[11] = o.pathCd;
    v[12] = o.store.code;
    v[13] = o.store.name;
    v[15] = o.tel;
    v[18] = QStringLiteral("손님");
    v[22] = o.ordDate;
    v[23] = o.type;
    v[24] = o.tableNo;
    v[27] = o.memo;
    v[29] = QString::number(o.amount);
    // No discount is sent as an empty text, whereas an amount of zero is sent as "0".
    v[30] = o.discount != 0 ? QString::number(o.discount) : QString();
    v[31] = o.payKind;
    v[33] = o.payType;
    v[36] = o.goodsNames;
    v[38] = o.store.brCode;
    v[40] = QStringLiteral("0212345678");
    return v;
}

} // namespace kvts::orders
